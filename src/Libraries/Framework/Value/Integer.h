// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Number.h"

namespace qel
{
/**
    An integer property: a signed 32-bit value that rounds every real put into it and reads its
    bounds from the integer attributes minimum and maximum of its declaration. The 32-bit limits
    stand for the infinities and read "-oo" and "+oo".
*/
class Integer : public Number
{
    QEL_OBJECT (Integer, Number)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** 0. */
    Integer() noexcept : Integer (staticMetaClass, 0) {}
    /** The value, stored unchanged. */
    explicit Integer (int value) noexcept : Integer (staticMetaClass, value) {}

    /** The value. */
    int getValue() const noexcept { return value; }
    /** Stores the value when it differs; notifies when asked. False when unchanged. */
    bool setValue (int newValue, bool notify = true) { return storeValue (value, newValue, notify); }

    double getRealValue() const override { return (double) value; }
    /** Rounds half away from zero (saturating at the 32-bit limits) and stores, notifying. */
    void setRealValue (double newValue) override;
    double getMinimum() const override;
    double getMaximum() const override;
    double getPrecision() const override { return 1.0; }
    double getStep() const override { return 1.0; }
    double roundToNiceValue (double x, double& ratio) const override;
    double constrainValue (double value) const override;
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;

    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    juce::String toString() const override;
    void save (ObjectExporter& exporter) const override;
    bool load (ObjectImporter& importer) override;

protected:
    /** An integer of the given class. */
    Integer (Class* cls, int value) noexcept : Number (cls), value (value) {}

private:
    int value;
};

/** True when the object's class inherits Integer. */
bool isInteger (const Object* object);

/** An integer declared non-negative; with the attribute oneBased it is shown and read one higher
    than stored (0 reads 1). */
class PositiveInteger : public Integer
{
    QEL_OBJECT (PositiveInteger, Integer)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0. */
    PositiveInteger() noexcept : Integer (staticMetaClass, 0) {}
    /** The value, stored unchanged. */
    explicit PositiveInteger (int value) noexcept : Integer (staticMetaClass, value) {}

    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
    juce::String toString() const override;

    /** The oneBased attribute of signature (when given), else of the declaration in the parent, else of the class. */
    bool isOneBased (const VariableSignature* signature = nullptr) const;

protected:
    /** A positive integer of the given class. */
    PositiveInteger (Class* cls, int value) noexcept : Integer (cls, value) {}
};

/** A MIDI-sized number, 0 to 127. */
class PositiveInteger7Bits : public PositiveInteger
{
    QEL_OBJECT (PositiveInteger7Bits, PositiveInteger)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0. */
    PositiveInteger7Bits() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The value, stored unchanged. */
    explicit PositiveInteger7Bits (int value) noexcept : PositiveInteger (staticMetaClass, value) {}
};

/** A byte-sized number, 0 to 255. */
class PositiveInteger8Bits : public PositiveInteger
{
    QEL_OBJECT (PositiveInteger8Bits, PositiveInteger)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0. */
    PositiveInteger8Bits() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The value. */
    explicit PositiveInteger8Bits (std::uint8_t value) noexcept : PositiveInteger (staticMetaClass, value) {}
};

/** A number from 0 to 511 (a DMX channel). Also loads the saved form of a bounded integer. */
class PositiveInteger9Bits : public PositiveInteger
{
    QEL_OBJECT (PositiveInteger9Bits, PositiveInteger)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0. */
    PositiveInteger9Bits() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The value, stored unchanged. */
    explicit PositiveInteger9Bits (int value) noexcept : PositiveInteger (staticMetaClass, value) {}
    /** Also reads {value = v, bound = b}, keeping v. */
    bool load (ObjectImporter& importer) override;
};

/** A number from 0 to 16383 (a 14-bit MIDI controller). */
class PositiveInteger14Bits : public PositiveInteger
{
    QEL_OBJECT (PositiveInteger14Bits, PositiveInteger)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0. */
    PositiveInteger14Bits() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The value, stored unchanged. */
    explicit PositiveInteger14Bits (int value) noexcept : PositiveInteger (staticMetaClass, value) {}
};

/** A number declared from 1 on. */
class StrictlyPositiveInteger : public PositiveInteger
{
    QEL_OBJECT (StrictlyPositiveInteger, PositiveInteger)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 1. */
    StrictlyPositiveInteger() noexcept : PositiveInteger (staticMetaClass, 1) {}
    /** The value, stored unchanged. */
    explicit StrictlyPositiveInteger (int value) noexcept : PositiveInteger (staticMetaClass, value) {}

protected:
    /** A strictly positive integer of the given class. */
    StrictlyPositiveInteger (Class* cls, int value) noexcept : PositiveInteger (cls, value) {}
};

/** An index below a bound that it carries (and saves) with the value: its maximum is bound − 1. */
class BoundedPositiveInteger : public PositiveInteger
{
    QEL_OBJECT (BoundedPositiveInteger, PositiveInteger)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** Value 0, bound 0. */
    BoundedPositiveInteger() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The value and bound, stored unchanged. */
    BoundedPositiveInteger (int value, std::uint64_t bound) noexcept : PositiveInteger (staticMetaClass, value), bound (bound) {}

    /** The bound. */
    std::uint64_t getBound() const noexcept { return bound; }
    /** Sets both, the value limited below the bound (0 with bound 0); notifies on a change. */
    void setValueAndBound (int value, std::uint64_t newBound);
    /** Sets the bound, limiting the value below it; notifies when the bound changes. */
    void setBound (std::uint64_t newBound);
    /** Sets the value limited below the bound (0 with bound 0), notifying. */
    void setValueWithinBound (int value);

    double getMaximum() const override;
    /** Reads "value bound"; "Not enough tokens" with fewer than two. */
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    /** Writes {value = v, bound = b}. */
    void save (ObjectExporter& exporter) const override;
    /** Reads {value = v, bound = b}; refuses a value not below its bound ("value is too large"). */
    bool load (ObjectImporter& importer) override;

private:
    std::uint64_t bound = 0;
};

} // namespace qel
