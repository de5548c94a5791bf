// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Libraries/VimorSDK/Tool/Animation/CuePlayParameters.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace vimor
{
class CueTransportLookAhead;
class ElementAutomationTarget;

/** A fade: 0 before its start, rising to 1 over its length. */
class OpacityEaseParameters : public qel::Object
{
    QEL_OBJECT (OpacityEaseParameters, qel::Object)

public:
    /** Declares length and shape. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A fade of 1 s. */
    OpacityEaseParameters();
    /** Releases the shape. */
    ~OpacityEaseParameters() override;
    /** 0 when t < 0, 1 when t >= length (also for a zero length), else the shape at t / length
        (t / length without shape). */
    double evaluate (double t) const noexcept;
    /** Duration of the fade in seconds. */
    qel::Seconds length;
    /** Curve of the fade over [0, 1]; a linear ramp by default. */
    qel::OwnedPointer<FunctionShape> shape;
};

/** Loading and activation switching of a footage. */
class FootageActivation : public qel::Object
{
    QEL_OBJECT (FootageActivation, qel::Object)

public:
    /** Declares automateActivation, preload, unload, activate and deactivate. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Automated, activating and deactivating, no preload or unload. */
    FootageActivation();

    /** Loads, unloads, activates and deactivates the element of loadingState as state (before,
        after, or inside at u) asks. */
    void apply (AnimationState::Value state, double u, double length, qel::ActivationState& loadingState, qel::ActivationState& activationState);
    /** The preload value when automated and enabled, else 0. */
    double getPreloadTime() const noexcept;
    /** The unload value when automated and enabled, else 0. */
    double getUnloadTime() const noexcept;
    /** The other properties need automateActivation. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Master switch. */
    qel::Boolean automateActivation;
    /** Load the element this long before the start. */
    qel::Option<qel::Seconds> preload;
    /** Unload the element this long after the end. */
    qel::Option<qel::Seconds> unload;
    /** Activate the element at the start. */
    qel::Boolean activate;
    /** Deactivate the element at the end. */
    qel::Boolean deactivate;
};

/** The intensity envelope of a footage, with fades. */
class FootageIntensity : public qel::Object
{
    QEL_OBJECT (FootageIntensity, qel::Object)

public:
    /** Declares automateIntensity, fadeIn, fadeOut, minimum and maximum. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Automated, from 0 to 1, no fades. */
    FootageIntensity();

    /** minimum + (maximum - minimum) * the smaller of the two fades at v of a footage of length L. */
    double computeIntensity (double v, double length) const noexcept;
    /** "level" (older files) names maximum. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** The other properties need automateIntensity. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Master switch. */
    qel::Boolean automateIntensity;
    /** Ramp up from minimum at the start. */
    qel::Option<OpacityEaseParameters> fadeIn;
    /** Ramp down to minimum at the end. */
    qel::Option<OpacityEaseParameters> fadeOut;
    /** Intensity at the bottom of the envelope. */
    qel::Percentage minimum;
    /** Intensity at the top. */
    qel::Percentage maximum;
};

/** Maps a footage's time onto the transport of what it plays. */
class FootagePosition : public CuePlayParameters
{
    QEL_OBJECT (FootagePosition, CuePlayParameters)

public:
    /** Declares shape and targetTransport. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No target transport. */
    FootagePosition();
    /** Releases the shape. */
    ~FootagePosition() override;
    /** The transport position at v of a footage of length L. */
    double computeTransportPosition (double v, double length) const noexcept;
    /** The phase at v: from offset to 1 over a play duration, wrapped when looping. */
    double computePhase (double v) const noexcept;
    /** The signed speed at u of a footage of length L. */
    double computeSpeedFactor (double u, double length) const noexcept;
    /** The number of play cycles covering L (0 for a play duration of 0). */
    std::uint32_t computeLoopCount (double length) const noexcept;
    /** targetLength := the target transport's length, 0 without one. */
    void updateTargetLength();
    /** Whether the footage does not end by itself. */
    bool isLengthUnbounded() const;

    /** "shift" (older files) names offset. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** targetTransport follows its transport's length; then the play parameters' reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The play parameters' rule; then the others need automateTransport. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** automateTransport is shown; launchMode and targetTransport are hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Time curve applied to the play mode's output; a linear ramp by default. */
    qel::OwnedPointer<FunctionShape> shape;
    /** The transport this footage drives, set by its owner. */
    qel::WeakPointer<CueTransport> targetTransport;
};

/**
    What one stretch of time does to an automated element: its loading and activation, its
    intensity envelope and the part of its own content that plays. Holds no time of its own.
*/
class Footage : public qel::Object
{
    QEL_OBJECT (Footage, qel::Object)

public:
    /** Declares position, intensity and activation. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The default parts. */
    Footage();

    /** Applies the footage at local position u of a footage of length L in state (ready: before,
        finalized: after, playing and paused: at u) to target. */
    void apply (double u, double length, AnimationState::Value state, CueTransportLookAhead* lookAhead, ElementAutomationTarget& target, int frameNumber, bool forceNotify);

    /** The nearest automation target at or above object, or null. */
    static ElementAutomationTarget* findTarget (const qel::Object& object);

    /** Each part is editable only when its handle resolves. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Each part is shown only when its handle resolves. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The transport mapping. */
    FootagePosition position;
    /** The intensity envelope. */
    FootageIntensity intensity;
    /** The loading and activation switching. */
    FootageActivation activation;
};

} // namespace vimor
