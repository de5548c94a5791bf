// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

namespace qel
{
/**
    An angle, stored in radians and shown in turns and degrees ("1 turn and 90 deg").

    @code
    qel::Angle angle;
    angle.setDegrees (450.0);
    angle.toString();          // "1 turn and 90 deg"
    @endcode
*/
class Angle : public Real
{
    QEL_OBJECT (Angle, Real)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 rad. */
    Angle() noexcept : Real (staticMetaClass, 0.0) {}
    /** The value in radians. */
    explicit Angle (double radians) noexcept : Real (staticMetaClass, radians) {}

    double getPrecision() const override;
    double getStep() const override;
    bool parseValue (const juce::String& text, juce::String& error, const VariableSignature* signature = nullptr) override;
    juce::String toString() const override;
    /** Also reads a string ending with "deg" as degrees ("45deg"). */
    bool load (ObjectImporter& importer) override;

    /** The value modulo 2π, with the sign of the value. */
    double getRadiansInTurn() const noexcept;
    /** getRadiansInTurn in degrees. */
    double getDegreesInTurn() const noexcept;
    /** Whole turns, truncated toward zero. */
    int getTurns() const noexcept;
    /** Sets the angle in degrees, notifying. */
    void setDegrees (double degrees);
    /** Sets turns·2π + radians, notifying. */
    void setTurnsAndRadians (int turns, double radians);
    /** Sets turns·360 + degrees, notifying. */
    void setTurnsAndDegrees (int turns, double degrees);
    /** Replaces the whole turns, keeping the angle within the turn. */
    void setTurns (int turns);

protected:
    /** An angle of the given class. */
    Angle (Class* cls, double radians) noexcept : Real (cls, radians) {}
};

/** An angle declared within [0, π], shown as degrees without unit. */
class PositiveAngle : public Angle
{
    QEL_OBJECT (PositiveAngle, Angle)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 rad. */
    PositiveAngle() noexcept : Angle (staticMetaClass, 0.0) {}
    /** The value in radians. */
    explicit PositiveAngle (double radians) noexcept : Angle (staticMetaClass, radians) {}
    juce::String toString() const override;
};

/** An angle declared within [-π, π], shown as degrees without unit. */
class SignedAngle : public Angle
{
    QEL_OBJECT (SignedAngle, Angle)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 rad. */
    SignedAngle() noexcept : Angle (staticMetaClass, 0.0) {}
    /** The value in radians. */
    explicit SignedAngle (double radians) noexcept : Angle (staticMetaClass, radians) {}
    juce::String toString() const override;
};

/** An angle declared within [0, 2π], shown as degrees without unit. */
class SingleTurnAngle : public Angle
{
    QEL_OBJECT (SingleTurnAngle, Angle)

public:
    /** Declares the class attributes. */
    static void declareAttributes (DeclarationContext& c);
    /** 0 rad. */
    SingleTurnAngle() noexcept : Angle (staticMetaClass, 0.0) {}
    /** The value in radians. */
    explicit SingleTurnAngle (double radians) noexcept : Angle (staticMetaClass, radians) {}
    juce::String toString() const override;
};

} // namespace qel
