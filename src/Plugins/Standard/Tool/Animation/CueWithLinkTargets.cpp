// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/CueWithLinkTargets.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

namespace vimor
{
// Keeps a cue's list of link targets and passes values to them. A subclass computes a value of the
// class getValueClass returns and hands it to applyValue, which gives it to the active entries.
// The queries about what the cue drives (collectTargets, isTarget) look at ParameterLinkTarget
// entries and pass over other kinds. Both validity checks run the base check first, then test the
// same list against a value class.
void CueWithLinkTargets::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CueWithLinkTargets::targets, "OwnedVector(LinkTarget)", "targets", { { "excludeFromPresets", "True" } });
}

CueWithLinkTargets::CueWithLinkTargets()
{
    qel::parentDeclaredMembers (*this);
}

CueWithLinkTargets::~CueWithLinkTargets()
{
    targets.clear (false);
}

qel::Object* CueWithLinkTargets::getDrivenVariable (LinkTarget* linkTarget)
{
    auto* parameter = qel::dynamicCast<ParameterLinkTarget> (linkTarget);
    // Null covers both an entry of another kind and a parameter target whose pointer resolves to
    // nothing, so callers need a single test.
    return parameter != nullptr ? parameter->target.get() : nullptr;
}

void CueWithLinkTargets::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    Cue::declareVariableDependencies (declarator);
    declarator.declareDependency (&targets);
    // A lone target also gives the cue its label through getTargetLabel, so its own dependencies
    // count here; with two or more entries the label is fixed.
    if (targets.size() == 1)
        if (auto* only = targets.get (0))
            only->declareVariableDependencies (declarator);
}

bool CueWithLinkTargets::checkValidity (qel::SuccessStatus& status)
{
    if (! Cue::checkValidity (status))
        return false;
    // getValueClass is virtual; a subclass that already holds the class calls checkValidityWith
    // instead and spares the second lookup.
    return checkTargets (targets, status, getValueClass());
}

bool CueWithLinkTargets::checkValidityWith (qel::SuccessStatus& status, qel::Class* valueClass)
{
    if (! Cue::checkValidity (status))
        return false;
    return checkTargets (targets, status, valueClass);
}

void CueWithLinkTargets::collectTargets (qel::ObjectSelection& selection)
{
    for (int i = 0; i < targets.size(); ++i)
        if (auto* variable = getDrivenVariable (targets.get (i)))
            selection.add (variable, true, true);
}

bool CueWithLinkTargets::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&targets);
    bool found = false;
    for (int i = 0; i < targets.size(); ++i)
    {
        auto* parameter = qel::dynamicCast<ParameterLinkTarget> (targets.get (i));
        if (parameter == nullptr)
            continue;
        declarator.declareDependency (&parameter->target);
        auto* variable = parameter->target.get();
        // The loop goes on after a match so that the pointer of every ParameterLinkTarget is still
        // declared as a dependency; returning early would leave the later ones undeclared.
        if (found || variable == nullptr || object == nullptr)
            continue;
        if (variable == object)
            found = true;
        else if (deep)
            for (auto* above = variable->getParent(); above != nullptr && ! found; above = above->getParent())
                found = above == object;
    }
    return found;
}

void CueWithLinkTargets::applyValue (const qel::Object& value)
{
    for (int i = 0; i < targets.size(); ++i)
        if (auto* target = targets.get (i); target != nullptr && isActiveElement (*target))
            target->receiveValue (value);
}

juce::String CueWithLinkTargets::getTargetLabel() const
{
    if (targets.size() == 1)
        if (auto* only = targets.get (0))
            return only->getFriendlyName();
    return "Multi-target";
}

} // namespace vimor
