// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

namespace qel
{
/** A fraction shown in percent (1.0 reads 100.000), not bounded: 1.7 stays 1.7. */
class UnboundedPercentage : public Real
{
    QEL_OBJECT (UnboundedPercentage, Real)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 %. */
    UnboundedPercentage() noexcept : Real (staticMetaClass, 0.0) {}
    /** The fraction, stored unchanged. */
    explicit UnboundedPercentage (double fraction) noexcept : Real (staticMetaClass, fraction) {}

    bool isBounded() const override { return false; }
    double getStep() const override { return 0.001; }
    double constrainValue (double value) const override { return value; }
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
    juce::String toString() const override;

protected:
    /** A percentage of the given class. */
    UnboundedPercentage (Class* cls, double fraction) noexcept : Real (cls, fraction) {}
};

/** A fraction in [0, 1] shown in percent. */
class Percentage : public UnboundedPercentage
{
    QEL_OBJECT (Percentage, UnboundedPercentage)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 %. */
    Percentage() noexcept : UnboundedPercentage (staticMetaClass, 0.0) {}
    /** The fraction clamped to [0, 1]. */
    explicit Percentage (double fraction) noexcept : UnboundedPercentage (staticMetaClass, juce::jlimit (0.0, 1.0, fraction)) {}

    /** Stores the fraction clamped to [0, 1]. */
    bool setValue (double fraction, bool notify = true);
    bool isBounded() const override { return true; }
    double constrainValue (double value) const override { return juce::jlimit (0.0, 1.0, value); }
};

/** A fraction in [-1, 1] shown in percent. */
class SignedPercentage : public UnboundedPercentage
{
    QEL_OBJECT (SignedPercentage, UnboundedPercentage)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 %. */
    SignedPercentage() noexcept : UnboundedPercentage (staticMetaClass, 0.0) {}
    /** The fraction clamped to [-1, 1]. */
    explicit SignedPercentage (double fraction) noexcept : UnboundedPercentage (staticMetaClass, juce::jlimit (-1.0, 1.0, fraction)) {}

    bool isBounded() const override { return true; }
    double constrainValue (double value) const override { return juce::jlimit (-1.0, 1.0, value); }
};

} // namespace qel
