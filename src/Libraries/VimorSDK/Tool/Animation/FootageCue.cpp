// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/FootageCue.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

#include <algorithm>

namespace vimor
{
// Drives one footage on one automation target from the cue's own transport. applyAtPosition turns
// a cue position into a footage position by taking off the preload lead-in, and hands over a
// look-ahead that runs the source's prediction through the footage's time mapping. In the other
// direction, childChanged derives the cue's length from the footage's play duration and margins.
// postUpdate and preload resolve the target before the base class runs, while the other methods
// read the target's pointers as they stand.
FootageCueTransportLookAhead::FootageCueTransportLookAhead()
{
    footage.setParent (this);
    transportPosition.setParent (this);
    transportLength.setParent (this);
}

// Falls back to 1 for whichever side is absent, so a missing source or an unwired footage leaves
// the product unaffected.
double FootageCueTransportLookAhead::getSpeed()
{
    auto* source = dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
    double factor = 1.0;
    auto* f = footage.get();
    auto* p = transportPosition.get();
    auto* l = transportLength.get();
    if (f != nullptr && p != nullptr && l != nullptr)
        factor = f->position.computeSpeedFactor (p->getValue(), l->getValue());
    return (source != nullptr ? source->getSpeed() : 1.0) * factor;
}

double FootageCueTransportLookAhead::predictPosition (double secondsAhead)
{
    auto* f = footage.get();
    auto* l = transportLength.get();
    if (f == nullptr || l == nullptr)
        return 0.0;
    auto* source = dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
    // The prediction is in cue time, so the lead-in comes off first. With length 10, preload 2 and
    // unload 1 the span is 7: a predicted 5 becomes 3, 1 is held at 0, and 12 is held at 7.
    const double pre = f->activation.getPreloadTime();
    const double span = l->getValue() - pre - f->activation.getUnloadTime();
    const double d = source != nullptr ? source->predictPosition (secondsAhead) : 0.0;
    // The inner max keeps the upper bound at 0 or more when the margins exceed the length;
    // std::clamp is undefined if its upper bound is below its lower one.
    return f->position.computeTransportPosition (std::clamp (d - pre, 0.0, std::max (0.0, span)), span);
}

//==============================================================================
void FootageCue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Footage Cue\"");
    // Matches the name under which declareVariables registers the footage member, so the two must
    // be renamed together.
    c.attribute ("mainParameterObject", "\"footage\"");
}

void FootageCue::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FootageCue::target, "ElementAutomationTarget", "target");
    c.variable (&FootageCue::footage, "Footage", "footage");
}

FootageCue::FootageCue()
{
    qel::parentDeclaredMembers (*this);
    // Not among the declared variables, so it is parented by hand. The pointers set below refer to
    // the cue's own members, which lets the look-ahead read the current position and length.
    footageLookAhead.setParent (this);
    footageLookAhead.footage.set (&footage, false);
    footageLookAhead.transportPosition.set (&transport.position, false);
    footageLookAhead.transportLength.set (&transport.length, false);
}

void FootageCue::applyAtPosition (AnimationState::Value state, double position, int frameNumber)
{
    const double pre = footage.activation.getPreloadTime();
    const double post = footage.activation.getUnloadTime();
    auto* source = transport.getLookAhead();
    // The transport's look-ahead can differ between calls, so it is compared each time and stored
    // just on a change.
    if (footageLookAhead.sourceLookAhead.get() != source)
        footageLookAhead.sourceLookAhead.set (source, true);
    // With length 10, preload 2 and unload 1 the footage gets length 7: cue position 0 arrives as
    // -2, 2 as 0, and 10 as 8, one second past its end.
    footage.apply (position - pre, transport.getLength() - pre - post, state, &footageLookAhead, target, frameNumber, false);
}

bool FootageCue::isLengthEditable() const
{
    auto& t = const_cast<ElementAutomationTarget&> (target);
    return footage.position.isLengthUnbounded() || t.transport.get() == nullptr;
}

void FootageCue::collectTargets (qel::ObjectSelection& selection)
{
    target.collectTargets (footage.activation.automateActivation.getValue(), footage.intensity.automateIntensity.getValue(), footage.position.automateTransport.getValue(), selection);
}

bool FootageCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    // Declared before the null check, so the dependency is registered even while there is no
    // target.
    declarator.declareDependency (&target.target);
    auto* t = target.target.get();
    if (t == nullptr)
        return false;
    return t == object || (deep && qel::Object::isDescendantOf (t, object, false));
}

void FootageCue::childChanged (qel::Object* child, qel::Object* origin)
{
    auto& p = footage.position;
    // Recomputes for a change of the target or inside the position or activation part; intensity
    // changes don't affect the length. A looping footage keeps the length it has.
    if (! updatingLength && target.transport.get() != nullptr && p.automateTransport.getValue() && ! p.looping.getValue() && (child == &target || (origin != nullptr && (qel::Object::isDescendantOf (origin, &p, false) || qel::Object::isDescendantOf (origin, &footage.activation, false)))))
    {
        // Writing the length can lead back into this method. The flag makes such a nested call
        // skip this branch, while it still reaches Cue::childChanged.
        const juce::ScopedValueSetter<bool> guard (updatingLength, true);
        // A play duration of 8 with preload 2 and unload 1 gives 11.
        transport.length.setValue (p.getPlayDuration() + footage.activation.getPreloadTime() + footage.activation.getUnloadTime(), true);
    }
    Cue::childChanged (child, origin);
}

bool FootageCue::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &parameters)
        return false;
    if (variable == &expose)
    {
        // A parent that is null or not such a vector makes the cast null, which hides expose.
        auto* vector = dynamic_cast<qel::ObjectOwnedVector*> (getParent());
        auto* itemClass = vector != nullptr ? vector->getElementClass() : nullptr;
        return itemClass != nullptr && itemClass->findVariableSignature ("expose") != nullptr;
    }
    return qel::Object::isVariableVisible (variable, declarator);
}

bool FootageCue::recordsChangesAsWhole() const
{
    return true;
}

void FootageCue::postUpdate (FrameInformation& frame)
{
    target.resolveTarget();
    Cue::postUpdate (frame);
}

bool FootageCue::checkValidity (qel::SuccessStatus& status)
{
    if (target.target.get() == nullptr)
    {
        status.setError ("Missing target");
        return false;
    }
    return Cue::checkValidity (status);
}

// Names a special action just for exact switch combinations and otherwise keeps "Play". At length
// 0 exactly one of the four switches must be on. At other lengths the cue must consist of the
// margin alone: length 2 with preload 2 and only activate on gives "Preload and Activate".
juce::String FootageCue::getDefaultLabel() const
{
    auto& t = const_cast<ElementAutomationTarget&> (target);
    if (t.target.get() == nullptr)
        return Cue::getDefaultLabel();
    auto& a = footage.activation;
    juce::String action = "Play";
    if (a.automateActivation.getValue())
    {
        const double l = transport.getLength();
        // Reads the enabled flags, not the times, so an enabled preload of 0 seconds still counts.
        const bool p = a.preload.enabled.getValue(), u = a.unload.enabled.getValue();
        const bool on = a.activate.getValue(), off = a.deactivate.getValue();
        if (l == 0.0)
        {
            if (p && ! on && ! off && ! u)
                action = "Preload";
            else if (! p && on && ! off && ! u)
                action = "Activate";
            else if (! p && ! on && off && ! u)
                action = "Deactivate";
            else if (! p && ! on && ! off && u)
                action = "Unload";
        }
        else if (p && on && ! off && ! u && l == a.preload->getValue())
            action = "Preload and Activate";
        else if (! p && ! on && off && u && l == a.unload->getValue())
            action = "Deactivate and Unload";
    }
    return action + " " + t.computeLabel();
}

bool FootageCue::preload()
{
    target.resolveTarget();
    return Cue::preload();
}

bool FootageCue::convertToTimelineTracks (qel::ExecutionContext&, TimelineCue& timeline)
{
    auto* element = dynamic_cast<Element*> (target.element.get());
    // A target that isn't an Element adds nothing to the timeline and still reports success.
    if (element == nullptr)
        return true;
    auto& track = timeline.getOrCreateElementTrack (*element);
    auto* block = static_cast<ElementTrackBlock*> (qel::classOf<ElementTrackBlock>()->createObject (nullptr));
    block->setPositionAndLength (footage.activation.getPreloadTime(), transport.getLength());
    // The block gets its own copy, filled before the track receives it, so later edits to the
    // cue's footage don't reach the block.
    qel::assignObject (&block->footage, &footage);
    track.blocks.append (block, true);
    return true;
}

} // namespace vimor
