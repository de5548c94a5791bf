// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Number.h"

namespace qel
{
/**
    A real-valued property: one double, bounded and given a unit by its declaration. The
    largest finite double stands for infinity and reads "+oo".

    @code
    c.variable (&Blur::radius, "Real", "radius", { { "default", "4.0" }, { "minimum", "0.0" } });
    @endcode
*/
class Real : public Number
{
    QEL_OBJECT (Real, Number)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** 0.0. */
    Real() noexcept : Real (staticMetaClass, 0.0) {}
    /** The value, stored unchanged. */
    explicit Real (double value) noexcept : Real (staticMetaClass, value) {}
    /** The value, widened. */
    explicit Real (float value) noexcept : Real (staticMetaClass, (double) value) {}

    /** The stored double. */
    double getValue() const noexcept { return value; }
    /** Stores the value when it differs (a NaN always differs); notifies when asked. False when
        unchanged. */
    bool setValue (double newValue, bool notify = true) { return storeValue (value, newValue, notify); }

    double getRealValue() const override { return value; }
    void setRealValue (double newValue) override;
    double getMinimum() const override;
    double getMaximum() const override;
    /** As Number's: the value clamped into [getMinimum, getMaximum]. */
    double constrainValue (double newValue) const override;
    double roundToNiceValue (double x, double& ratio) const override;
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;

    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    juce::String toString() const override;
    void save (ObjectExporter& exporter) const override;
    bool load (ObjectImporter& importer) override;

protected:
    /** A real of the given class holding value. */
    Real (Class* cls, double value) noexcept : Number (cls), value (value) {}

private:
    double value;
};

/** A real that its setters never let go below 0. */
class PositiveReal : public Real
{
    QEL_OBJECT (PositiveReal, Real)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);

    /** 0.0. */
    PositiveReal() noexcept : PositiveReal (staticMetaClass, 0.0) {}
    /** The value; 0.0 for a negative one. */
    explicit PositiveReal (double value) noexcept : PositiveReal (staticMetaClass, value) {}

    /** Stores the value, 0.0 for a negative one. */
    bool setValue (double newValue, bool notify = true) { return Real::setValue (newValue < 0.0 ? 0.0 : newValue, notify); }
    void setRealValue (double newValue) override;

protected:
    /** A positive real of the given class. */
    PositiveReal (Class* cls, double value) noexcept : Real (cls, value < 0.0 ? 0.0 : value) {}
};

/** A length in metres. */
class Meters : public Real
{
    QEL_OBJECT (Meters, Real)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 m. */
    Meters() noexcept : Meters (staticMetaClass, 0.0) {}
    /** The value in metres. */
    explicit Meters (double value) noexcept : Meters (staticMetaClass, value) {}

    double getPrecision() const override { return 0.000001; }
    double getStep() const override { return 0.01; }

    /** The length as kilometres, metres and centimetres ("1 km 234 m 50 cm"); units below what
        scale can show are left out (scale 0 keeps them all). */
    juce::String toLengthText (double scale) const;

protected:
    /** Metres of the given class. */
    Meters (Class* cls, double value) noexcept : Real (cls, value) {}
};

/** A length in metres whose declared minimum is 0 (applied when constraining). */
class PositiveMeters : public Meters
{
    QEL_OBJECT (PositiveMeters, Meters)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 m. */
    PositiveMeters() noexcept : Meters (staticMetaClass, 0.0) {}
    /** The value in metres. */
    explicit PositiveMeters (double value) noexcept : Meters (staticMetaClass, value) {}
};

/** A length in millimetres. */
class Millimeters : public Real
{
    QEL_OBJECT (Millimeters, Real)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 mm. */
    Millimeters() noexcept : Real (staticMetaClass, 0.0) {}

protected:
    /** Millimetres of the given class. */
    explicit Millimeters (Class* cls) noexcept : Real (cls, 0.0) {}
};

/** A length in millimetres whose declared minimum is 0. */
class PositiveMillimeters : public Millimeters
{
    QEL_OBJECT (PositiveMillimeters, Millimeters)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 mm. */
    PositiveMillimeters() noexcept : Millimeters (staticMetaClass) {}
};

/** A distance in pixels. */
class Pixels : public Real
{
    QEL_OBJECT (Pixels, Real)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 px. */
    Pixels() noexcept : Pixels (staticMetaClass, 0.0) {}
    /** The value in pixels. */
    explicit Pixels (double value) noexcept : Pixels (staticMetaClass, value) {}

    double getPrecision() const override { return 0.01; }
    double getStep() const override { return 0.5; }

protected:
    /** Pixels of the given class. */
    Pixels (Class* cls, double value) noexcept : Real (cls, value) {}
};

/** A distance in pixels whose declared minimum is 0. */
class PositivePixels : public Pixels
{
    QEL_OBJECT (PositivePixels, Pixels)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 px. */
    PositivePixels() noexcept : Pixels (staticMetaClass, 0.0) {}
    /** The value in pixels. */
    explicit PositivePixels (double value) noexcept : Pixels (staticMetaClass, value) {}
};

/** A luminance in nits. */
class Brightness : public PositiveReal
{
    QEL_OBJECT (Brightness, PositiveReal)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 nit. */
    Brightness() noexcept : PositiveReal (staticMetaClass, 0.0) {}
    /** The value in nits (0 for a negative one). */
    explicit Brightness (double value) noexcept : PositiveReal (staticMetaClass, value) {}
};

/** A linear amplitude gain shown in decibels: 1.0 is 0 dB (identity), 0.0 is mute (-50.00). */
class Decibel : public PositiveReal
{
    QEL_OBJECT (Decibel, PositiveReal)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** Gain 1.0. */
    Decibel() noexcept : PositiveReal (staticMetaClass, 1.0) {}
    /** The gain (0 for a negative one). */
    explicit Decibel (double gain) noexcept : PositiveReal (staticMetaClass, gain) {}

    juce::String toString() const override;
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
};

/** A frequency in hertz. */
class Frequency : public PositiveReal
{
    QEL_OBJECT (Frequency, PositiveReal)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 Hz. */
    Frequency() noexcept : PositiveReal (staticMetaClass, 0.0) {}
    /** The value in hertz (0 for a negative one). */
    explicit Frequency (double value) noexcept : PositiveReal (staticMetaClass, value) {}
};

/** An illuminance in lux (declared minimum 1). */
class Illuminance : public PositiveReal
{
    QEL_OBJECT (Illuminance, PositiveReal)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 lx. */
    Illuminance() noexcept : PositiveReal (staticMetaClass, 0.0) {}
    /** The value in lux (0 for a negative one). */
    explicit Illuminance (double value) noexcept : PositiveReal (staticMetaClass, value) {}
};

/** A luminous power in lumens. */
class LuminousPower : public PositiveReal
{
    QEL_OBJECT (LuminousPower, PositiveReal)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 lm. */
    LuminousPower() noexcept : PositiveReal (staticMetaClass, 0.0) {}
    /** The value in lumens (0 for a negative one). */
    explicit LuminousPower (double value) noexcept : PositiveReal (staticMetaClass, value) {}
};

} // namespace qel
