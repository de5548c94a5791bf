// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Tool/Animation/Animation.h"
#include "Libraries/VimorSDK/Tool/Animation/CuePlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace qel
{
class ExecutionContext;
class VariableDependenciesDeclarator;
} // namespace qel

namespace vimor
{
class TimelineCue;

/**
    An animation with a duration of its own: its transport's position runs through its length,
    and its play parameters say which part is played, how fast and how. Each frame, after its
    children were updated, the cue applies itself when needed and advances its transport by the
    frame's duration times its signed speed.

    A kind of cue supplies applyAtPosition, what the cue means for its targets at a position.
*/
class Cue : public Animation, public qel::TimeBaseProvider
{
    QEL_OBJECT (Cue, Animation)

public:
    /** Declares mainValue "transport" and keepNameInFriendlyNames "True". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares transport and parameters. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A ready transport at 0 of length 0, speed 1 forward. */
    Cue();

    //==============================================================================
    /** Whether the transport's length may be edited by hand; false. */
    virtual bool isLengthEditable() const;
    /** Whether the length is neither 0 nor infinite. */
    virtual bool hasFiniteLength() const;
    /** The function the cue applies to target over time; null here (a cue that drives a
        target by a function answers it). */
    virtual qel::Object* getTargetAutomation (qel::Object* target, qel::VariableDependenciesDeclarator& declarator);
    /** Hands a clone of the automation of each target to timeline as its parameter track;
        true. */
    virtual bool convertToTimelineTracks (qel::ExecutionContext& context, TimelineCue& timeline);
    /** Sets the targets to what the cue means at position. */
    virtual void applyAtPosition (AnimationState::Value state, double position, int frameNumber) = 0;

    /** Applies the cue at its transport's state and position when needsApply is set. */
    void applyIfNeeded();
    /** The per-frame advance of the transport. */
    void advanceTransport (FrameInformation& frame);

    //==============================================================================
    /** transport. */
    AnimationTransport& getTransport() override { return transport; }
    /** parameters. */
    AnimationPlayParameters& getPlayParameters() override { return parameters; }
    /** The visitor's visitCue. */
    void accept (ElementVisitor& visitor) override;
    /** The value of the transport's timeBase. */
    qel::Rational* getTimeBase (qel::Object* object) override;
    /** targetLength follows the length; the parameters are wired. */
    bool preload() override;
    /** The base deactivation; then, for restartWithActivation with a reset event, applies the
        reset position at once. */
    void deactivate() override;
    /** The base update, then advanceTransport. */
    void postUpdate (FrameInformation& frame) override;
    /** Applies the default out on the rendering thread. */
    void initializeVariables() override;
    /** targetLength follows the transport's length; a ready or finalized play head follows its
        bound. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Reads the former "position" and "length" into the transport, and a "speed" or "looping"
        saved inside the transport into the parameters. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "speed" and "looping" name those of the parameters. */
    qel::Object* getVariableByName (const juce::String& name) const override;

    /** The play head. */
    CueTransport transport;
    /** The play settings. */
    CuePlayParameters parameters;
    /** Predicts the transport from the parameters; wired at preload. */
    MasterCueTransportLookAhead lookAhead;

private:
    bool applying = false;
};

} // namespace vimor
