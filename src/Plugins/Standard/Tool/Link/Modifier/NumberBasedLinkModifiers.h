// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"
#include "Libraries/VimorSDK/Type/Interval.h"

namespace vimor
{
/**
    A modifier doing arithmetic on one number. Numbers go through transformNumber from the
    destination's current value; other classes that convert to and from Real go through a Real
    starting from the input. A result that is not finite stops the value, so the target keeps its
    own. A change of one of the modifier's properties re-evaluates its link.

    @code
    bool MultiplyLinkModifier::transformNumber (double x, double& result)
    {
        result = x * factor.getValue();
        return true;
    }
    @endcode
*/
class NumberBasedLinkModifier : public LinkModifier
{
    QEL_OBJECT (NumberBasedLinkModifier, LinkModifier)

public:
    /** Numbers, and classes whose values convert to and from Real; false for no class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** inputClass. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    /** transformNonNumber, else the numeric path (see the class description). */
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
    /** True. */
    bool hasRealStep() const override;
    /** The numeric path of apply, which is all apply does for an input of class Real. */
    bool applyToReal (double input, qel::Real& output) override;

    /** The result for x; result holds the starting value. False when there is none. */
    virtual bool transformNumber (double x, double& result) = 0;
    /** Handles inputs that need more than their real value; false here, and false for an input
        of class Real itself (applyToReal relies on it). */
    virtual bool transformNonNumber (const qel::Object& input, qel::Object& output);

    /** A change of one of the properties flags the link host; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

protected:
    NumberBasedLinkModifier() = default;

private:
    /** y within the bounds of output; the output seen last, with its key unchanged, inline (asked
        at every step of a chain of Reals). */
    double constrainOutput (const qel::Number& output, double y)
    {
        if (&output == boundsOutput && boundsClass != nullptr && output.getStoredClass() == boundsClass && output.getParent() == boundsParent && output.getSignature() == boundsSignature)
            return y < lowestValue ? lowestValue : (y > highestValue ? highestValue : y);
        return constrainOutputSlow (output, y);
    }
    double constrainOutputSlow (const qel::Number& output, double y);

    // The bounds of the last Real output seen, by the object, its class, its parent and its own
    // signature.
    const qel::Number* boundsOutput = nullptr;
    qel::Class* boundsClass = nullptr;
    const qel::Object* boundsParent = nullptr;
    const qel::VariableSignature* boundsSignature = nullptr;
    double lowestValue = 0.0, highestValue = 0.0;
};

/** x + offset. Firing complement on the rendering thread sets offset to minus the last input. */
class OffsetLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (OffsetLinkModifier, NumberBasedLinkModifier);
    OffsetLinkModifier();
    bool transformNumber (double x, double& result) override;
    /** complement as above; then the base rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    qel::Real offset;
    qel::Trigger complement;

private:
    double lastInput = 0.0;
};

/** x × factor. */
class MultiplyLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (MultiplyLinkModifier, NumberBasedLinkModifier);
    MultiplyLinkModifier();
    bool transformNumber (double x, double& result) override;

    qel::Real factor;
};

/** x / divisor; the result is untouched for a divisor of 0, which the status reports. */
class DivideLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (DivideLinkModifier, NumberBasedLinkModifier);
    DivideLinkModifier();
    bool transformNumber (double x, double& result) override;
    /** The element's check, then "Cannot divide by 0". */
    bool checkValidity (qel::SuccessStatus& result) override;

    qel::Real divisor;
};

/** fmod (x, divisor), with the sign of x; untouched for a divisor of 0, which the status reports. */
class ModuloLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ModuloLinkModifier, NumberBasedLinkModifier);
    ModuloLinkModifier();
    bool transformNumber (double x, double& result) override;
    /** The element's check, then "Cannot divide by 0". */
    bool checkValidity (qel::SuccessStatus& result) override;

    qel::Real divisor;
};

/** 1 / x (0 for 0); a percentage p gives 1 − p, a Boolean its negation, an activation state
    active for inactive and inactive otherwise. Activating or deactivating it re-evaluates its link. */
class InvertLinkModifier : public NumberBasedLinkModifier
{
    QEL_OBJECT (InvertLinkModifier, NumberBasedLinkModifier)

public:
    InvertLinkModifier() = default;
    /** Boolean and ActivationState, then the number rule. */
    bool acceptsInputClass (qel::Class* cls) override;
    bool transformNumber (double x, double& result) override;
    bool transformNonNumber (const qel::Object& input, qel::Object& output) override;
    /** Flags the link host; true. */
    bool activate() override;
    /** Flags the link host. */
    void deactivate() override;
};

/** The quotient x / radix truncated toward zero, times radix; untouched for a radix of 0. */
class FloorLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (FloorLinkModifier, NumberBasedLinkModifier);
    FloorLinkModifier();
    bool transformNumber (double x, double& result) override;

    qel::PositiveReal radix;
};

/** x raised to power. */
class PowerLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (PowerLinkModifier, NumberBasedLinkModifier);
    PowerLinkModifier();
    bool transformNumber (double x, double& result) override;

    qel::PositiveReal power;
};

/** |x|. Activating or deactivating it re-evaluates its link. */
class AbsoluteLinkModifier : public NumberBasedLinkModifier
{
    QEL_OBJECT (AbsoluteLinkModifier, NumberBasedLinkModifier)

public:
    AbsoluteLinkModifier() = default;
    bool transformNumber (double x, double& result) override;
    /** Flags the link host; true. */
    bool activate() override;
    /** Flags the link host. */
    void deactivate() override;
};

/** The smaller of x and value. */
class MinimumLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (MinimumLinkModifier, NumberBasedLinkModifier);
    MinimumLinkModifier();
    bool transformNumber (double x, double& result) override;

    qel::Real value;
};

/** The larger of x and value. */
class MaximumLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (MaximumLinkModifier, NumberBasedLinkModifier);
    MaximumLinkModifier();
    bool transformNumber (double x, double& result) override;

    qel::Real value;
};

/** min below min, else max above max, else x (min tested first). */
class ClampLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ClampLinkModifier, NumberBasedLinkModifier);
    ClampLinkModifier();
    bool transformNumber (double x, double& result) override;

    qel::Real min;
    qel::Real max;
};

/** Maps inputRange onto outputRange, reversed with inverse, unclamped; its outputs are Real. An
    input range of size 0 stops the value and is reported on the status. A change of inverse alone
    does not re-evaluate the link. */
class RemapLinkModifier : public NumberBasedLinkModifier
{
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (RemapLinkModifier, NumberBasedLinkModifier);
    RemapLinkModifier();
    /** Real. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool transformNumber (double x, double& result) override;
    /** The element's check, then "Input range has no size". */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** inputRange and outputRange flag the link host; inverse does not. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    Interval inputRange;
    Interval outputRange;
    qel::Boolean inverse;
};

} // namespace vimor
