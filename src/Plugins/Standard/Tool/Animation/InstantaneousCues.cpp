// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/InstantaneousCues.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"

namespace vimor
{
namespace
{
/** Whether object is inside (or is) container. */
bool isInsideCueTarget (const qel::Object* object, const qel::Object* container)
{
    // The walk starts at object itself, so an object counts as inside itself. A null object gives
    // false.
    for (; object != nullptr; object = object->getParent())
        if (object == container)
            return true;
    return false;
}
} // namespace

//==============================================================================
bool InstantaneousCue::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Hidden by address, whatever the base would answer; other variables follow the rule in Cue.
    return variable != &parameters && Cue::isVariableVisible (variable, declarator);
}

qel::Object* InstantaneousCue::getTargetAutomation (qel::Object*, qel::VariableDependenciesDeclarator&)
{
    return nullptr;
}

bool InstantaneousCue::hasFiniteLength() const
{
    return false;
}

void InstantaneousCue::applyAtPosition (AnimationState::Value, double, int)
{
}

//==============================================================================
void ActionCue::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ActionCue::action, "OwnedPointer(TimelineAction)", "action", { { "default", "=> 'GotoTimelineAction void" } });
}

ActionCue::ActionCue()
{
    qel::parentDeclaredMembers (*this);
}

ActionCue::~ActionCue()
{
    action.set (nullptr, false);
}

void ActionCue::collectTargets (qel::ObjectSelection&)
{
}

bool ActionCue::isTarget (qel::Object*, bool, qel::VariableDependenciesDeclarator&)
{
    // Agrees with the empty collectTargets: the action is carried as data and no property counts
    // as driven by this cue.
    return false;
}

void ActionCue::onFinalized()
{
    // The action is data for whoever plays the cue list; the cue itself never performs it.
    if (action.get() == nullptr)
        return;
}

//==============================================================================
void AtomicCue::declareGeneratedVariables (qel::DeclarationContext& c)
{
    // The pointer's class depends on the class bound to "value", so it is declared for the
    // generated classes.
    c.variable (&AtomicCue::target, "WeakPointer(value)", "target");
}

AtomicCue::AtomicCue()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* AtomicCue::getTarget() const
{
    // The cast lets this const method call get on the pointer; callers must expect null when it is
    // empty or does not resolve.
    return const_cast<qel::ObjectWeakPointer&> (target).get();
}

void AtomicCue::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target);
    InstantaneousCue::declareVariableDependencies (declarator);
}

juce::String AtomicCue::getDefaultLabel() const
{
    if (auto* object = getTarget())
        return getTargetDisplayName (object);
    return InstantaneousCue::getDefaultLabel();
}

void AtomicCue::collectTargets (qel::ObjectSelection& targets)
{
    if (auto* object = getTarget())
        targets.add (object, true, true);
}

bool AtomicCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    // Declared before the null tests, so that a query made while the target is empty still depends
    // on the pointer and notices when it is filled.
    declarator.declareDependency (&target);
    auto* resolved = getTarget();
    if (resolved == nullptr || object == nullptr)
        return false;
    // The deep test climbs from the target up to object: asking about the element that holds the
    // target gives true, asking about something inside the target gives false.
    return deep ? isInsideCueTarget (resolved, object) : resolved == object;
}

//==============================================================================
void TriggerCue::onFinalized()
{
    // A target that is empty or no Trigger is ignored. The cue keeps no record of having fired, so
    // each call fires again.
    if (auto* trigger = qel::dynamicCast<qel::Trigger> (getTarget()))
        trigger->trig();
}

//==============================================================================
void BooleanCue::setTarget (bool value)
{
    // Writes only when the value differs, so readying or finalizing repeatedly causes no further
    // changes.
    if (auto* boolean = qel::dynamicCast<qel::Boolean> (getTarget()); boolean != nullptr && boolean->getValue() != value)
        boolean->setValue (value, true);
}

void BooleanCue::onReady()
{
    // The undo is the opposite of getValue, not a remembered value: an EnableCue that is readied
    // sets false even if the target was true before.
    setTarget (! getValue());
}

void BooleanCue::onFinalized()
{
    setTarget (getValue());
}

//==============================================================================
juce::String ActivationCue::getDefaultLabel() const
{
    if (auto* object = getTarget())
        if (auto* element = qel::dynamicCast<Element> (object->getParent()))
            return juce::String (getActivationState() == 0 ? "Activate " : "Deactivate ") + element->getFriendlyName();
    return AtomicCue::getDefaultLabel();
}

void ActivationCue::apply (int state)
{
    auto* object = getTarget();
    if (object == nullptr)
        return;
    // The parent is tried first: when an element holds the target, the change goes through
    // setActive and the state itself is not written here. Any state other than active switches the
    // element off.
    if (auto* element = qel::dynamicCast<Element> (object->getParent()))
        element->setActive (state == qel::ActivationState::active);
    else if (auto* enumeration = qel::dynamicCast<qel::ActivationState> (object); enumeration != nullptr && enumeration->getValue() != state)
        enumeration->setValue (state);
}

void ActivationCue::onReady()
{
    // Swaps the two states: a DeactivateCue, which gives 2 when finalized, gives active when
    // readied. As with BooleanCue, the state found beforehand is not restored.
    apply (getActivationState() == qel::ActivationState::active ? qel::ActivationState::inactive : qel::ActivationState::active);
}

void ActivationCue::onFinalized()
{
    apply (getActivationState());
}

} // namespace vimor
