// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Updatable.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationTransport.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

#include <memory>

namespace vimor
{
class CuePlayParameters;
class CueTransportLookAhead;
class TimeMarkerVector;

/**
    The transport of a cue: the state machine of AnimationTransport plus a position inside a
    length, a frame rate and the play window of the owning cue's play parameters.

    @code
    transport.position.setValue (2.5, true);   // a seek: clamped, the state follows
    transport.play.trig();
    cue.update (frame);                        // the cue advances the position once per frame
    @endcode

    ready always means at the window start and finalized at the window end. The owning cue moves
    the position under the updating flag; edits from outside (a user scrubbing, a seek message)
    run the reactions of childChanged.
*/
class CueTransport : public AnimationTransport, public qel::TimeBaseProvider, public Updatable
{
    QEL_OBJECT (CueTransport, AnimationTransport)

public:
    /** Declares friendlyName "Cue Transport". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares position, length and timeBase. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Ready at 0, length 0, never synchronised. */
    CueTransport();
    ~CueTransport() override;

    //==============================================================================
    /** Moves the play head to the window edge of s before the state changes (unless updating). */
    void setState (AnimationState::Value s, bool fireTrigger) override;
    /** Whether findTimeMarkers finds markers. */
    bool hasTimeMarkers() const override;
    /** state or position. */
    bool isPlaybackStateVariable (const qel::Object* object) const override;
    /** The parameters of the parent cue; null when the parent is no cue. */
    virtual CuePlayParameters* findPlayParameters() const;
    /** The time markers of the parent cue (a timeline's), or null. */
    TimeMarkerVector* findTimeMarkers() const;

    //==============================================================================
    /** position := value clamped to [0, length], under the updating flag; from the service named
        "userinterface", also posts a seek message to the service named "rendering". */
    void seek (double value);
    /** The play window: the play parameters' when there are some, else [0, length]. */
    void getPlayWindow (double& start, double& end) const;
    /** ready: position := window start; finalized: window end; other states: nothing. */
    void moveToWindowEdge (AnimationState::Value s);
    /** Sets state, position and look-ahead from outside without the transport's reactions, and
        keeps the owning cue from advancing the transport in frame frameNumber; an active owning
        cue then applies itself. */
    void synchronize (AnimationState::Value s, double newPosition, CueTransportLookAhead* newLookAhead, int frameNumber);
    /** The look-ahead's signed speed; 0 without look-ahead, or when onlyWhenPlaying and it does
        not play. */
    double getLookAheadSpeed (bool onlyWhenPlaying);
    /** The predictor through which others anticipate this transport, or null. */
    CueTransportLookAhead* getLookAhead();
    /** Points lookAhead at predictor (null clears it). */
    void setLookAhead (CueTransportLookAhead* predictor);
    /** Refreshes the value of timeBase from the context unless timeBase is enabled. */
    void updateTimeBase();
    /** 1 when finalized; 0 when ready or of length 0; else position / length. */
    double getProgress() const;
    /** The frame number of the last synchronize; -1 before any. */
    int getSynchronizedFrame() const noexcept { return synchronizedFrame; }

    /** The position in seconds. */
    double getPosition() const noexcept { return position.getValue(); }
    /** The length in seconds. */
    double getLength() const noexcept { return length.getValue(); }

    //==============================================================================
    /** The value of timeBase. */
    qel::Rational* getTimeBase (qel::Object* object) override;
    /** updateTimeBase, with the climb to the context remembered while the parents, classes and
        C++ types on the way up stay the same. */
    void update() override;
    /** The reactions to edits of state, position, previous and next, then the state machine. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** A Boolean "pause" that is true plays; the former linkWithActivation, rewindOnActivation,
        backward and forward are ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "looping" and "speed" name those of the play parameters, "playParameters" the parameters. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** finalize needs a finite end, length an editable length, timeBase the owner's leave. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** play, pause and playing show only under a cue. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** A real target takes the position. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Refreshes the time base, then a real target takes the position. */
    void convertTo (qel::Object& target) const override;
    /** The time base is taken from the context on the rendering thread. */
    void initializeVariables() override;

    /** The play-head position. */
    qel::Seconds position;
    /** The length; the largest double means infinite. */
    qel::Seconds length;
    /** The frame rate; while unset its value follows the context. */
    qel::Option<VideoTimeBase> timeBase;

private:
    qel::ObjectWeakPointer lookAhead;
    int synchronizedFrame = -1;

    struct ContextClimb;
    std::unique_ptr<ContextClimb> contextClimb; // made on the first update

    qel::Object* findTimeBaseContext() const;
    void takeTimeBase (const qel::TimeBaseSearch& search);
    void climbAndTakeTimeBase();
    void reactToEdit (qel::Object* child, qel::Object* origin);
    void reactToPositionEdit();
    void jumpToMarker (bool backward);
};

} // namespace vimor
