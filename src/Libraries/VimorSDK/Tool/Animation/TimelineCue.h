// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/WeakPointerMap.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/ParameterTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineClockBinding.h"

namespace vimor
{
class OwnedBufferScalarFunction;

/**
    A show's time line: a transport from 0 to its length, one element track per automated
    element, time markers with actions. Each frame it advances its transport, fires the markers
    it crosses and applies its tracks at the transport's position.
    @code
    timeline.transport.reset.trig();
    timeline.transport.play.trig();
    timeline.update (frame);              // once per frame
    @endcode
*/
class TimelineCue : public Cue
{
    QEL_OBJECT (TimelineCue, Cue)

public:
    /** Declares friendlyName "Timeline". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares timeCode, timeMarkers, elementTracks, frozen and recordCustomFunctions; a new transport is
        60 s long. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 60 s long, no tracks, no markers. */
    TimelineCue();
    /** Releases the tracks and markers. */
    ~TimelineCue() override;

    /** Whether it holds at least one track. */
    bool hasTracks() const;
    /** The track of element, or null. */
    ElementTrack* findElementTrack (Element* element) const;
    /** The track of the nearest element at or above target that has one, or null. */
    ElementTrack* findEnclosingElementTrack (qel::Object* target) const;
    /** Adds the tracks of elements strictly inside element to selection. */
    void collectTracksInside (Element& element, qel::ObjectSelection& elementTrackSelection) const;
    /** The track of element, made when missing. */
    ElementTrack& getOrCreateElementTrack (Element& element);
    /** Points every element track's target at its key. */
    void relinkElementTracks();
    /** The parameter track of target, given function (which it takes over): made when missing,
        taking over from the blocks of the enclosing element track that automate the same
        activation or intensity. Null, with function discarded, when no parameter track class
        exists for target's class. */
    ParameterTrack* getOrCreateParameterTrack (qel::Object& target, qel::Object* function);
    /** The track of target, or null. */
    ParameterTrack* findParameterTrack (const qel::Object* target) const;
    /** The function of target's track; null without one. */
    qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator) override;

    /** "Main Timeline" for a main timeline, else the element's name. */
    juce::String getFriendlyName() const override;
    /** The animation's load; editability is re-evaluated; the maps' pending purges are dropped. A
        saved negative length (which the transport's type cannot keep) is reported as the error
        "Invalid timeline length <length> in <name>" and fails the load (a document whose main
        timeline it is does not open). */
    bool load (qel::ObjectImporter& importer) override;
    /** Seeks mark the tracks changed; track maps relink; then the cue's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The track maps are editable only while not frozen; timeCode only while no enclosing
        annotated element's main timeline follows a clock. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** expose only inside a vector of items that expose. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Tracks do not load while frozen. */
    bool isChildLoadingSuspended (const Element& child) const override;
    /** Follows the bound clock, runs the cue's update, then the marker scan of an externally
        driven transport. */
    void postUpdate (FrameInformation& frame) override;
    /** The element's check; a bound timeline needs a clock. */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** Synchronises the transport to the bound clock; false when no usable clock is bound. */
    bool followClock (int frameNumber);
    /** Starts the marker scan at the play head and relinks the tracks, then activates. */
    bool activate() override;
    /** The targets of every element track. */
    void collectTargets (qel::ObjectSelection& selection) override;
    /** Whether object is (deep: is or holds) a key of the track maps. */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;
    /** True. */
    bool isLengthEditable() const override;
    /** Merges this timeline into timeline: markers, element tracks and automations; false when
        the context declines a merge that would lose a track of timeline. */
    bool convertToTimelineTracks (qel::ExecutionContext& context, TimelineCue& timeline) override;
    /** Every cue converts. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From a cue: takes its length, then its tracks (convertToTimelineTracks). */
    void convertFrom (const qel::Object& source) override;
    /** Applies the element tracks at position, unless inactive or frozen. */
    void applyAtPosition (AnimationState::Value state, double position, int frameNumber) override;

    /** The clock the timeline may follow. */
    TimelineClockBinding timeCode;
    /** The markers. */
    TimeMarkerVector timeMarkers;
    /** One track per automated element. */
    qel::WeakPointerMap<Element, ElementTrack> elementTracks;
    /** One track per automated parameter. */
    qel::WeakPointerMap<qel::Object, ParameterTrack> parameterTracks;
    /** Whether the tracks are left as they are. */
    qel::Boolean frozen;
    /** Whether buffer functions record their parameters while playing. */
    qel::Boolean recordCustomFunctions;

private:
    double markerScanPosition = 0.0;

    void copyUnderBlocks (qel::ExecutionContext& context, TimelineCue& target, ElementTrack& playing);
    void recordSample (OwnedBufferScalarFunction& function, qel::Object* parameter, double position);
    bool tracksChanged = false;
};

} // namespace vimor
