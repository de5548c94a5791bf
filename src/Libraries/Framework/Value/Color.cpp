// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Color.h"

#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Value/ChangedComponents.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace qel
{
namespace ColorHelpers
{
// The conversions use these constants in single precision, widened.
constexpr double oneThird = (double) (1.0f / 3.0f);
constexpr double twoThirds = (double) (2.0f / 3.0f);

/** Inline: each colour write clamps every channel it stores. */
inline double clampChannel (double value)
{
    return juce::jlimit (0.0, 1.0, value);
}

// Computes one RGB channel as a piecewise linear function of the hue position t: it climbs from p
// to q over the first sixth of the circle, stays at q until one half, falls back to p by two
// thirds and stays at p for the rest.
double hslChannel (double p, double q, double t)
{
    // fromHSL passes the hue shifted by a third either way, so a hue in [0, 1] can leave the range
    // by at most a third. One turn is enough to bring it back; a hue further out is not fully
    // wrapped.
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (6.0 * t < 1.0)
        return p + (q - p) * 6.0 * t;
    if (2.0 * t < 1.0)
        return q;
    // Uses the same widened constant as the caller's shift. For hue 0 the blue position is 1 -
    // oneThird, just below two thirds, so the result lies about 1.8e-7 × (q - p) above p.
    if (3.0 * t < 2.0)
        return p + (q - p) * (twoThirds - t) * 6.0;
    return p;
}

// The member names inside each entry are those given in declareVariables, so the two have to be
// renamed together.
const char* const colorPresets = "{black = {red=0, green=0, blue=0},\n"
                                 "gray = {red=0.5, green=0.5, blue=0.5},\n"
                                 "white = {red=1, green=1, blue=1},\n"
                                 "red = {red=1, green=0, blue=0},\n"
                                 "green = {red=0, green=1, blue=0},\n"
                                 "blue = {red=0, green=0, blue=1}}";

// Each entry states alpha, since a default ColorWithAlpha starts with alpha 0.
const char* const colorWithAlphaPresets = "{black = {red=0, green=0, blue=0, alpha=1},\n"
                                          "gray = {red=0.5, green=0.5, blue=0.5, alpha=1},\n"
                                          "white = {red=1, green=1, blue=1, alpha=1},\n"
                                          "red = {red=1, green=0, blue=0, alpha=1},\n"
                                          "green = {red=0, green=1, blue=0, alpha=1},\n"
                                          "blue = {red=0, green=0, blue=1, alpha=1}}";
} // namespace ColorHelpers

//==============================================================================
Color::Color (Class* cls, double r, double g, double b)
    : Object (cls), red (r), green (g), blue (b)
{
    // While a ColorWithAlpha is being built this runs before its alpha member exists, which is why
    // the derived constructor makes a call of its own.
    parentDeclaredMembers (*this);
}

Color::Color (const juce::Colour& colour)
    : Color (staticMetaClass, colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue())
{
}

void Color::declareAttributes (DeclarationContext& c)
{
    c.attribute ("learnable", "True");
    c.attribute ("friendlyName", "\"RGB Color\"");
    c.attribute ("presets", ColorHelpers::colorPresets);
}

void Color::declareVariables (DeclarationContext& c)
{
    c.variable (&Color::red, "Percentage", "red");
    c.variable (&Color::green, "Percentage", "green");
    c.variable (&Color::blue, "Percentage", "blue");
}

juce::Colour Color::toColour() const
{
    return juce::Colour::fromFloatRGBA ((float) getRed(), (float) getGreen(), (float) getBlue(), 1.0f);
}

void Color::setRGB (double r, double g, double b)
{
    // The size matches the number of store calls below. The single report comes after the last
    // store, so the colour is complete when the change is told.
    ChangedComponents<3> channels;
    channels.store (red, ColorHelpers::clampChannel (r));
    channels.store (green, ColorHelpers::clampChannel (g));
    channels.store (blue, ColorHelpers::clampChannel (b));
    channels.tellAsWholeChangeOf (*this);
}

void Color::setColour (const juce::Colour& colour)
{
    setRGB (colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue());
}

void Color::setRGBFromVector (const std::array<float, 3>& rgb)
{
    setRGB (rgb[0], rgb[1], rgb[2]);
}

ColorWithAlpha Color::withAlpha (double alpha) const
{
    return ColorWithAlpha (getRed(), getGreen(), getBlue(), alpha);
}

Color Color::interpolate (const Color& a, const Color& b, double t)
{
    // t itself is not limited. From 0.2 to 0.6, t = 1.5 gives 0.8, while t = 3 computes 1.4 and
    // ends as 1 through the channel's range.
    return Color (a.getRed() + (b.getRed() - a.getRed()) * t,
                  a.getGreen() + (b.getGreen() - a.getGreen()) * t,
                  a.getBlue() + (b.getBlue() - a.getBlue()) * t);
}

double Color::getLuminance() const noexcept
{
    // The weights are float literals widened before the multiplication, so green counts as about
    // 0.6100000143. Plain double literals would change the last digits of stored or compared
    // results.
    return (double) 0.61f * getGreen() + (double) 0.31f * getRed() + (double) 0.08f * getBlue();
}

void Color::toHSL (double& hue, double& saturation, double& lightness) const noexcept
{
    const double r = getRed(), g = getGreen(), b = getBlue();
    const double mx = std::max ({ r, g, b });
    const double mn = std::min ({ r, g, b });
    lightness = (mx + mn) / 2.0;

    // The spread is a divisor below and a near-grey has no usable hue, so anything under 0.00001
    // counts as grey. Lightness has already been set by then.
    if (mx - mn < 0.00001)
    {
        hue = saturation = 0.0;
        return;
    }

    const double d = mx - mn;
    // The two divisors keep saturation within [0, 1] in the dark and the light half. Neither can
    // be zero here, because the channels lie in [0, 1] and differ.
    saturation = lightness < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);

    double h;
    // The exact comparison is sound because mx is a copy of one of the channels. On a tie the
    // earlier branch wins with the same result: yellow (1, 1, 0) gives 1 through red, and would
    // give -1 + 2 = 1 through green.
    if (r == mx)
        h = (g - b) / d;
    else if (g == mx)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;

    // Turns sixths of the circle into [0, 1). Only the red branch can be negative, when blue
    // exceeds green: magenta (1, 0, 1) gives h = -1, hence -1/6, which becomes 5/6.
    hue = h / 6.0;
    if (hue < 0.0)
        hue += 1.0;
}

Color Color::fromHSL (double hue, double saturation, double lightness)
{
    // Without saturation the hue has no effect, so the lightness is used directly as the grey
    // level.
    if (saturation == 0.0)
        return Color (lightness);

    // q is the largest channel and p the smallest, and their mean is the lightness. Hue 1/12,
    // saturation 1 and lightness 0.5 give q = 1 and p = 0; red sits on the plateau at 1, green is
    // halfway up the climb at 0.5 and blue is 0, which is orange.
    const double q = lightness <= 0.5 ? (1.0 + saturation) * lightness
                                      : lightness + saturation - lightness * saturation;
    const double p = 2.0 * lightness - q;
    return Color (ColorHelpers::hslChannel (p, q, hue + ColorHelpers::oneThird),
                  ColorHelpers::hslChannel (p, q, hue),
                  ColorHelpers::hslChannel (p, q, hue - ColorHelpers::oneThird));
}

void Color::toCMYK (double& cyan, double& magenta, double& yellow, double& black) const noexcept
{
    const double c = 1.0 - getRed(), m = 1.0 - getGreen(), y = 1.0 - getBlue();
    // Black is one minus the brightest channel, the share that the three inks have in common.
    black = std::min ({ 1.0, c, m, y });

    // Pure black would divide by zero below, so the inks are set to 0 by convention.
    if (black == 1.0)
    {
        cyan = magenta = yellow = 0.0;
        return;
    }

    // Rescales what is left of each ink after black is taken out. For (0.5, 0.25, 0) the inverses
    // are 0.5, 0.75 and 1, black is 0.5, and the inks come out as 0, 0.5 and 1.
    cyan = (c - black) / (1.0 - black);
    magenta = (m - black) / (1.0 - black);
    yellow = (y - black) / (1.0 - black);
}

Color Color::fromCMYK (double cyan, double magenta, double yellow, double black)
{
    // Reverses toCMYK: inks 0, 0.5 and 1 with black 0.5 give 1 - 0.5, 1 - 0.75 and 1 - 1, which is
    // (0.5, 0.25, 0) again.
    return Color (1.0 - ((1.0 - black) * cyan + black),
                  1.0 - ((1.0 - black) * magenta + black),
                  1.0 - ((1.0 - black) * yellow + black));
}

int Color::getNumComponents() const
{
    return 3;
}

Object* Color::getComponent (int index) const
{
    // The result points at the live member even though the method is const, so writing through it
    // edits this colour. An index out of range yields red, whereas ColorShift returns null.
    switch (index)
    {
        case 1:
            return const_cast<Percentage*> (&green);
        case 2:
            return const_cast<Percentage*> (&blue);
        default:
            return const_cast<Percentage*> (&red);
    }
}

juce::String Color::channelToHex (double channel)
{
    // Truncate, not round: 0.999 reads ff and 0.0039 reads 00.
    const double scaled = std::trunc (channel * 256.0);
    // 0.5 scales to 128 and prints as 80. A full channel scales to 256, which would need three
    // digits without the upper limit.
    const int level = scaled <= 0.0 ? 0 : (scaled >= 255.0 ? 255 : (int) scaled);
    // Small levels have a single digit: 0.02 scales to 5 and must read 05, or the positions of the
    // following channels would shift.
    return juce::String::toHexString (level).paddedLeft ('0', 2);
}

juce::String Color::toString() const
{
    return channelToHex (getRed()) + channelToHex (getGreen()) + channelToHex (getBlue());
}

bool Color::canConvertTo (const Object& target) const
{
    // Compares for the exact class, so a class derived from ColorWithAlpha falls to the object
    // rule. convertTo repeats this test and relies on it for its static_cast; change both
    // together.
    auto* targetClass = target.getClass();
    if (targetClass != nullptr && targetClass == ColorWithAlpha::staticMetaClass)
        return true;
    return Object::canConvertTo (target);
}

void Color::convertTo (Object& target) const
{
    auto* targetClass = target.getClass();
    if (targetClass != nullptr && targetClass == ColorWithAlpha::staticMetaClass)
        static_cast<ColorWithAlpha&> (target).setRGBA (getRed(), getGreen(), getBlue(), 1.0);
    else
        Object::convertTo (target);
}

//==============================================================================
ColorWithAlpha::ColorWithAlpha (double r, double g, double b, double a)
    : Color (staticMetaClass, r, g, b), alpha (a)
{
    parentDeclaredMembers (*this);
}

ColorWithAlpha::ColorWithAlpha (const juce::Colour& colour)
    : ColorWithAlpha (colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha())
{
}

void ColorWithAlpha::declareAttributes (DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"RGBA Color\"");
    c.attribute ("learnable", "True");
    c.attribute ("presets", ColorHelpers::colorWithAlphaPresets);
}

void ColorWithAlpha::declareVariables (DeclarationContext& c)
{
    c.variable (&ColorWithAlpha::alpha, "Percentage", "alpha");
}

juce::Colour ColorWithAlpha::toColour() const
{
    return juce::Colour::fromFloatRGBA ((float) getRed(), (float) getGreen(), (float) getBlue(), (float) getAlpha());
}

void ColorWithAlpha::setRGBA (double r, double g, double b, double a)
{
    // Alpha is stored in the same batch instead of after a call to setRGB, so a new colour and a
    // new alpha count as one change rather than two.
    ChangedComponents<4> channels;
    channels.store (red, ColorHelpers::clampChannel (r));
    channels.store (green, ColorHelpers::clampChannel (g));
    channels.store (blue, ColorHelpers::clampChannel (b));
    channels.store (alpha, ColorHelpers::clampChannel (a));
    channels.tellAsWholeChangeOf (*this);
}

void ColorWithAlpha::setColour (const juce::Colour& colour)
{
    setRGBA (colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha());
}

ColorWithAlpha ColorWithAlpha::interpolate (const ColorWithAlpha& a, const ColorWithAlpha& b, double t)
{
    return ColorWithAlpha (a.getRed() + (b.getRed() - a.getRed()) * t,
                           a.getGreen() + (b.getGreen() - a.getGreen()) * t,
                           a.getBlue() + (b.getBlue() - a.getBlue()) * t,
                           a.getAlpha() + (b.getAlpha() - a.getAlpha()) * t);
}

int ColorWithAlpha::getNumComponents() const
{
    return 4;
}

Object* ColorWithAlpha::getComponent (int index) const
{
    return index == 3 ? const_cast<Percentage*> (&alpha) : Color::getComponent (index);
}

juce::String ColorWithAlpha::toString() const
{
    return Color::toString() + channelToHex (getAlpha());
}

bool ColorWithAlpha::equals (const Object& other) const
{
    // A plain Color never compares equal here, even with the same channels. The channels are
    // compared exactly, without a tolerance.
    auto* color = dynamic_cast<const ColorWithAlpha*> (&other);
    return color != nullptr && color->getRed() == getRed() && color->getGreen() == getGreen() && color->getBlue() == getBlue() && color->getAlpha() == getAlpha();
}

void ColorWithAlpha::copyTo (Object& target) const
{
    // Copying onto itself stops before the class is propagated.
    if (&target == this)
        return;
    propagateClassTo (target);
    if (auto* color = dynamic_cast<ColorWithAlpha*> (&target))
        color->setRGBA (getRed(), getGreen(), getBlue(), getAlpha());
}

bool ColorWithAlpha::canConvertTo (const Object& target) const
{
    auto* targetClass = target.getClass();
    if (targetClass != nullptr && targetClass == Color::staticMetaClass)
        return true;
    return Object::canConvertTo (target);
}

void ColorWithAlpha::convertTo (Object& target) const
{
    auto* targetClass = target.getClass();
    // Alpha is dropped, so the way back through Color::convertTo does not restore it: a colour
    // with alpha 0.5 returns with alpha 1.
    if (targetClass != nullptr && targetClass == Color::staticMetaClass)
        static_cast<Color&> (target).setRGB (getRed(), getGreen(), getBlue());
    else
        Object::convertTo (target);
}

//==============================================================================
ColorShift::ColorShift() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

void ColorShift::declareVariables (DeclarationContext& c)
{
    c.variable (&ColorShift::cyanRed, "SignedPercentage", "cyanRed");
    c.variable (&ColorShift::magentaGreen, "SignedPercentage", "magentaGreen");
    c.variable (&ColorShift::yellowBlue, "SignedPercentage", "yellowBlue");
}

int ColorShift::getNumComponents() const
{
    return 3;
}

Object* ColorShift::getComponent (int index) const
{
    // Callers must expect null for an index outside 0 to 2.
    switch (index)
    {
        case 0:
            return const_cast<SignedPercentage*> (&cyanRed);
        case 1:
            return const_cast<SignedPercentage*> (&magentaGreen);
        case 2:
            return const_cast<SignedPercentage*> (&yellowBlue);
        default:
            return nullptr;
    }
}

//==============================================================================
GammaCorrection::GammaCorrection()
    : Object (staticMetaClass), red (2.2), green (2.2), blue (2.2), uniform (true)
{
    parentDeclaredMembers (*this);
}

void GammaCorrection::declareVariables (DeclarationContext& c)
{
    // The defaults here repeat the constructor's initial values, 2.2 and true, and the two places
    // need to agree.
    c.variable (&GammaCorrection::red, "PositiveReal", "red", { { "default", "2.2" } });
    c.variable (&GammaCorrection::green, "PositiveReal", "green", { { "default", "2.2" } });
    c.variable (&GammaCorrection::blue, "PositiveReal", "blue", { { "default", "2.2" } });
    c.variable (&GammaCorrection::uniform, "Boolean", "uniform", { { "default", "True" } });
}

void GammaCorrection::childChanged (Object* child, Object*)
{
    // The visited flag also swallows the notifications of the settings below.
    if (! uniform.getValue() || hasFlag (flagVisited))
        return;

    // Has to be in place before the first setValue below, since each of those can notify this
    // object and enter childChanged again.
    ScopedVisitedFlag handling (*this);

    if (child == &uniform)
    {
        // Reached only when uniform has just become true, because the test at the top returns
        // while it is false. Exponents 1.8, 2.2 and 2.6 all become 2.2.
        const double average = (red.getValue() + green.getValue() + blue.getValue()) / 3.0;
        red.setValue (average, true);
        green.setValue (average, true);
        blue.setValue (average, true);
        return;
    }

    // The child is recognised by address, and its value is given to the other two: setting red to
    // 1.8 sets green and blue to 1.8. Another child matches nothing and has no effect.
    for (auto* channel : { &red, &green, &blue })
    {
        if (child == channel)
        {
            const double value = channel->getValue();
            for (auto* other : { &red, &green, &blue })
                if (other != channel)
                    other->setValue (value, true);
            return;
        }
    }
}

// An edit of one channel can make childChanged rewrite the other two, so a record of the edited
// channel alone would miss part of the change.
bool GammaCorrection::recordsChangesAsWhole() const
{
    return true;
}

} // namespace qel
