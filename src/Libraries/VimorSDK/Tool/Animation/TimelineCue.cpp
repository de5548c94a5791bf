// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

#include <algorithm>

namespace vimor
{
namespace
{
// Gives null both for a key that is no weak pointer to an element and for one whose target is
// gone, so callers must test the result before they use it.
Element* keyElement (qel::Object* key)
{
    auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key);
    return pointer != nullptr ? dynamic_cast<Element*> (pointer->get()) : nullptr;
}

/** The element holding a main timeline; null for other timelines. */
Element* findMainTimelineHolder (const TimelineCue& timeline)
{
    auto* pointer = dynamic_cast<MainAnimationOwnedPointer*> (timeline.getParent());
    return pointer != nullptr ? dynamic_cast<Element*> (pointer->getParent()) : nullptr;
}

/** The track of owner that plays timeline: keyed by the timeline itself or, for a main timeline,
    by the element holding it or that element's parent element. */
ElementTrack* findTrackPlaying (const TimelineCue& owner, TimelineCue& timeline)
{
    if (auto* track = owner.findElementTrack (&timeline))
        return track;
    // A main timeline can be played through its holder, so the search goes from the most direct
    // key to the widest: the timeline, the holding element, then that element's parent.
    auto* holder = findMainTimelineHolder (timeline);
    if (holder == nullptr)
        return nullptr;
    if (auto* track = owner.findElementTrack (holder))
        return track;
    // The holder may have no parent element; findElementTrack accepts null and finds nothing for
    // it.
    return owner.findElementTrack (holder->getParentElement());
}

/** Destroys an object nothing owns. */
void discard (qel::Object* object)
{
    if (object != nullptr)
    {
        // Taking a reference and giving it back brings the count from none to one and down again,
        // which destroys the object. An object that something else still references would survive.
        object->addReference();
        object->releaseReference();
    }
}

/** A new keyframe function of time for values of parameter's class; null without such a class. */
KeyframeFunction* createKeyframeFunction (const qel::Object& parameter)
{
    // The class is looked up by a name put together from the parameter's class: for a parameter of
    // class Boolean it is "KeyframeFunction({input = Seconds, output = Boolean })".
    auto* cls = qel::findClassByName ("KeyframeFunction({input = Seconds, output = " + parameter.getClassName() + " })");
    return cls != nullptr ? dynamic_cast<KeyframeFunction*> (cls->createObject (nullptr)) : nullptr;
}

/** function converted into a new keyframe function for parameter; null when it cannot be. */
KeyframeFunction* convertToKeyframes (const qel::Object& function, const qel::Object& parameter)
{
    auto* keys = createKeyframeFunction (parameter);
    if (keys == nullptr)
        return nullptr;
    // Conversion messages go to a string that is dropped. copyUnderBlocks counts the failures
    // instead and reports them once as a total.
    juce::String ignored;
    qel::ToStringExecutionContext quiet (&ignored);
    if (! qel::convertObject (function, quiet, *keys))
    {
        // Nothing owns the new function yet, so it has to be destroyed here when the conversion
        // fails.
        discard (keys);
        return nullptr;
    }
    return keys;
}

/** Whether a footage position maps time through a shape other than the linear ramp. */
bool hasCustomTimeShape (const FootagePosition& position)
{
    // A position without a shape counts as linear.
    auto* shape = position.shape.get();
    return shape != nullptr && shape->getClassName() != "LinearRampFunctionShape";
}

// The clone has no owner until it is appended to a track.
ElementTrackBlock* cloneBlock (const ElementTrackBlock& block)
{
    return static_cast<ElementTrackBlock*> (block.clone (nullptr));
}

/** Clones the part [from, to) of block (in its timeline's time) into track, placed at start and
    scaled by scale; a clipped side enables the footage's in or out at the media time it had. */
void copyBlockPart (const ElementTrackBlock& block, double from, double to, double start, double scale, ElementTrack& track)
{
    // For a block at 10 of length 20, the part from 15 to 25 with start 100 and scale 2 becomes a
    // block at 100 of length 20, whose in and out are the media times found 5 and 15 seconds into
    // the original.
    auto* copy = cloneBlock (block);
    const double blockStart = block.position.getValue();
    const double blockLength = block.length.getValue();
    auto& position = copy->footage.position;
    // Both media times are computed from the original block and its full length, because the copy
    // gets another position and length below.
    const double mediaFrom = block.footage.position.computeTransportPosition (from - blockStart, blockLength);
    const double mediaTo = block.footage.position.computeTransportPosition (to - blockStart, blockLength);
    // A side that is not clipped keeps the in or out setting it was cloned with, enabled or not.
    if (from > blockStart)
    {
        position.in.enabled.setValue (true, false);
        position.in->setValue (mediaFrom, false);
    }
    if (to < blockStart + blockLength)
    {
        position.out.enabled.setValue (true, false);
        position.out->setValue (mediaTo, false);
    }
    // autoLength is switched off so that the scaled length written below stands as an explicit
    // one.
    copy->autoLength.setValue (false, false);
    copy->position.setValue (start, false);
    copy->length.setValue ((to - from) * scale, false);
    // The copy joins the track last, when its position, length, in and out are all final.
    track.blocks.append (copy, true);
}
} // namespace

void TimelineCue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Timeline\"");
}

void TimelineCue::declareVariables (qel::DeclarationContext& c)
{
    // The same 60 is set in the constructor; the two have to be changed together.
    c.variableAttribute ("transport", "default", "{length = 60.0}");
    c.variableAttribute ("transport", "timeBaseEditable", "True");
    c.variable (&TimelineCue::timeCode, "TimelineClockBinding", "timeCode");
    c.variable (&TimelineCue::timeMarkers, "TimeMarkerVector", "timeMarkers");
    // This type string and the one for parameterTracks are repeated in the constructor's
    // initializers and have to match them.
    c.variable (&TimelineCue::elementTracks, "Map({key=WeakPointer(Element), value=ElementTrack})", "elementTracks");
    c.variable (&TimelineCue::parameterTracks, "Map({key=ObjectWeakPointer, value=ParameterTrack})", "parameterTracks");
    c.variable (&TimelineCue::frozen, "Boolean", "frozen", { { "advanced", "True" } });
    c.variable (&TimelineCue::recordCustomFunctions, "Boolean", "recordCustomFunctions", { { "advanced", "True" } });
}

TimelineCue::TimelineCue()
    : elementTracks ("Map({key=WeakPointer(Element), value=ElementTrack})"), parameterTracks ("Map({key=ObjectWeakPointer, value=ParameterTrack})")
{
    // endTime is written by hand to agree with the length: a start of 0 plus 60. Later changes of
    // start or length are followed in childChanged.
    transport.length.setValue (60.0, false);
    timeCode.endTime.setValue (60.0, false);
    qel::parentDeclaredMembers (*this);
}

TimelineCue::~TimelineCue()
{
    // The maps are emptied while all members of this class still exist, so the tracks are gone
    // before member destruction begins.
    parameterTracks.clear (false);
    elementTracks.clear (false);
    timeMarkers.clear (false);
}

bool TimelineCue::hasTracks() const
{
    return elementTracks.size() > 0 || parameterTracks.size() > 0;
}

// This is a linear search. The null test matters because a key whose target is gone also gives a
// null element, and a null argument would otherwise match that dead entry.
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
    // The search starts at target itself when it is an element, else at its nearest parent
    // element, and climbs from there. The closest track wins: with tracks for both a parent and a
    // grandparent, the parent's is returned.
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
    // The selection receives the tracks, not their elements. Entries whose element is gone are
    // passed over.
    for (auto& [key, value] : elementTracks.getEntries())
        if (auto* e = keyElement (key); e != nullptr && qel::Object::isDescendantOf (e, &element, true))
            elementTrackSelection.add (value, true, true);
}

ElementTrack& TimelineCue::getOrCreateElementTrack (Element& element)
{
    if (auto* track = findElementTrack (&element))
        return *track;
    auto* track = static_cast<ElementTrack*> (qel::classOf<ElementTrack>()->createObject (nullptr));
    // The map key and the track's own target have to name the same element. Both are set here;
    // relinkElementTracks restores the match for tracks that arrive by other ways, such as
    // loading.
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
        // The target is written only when it differs. childChanged calls this method when the map
        // changes, and the write is itself a change inside the map, so an unconditional write
        // could call it again without end.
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

namespace
{
/** The length a saved timeline gives (its transport's, or the cue's own former one); 0 when none. */
double findSavedLength (const qel::State* saved)
{
    // A null state or one that holds no variables gives null, so lookups can be chained: a missing
    // transport simply leads to a missing length.
    const auto variable = [] (const qel::State* state, const char* name) {
        return state != nullptr && state->getType() == qel::State::Type::variablesType ? state->findVariable (name) : nullptr;
    };
    // Integers are accepted next to reals, so a length saved as 60 reads the same as 60.0. Any
    // other type counts as 0.
    const auto number = [] (const std::shared_ptr<qel::State>& state) {
        if (state != nullptr && state->getType() == qel::State::Type::realType)
            return state->getReal();
        if (state != nullptr && state->getType() == qel::State::Type::integerType)
            return (double) state->getInteger();
        return 0.0;
    };
    const auto transport = variable (saved, "transport");
    const double fromTransport = number (variable (transport.get(), "length"));
    // A 0 from the transport means no length was found there, and the cue's own one is tried: no
    // transport length and an own length of 45 give 45. A negative transport length is not 0 and
    // is returned as it is, which lets load detect it.
    return fromTransport != 0.0 ? fromTransport : number (variable (saved, "length"));
}
} // namespace

bool TimelineCue::load (qel::ObjectImporter& importer)
{
    // The transport's length keeps no negative value: the saved one is read before it is clamped.
    const double savedLength = findSavedLength (importer.getCurrentState());
    bool ok = Cue::load (importer);
    // A negative length makes the load report failure, but the steps below still run, so the
    // tracks that were read are linked to their keys all the same.
    if (savedLength < 0.0)
    {
        // No play window: the timeline would never end.
        importer.getContext().error ("Invalid timeline length " + juce::String (savedLength) + " in " + getFriendlyName());
        ok = false;
    }
    editable.changed();
    // Keys of the loaded tracks may resolve later (a mirror, an undo): they are not dead.
    elementTracks.cancelPendingPurge();
    parameterTracks.cancelPendingPurge();
    // Linking waits until Cue::load has read the maps, since it copies each key's element into its
    // track.
    relinkElementTracks();
    return ok;
}

// The branches below keep copies of shared values in step: each track's target with its map key,
// and timeCode.endTime with start plus length, so a start of 3600 and a length of 60 give 3660.
// Cue::childChanged runs last, whichever branch was taken.
void TimelineCue::childChanged (qel::Object* child, qel::Object* origin)
{
    // Position changes made outside the transport's own update set tracksChanged. The next
    // effective applyAtPosition hands the flag to the element tracks and clears it.
    if (origin == &transport.position && getActivationTime() != -1.0 && ! transport.isUpdating())
        tracksChanged = true;
    if (child == &elementTracks)
        relinkElementTracks();
    else if (child == &parameterTracks)
    {
        // The key decides and targetParameter follows it. As with element tracks, it is written
        // only when different, since the write is a change inside the map that led here.
        for (auto& [key, value] : parameterTracks.getEntries())
            if (auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key); pointer != nullptr && value != nullptr)
                if (auto& parameter = static_cast<ParameterTrack*> (value)->targetParameter; parameter.get() != pointer->get())
                    parameter.set (pointer->get(), true);
        // Every element track is marked, not only those near the changed parameter, because child
        // tells that the map changed but not which entry did.
        for (auto& [key, value] : elementTracks.getEntries())
            static_cast<ElementTrack*> (value)->customTracksStale = true;
    }
    else if (origin == &timeCode.startTime || origin == &transport.length)
        timeCode.endTime.setValue (timeCode.startTime.getValue() + transport.getLength(), true);
    else if (child == &frozen && isInitialized() && isRenderingServiceThread())
    {
        // The tracks' loading and editability follow isChildLoadingSuspended.
        for (auto& [key, value] : elementTracks.getEntries())
            static_cast<ElementTrack*> (value)->applyLoadingState();
        // Both maps need this, because isChildLoadingSuspended answers for elements under either
        // of them.
        for (auto& [key, value] : parameterTracks.getEntries())
            static_cast<ParameterTrack*> (value)->applyLoadingState();
        // isVariableEditable refuses both maps while frozen, so the editability below this
        // timeline has to be worked out again when the flag changes.
        propagateEditable();
    }
    Cue::childChanged (child, origin);
}

bool TimelineCue::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &elementTracks || variable == &parameterTracks)
    {
        // Declared before the early return, so that both answers are tied to frozen.
        declarator.declareDependency (const_cast<qel::Boolean*> (&frozen));
        if (frozen.getValue())
            return false;
    }
    // The climb also passes the element that holds this timeline, whose main animation is this
    // very timeline. The test against this keeps it from ruling itself out.
    if (variable == &timeCode)
    {
        // One bound main timeline per nesting: an enclosing one that follows a clock excludes this.
        for (auto* above = getParent(); above != nullptr; above = above->getParent())
            if (auto* enclosing = qel::dynamicCast<AnnotatedElement> (above))
                if (auto* main = dynamic_cast<TimelineCue*> (getMainAnimation (*enclosing)); main != nullptr && main != this)
                {
                    // Each enclosing binding is declared before it is read. The climb stops at the
                    // first enabled one; if none is enabled, the answer depends on all of them.
                    declarator.declareDependency (&main->timeCode.enabled);
                    if (main->timeCode.enabled.getValue())
                        return false;
                }
    }
    return Cue::isVariableEditable (variable, declarator);
}

bool TimelineCue::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The clock binding is shown only for a main timeline, recognized by the kind of pointer that
    // owns it.
    if (variable == &timeCode)
        return dynamic_cast<MainAnimationOwnedPointer*> (getParent()) != nullptr;
    if (variable == &expose)
    {
        // expose is shown only for a timeline in a vector whose element class has a variable of
        // that name; a timeline with any other parent hides it.
        auto* vector = dynamic_cast<qel::ObjectOwnedVector*> (getParent());
        auto* itemClass = vector != nullptr ? vector->getElementClass() : nullptr;
        return itemClass != nullptr && itemClass->findVariableSignature ("expose") != nullptr;
    }
    return Cue::isVariableVisible (variable, declarator);
}

bool TimelineCue::isChildLoadingSuspended (const Element& child) const
{
    // While frozen, loading is suspended for elements anywhere below the two track maps.
    // Everything else is left to the rule of Cue.
    if (frozen.getValue() && (qel::Object::isDescendantOf (&child, &elementTracks, false) || qel::Object::isDescendantOf (&child, &parameterTracks, false)))
        return true;
    return Cue::isChildLoadingSuspended (child);
}

bool TimelineCue::followClock (int frameNumber)
{
    // Without a usable clock the transport is left as it is, neither stopped nor rewound.
    auto* device = timeCode.findUsableClock();
    if (device == nullptr)
        return false;
    // With a start of 3600 and a length of 60, a clock at 3630 gives 30, playing or paused as the
    // clock is. At 3590 it gives -10, which is ready at position 0, and at 3660 it gives 60, which
    // is finalized.
    const double elapsed = device->getTimeOfDay() - timeCode.startTime.getValue();
    const double length = transport.getLength();
    // The range tests come before the clock's own state, so a running clock cannot make the
    // timeline play outside its length. The end is exclusive: elapsed equal to length is already
    // finalized.
    const auto state = elapsed < 0.0                ? AnimationState::ready
                       : elapsed >= length          ? AnimationState::finalized
                       : device->playing.getValue() ? AnimationState::playing
                                                    : AnimationState::paused;
    // The state is chosen from the raw elapsed time and only the position is clamped; clamping
    // earlier would hide that the clock is still before the start. std::clamp needs a length that
    // is not negative.
    transport.synchronize (state, std::clamp (elapsed, 0.0, length), &timeCode.updateLookAhead(), frameNumber);
    return true;
}

bool TimelineCue::checkValidity (qel::SuccessStatus& status)
{
    if (! Cue::checkValidity (status))
        return false;
    // The clock is checked only when the binding is enabled, so a timeline that follows no clock
    // is valid without one.
    return ! timeCode.enabled.getValue() || timeCode.clock.checkDevice (nullptr, status, true);
}

void TimelineCue::postUpdate (FrameInformation& frame)
{
    // The clock sets the transport before Cue::postUpdate runs, and markers are scanned after
    // both, so the scan sees the position of this frame.
    if (timeCode.enabled.getValue())
        followClock ((int) frame.getNumber());
    Cue::postUpdate (frame);
    // When the transport has not been synchronized for this frame there is no new position to
    // scan. markerScanPosition stays put, so the next scan also covers this stretch.
    if (transport.getSynchronizedFrame() < frame.getNumber())
        return;
    const double p = transport.getPosition();
    const double s = transport.getLookAheadSpeed (false);
    // The product is positive only when the position moved in the direction of play. From 10 to 12
    // at speed 1 it is 2 and the markers between are performed; a jump back from 12 to 4 gives -8
    // and performs none, and neither does speed 0.
    if ((p - markerScanPosition) * s > 0.0)
        timeMarkers.performCrossedMarkerActions (markerScanPosition, p, s);
    // Moved even when no markers were performed, so after a jump the next scan starts at the place
    // jumped to.
    markerScanPosition = p;
}

bool TimelineCue::activate()
{
    // The scan starts at the position held on activation, so markers between it and the last
    // position of an earlier run do not count as crossed.
    markerScanPosition = transport.getPosition();
    relinkElementTracks();
    return Cue::activate();
}

void TimelineCue::collectTargets (qel::ObjectSelection& selection)
{
    for (auto& [key, value] : elementTracks.getEntries())
    {
        auto* track = static_cast<ElementTrack*> (value);
        // A track reports its activation, intensity or transport as a target when at least one of
        // its blocks automates it. A track without blocks passes three times false.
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
    // Parameter tracks add their parameter directly; keys whose target is gone are skipped.
    for (auto& [key, value] : parameterTracks.getEntries())
        if (auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key); pointer != nullptr && pointer->get() != nullptr)
            selection.add (pointer->get(), false, true);
}

bool TimelineCue::isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator)
{
    // All dependencies are declared before the first return, so an early true is tied to the same
    // objects as a false reached at the end.
    declarator.declareDependency (&elementTracks);
    declarator.declareDependency (&parameterTracks);
    for (auto& [key, value] : parameterTracks.getEntries())
        declarator.declareDependency (&static_cast<ParameterTrack*> (value)->function);
    for (auto& [key, value] : elementTracks.getEntries())
    {
        auto* e = keyElement (key);
        if (e != nullptr && (e == object || (deep && qel::Object::isDescendantOf (e, object, false))))
            return true;
    }
    // A shallow question about an element is settled by the element tracks alone. The parameter
    // tracks are compared only for other objects, or when deep also asks for targets below the
    // object.
    if (! deep && dynamic_cast<Element*> (object) != nullptr)
        return false;
    for (auto& [key, value] : parameterTracks.getEntries())
        if (auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key))
            if (auto* p = pointer->get(); p != nullptr && (p == object || (deep && qel::Object::isDescendantOf (p, object, false))))
                return true;
    return false;
}

bool TimelineCue::isLengthEditable() const
{
    return true;
}

ParameterTrack* TimelineCue::findParameterTrack (const qel::Object* target) const
{
    // A key whose parameter is gone gives null, so a null target has to be refused here or it
    // would match that entry.
    if (target != nullptr)
        for (auto& [key, value] : parameterTracks.getEntries())
            if (auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key); pointer != nullptr && pointer->get() == target)
                return static_cast<ParameterTrack*> (value);
    return nullptr;
}

qel::Object* TimelineCue::getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator)
{
    // The map is declared before the search, so a null answer is tied to it as well and can change
    // once a track for target is added.
    declarator.declareDependency (&parameterTracks);
    auto* track = findParameterTrack (target);
    if (track == nullptr)
        return nullptr;
    declarator.declareDependency (&track->function);
    return track->function.get();
}

// Takes over function on every path: an existing track receives it in place of its own, a new
// track is created with it, and if no track can be made it is destroyed and null is returned. The
// caller must not use function after a null result.
ParameterTrack* TimelineCue::getOrCreateParameterTrack (qel::Object& target, qel::Object* function)
{
    if (auto* track = findParameterTrack (&target))
    {
        track->function.set (function, true);
        return track;
    }
    // The track class is found by a name built from the target's class: a target of class Boolean
    // needs "ParameterTrack({input=Seconds,output=Boolean})". An unknown class leads to the null
    // result below.
    auto* trackClass = qel::findClassByName ("ParameterTrack({input=Seconds,output=" + target.getClassName() + "})");
    auto* track = trackClass != nullptr ? dynamic_cast<ParameterTrack*> (trackClass->createObject (nullptr)) : nullptr;
    if (track == nullptr)
    {
        if (function != nullptr)
        {
            function->addReference();
            function->releaseReference();
        }
        return nullptr;
    }
    // The function is put in before the track enters the map, so whoever reacts to the new entry
    // finds it filled.
    track->function.set (function, true);
    parameterTracks.set (&target, track, true);
    track->targetParameter.set (&target, true);

    // The parameter track takes over from blocks automating the same value.
    if (auto* enclosing = findEnclosingElementTrack (&target))
    {
        // Only the activation and intensity of the enclosing element track can be automated twice
        // in this way. For any other parameter both flags are false and the loop ends before its
        // first block.
        const bool isActivation = enclosing->target.activation.get() == &target;
        const bool isIntensity = enclosing->target.intensity.get() == &target;
        for (int i = 0; i < enclosing->blocks.size() && (isActivation || isIntensity); ++i)
        {
            auto& footage = enclosing->getBlock (i)->footage;
            if (isActivation)
                footage.activation.automateActivation.setValue (false, true);
            if (isIntensity)
                footage.intensity.automateIntensity.setValue (false, true);
        }
    }
    return track;
}

bool TimelineCue::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const Cue*> (&source) != nullptr;
}

void TimelineCue::convertFrom (const qel::Object& source)
{
    // The const is dropped because convertToTimelineTracks is not a const method. A source that is
    // no cue gives null and leaves this timeline unchanged.
    auto* cue = const_cast<Cue*> (dynamic_cast<const Cue*> (&source));
    if (cue == nullptr)
        return;
    if (cue != this)
        transport.length.setValue (cue->transport.getLength(), true);
    // Without an execution context there is nobody to put the questions to, so only the length is
    // taken over.
    if (auto* context = qel::getExecutionContext())
        cue->convertToTimelineTracks (*context, *this);
}

bool TimelineCue::convertToTimelineTracks (qel::ExecutionContext& context, TimelineCue& target)
{
    if (&target == this)
        return true; // its tracks already are the target's
    const auto sourceName = getDisplayName (-1);
    const auto targetName = target.getDisplayName (-1);
    bool canceled = false;
    // This question comes before the first change to target, so answering No leaves both timelines
    // as they were.
    if (findTrackPlaying (*this, target) != nullptr && ! context.ask ("The source timeline (" + sourceName + ") contains a track of target timeline (" + targetName + "), " + "you are about to lose this track from source and you probably want to do the inverse operation, do you want to continue ?",
                                                                      canceled, "Yes", "No", {}))
        return false;

    // Looked up before any track is added to target, because the copying below may create element
    // tracks there.
    auto* playing = findTrackPlaying (target, *this);
    // Past the first question the markers are cloned on every path, with their times unchanged,
    // also when the blocks below are fitted under the playing track.
    for (int i = 0; i < timeMarkers.size(); ++i)
        target.timeMarkers.append (static_cast<TimeMarker*> (timeMarkers.getElement (i)->clone (nullptr)), true);

    if (playing != nullptr && context.ask ("The target timeline(" + targetName + ") contains a track of source timeline (" + sourceName + "), " + "do you want copy all keyframe under each track block, or ignore the target timeline track ?",
                                           canceled, "Copy under blocks", "Ignore the track", {}))
    {
        copyUnderBlocks (context, target, *playing);
        return true;
    }

    // Here blocks keep their own times. When target already has a track for the element, the
    // clones are added to the blocks it holds; entries whose element is gone are skipped.
    for (auto& [key, value] : elementTracks.getEntries())
        if (auto* element = keyElement (key))
        {
            auto& copy = target.getOrCreateElementTrack (*element);
            auto* track = static_cast<ElementTrack*> (value);
            for (int i = 0; i < track->blocks.size(); ++i)
                copy.blocks.append (cloneBlock (*track->getBlock (i)), true);
        }
    return Cue::convertToTimelineTracks (context, target);
}

// Works in three stages: prepare a source and a destination keyframe function for each parameter,
// copy keys and block parts for each play cycle of each block, then announce the changes and store
// the new tracks. The conversion is done once, in front, since every cycle reads the same source
// keys.
void TimelineCue::copyUnderBlocks (qel::ExecutionContext& context, TimelineCue& target, ElementTrack& playing)
{
    // The source's parameter tracks as keyframes, each with the keyframe function of the
    // target's track for the same parameter (a new track's is stored after the copy).
    struct KeyCopy
    {
        qel::Object* parameter;
        KeyframeFunction* source;
        KeyframeFunction* destination;
        bool isNewTrack;
    };
    std::vector<KeyCopy> keyCopies;
    int unconvertibleTracks = 0;
    for (auto& [key, value] : parameterTracks.getEntries())
    {
        auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (key);
        auto* parameter = pointer != nullptr ? pointer->get() : nullptr;
        auto* function = static_cast<ParameterTrack*> (value)->function.get();
        // A track without a parameter or function has nothing to copy and does not count as
        // unconvertible.
        if (parameter == nullptr || function == nullptr)
            continue;
        // source is a converted copy that nothing owns, so the track's own function is not
        // altered. It has to be discarded on every way out of this method.
        auto* source = convertToKeyframes (*function, *parameter);
        if (source == nullptr)
        {
            ++unconvertibleTracks;
            continue;
        }
        KeyframeFunction* destination = nullptr;
        auto* existing = target.findParameterTrack (parameter);
        // Keyframes already in target are used directly and gain the new keys. Another kind of
        // function is converted first and then replaced, an empty track gets a new function, and
        // without a track a new function is made for later. If a conversion fails, the function in
        // target stays in place.
        if (existing != nullptr && (destination = dynamic_cast<KeyframeFunction*> (existing->function.get())) == nullptr)
        {
            auto* current = existing->function.get();
            destination = current != nullptr ? convertToKeyframes (*current, *parameter) : createKeyframeFunction (*parameter);
            if (destination != nullptr)
                existing->function.set (destination, true);
        }
        else if (existing == nullptr)
            destination = createKeyframeFunction (*parameter);
        if (destination == nullptr)
        {
            discard (source);
            ++unconvertibleTracks;
            continue;
        }
        // For a new track the destination has no owner until the last loop hands it to
        // getOrCreateParameterTrack.
        keyCopies.push_back ({ parameter, source, destination, existing == nullptr });
    }

    int cycleOffsetBlocks = 0;
    int customShapeBlocks = 0;
    for (int b = 0; b < playing.blocks.size(); ++b)
    {
        auto& block = *playing.getBlock (b);
        auto& footagePosition = block.footage.position;
        const double blockStart = block.position.getValue();
        const double blockLength = block.length.getValue();
        // Such a block is left out whole, keys as well as block parts, and is reported in the
        // total at the end.
        if (footagePosition.offset.getValue() > 1.0e-4)
        {
            ++cycleOffsetBlocks;
            continue;
        }
        // Each play cycle of the block plays the source window [in, out] forward (a last, partial
        // cycle a part of it); other play modes do not map the source onto the block in order.
        if (footagePosition.playMode.getValue() != CuePlayMode::forward)
        {
            ++cycleOffsetBlocks;
            continue;
        }
        // A source without element tracks has no block parts to leave out, so a custom shape is
        // not counted then.
        const bool copiesBlocks = ! hasCustomTimeShape (footagePosition) || elementTracks.size() == 0;
        if (! copiesBlocks)
            ++customShapeBlocks;
        const double cycle = footagePosition.getPlayDuration();
        const auto cycles = footagePosition.computeLoopCount (blockLength);
        const double windowStart = footagePosition.getIn();
        for (std::uint32_t k = 0; k < cycles; ++k)
        {
            // The share is the part of cycle k that fits in the block. With a block length of 50
            // and a cycle of 20, cycles 0 and 1 have share 1 and cycle 2 has (50 - 40) / 20 = 0.5.
            // A window from 2 to 12 then ends at 7 in cycle 2.
            const double share = std::min (1.0, (std::min (blockLength, (k + 1) * cycle) - k * cycle) / cycle);
            const double windowEnd = windowStart + (footagePosition.getOut() - windowStart) * share;
            // An empty window has nothing to copy, and skipping it keeps the division for scale
            // away from zero.
            if (windowEnd <= windowStart)
                continue;
            const double cycleStart = blockStart + k * cycle;
            // Scale is timeline seconds per source second. A cycle of 20 over a window from 2 to
            // 12 gives 2, and the half cycle gives 10 / 5, again 2. With the block at 100, cycle 2
            // starts at 140 and source time 7 lands on 150, the end of the block.
            const double scale = cycle * share / (windowEnd - windowStart);
            for (auto& copy : keyCopies)
                for (int i = 0; i < copy.source->getNumKeys(); ++i)
                {
                    auto* key = copy.source->getSortedKey (i);
                    const double t = key->getPositionValue();
                    // Both ends are inclusive, so keys exactly at the start or the end of the
                    // window are copied.
                    if (t < windowStart || t > windowEnd)
                        continue;
                    // Each cycle needs a clone of its own, since the same source key lands at a
                    // different time in each of them.
                    auto* clone = static_cast<Keyframe*> (key->clone (nullptr));
                    if (auto* time = qel::dynamicCast<qel::Number> (clone->getPositionVariable()))
                        time->setRealValue (cycleStart + (t - windowStart) * scale);
                    // Keys are added without notice; changed() in the last loop announces them
                    // once for each function.
                    copy.destination->addKeyframe (clone, false);
                }
            if (! copiesBlocks)
                continue;
            for (auto& [key, value] : elementTracks.getEntries())
            {
                auto* element = keyElement (key);
                if (element == nullptr)
                    continue;
                auto* track = static_cast<ElementTrack*> (value);
                for (int i = 0; i < track->blocks.size(); ++i)
                {
                    auto& source = *track->getBlock (i);
                    // Only the overlap with the window is copied. A source block from 5 to 15 with
                    // a window from 2 to 12 gives 5 to 12; in a cycle starting at 100 with scale 2
                    // it is placed at 106 with length 14.
                    const double from = std::max (source.position.getValue(), windowStart);
                    const double to = std::min (source.getEnd(), windowEnd);
                    // The target track is asked for only when there is a part to copy, so elements
                    // without an overlap do not get an empty track.
                    if (to > from)
                        copyBlockPart (source, from, to, std::max (cycleStart, cycleStart + (from - windowStart) * scale), scale, target.getOrCreateElementTrack (*element));
                }
            }
        }
    }
    for (auto& copy : keyCopies)
    {
        copy.destination->keyframes.changed();
        // New tracks enter target only now, with their keys complete, and take ownership of the
        // destination. Existing tracks already hold theirs.
        if (copy.isNewTrack)
            target.getOrCreateParameterTrack (*copy.parameter, copy.destination);
        // Every block has been handled by now, so the converted source keys are no longer needed.
        discard (copy.source);
    }

    const auto targetName = target.getDisplayName (-1);
    // Blocks and tracks that were left out do not stop the copy; each kind is reported once, with
    // its count, after the rest is done.
    if (customShapeBlocks > 0)
        context.error ("The target timeline(" + targetName + ") contains " + juce::String (customShapeBlocks) + "block(s) with a custom time shape thoses has been ignored when copying source blocks / keyframes !");
    if (cycleOffsetBlocks > 0)
        context.error ("The target timeline(" + targetName + ") contains " + juce::String (cycleOffsetBlocks) + " block(s) with a cycle offset (or reversed play mode), this is not supported and those block has been ignored when copying source blocks / keyframes");
    if (unconvertibleTracks > 0)
        context.error ("Some parameters tracks (" + juce::String (unconvertibleTracks) + ") could not be converted to keyframe function, thoses has been ignored");
}

void TimelineCue::recordSample (OwnedBufferScalarFunction& function, qel::Object* parameter, double position)
{
    auto* number = qel::dynamicCast<qel::Number> (parameter);
    if (number == nullptr)
        return;
    const auto count = (std::int64_t) function.values.getNumElements();
    const double begin = function.getBegin(), end = function.getEnd();
    // Maps the position to a sample index: 100 values over 0 to 10 put position 2.5 at index 25. A
    // function whose begin equals its end gives index 0 rather than a division by zero.
    const double at = end != begin ? (double) count * (position - begin) / (end - begin) : 0.0;
    // Written as a negated test so that NaN is refused too. The upper bound is exclusive, so a
    // position exactly at the end is not recorded, and an empty buffer refuses everything.
    if (! (at >= 0.0) || at >= (double) count)
        return;
    qel::VolatileTransactionBuilder transaction (function);
    auto* samples = static_cast<float*> (function.values.lockForReadWrite());
    samples[(std::size_t) at] = (float) number->getRealValue();
    function.values.unlockForReadWrite (samples);
    // Announced after the buffer is unlocked, so whoever reacts can lock it again.
    function.changed();
}

void TimelineCue::applyAtPosition (AnimationState::Value state, double position, int)
{
    // This return leaves tracksChanged set, so a change made while frozen or inactive still
    // reaches the tracks with the next call that gets through.
    if (activation.getValue() != qel::ActivationState::active || frozen.getValue())
        return;
    for (auto& [key, value] : elementTracks.getEntries())
        if (auto* track = static_cast<ElementTrack*> (value); track->activation.getValue() != qel::ActivationState::inactive)
            track->applyAtPosition (position, state, tracksChanged);
    // Recording needs a playing timeline. In any other state the recorded function is applied like
    // the rest.
    const bool recording = recordCustomFunctions.getValue() && state == AnimationState::playing;
    for (auto& [key, value] : parameterTracks.getEntries())
        if (auto* track = static_cast<ParameterTrack*> (value); track->activation.getValue() != qel::ActivationState::inactive)
        {
            // A track being recorded is not applied in the same call: the parameter's live value
            // is the input, and applying the function would overwrite it with what the buffer
            // already holds.
            if (auto* custom = recording ? dynamic_cast<OwnedBufferScalarFunction*> (track->function.get()) : nullptr)
                recordSample (*custom, track->targetParameter.get(), position);
            else
                track->applyAtPosition (position, state);
        }
    // Cleared only after all element tracks have been gone through, so each one applied in this
    // call sees the same value.
    tracksChanged = false;
}

} // namespace vimor
