// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"

namespace qel
{
/**
    The base of every numeric value object: one number with bounds, precision, editing step,
    unit and "nice" values. Bounds and unit are attributes of the variable the number fills
    (its signature in its parent, or the signature set with setSignature) or of its class, so
    one class serves a 0..1 fader and a 0..255 level alike.

    @code
    if (auto* number = qel::dynamicCast<qel::Number> (variable))
        number->setRealValue (number->constrainValue (typed));
    @endcode
*/
class Number : public Object
{
    QEL_OBJECT (Number, Object)
    QEL_ANCESTRAL_CLASS (Number, ancestralNumber)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    //==============================================================================
    // Number operations, in slot order

    /** True when both a minimum and a maximum are declared (not the lowest / largest doubles). */
    virtual bool isBounded() const;
    /** The value as a double. */
    virtual double getRealValue() const = 0;
    /** Stores a double (rounded or limited as the class does); notifies when it changes. */
    virtual void setRealValue (double value) = 0;
    /** The declared minimum, or the lowest finite double. */
    virtual double getMinimum() const = 0;
    /** The declared maximum, or the largest finite double. */
    virtual double getMaximum() const = 0;
    /** The smallest difference that matters; 0 here. */
    virtual double getPrecision() const;
    /** The editing step: a thousandth of the range when bounded, else 0. */
    virtual double getStep() const;
    /** A round value near x; ratio receives the factor to the next one. */
    virtual double roundToNiceValue (double x, double& ratio) const = 0;
    /** The unit attribute ("deg", "%", "m"...), empty when none. */
    virtual juce::String getUnit() const;
    /** The value clamped into [getMinimum, getMaximum]. */
    virtual double constrainValue (double value) const;
    /** Reads a typed text into the value; false with a message in error when it does not parse.
        signature, when given, is the declaration to read attributes from. */
    virtual bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr);

    //==============================================================================
    // Object operations

    bool canConvertTo (const Object& target) const override;
    void convertTo (Object& target) const override;

    //==============================================================================

    /** (value − minimum) / (maximum − minimum) in [0, 1]; 0 when the range is empty. */
    double getNormalizedValue() const;
    /** The defaultLargeValue attribute; else the maximum, or 1 when there is none. */
    double getDefaultLargeValue() const;
    /** The defaultSmallValue attribute; else the minimum, or 0 when there is none. */
    double getDefaultSmallValue() const;

    /** The declaration bounds are read from when set (not owned); else the signature in the parent. */
    void setSignature (const VariableSignature* newSignature) noexcept { signature = newSignature; }
    /** The declaration set with setSignature, or null. */
    const VariableSignature* getSignature() const noexcept { return signature; }

    /** A new parentless instance of a number class, holding the value constrained by it; null
        for a class that is not a number class or cannot be instantiated. */
    static Number* createWithValue (Class* numberClass, double value);

protected:
    /** A number of the given class. */
    explicit Number (Class* cls) noexcept : Object (cls) {}

    /** The declaration attributes are read from: the set signature, else the one in the parent. */
    const VariableSignature* getEffectiveSignature() const;
    /** A real attribute of the declaration, else of the class, else the default. */
    double getRealAttribute (const juce::String& name, double defaultValue) const;
    /** An integer attribute of the signature in the parent, else of the class, else the default. */
    std::int64_t getIntegerAttributeInParent (const juce::String& name, std::int64_t defaultValue) const;
    /** A boolean attribute of the given signature, else of the one in the parent, else of the class. */
    bool getBooleanAttribute (const juce::String& name, bool defaultValue, const VariableSignature* preferred = nullptr) const;

private:
    const VariableSignature* signature = nullptr;
};

} // namespace qel
