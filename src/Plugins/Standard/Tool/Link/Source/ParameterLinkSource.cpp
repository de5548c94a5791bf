// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Source/ParameterLinkSource.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

namespace vimor
{
// Lets a link read and write an arbitrary object through a weak pointer, and wakes the link when
// that object changes. The target pointer says what should be watched, while attached records what
// the view is really attached to; reattachView brings the two together. A change then travels from
// objectChanged to the link host, and the link later fetches the object through getValue.
void ParameterLinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParameterLinkSource::target, "ObjectWeakPointer", "target");
    c.variable (&ParameterLinkSource::numChanges, "PositiveInteger", "numChanges", { { "visible", "False" } });
}

ParameterLinkSource::ParameterLinkSource()
{
    qel::parentDeclaredMembers (*this);
}

ParameterLinkSource::~ParameterLinkSource()
{
    // Ends the attachment while this object is still whole, so no notification can reach a
    // half-destroyed view.
    detachFromAll();
}

qel::Class* ParameterLinkSource::getValueClass()
{
    auto* object = currentTargetOf (target);
    return object != nullptr ? object->getClass() : nullptr;
}

const qel::Object* ParameterLinkSource::getValue (FrameInformation&)
{
    numChanges.setValue (numChanges.getValue() + 1);
    return currentTargetOf (target);
}

void ParameterLinkSource::sendValueToDevice (const qel::Object& value)
{
    // The identity test matters because getValue hands out the target itself: sending that same
    // object back would copy it onto itself.
    if (auto* object = target.get(); object != nullptr && object != &value)
        value.copyTo (*object);
}

bool ParameterLinkSource::activate()
{
    reattachView();
    return true;
}

void ParameterLinkSource::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &target)
    {
        // The view moves before the link is flagged, so the new target is already watched when the
        // link is evaluated. Clearing the target only detaches.
        reattachView();
        if (target.get() != nullptr)
            flagLinkHost (*this);
    }
    LinkSource::childChanged (child, origin);
}

bool ParameterLinkSource::checkValidity (qel::SuccessStatus& result)
{
    if (! LinkSource::checkValidity (result))
        return false;
    if (currentTargetOf (target) == nullptr)
    {
        result.setError ("Link source without target");
        return false;
    }
    return true;
}

juce::String ParameterLinkSource::getDefaultLabel() const
{
    auto* object = const_cast<qel::ObjectWeakPointer&> (target).get();
    return object != nullptr ? getObjectDisplayName (object, 30) : juce::String ("<null>");
}

void ParameterLinkSource::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target);
    LinkSource::declareVariableDependencies (declarator);
}

void ParameterLinkSource::objectChanged (qel::Object* viewed, qel::Object*)
{
    // Only the watched object counts, and the null test keeps a null viewed from matching an empty
    // attached.
    if (viewed != nullptr && viewed == attached)
        flagLinkHost (*this);
}

void ParameterLinkSource::objectDeleted (qel::Object* object)
{
    // Cleared so that a later reattachView does not try to detach from an object that no longer
    // exists.
    if (object == attached)
        attached = nullptr;
    qel::View::objectDeleted (object);
}

void ParameterLinkSource::reattachView()
{
    auto* now = target.get();
    // Makes repeated calls harmless: activate and childChanged may both ask for the same target
    // without attaching twice.
    if (now == attached)
        return;
    // The old object is released before the new one is taken, so at most one object is watched
    // through attached.
    if (attached != nullptr)
        detachFrom (attached);
    if (now != nullptr)
        attachTo (now, false);
    attached = now;
}

} // namespace vimor
