// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mask/GroupVertexMasks.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <algorithm>

namespace vimor
{
// Provides vertex masks that combine other masks, select groups by number or stand in for a mask
// found elsewhere. The combining and the referencing mask pass prepare and collectUsedElements on
// to the masks behind them. The referencing mask resolves its target in prepare and remembers it,
// so its collectUsedElements works with the result of the latest prepare. The selecting mask keeps
// its range in order as values change and can follow an outside counter that widens the range.
void GroupVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupVertexMask::masks, "OwnedVector(VertexMask)", "masks");
}

GroupVertexMask::GroupVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

GroupVertexMask::~GroupVertexMask()
{
    masks.clear (false);
}

bool GroupVertexMask::prepare (Geometry* geometry)
{
    // Every active mask is prepared even after one has failed, because the call stands to the left
    // of the && and is not short-circuited. One failure makes the result false; an empty group, or
    // one whose masks are all inactive, gives true.
    bool all = true;
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks.get (i); mask != nullptr && isActivationOn (*mask))
            all = mask->prepare (geometry) && all;
    return all;
}

void GroupVertexMask::collectUsedElements (HelpersHost& host)
{
    VertexMask::collectUsedElements (host);
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks.get (i); mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
}

//==============================================================================
void GroupSelectorVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupSelectorVertexMask::singleSelection, "Boolean", "singleSelection", { { "default", "False" } });
    c.variable (&GroupSelectorVertexMask::group, "StrictlyPositiveInteger", "group", { { "default", "1" } });
    c.variable (&GroupSelectorVertexMask::rangeMinimum, "StrictlyPositiveInteger", "rangeMinimum", { { "default", "1" } });
    c.variable (&GroupSelectorVertexMask::rangeMaximum, "StrictlyPositiveInteger", "rangeMaximum", { { "default", "1" } });
}

GroupSelectorVertexMask::GroupSelectorVertexMask() : group (1), rangeMinimum (1), rangeMaximum (1)
{
    qel::parentDeclaredMembers (*this);
}

GroupSelectorVertexMask::~GroupSelectorVertexMask()
{
    detachFromAll();
}

bool GroupSelectorVertexMask::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! VertexMask::isVariableEditable (variable, declarator))
        return false;
    if (variable != &group && variable != &rangeMinimum && variable != &rangeMaximum)
        return true;
    // The answer depends on singleSelection, so that variable is declared as a dependency before
    // it is read.
    declarator.declareDependency (const_cast<qel::Boolean*> (&singleSelection));
    // With a single selection only group is editable; without it only the two range limits are.
    return (variable == &group) == singleSelection.getValue();
}

void GroupSelectorVertexMask::childChanged (qel::Object* child, qel::Object* origin)
{
    // The limit that was just changed gives way, not the other one: with a minimum of 5, a maximum
    // set to 3 becomes 5. The flag keeps a childChanged raised by that correction from starting
    // another one.
    if (! orderingRange && (child == &rangeMaximum || child == &rangeMinimum))
    {
        orderingRange = true;
        if (child == &rangeMaximum && rangeMaximum.getValue() < rangeMinimum.getValue())
            rangeMaximum.setValue (rangeMinimum.getValue(), true);
        else if (child == &rangeMinimum && rangeMinimum.getValue() > rangeMaximum.getValue())
            rangeMinimum.setValue (rangeMaximum.getValue(), true);
        orderingRange = false;
    }
    VertexMask::childChanged (child, origin);
}

bool GroupSelectorVertexMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The name "id" is a short form for selecting one group: it switches singleSelection on and
    // reads its integer into group.
    if (name != "id")
        return VertexMask::loadVariable (importer, name);
    const auto* state = importer.getCurrentState();
    if (state == nullptr || state->getType() != qel::State::Type::integerType)
    {
        // A value of another type is reported but counts as handled, and both variables keep their
        // values.
        importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Expected an integer for \"id\"");
        return true;
    }
    singleSelection.setValue (true, true);
    return importer.importObject (group);
}

void GroupSelectorVertexMask::objectChanged (qel::Object* viewed, qel::Object*)
{
    auto* count = watchedCount.get();
    if (count == nullptr || viewed != count || ! isRenderingServiceThread())
        return;
    // The range only ever grows here: a count of 7 raises a maximum of 5 to 8, while a count of 3
    // leaves it at 5. Raising the maximum cannot break the order of the limits.
    const auto wanted = std::max<std::int64_t> (rangeMaximum.getValue(), count->getValue() + 1);
    if (wanted == rangeMaximum.getValue())
        return;
    qel::VolatileTransactionBuilder guard (*this);
    rangeMaximum.setValue (wanted, true);
}

void GroupSelectorVertexMask::watchCount (qel::PositiveInteger* count)
{
    // The old counter is let go first, so at most one is watched through this method; null just
    // ends the watching.
    if (auto* old = watchedCount.get())
        detachFrom (old);
    watchedCount.set (count, false);
    if (count != nullptr)
        attachTo (count, false);
}

//==============================================================================
void ReferenceVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceVertexMask::referencer, "Referencer(VertexMask)", "referencer");
    c.variable (&ReferenceVertexMask::targetMask, "WeakPointer(VertexMask)", "targetMask", { { "internal", "True" } });
}

ReferenceVertexMask::ReferenceVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

ReferenceVertexMask::~ReferenceVertexMask()
{
    targetMask.set (nullptr, false);
}

bool ReferenceVertexMask::prepare (Geometry* geometry)
{
    // An acquired element is released at the end even if it turns out not to be a vertex mask, and
    // only after the target has been prepared.
    auto* acquired = referencer.acquireReferencedElement (referencer.shared.getValue());
    auto* target = dynamic_cast<VertexMask*> (acquired);
    // A reference to itself would make prepare call itself without end, so it is treated as no
    // target and the result is false.
    if (target == this)
        target = nullptr;
    // Written only on a real change, so repeated calls with the same target don't set the pointer
    // again.
    if (targetMask.get() != target)
        targetMask.set (target, true);
    // The target keeps its own settings: composite applies the reference's to its raw value.
    const bool prepared = target != nullptr && target->prepare (geometry);
    if (acquired != nullptr)
        referencer.releaseReferencedElement();
    return prepared;
}

void ReferenceVertexMask::collectUsedElements (HelpersHost& host)
{
    // Nothing is collected before a prepare has found a target.
    if (auto* target = targetMask.get())
        target->collectUsedElements (host);
}

} // namespace vimor
