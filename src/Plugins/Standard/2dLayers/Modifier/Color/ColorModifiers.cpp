// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Color/ColorModifiers.h"

namespace vimor
{
namespace
{
// Declares the adjustable values of the colour modifiers and ties those values to the modifier
// that holds them. Each modifier with parameters follows the same pattern: declareVariables
// publishes its members under a type, a name and attributes, and the constructor passes its class
// to ColorModifier and then hands the same members to this helper. The two lists are kept by hand,
// so a new member has to be added to both. No pixel is computed in these functions; the one
// calculation-like step is the converter at the end, which turns a colour shift into a
// three-component vector.
void parentAllRecursively (qel::Object& owner, std::initializer_list<qel::Object*> members)
{
    // The pointers refer to members living inside the owner, and the list is read only during the
    // call, so nothing is allocated or kept here. An empty list does nothing.
    for (auto* member : members)
        member->setParentRecursively (&owner);
}

} // namespace

//==============================================================================
void BrightnessContrastGammaColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BrightnessContrastGammaColorModifier::brightness, "SignedPercentage", "brightness", { { "oftenAnimated", "True" } });
    c.variable (&BrightnessContrastGammaColorModifier::contrast, "SignedPercentage", "contrast", { { "oftenAnimated", "True" } });
    c.variable (&BrightnessContrastGammaColorModifier::gamma, "SignedPercentage", "gamma", { { "oftenAnimated", "True" } });
}

// The members are already constructed when the body runs, so their addresses can be handed out as
// children of this modifier.
BrightnessContrastGammaColorModifier::BrightnessContrastGammaColorModifier() : ColorModifier (staticMetaClass)
{
    parentAllRecursively (*this, { &brightness, &contrast, &gamma });
}

//==============================================================================
InvertColorModifier::InvertColorModifier() : ColorModifier (staticMetaClass) {}

//==============================================================================
void GrayscaleColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // The three default weights differ, with green the largest, and add up to 0.9999 rather than
    // exactly 1. Each is a separate percentage, and nothing here forces edited weights to keep
    // that sum.
    c.variable (&GrayscaleColorModifier::redPower, "Percentage", "redPower", { { "default", "0.2989" }, { "oftenAnimated", "True" } });
    c.variable (&GrayscaleColorModifier::greenPower, "Percentage", "greenPower", { { "default", "0.587" }, { "oftenAnimated", "True" } });
    c.variable (&GrayscaleColorModifier::bluePower, "Percentage", "bluePower", { { "default", "0.114" }, { "oftenAnimated", "True" } });
}

GrayscaleColorModifier::GrayscaleColorModifier() : ColorModifier (staticMetaClass)
{
    parentAllRecursively (*this, { &redPower, &greenPower, &bluePower });
}

//==============================================================================
void HueSaturationLuminanceColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // Hue is declared as an angle, while saturation and luminance are signed percentages and can
    // therefore go below zero.
    c.variable (&HueSaturationLuminanceColorModifier::hue, "Angle", "hue", { { "oftenAnimated", "True" } });
    c.variable (&HueSaturationLuminanceColorModifier::saturation, "SignedPercentage", "saturation", { { "oftenAnimated", "True" } });
    c.variable (&HueSaturationLuminanceColorModifier::luminance, "SignedPercentage", "luminance", { { "oftenAnimated", "True" } });
}

HueSaturationLuminanceColorModifier::HueSaturationLuminanceColorModifier() : ColorModifier (staticMetaClass)
{
    parentAllRecursively (*this, { &hue, &saturation, &luminance });
}

//==============================================================================
void VibranceColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // The only signed percentage in these modifiers that is declared with an explicit default; the
    // others leave it to their type.
    c.variable (&VibranceColorModifier::vibrance, "SignedPercentage", "vibrance", { { "default", ".5" }, { "oftenAnimated", "True" } });
}

VibranceColorModifier::VibranceColorModifier() : ColorModifier (staticMetaClass)
{
    parentAllRecursively (*this, { &vibrance });
}

//==============================================================================
void TemperatureColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // All three channels share the default 0.5, so they start out equal; changing just one default
    // would give a new modifier a tint in its values.
    c.variable (&TemperatureColorModifier::red, "Percentage", "red", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variable (&TemperatureColorModifier::green, "Percentage", "green", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variable (&TemperatureColorModifier::blue, "Percentage", "blue", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    // A switch rather than a level, so it is declared without the oftenAnimated attribute its
    // neighbours carry.
    c.variable (&TemperatureColorModifier::preserveLuminosity, "Boolean", "preserveLuminosity", { { "default", "True" } });
}

TemperatureColorModifier::TemperatureColorModifier() : ColorModifier (staticMetaClass)
{
    parentAllRecursively (*this, { &red, &green, &blue, &preserveLuminosity });
}

//==============================================================================
void BalanceColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // Each tonal range holds a whole ColorShift, that is three values (cyan-red, magenta-green and
    // yellow-blue), instead of a single number.
    c.variable (&BalanceColorModifier::shadows, "ColorShift", "shadows", { { "oftenAnimated", "True" } });
    c.variable (&BalanceColorModifier::midtones, "ColorShift", "midtones", { { "oftenAnimated", "True" } });
    c.variable (&BalanceColorModifier::highlights, "ColorShift", "highlights", { { "oftenAnimated", "True" } });
    c.variable (&BalanceColorModifier::preserveLuminosity, "Boolean", "preserveLuminosity", { { "default", "True" } });
    // Defaults to 1, the factor that leaves a product unchanged.
    c.variable (&BalanceColorModifier::overallMultiplier, "PositiveReal", "overallMultiplier", { { "default", "1.0" } });
}

BalanceColorModifier::BalanceColorModifier() : ColorModifier (staticMetaClass)
{
    // Mixes value types freely, since the helper takes each one as a plain qel::Object; the switch
    // and the multiplier need parenting just as much as the three shifts.
    parentAllRecursively (*this, { &shadows, &midtones, &highlights, &preserveLuminosity, &overallMultiplier });
}

//==============================================================================
void RedGreenBlueColorModifier::declareVariables (qel::DeclarationContext& c)
{
    // This default is written as text, and the constructor sets the same white in code; keep the
    // two equal.
    c.variable (&RedGreenBlueColorModifier::color, "Color", "color", { { "default", "{red=1., green=1., blue=1.}" } });
}

RedGreenBlueColorModifier::RedGreenBlueColorModifier() : ColorModifier (staticMetaClass)
{
    // Gives the member its white start value directly, so an instance built in code matches the
    // declared default.
    color.setRGB (1.0, 1.0, 1.0);
    parentAllRecursively (*this, { &color });
}

//==============================================================================
bool ColorShiftToVector3d::convertTyped (qel::ExecutionContext&, const qel::ColorShift& source, graphics::Vector3d& target) const
{
    // The order fixes the meaning of the vector: cyan-red becomes x, magenta-green y and
    // yellow-blue z, which lines up with red, green and blue. Values pass through without scaling
    // or clamping, so a shift of (0.2, -0.1, 0.3) arrives as exactly those components, signs
    // included.
    target.setValue (source.getCyanRed(), source.getMagentaGreen(), source.getYellowBlue(), true);
    // Every shift has a matching vector, so the conversion has no failing case to report.
    return true;
}

} // namespace vimor
