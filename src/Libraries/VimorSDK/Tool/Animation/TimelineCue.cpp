// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

#include <algorithm>

namespace vimor
{
namespace
{
Element* keyElement (qel::Object* key)
{
    auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key);
    return pointer != nullptr ? dynamic_cast<Element*> (pointer->get()) : nullptr;
}
} // namespace

void TimelineCue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Timeline\"");
}

void TimelineCue::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("transport", "default", "{length = 60.0}");
    c.variableAttribute ("transport", "timeBaseEditable", "True");
    c.variable (&TimelineCue::timeCode, "TimelineClockBinding", "timeCode");
    c.variable (&TimelineCue::timeMarkers, "TimeMarkerVector", "timeMarkers");
    c.variable (&TimelineCue::elementTracks, "Map({key=WeakPointer(Element), value=ElementTrack})", "elementTracks");
    c.variable (&TimelineCue::frozen, "Boolean", "frozen", { { "advanced", "True" } });
    c.variable (&TimelineCue::recordCustomFunctions, "Boolean", "recordCustomFunctions", { { "advanced", "True" } });
}

TimelineCue::TimelineCue()
    : elementTracks ("Map({key=WeakPointer(Element), value=ElementTrack})")
{
    transport.length.setValue (60.0, false);
    timeCode.endTime.setValue (60.0, false);
    for (qel::Object* member : std::initializer_list<qel::Object*> { &timeCode, &timeMarkers, &elementTracks, &frozen, &recordCustomFunctions })
        member->setParent (this);
}

TimelineCue::~TimelineCue()
{
    elementTracks.clear (false);
    timeMarkers.clear (false);
}

bool TimelineCue::hasTracks() const
{
    return elementTracks.size() > 0;
}

ElementTrack* TimelineCue::findElementTrack (Element* element) const
{
    // Compared by target: a key's hash changes once its target enters a space.
    if (element != nullptr)
        for (auto& [key, value] : elementTracks.getEntries())
            if (keyElement (key) == element)
                return static_cast<ElementTrack*> (value);
    return nullptr;
}

ElementTrack* TimelineCue::findEnclosingElementTrack (qel::Object* target) const
{
    auto* element = dynamic_cast<Element*> (target);
    if (element == nullptr && target != nullptr)
        element = target->findParentOfClass<Element>();
    for (; element != nullptr; element = element->getParentElement())
        if (auto* track = findElementTrack (element))
            return track;
    return nullptr;
}

void TimelineCue::collectTracksInside (Element& element, qel::ObjectSelection& elementTrackSelection) const
{
    for (auto& [key, value] : elementTracks.getEntries())
        if (auto* e = keyElement (key); e != nullptr && qel::Object::isDescendantOf (e, &element, true))
            elementTrackSelection.add (value, true, true);
}

ElementTrack& TimelineCue::getOrCreateElementTrack (Element& element)
{
    if (auto* track = findElementTrack (&element))
        return *track;
    auto* track = static_cast<ElementTrack*> (qel::classOf<ElementTrack>()->createObject (nullptr));
    elementTracks.set (&element, track, true);
    track->target.target.set (&element, true);
    return *track;
}

void TimelineCue::relinkElementTracks()
{
    for (auto& [key, value] : elementTracks.getEntries())
    {
        auto* track = static_cast<ElementTrack*> (value);
        auto* element = keyElement (key);
        if (track->target.target.get() != element)
            track->target.target.set (element, true);
    }
}

juce::String TimelineCue::getFriendlyName() const
{
    if (dynamic_cast<MainAnimationOwnedPointer*> (getParent()) != nullptr)
        return "Main Timeline";
    return Cue::getFriendlyName();
}

bool TimelineCue::load (qel::ObjectImporter& importer)
{
    const bool ok = Cue::load (importer);
    editable.changed();
    relinkElementTracks();
    return ok;
}

void TimelineCue::childChanged (qel::Object* child, qel::Object* origin)
{
    if (origin == &transport.position && getActivationTime() != -1.0 && ! transport.isUpdating())
        tracksChanged = true;
    if (child == &elementTracks)
        relinkElementTracks();
    else if (origin == &timeCode.startTime || origin == &transport.length)
        timeCode.endTime.setValue (timeCode.startTime.getValue() + transport.getLength(), true);
    Cue::childChanged (child, origin);
}

bool TimelineCue::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &elementTracks)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&frozen));
        if (frozen.getValue())
            return false;
    }
    return Cue::isVariableEditable (variable, declarator);
}

bool TimelineCue::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &timeCode)
        return dynamic_cast<MainAnimationOwnedPointer*> (getParent()) != nullptr;
    if (variable == &expose)
    {
        auto* vector = dynamic_cast<qel::ObjectOwnedVector*> (getParent());
        auto* itemClass = vector != nullptr ? vector->getElementClass() : nullptr;
        return itemClass != nullptr && itemClass->findVariableSignature ("expose") != nullptr;
    }
    return Cue::isVariableVisible (variable, declarator);
}

bool TimelineCue::isChildLoadingSuspended (const Element& child) const
{
    if (frozen.getValue() && qel::Object::isDescendantOf (&child, &elementTracks, false))
        return true;
    return Cue::isChildLoadingSuspended (child);
}

bool TimelineCue::followClock (int frameNumber)
{
    auto* device = timeCode.findUsableClock();
    if (device == nullptr)
        return false;
    const double elapsed = device->getTimeOfDay() - timeCode.startTime.getValue();
    const double length = transport.getLength();
    const auto state = elapsed < 0.0                ? AnimationState::ready
                       : elapsed >= length          ? AnimationState::finalized
                       : device->playing.getValue() ? AnimationState::playing
                                                    : AnimationState::paused;
    transport.synchronize (state, std::clamp (elapsed, 0.0, length), &timeCode.updateLookAhead(), frameNumber);
    return true;
}

bool TimelineCue::checkValidity (qel::SuccessStatus& status)
{
    if (! Cue::checkValidity (status))
        return false;
    if (timeCode.enabled.getValue() && timeCode.clock.get() == nullptr)
    {
        status.setError ("No clock device selected");
        return false;
    }
    return true;
}

void TimelineCue::postUpdate (FrameInformation& frame)
{
    if (timeCode.enabled.getValue())
        followClock ((int) frame.getNumber());
    Cue::postUpdate (frame);
    if (transport.getSynchronizedFrame() < frame.getNumber())
        return;
    const double p = transport.getPosition();
    const double s = transport.getLookAheadSpeed (false);
    if ((p - markerScanPosition) * s > 0.0)
        timeMarkers.performCrossedMarkerActions (markerScanPosition, p, s);
    markerScanPosition = p;
}

bool TimelineCue::activate()
{
    markerScanPosition = transport.getPosition();
    relinkElementTracks();
    return Cue::activate();
}

void TimelineCue::collectTargets (qel::ObjectSelection& selection)
{
    for (auto& [key, value] : elementTracks.getEntries())
    {
        auto* track = static_cast<ElementTrack*> (value);
        bool withActivation = false, withIntensity = false, withTransport = false;
        for (int i = 0; i < track->blocks.size(); ++i)
        {
            auto& f = track->getBlock (i)->footage;
            withActivation = withActivation || f.activation.automateActivation.getValue();
            withIntensity = withIntensity || f.intensity.automateIntensity.getValue();
            withTransport = withTransport || f.position.automateTransport.getValue();
        }
        track->target.collectTargets (withActivation, withIntensity, withTransport, selection);
    }
}

bool TimelineCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&elementTracks);
    for (auto& [key, value] : elementTracks.getEntries())
    {
        auto* e = keyElement (key);
        if (e != nullptr && (e == object || (deep && qel::Object::isDescendantOf (e, object, false))))
            return true;
    }
    return false;
}

bool TimelineCue::isLengthEditable() const
{
    return true;
}

void TimelineCue::applyAtPosition (AnimationState::Value state, double position, int)
{
    if (activation.getValue() != qel::ActivationState::active || frozen.getValue())
        return;
    for (auto& [key, value] : elementTracks.getEntries())
        if (auto* track = static_cast<ElementTrack*> (value); track->activation.getValue() != qel::ActivationState::inactive)
            track->applyAtPosition (position, state, tracksChanged);
    tracksChanged = false;
}

} // namespace vimor
