// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
/**
    A modifier with memory and time on one number: computeValue gives the new output from the
    input, the previous input and output and the frame's duration. A frame of no duration changes
    nothing. With bypassModifierAboveDelta on, an input jump larger than its value moves the output
    by exactly that jump. While active it re-evaluates its link every frame.

    @code
    double Halve::computeValue (double x, const double*, const double* previousOutput, double)
    {
        return previousOutput != nullptr ? (x + *previousOutput) / 2.0 : x;
    }
    @endcode
*/
class DynamicLinkModifier : public LinkModifier
{
    /** Declares bypassModifierAboveDelta (off, 1.0). */
    VIMOR_OBJECT_DECLARING_VARIABLES (DynamicLinkModifier, LinkModifier);

    /** Numbers. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** inputClass. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    /** See the class description; always true. */
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
    /** The new output for input x; previousInput is null on the first evaluation. */
    virtual double computeValue (double x, const double* previousInput, const double* previousOutput, double deltaTime) = 0;
    /** The element's update, then flags the link. */
    void postUpdate (FrameInformation& frame) override;

    /** Input jumps above this value pass through unchanged in size. */
    qel::Option<qel::PositiveReal> bypassModifierAboveDelta;

protected:
    DynamicLinkModifier();
};

/** (x − previous x) × gain / deltaTime; 0 the first time. Gives Reals. */
class DerivativeLinkModifier : public DynamicLinkModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (DerivativeLinkModifier, DynamicLinkModifier);
    DerivativeLinkModifier();
    /** Real. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    double computeValue (double x, const double* previousInput, const double* previousOutput, double deltaTime) override;

    qel::Real gain;
};

/** Moves the output toward x by min (deltaTime × speed, 1) of the distance; positiveSpeed going up,
    negativeSpeed going down. */
class SmoothLinkModifier : public DynamicLinkModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (SmoothLinkModifier, DynamicLinkModifier);
    SmoothLinkModifier();
    double computeValue (double x, const double* previousInput, const double* previousOutput, double deltaTime) override;

    qel::Real positiveSpeed;
    qel::Real negativeSpeed;
};

/** A spring: a velocity adapting toward (x − output) × speed at adaptationSpeed, added to the
    output each evaluation. Activation resets the velocity. */
class BounceLinkModifier : public DynamicLinkModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (BounceLinkModifier, DynamicLinkModifier);
    BounceLinkModifier();
    double computeValue (double x, const double* previousInput, const double* previousOutput, double deltaTime) override;
    /** Resets the velocity when the modifier becomes active; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    qel::Real speed;
    qel::Real adaptationSpeed;

private:
    double velocity = 0.0;
};

/** A position following x with a bounded acceleration and speed, braking to land on x. The
    position starts at 0 and is never reset. */
class InertiaLinkModifier : public DynamicLinkModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (InertiaLinkModifier, DynamicLinkModifier);
    InertiaLinkModifier();
    double computeValue (double x, const double* previousInput, const double* previousOutput, double deltaTime) override;

    qel::Real maxSpeed;
    qel::PositiveReal acceleration;
    /** The signed speed, toward x. */
    qel::Real currentSpeed;

private:
    double position = 0.0;
};

/** x + step × speed × extrapolationDuration, where speed is the measured change per evaluation
    (or a fixed one) and step the smoothed frame duration with useDeltaTime, else 1. */
class ExtrapolateLinkModifier : public DynamicLinkModifier
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ExtrapolateLinkModifier, DynamicLinkModifier);
    ExtrapolateLinkModifier();
    double computeValue (double x, const double* previousInput, const double* previousOutput, double deltaTime) override;
    /** smoothedDeltaTime is measured, not edited. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    qel::Option<qel::Real> speed;
    qel::Boolean useDeltaTime;
    qel::Real smoothedDeltaTime;
    qel::PositiveReal extrapolationDuration;
    qel::Option<qel::Percentage> smoothDeltaTime;
};

/**
    Turns sparse samples of a value with its speed (ObjectAndSpeed) into a smooth value every
    frame: the latest sample is extrapolated by its speed, and after a new sample the output moves
    within smoothingTime from where the previous sample's motion would be onto the new one. Angles
    blend along the shorter arc across the wrap point.
*/
class InterpretSpeedLinkModifier : public LinkModifier
{
    /** Declares smoothingTime (0.1 s). */
    VIMOR_OBJECT_DECLARING_VARIABLES (InterpretSpeedLinkModifier, LinkModifier);
    InterpretSpeedLinkModifier();
    ~InterpretSpeedLinkModifier() override;

    /** Values with speed. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** inputClass. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    /** False when the input is no value with speed or the output holds nothing to write. */
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
    /** The element's update, then flags the link. */
    void postUpdate (FrameInformation& frame) override;
    /** Forgets the samples; true. */
    bool activate() override;

    /** How long the output takes to move onto a new sample's motion. */
    qel::Seconds smoothingTime;

private:
    void blend (qel::Object& target);

    qel::ObjectOwnedPointer latest, previous, blendStart;
    bool hasSample = false, hasPrevious = false;
    double timeSinceSample = 0.0, sampleInterval = 0.0;
};

} // namespace vimor
