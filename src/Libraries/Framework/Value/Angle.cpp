// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericFunctions.h"

namespace qel
{
namespace AngleHelpers
{
// Stores angles in radians and converts to and from degrees, turns and text at the edges. Parsing,
// loading of "deg" strings and the setters all end in Real::setValue with notification, while the
// getters split the stored value into turns and a remainder. The setters do no wrapping or
// clamping of their own. The three narrower classes reuse this arithmetic and differ in their
// declared bounds and in how they are shown.
constexpr double twoPi = 6.283185307179586476925286766559;
} // namespace AngleHelpers

void Angle::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Angle\"");
    c.attribute ("unit", "\"deg\"");
    // Attribute values are text and angles in them are radians, so one turn is written as 6.283...
    // and not as 360.
    c.attribute ("defaultLargeValue", "6.283185307179586476925286766559");
    c.attribute ("presets", "{0degree = 0.0, 90degrees = 1.5707963267948966192313216916398, 180degrees = 3.1415926535897932384626433832795, "
                            "1turn = 6.283185307179586476925286766559, 2turns = 12.566370614359172953850573533118, "
                            "5turns = 31.415926535897932384626433832795, 10turns = 62.83185307179586476925286766559}");
    c.attribute ("diff", "Angle");
}

double Angle::getPrecision() const
{
    // A thousandth of a degree, about 0.0000175 rad, because callers get the value in the stored
    // unit.
    return degreesToRadians (0.001);
}

double Angle::getStep() const
{
    return degreesToRadians (0.1);
}

bool Angle::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    double radians = 0.0;

    // On failure the stored angle is left as it was and nobody is notified.
    if (! NumberText::parseAngle (text, radians, error))
        return false;

    Real::setValue (radians, true);
    return true;
}

juce::String Angle::toString() const
{
    return NumberText::formatAngle (getValue());
}

bool Angle::load (ObjectImporter& importer)
{
    // Only a string can carry the "deg" suffix; other kinds, and strings without it, are left to
    // Real::load, which does no degree conversion here.
    if (importer.getCurrentKind() == State::Type::stringType)
    {
        const auto& text = importer.getCurrentState()->getString();

        if (text.endsWith ("deg"))
        {
            double degrees = 0.0;
            // For "45deg" the suffix is cut, "45" is read and about 0.785 rad is stored. The trim
            // also allows "45 deg".
            NumberText::readLeadingReal (text.dropLastCharacters (3).trim(), degrees);
            Real::setValue (degreesToRadians (degrees), true);
            return true;
        }
    }

    return Real::load (importer);
}

double Angle::getRadiansInTurn() const noexcept
{
    return NumberText::getRadiansInTurn (getValue());
}

double Angle::getDegreesInTurn() const noexcept
{
    return radiansToDegrees (getRadiansInTurn());
}

int Angle::getTurns() const noexcept
{
    return NumberText::getTurns (getValue());
}

void Angle::setDegrees (double degrees)
{
    Real::setValue (degreesToRadians (degrees), true);
}

void Angle::setTurnsAndRadians (int turns, double radians)
{
    // The radians may exceed a turn: 1 turn and 7 rad simply store about 13.28.
    Real::setValue (turns * AngleHelpers::twoPi + radians, true);
}

void Angle::setTurnsAndDegrees (int turns, double degrees)
{
    setTurnsAndRadians (turns, degreesToRadians (degrees));
}

void Angle::setTurns (int turns)
{
    // Starting from 450 degrees, the part within the turn is 90 degrees, so setTurns (3) stores
    // 1170 degrees, about 20.42 rad.
    setTurnsAndRadians (turns, getRadiansInTurn());
}

void PositiveAngle::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Angle (0 - 180 deg)\"");
    c.attribute ("minimum", "0.0");
    // The bounds are in radians too, here π, although the friendly name gives them in degrees.
    c.attribute ("maximum", "3.1415926535897932384626433832795");
}

juce::String PositiveAngle::toString() const
{
    // Replaces the "turns and degrees" wording inherited from Angle, as the declared range is half
    // a turn.
    return NumberText::formatAngleInTurn (getValue());
}

void SignedAngle::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Angle (-180 - 180 deg)\"");
    c.attribute ("minimum", "-3.1415926535897932384626433832795");
    c.attribute ("maximum", "3.1415926535897932384626433832795");
    c.attribute ("diff", "SingleTurnAngle");
}

juce::String SignedAngle::toString() const
{
    return NumberText::formatAngleInTurn (getValue());
}

void SingleTurnAngle::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Angle (0 - 360 deg)\"");
    c.attribute ("minimum", "0.0");
    c.attribute ("maximum", "6.283185307179586476925286766559");
    c.attribute ("diff", "SignedAngle");
}

juce::String SingleTurnAngle::toString() const
{
    return NumberText::formatAngleInTurn (getValue());
}

} // namespace qel
