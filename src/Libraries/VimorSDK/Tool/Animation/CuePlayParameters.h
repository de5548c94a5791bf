// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"

namespace vimor
{
/** A speed factor; editors highlight one that differs from its declared default. */
class SpeedFactor : public qel::Real
{
    QEL_OBJECT (SpeedFactor, qel::Real)

public:
    /** Declares displayInRedIfDifferentFromDefaultValue "True". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A factor of value. */
    explicit SpeedFactor (double value = 1.0) noexcept : Real (staticMetaClass, value) {}
};

/**
    Which part of a cue's length is played (in, out), how fast, in which direction, and whether it
    loops or swings back and forth; computes the next position from a position and an elapsed time.

    @code
    double p = parameters.advanceWithBounce (position, frame.getDeltaTime(), finished);
    @endcode

    advance, getSignedSpeed and computePlayWindow run every frame: they read the values directly
    and allocate nothing. The values of in and out always hold the effective bounds.
*/
class CuePlayParameters : public AnimationPlayParameters
{
    QEL_OBJECT (CuePlayParameters, AnimationPlayParameters)

public:
    /** Declares automateTransport, in, out, targetLength, speed, playMode, looping, offset and
        playModeSecondState. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Speed 1, forward, in and out unset. */
    CuePlayParameters();

    /** The one-day stand-in for an infinite end when wrapping or reflecting. */
    static constexpr double maximumCap = 86400.0;
    /** The length that means infinite. */
    static constexpr double infiniteLength = 1.7976931348623157e308;

    /** The speed, negative for backward and for the backward pass of a ping-pong. */
    double getSignedSpeed() const noexcept;
    /** The position reached from position after elapsed seconds; finished when a play without
        looping reached its end, bounced when a ping-pong reflected. */
    double advance (double position, double elapsed, bool& finished, bool& bounced) const noexcept;
    /** advance; a bounce toggles playModeSecondState (volatile, notified). */
    double advanceWithBounce (double position, double elapsed, bool& finished);
    /** advance with nothing changed and its flags discarded. */
    double predictAdvance (double position, double elapsed) const noexcept;
    /** The play window: end is out playing forward, in backward; start the other bound, moved
        towards the end by the offset share of the span when looping. */
    void computePlayWindow (double& start, double& end) const noexcept;
    /** The time the span takes to play once at speed (twice for ping-pong). */
    double getPlayDuration() const noexcept;
    /** Makes out the target length when out is unset or 0. */
    void applyDefaultOut();

    /** The value of in. */
    double getIn() const noexcept { return in->getValue(); }
    /** The value of out. */
    double getOut() const noexcept { return out->getValue(); }
    /** Whether the mode is one of the ping-pongs. */
    bool isPingPong() const noexcept;

    /** Loads without the corrections of childChanged: in may arrive before its out. */
    bool load (qel::ObjectImporter& importer) override;
    /** Keeps in and out ordered and within the target length. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Under a cue: looping needs a finite length, speed a cue outside composite cues; offset
        needs looping. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** automateTransport is never shown. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** A saved "resetAtPreload" sets resetEvent. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** Whether footage drives the transport of what it plays. */
    qel::Boolean automateTransport;
    /** Start of the played span; unset means 0. */
    qel::Option<qel::Seconds> in;
    /** End of the played span; unset means the target length. */
    qel::Option<qel::Seconds> out;
    /** The cue transport's length. */
    qel::Seconds targetLength;
    /** Factor applied to the frame time. */
    SpeedFactor speed;
    /** Direction and ping-pong. */
    CuePlayMode playMode;
    /** Wrap around (or keep swinging) instead of finishing. */
    qel::Boolean looping;
    /** When looping: where in the span the play window starts. */
    qel::Percentage offset;
    /** True during the second pass of a ping-pong. */
    qel::Boolean playModeSecondState;

private:
    void setBound (qel::Option<qel::Seconds>& bound, double value);
};

} // namespace vimor
