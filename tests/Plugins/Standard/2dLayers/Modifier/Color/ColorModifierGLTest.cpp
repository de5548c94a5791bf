// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colour modifiers drawn on Mesa into RGBA32F targets at gamma 1 and read back, against CPU
// references written here from their formulas; their fragment twins drawn through a renderer.
#include "../ModifierTestSupport.h"

#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/ColorModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/RemapColorModifiers.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <cmath>
#include <functional>
#include <sstream>

namespace colorModifierGLTest
{
using namespace modifierTestSupport;
using Rgba = std::array<double, 4>;

//==============================================================================
// CPU references.
double luminance (const Rgba& c)
{
    // The weights add up to 1.0002, so the clamp is what brings white back to exactly 1. It also
    // pulls colours outside the unit range into it before temperature, the tritone and colorize
    // use the result.
    return std::clamp (0.2126 * c[0] + 0.7152 * c[1] + 0.0724 * c[2], 0.0, 1.0);
}

/** (h in turns, s, l) of an RGB colour, a grey having h = s = 0. */
std::array<double, 3> rgbToHsl (double r, double g, double b)
{
    // For (0.8, 0.4, 0.2) this gives delta 0.6 and l 0.5, from which follow s = 0.6 / (2 - 1) =
    // 0.6 and h = (0.2 / 0.6) / 6 = 0.0556 turns.
    const double hi = std::max ({ r, g, b }), lo = std::min ({ r, g, b }), delta = hi - lo, l = (hi + lo) / 2.0;
    // Greys leave here because both divisions below need a non-zero delta, and for black hi + lo
    // is 0 as well.
    if (delta == 0.0)
        return { 0.0, 0.0, l };
    const double s = l < 0.5 ? delta / (hi + lo) : delta / (2.0 - hi - lo);
    double h;
    // The largest channel picks the sector, red winning a tie over green and green over blue. The
    // red sector gives a negative h when b exceeds g.
    if (r == hi)
        h = (g - b) / delta;
    else if (g == hi)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    h /= 6.0;
    // Subtracting the floor wraps a negative hue into [0, 1): (1, 0, 0.5) gives -0.5 / 6 =
    // -0.0833, which becomes 0.9167.
    return { h - std::floor (h), s, l };
}

// One channel of the HSL hexagon: a rise from v1 to v2 over the first sixth of a turn, v2 up to
// one half, a fall back to v1 by two thirds, then v1. The pieces meet at their ends, so rounding
// of h near a boundary hardly changes the result.
double hueToRgb (double v1, double v2, double h)
{
    // hslToRgb passes the hue plus or minus a third, and callers add their own rotation on top, so
    // h can lie outside [0, 1) on entry.
    h -= std::floor (h);
    if (6.0 * h < 1.0)
        return v1 + (v2 - v1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return v2;
    if (3.0 * h < 2.0)
        return v1 + (v2 - v1) * (2.0 / 3.0 - h) * 6.0;
    return v1;
}

std::array<double, 3> hslToRgb (double h, double s, double l)
{
    // Without saturation the hue has no effect, and the three channels come out exactly equal
    // instead of equal up to rounding.
    if (s == 0.0)
        return { l, l, l };
    // v1 and v2 lie symmetrically around l. Neither l nor s is clamped here, so a lightness or
    // saturation pushed out of range by hueSaturationLuminance gives channels outside [0, 1]. Pure
    // red has v2 = 1 and v1 = 0.
    const double v2 = l < 0.5 ? l * (1.0 + s) : l + s - s * l, v1 = 2.0 * l - v2;
    return { hueToRgb (v1, v2, h + 1.0 / 3.0), hueToRgb (v1, v2, h), hueToRgb (v1, v2, h - 1.0 / 3.0) };
}

Rgba brightnessContrastGamma (Rgba c, double brightness, double contrast, double gamma)
{
    // Gamma acts first, then brightness, then contrast around 0.5, so contrast also scales the
    // brightness offset. The power is taken of the absolute value and the sign put back, since a
    // negative base with a fractional exponent would give NaN. With all three at 0 both
    // exponentials are 1 and the colour is unchanged; contrast 0.2 takes 0.6 to 0.5 + 0.1 * e =
    // 0.7718. Alpha is left out of the loop.
    for (size_t i = 0; i < 3; ++i)
        c[i] = (std::copysign (std::pow (std::abs (c[i]), std::exp (5.0 * gamma)), c[i]) + brightness - 0.5) * std::exp (5.0 * contrast) + 0.5;
    return c;
}

Rgba hueSaturationLuminance (Rgba c, double hue, double saturation, double lum)
{
    auto [h, s, l] = rgbToHsl (c[0], c[1], c[2]);
    // A positive saturation grows quadratically, 0.4 giving a factor of 1.8 and 1 a factor of 6. A
    // negative one falls linearly, -0.6 giving 0.4 and -1 a grey. A colour that is already grey
    // has s = 0 and stays so under either.
    s *= saturation > 0.0 ? saturation * saturation * 5.0 + 1.0 : saturation + 1.0;
    // The hue arrives in radians and is turned into turns for hslToRgb, so 100 degrees adds
    // 0.2778. The sum needs no wrapping here because hueToRgb does it.
    const auto rgb = hslToRgb (h + hue / (2.0 * M_PI), s, l + lum);
    return { rgb[0], rgb[1], rgb[2], c[3] };
}

Rgba vibrance (Rgba c, double v)
{
    // The blue weight is 0.0722 here and 0.0724 in luminance, so the two are not interchangeable,
    // and this sum is not clamped.
    const double luma = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double sigma = std::max ({ c[0], c[1], c[2] }) - std::min ({ c[0], c[1], c[2] });
    // The factor by which each channel's distance from luma is scaled. A positive v acts less on
    // colours with a wide spread, a negative one acts more. With v = 0.5 on (0.8, 0.4, 0.2), sigma
    // is 0.6 and k = 1 + 0.5 * 0.4 = 1.2, so red becomes 0.4706 + 0.3294 * 1.2 = 0.8659. With v =
    // -0.8 the same colour gets k = -0.28, which carries it past grey to the other side of luma.
    const double k = 1.0 + v * (1.0 - (v > 0.0 ? 1.0 : v < 0.0 ? -1.0
                                                               : 0.0) *
                                          sigma);
    for (size_t i = 0; i < 3; ++i)
        c[i] = luma + (c[i] - luma) * k;
    return c;
}

Rgba temperature (Rgba c, std::array<double, 3> shift, bool preserve)
{
    // A shift of 0.5 is neutral, because 2 * 0.5 - 1 is 0; shifts of 0 and 1 move a channel down
    // or up by its whole weight.
    const double weights[] = { 0.2126, 0.7152, 0.0724 };
    const double y0 = luminance (c);
    Rgba n = c;
    for (size_t i = 0; i < 3; ++i)
        n[i] = std::clamp (c[i] + (2.0 * shift[i] - 1.0) * weights[i], 0.0, 1.0);
    // The luminance is taken after the channels have been clamped, so the ratio below also makes
    // up for what the clamp removed. For grey 0.5 with red at 1, y0 is 0.5001 and y1 0.5453; the
    // ratio 0.9171 takes 0.7126 to 0.6535 and 0.5 to 0.4586.
    const double y1 = luminance (n);
    // A result with no luminance is left as it is, which avoids 0 / 0 for a black input with
    // neutral shifts. The scaled channels are not clamped again.
    if (preserve && y1 != 0.0)
        for (size_t i = 0; i < 3; ++i)
            n[i] *= y0 / y1;
    return n;
}

// A bump over [0, 1] that is 0 at both ends and reaches s where x to the power e is 0.5. With e =
// 1 the peak is at 0.5; a smaller e moves it towards the dark end.
double parabola (double x, double e, double s)
{
    const double t = 2.0 * std::pow (x, e) - 1.0;
    return s * (1.0 - t * t);
}

using Shift = std::array<double, 3>;

Rgba balance (Rgba c, Shift shadows, Shift midtones, Shift highlights, bool preserve, double multiplier = 1.0)
{
    const auto adjusted = [&] (Shift s) {
        // Taking the mean away makes the three shifts add up to 0, so a push on one channel is
        // balanced by the others: { 0.5, 0, 0 } becomes { 0.3333, -0.1667, -0.1667 }.
        if (preserve)
        {
            const double mean = (s[0] + s[1] + s[2]) / 3.0;
            for (auto& v : s)
                v -= mean;
        }
        return s;
    };
    const auto s = adjusted (shadows), m = adjusted (midtones), h = adjusted (highlights);
    for (size_t i = 0; i < 3; ++i)
    {
        // The fractional powers below need a base that is not negative.
        const double x = std::max (0.0, c[i]);
        // The sign that picks a curve is that of the shift as given, not of the mean-adjusted one.
        // At 0.25 with shadows { 0.5, 0, 0 }, red takes the first curve, 0.1229, while green and
        // blue take the second, limited to x = 0.25, even though their adjusted shifts are
        // negative. With luminosity kept, red ends at 0.2910 and the others at 0.2083.
        const double k1 = (shadows[i] > 0.0 ? parabola (x, 0.6, 0.125) : std::min (x, parabola (x, 0.87, 0.41))) * multiplier;
        const double k2 = (midtones[i] > 0.0 ? std::min (1.35 * std::pow (x, 0.8), parabola (x, 0.51, 0.25)) : parabola (x, 1.0, 0.25)) * multiplier;
        const double k3 = (highlights[i] > 0.0 ? 0.52 * std::pow (x, 0.5) : parabola (x, 0.82, 0.125)) * multiplier;
        // The bounds are the distances to 0 and 1, so an input outside the unit range is brought
        // into it as well. The clamp on the next line then only removes rounding.
        const double offset = std::clamp (s[i] * k1 + m[i] * k2 + h[i] * k3, -c[i], 1.0 - c[i]);
        c[i] = std::clamp (c[i] + offset, 0.0, 1.0);
    }
    return c;
}

Rgba exposure (Rgba c, double exposureValue, double offset)
{
    // Exposures from -20 to 20 map linearly to -0.75 to 1.75, and 0 maps to 0.5.
    const double e = 2.5 * (exposureValue + 20.0) / 40.0 - 0.75;
    // The gain depends on alpha. At exposure 0 an opaque colour has a = 1 and a gain of 0.5 * (1 +
    // 1) = 1, so it is unchanged, but at alpha 0.5 the gain is 0.5 * 1.25 = 0.625.
    const double a = c[3] * e * 2.0;
    Rgba r = c;
    // Negative results become 0 and there is no upper limit, so bright channels can pass 1 and
    // must survive in the render target to be compared.
    for (size_t i = 0; i < 3; ++i)
        r[i] = std::max (0.0, std::max (0.0, c[i] * e * (a * a + 1.0) + offset));
    return r;
}

/** The five points of a level curve or level function. */
struct Levels
{
    // The defaults make both level functions the identity on [0, 1]. The tests fill this aggregate
    // by position, so the order of the fields matters.
    double inputBlack = 0.0, inputGamma = 1.0, inputWhite = 1.0, outputBlack = 0.0, outputWhite = 1.0;

    // A gamma of exactly 1 takes the reciprocal branch and gives 1, which the identity default
    // relies on. Above 1 the exponent falls linearly and stays positive only while the gamma is
    // below 10.99.
    double exponent() const { return inputGamma > 1.0 ? 1.0 - inputGamma / 10.99 : 1.0 / inputGamma; }

    /** The tritone's curve: the ratio not clamped above, a negative one taken as 0, equal black and
        white a step. */
    double curve (double x) const
    {
        // Since the ratio has no upper limit, the result can pass outputWhite. With { 0.1, 2.0,
        // 0.7, 0.05, 0.9 }, an x of 1 gives a ratio of 1.5 and a result of about 1.234. With black
        // and white both at 0.4, an x of 0.4 counts as white and anything lower as black.
        const double range = inputWhite - inputBlack;
        const double ratio = range != 0.0 ? (x - inputBlack) / range : (x >= inputBlack ? 1.0 : 0.0);
        return outputBlack + (outputWhite - outputBlack) * std::pow (std::max (ratio, 0.0), exponent());
    }

    /** The function plugin's level function: the ratio clamped to [0, 1]. */
    double function (double x) const
    {
        // There is no step case here, so inputWhite has to differ from inputBlack. For { 0.1, 2.0,
        // 0.9, 0.2, 0.8 }, an x of 0.5 gives a ratio of 0.5, raised to 0.818 it is 0.567, and the
        // result is 0.540.
        return outputBlack + (outputWhite - outputBlack) * std::pow (std::clamp ((x - inputBlack) / (inputWhite - inputBlack), 0.0, 1.0), exponent());
    }
};

// setEnumeration hands these to the modifiers as plain integers, so their order has to agree with
// the modifiers' own channel enumeration.
enum Channel
{
    gray,
    lum,
    red,
    green,
    blue,
    alpha
};

// The two weighted sums are clamped, whereas a single channel is passed on as it is, even beyond
// 1.
double channelValue (const Rgba& c, int channel)
{
    switch (channel)
    {
        case gray: return std::clamp (0.2989 * c[0] + 0.587 * c[1] + 0.114 * c[2], 0.0, 1.0);
        case lum: return luminance (c);
        case red: return c[0];
        case green: return c[1];
        case blue: return c[2];
        default: return c[3];
    }
}

// Alpha is mixed like the colours, and t is not limited: a t above 1 continues the line past b,
// which the tritone relies on when its level curve exceeds 1.
Rgba mixRgba (const Rgba& a, const Rgba& b, double t)
{
    Rgba r;
    for (size_t i = 0; i < 4; ++i)
        r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

// One value serves both sides of a comparison: setTritone copies it to the modifier, and the call
// operator is the reference for the same settings. The defaults map luminance to a black, grey and
// white ramp.
struct Tritone
{
    int channel = lum;
    Levels level {};
    double threshold = 0.5;
    Rgba low { 0, 0, 0, 1 }, medium { 0.5, 0.5, 0.5, 1 }, high { 1, 1, 1, 1 };

    Rgba operator() (const Rgba& c) const
    {
        const double v = level.curve (channelValue (c, channel));
        Rgba r;
        // The threshold itself belongs to the lower half and gives the medium colour. The inner
        // conditions avoid dividing by 0 when the threshold is 0 or 1. With threshold 0.8 and v =
        // 0.4, low and medium are mixed half and half.
        if (v <= threshold)
            r = threshold > 0.0 ? mixRgba (low, medium, v / threshold) : medium;
        else
            r = threshold < 1.0 ? mixRgba (medium, high, (v - threshold) / (1.0 - threshold)) : high;
        // The mixed colour's own alpha is scaled by that of the input; the colour channels are not
        // multiplied by it.
        r[3] *= c[3];
        return r;
    }
};

/** The function modifier with a level function: flagged channels, clamped, through it. */
Rgba functionOfChannels (Rgba c, std::array<bool, 4> flags, const Levels& f)
{
    for (size_t i = 0; i < 4; ++i)
        if (flags[i])
            c[i] = f.function (std::clamp (c[i], 0.0, 1.0));
    return c;
}

/** Colorize with a channel selector (identity level function) and a two-colour gradient. */
Rgba colorize (const Rgba& c, std::array<double, 4> coefficients, bool multiplyByAlpha, const Rgba& begin, const Rgba& end)
{
    // The weighted sum is clamped before alpha is applied, so a bright, half transparent colour
    // gives a level of at most 0.5 when multiplyByAlpha is set. The output alpha is scaled by the
    // input's in both cases.
    double level = std::clamp (coefficients[0] * c[0] + coefficients[1] * c[1] + coefficients[2] * c[2] + coefficients[3] * c[3], 0.0, 1.0);
    if (multiplyByAlpha)
        level *= c[3];
    auto r = mixRgba (begin, end, level);
    r[3] *= c[3];
    return r;
}

//==============================================================================
void setReal (qel::Object& host, const char* name, double value)
{
    // A name that is missing or has another type is recorded as a failure. ASSERT_NE returns from
    // this helper alone and the caller carries on, so the comparison that follows then runs with
    // the variable's default.
    auto* variable = dynamic_cast<qel::Real*> (host.findVariable (name));
    ASSERT_NE (variable, nullptr) << name;
    variable->setValue (value);
}

void setShift (qel::Object& host, const char* name, Shift value)
{
    // The cast checks the whole shift once; its three components are then taken as real variables
    // without a further check.
    auto* shift = dynamic_cast<qel::ColorShift*> (host.findVariable (name));
    ASSERT_NE (shift, nullptr) << name;
    for (int i = 0; i < 3; ++i)
        static_cast<qel::Real*> (shift->getComponent (i))->setValue (value[(size_t) i]);
}

void setBoolean (qel::Object& host, const char* name, bool value)
{
    auto* variable = dynamic_cast<qel::Boolean*> (host.findVariable (name));
    ASSERT_NE (variable, nullptr) << name;
    variable->setValue (value);
}

qel::Object& member (qel::Object& host, const char* name)
{
    // Looks through an owned pointer to the object it holds, so callers can name a nested object
    // in the same way whether it is embedded or held by pointer.
    auto* variable = host.findVariable (name);
    if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (variable))
        variable = pointer->get();
    EXPECT_NE (variable, nullptr) << name;
    return *variable;
}

void setEnumeration (qel::Object& host, const char* name, int value)
{
    auto* variable = dynamic_cast<qel::Enumeration*> (host.findVariable (name));
    ASSERT_NE (variable, nullptr) << name;
    variable->setValue (value);
}

void setColor (qel::Object& host, const char* name, const Rgba& value)
{
    auto* variable = dynamic_cast<qel::ColorWithAlpha*> (host.findVariable (name));
    ASSERT_NE (variable, nullptr) << name;
    variable->setRGBA (value[0], value[1], value[2], value[3]);
}

void setLevels (qel::Object& levels, const Levels& value)
{
    // Relies on the five variable names alone, so it fits both the tritone's level and the
    // function modifier's level function.
    setReal (levels, "inputBlack", value.inputBlack);
    setReal (levels, "inputGamma", value.inputGamma);
    setReal (levels, "inputWhite", value.inputWhite);
    setReal (levels, "outputBlack", value.outputBlack);
    setReal (levels, "outputWhite", value.outputWhite);
}

void setTritone (qel::Object& host, const Tritone& t)
{
    // All the tritone's fields are written, including those equal to the defaults, so that the
    // modifier and the reference can't differ in a setting left out.
    setEnumeration (host, "channel", t.channel);
    setLevels (member (host, "level"), t.level);
    setReal (host, "threshold", t.threshold);
    setColor (host, "lowColor", t.low);
    setColor (host, "mediumColor", t.medium);
    setColor (host, "highColor", t.high);
}

/** The colorize gradient replaced by a two-colour test function. */
void setTwoColourGradient (qel::Object& host, const Rgba& begin, const Rgba& end)
{
    // The pointer itself is needed here because its target is replaced, so member, which would
    // return the target, is of no use.
    auto* gradient = dynamic_cast<qel::ObjectOwnedPointer*> (host.findVariable ("gradient"));
    ASSERT_NE (gradient, nullptr);
    // The class is found by name at run time, so it has to be registered before a row's set-up
    // calls this.
    auto* function = qel::findClassByName ("TestTwoColorFunction")->createObject (nullptr);
    gradient->set (function, true);
    setColor (*function, "beginColor", begin);
    setColor (*function, "endColor", end);
}

// Inputs up to 0.1 give 0.2 and those from 0.9 give 0.8, so both clamps of the level function show
// within the unit range.
const Levels someFunction { 0.1, 2.0, 0.9, 0.2, 0.8 };
// The three alphas differ, so a mistake in mixing alpha shows as well as one in the colours. The
// empty level is the identity, which makes red itself the value compared with 0.8.
const Tritone thresholdAt08 { red, {}, 0.8, { 0.1, 0.0, 0.3, 0.5 }, { 0.2, 0.6, 0.4, 1.0 }, { 1.0, 0.9, 0.0, 0.8 } };

/** One modifier set up on its host, with the reference of its shader. */
struct Row
{
    const char* what;
    const char* layerModifier;
    const char* fragmentModifier; // or null
    // It takes the common base class and reaches variables by name, so the same set-up works on
    // the layer modifier and on its fragment twin.
    std::function<void (qel::Object&)> setUp;
    std::function<Rgba (const Rgba&)> reference;
};

const std::vector<Row>& rows()
{
    // Built on first use and shared by three tests. A row sets only what it changes, so its
    // reference has to spell out the class defaults for the rest. Giving another row a fragment
    // modifier also means raising the count checked at the end of the fragment test.
    static const std::vector<Row> table {
        { "defaults", "BrightnessContrastGammaLayerModifier", nullptr, [] (qel::Object&) {}, [] (const Rgba& c) { return c; } },
        { "brightness 50 %", "BrightnessContrastGammaLayerModifier", nullptr, [] (qel::Object& h) { setReal (h, "brightness", 0.5); },
          [] (const Rgba& c) { return brightnessContrastGamma (c, 0.5, 0.0, 0.0); } },
        { "all three", "BrightnessContrastGammaLayerModifier", nullptr,
          [] (qel::Object& h) {
              setReal (h, "brightness", 0.1);
              setReal (h, "contrast", -0.3);
              setReal (h, "gamma", 0.2);
          },
          [] (const Rgba& c) { return brightnessContrastGamma (c, 0.1, -0.3, 0.2); } },
        { "invert", "InvertLayerModifier", nullptr, [] (qel::Object&) {}, [] (const Rgba& c) { return Rgba { 1.0 - c[0], 1.0 - c[1], 1.0 - c[2], c[3] }; } },
        { "grayscale", "GrayscaleLayerModifier", nullptr, [] (qel::Object&) {},
          [] (const Rgba& c) {
              // These weights differ from those of luminance, and the sum is not clamped.
              const double g = 0.2989 * c[0] + 0.587 * c[1] + 0.114 * c[2];
              return Rgba { g, g, g, c[3] };
          } },
        { "red green blue", "RedGreenBlueLayerModifier", nullptr,
          [] (qel::Object& h) { static_cast<qel::Color*> (h.findVariable ("color"))->setRGB (0.5, 1.0, 0.25); },
          [] (const Rgba& c) { return Rgba { c[0] * 0.5, c[1], c[2] * 0.25, c[3] }; } },
        { "hue 100 degrees, saturation 40 %, luminance -10 %", "HueSaturationLuminanceLayerModifier", "HueSaturationLuminanceFragmentModifier",
          [] (qel::Object& h) {
              // The property is set in radians, like the argument of the reference.
              setReal (h, "hue", 100.0 * M_PI / 180.0);
              setReal (h, "saturation", 0.4);
              setReal (h, "luminance", -0.1);
          },
          [] (const Rgba& c) { return hueSaturationLuminance (c, 100.0 * M_PI / 180.0, 0.4, -0.1); } },
        { "saturation -60 %", "HueSaturationLuminanceLayerModifier", nullptr, [] (qel::Object& h) { setReal (h, "saturation", -0.6); },
          [] (const Rgba& c) { return hueSaturationLuminance (c, 0.0, -0.6, 0.0); } },
        { "vibrance default", "VibranceLayerModifier", "VibranceFragmentModifier", [] (qel::Object&) {}, [] (const Rgba& c) { return vibrance (c, 0.5); } },
        { "vibrance -80 %", "VibranceLayerModifier", nullptr, [] (qel::Object& h) { setReal (h, "vibrance", -0.8); },
          [] (const Rgba& c) { return vibrance (c, -0.8); } },
        { "exposure", "ExposureLayerModifier", nullptr,
          [] (qel::Object& h) {
              // Exposure 3 maps to 0.6875. An opaque colour then gets a gain of 0.6875 * (1.375 *
              // 1.375 + 1) = 1.987, so its brighter half goes past 1.
              setReal (h, "exposure", 3.0);
              setReal (h, "offset", 0.05);
          },
          [] (const Rgba& c) { return exposure (c, 3.0, 0.05); } },
        { "temperature", "TemperatureLayerModifier", "TemperatureFragmentModifier",
          [] (qel::Object& h) {
              // Green is left at its neutral 0.5, which the reference passes explicitly.
              setReal (h, "red", 0.9);
              setReal (h, "blue", 0.2);
          },
          [] (const Rgba& c) { return temperature (c, { 0.9, 0.5, 0.2 }, true); } },
        { "temperature, luminosity free", "TemperatureLayerModifier", nullptr,
          [] (qel::Object& h) {
              // A green shift of 0 subtracts the whole weight, so any green below 0.7152 is
              // clamped to 0. Without luminosity kept, the other channels are unchanged.
              setReal (h, "green", 0.0);
              setBoolean (h, "preserveLuminosity", false);
          },
          [] (const Rgba& c) { return temperature (c, { 0.5, 0.0, 0.5 }, false); } },
        { "balance", "ColorBalanceLayerModifier", "ColorBalanceFragmentModifier",
          [] (qel::Object& h) {
              // Each of the three ranges has at least one positive shift and one that is not, so
              // both curves of every range are exercised.
              setShift (h, "shadows", { 0.5, -0.2, 0.0 });
              setShift (h, "midtones", { -0.3, 0.4, 0.1 });
              setShift (h, "highlights", { 0.2, 0.0, -0.6 });
          },
          [] (const Rgba& c) { return balance (c, { 0.5, -0.2, 0.0 }, { -0.3, 0.4, 0.1 }, { 0.2, 0.0, -0.6 }, true); } },
        { "balance, luminosity free, doubled", "ColorBalanceLayerModifier", nullptr,
          [] (qel::Object& h) {
              // The midtones are left alone here, and the reference gives them as zeros.
              setShift (h, "shadows", { -0.4, 0.3, 0.6 });
              setShift (h, "highlights", { 0.5, -0.5, 0.0 });
              setBoolean (h, "preserveLuminosity", false);
              setReal (h, "overallMultiplier", 2.0);
          },
          [] (const Rgba& c) { return balance (c, { -0.4, 0.3, 0.6 }, { 0.0, 0.0, 0.0 }, { 0.5, -0.5, 0.0 }, false, 2.0); } },
        { "tritone default", "TritoneLayerModifier", nullptr, [] (qel::Object&) {}, Tritone {} },
        { "tritone at threshold 0.8 on red", "TritoneLayerModifier", nullptr, [] (qel::Object& h) { setTritone (h, thresholdAt08); }, thresholdAt08 },
        { "tritone gray through a curve", "TritoneLayerModifier", nullptr,
          [] (qel::Object& h) { setTritone (h, Tritone { gray, { 0.1, 2.0, 0.7, 0.05, 0.9 }, 0.3 }); }, Tritone { gray, { 0.1, 2.0, 0.7, 0.05, 0.9 }, 0.3 } },
        { "tritone green with a step curve", "TritoneLayerModifier", nullptr,
          [] (qel::Object& h) { setTritone (h, Tritone { green, { 0.4, 0.5, 0.4, 0.0, 1.0 }, 0.6 }); }, Tritone { green, { 0.4, 0.5, 0.4, 0.0, 1.0 }, 0.6 } },
        { "function on colours", "ColorFunctionLayerModifier", "ColorFunctionFragmentModifier", [] (qel::Object& h) { setLevels (member (h, "function"), someFunction); },
          [] (const Rgba& c) { return functionOfChannels (c, { true, true, true, false }, someFunction); } },
        { "function on green and alpha", "ColorFunctionLayerModifier", nullptr,
          [] (qel::Object& h) {
              // Only the flags that differ from the defaults are set: green stays on by itself,
              // while alpha has to be switched on.
              setLevels (member (h, "function"), someFunction);
              setBoolean (member (h, "channels"), "red", false);
              setBoolean (member (h, "channels"), "blue", false);
              setBoolean (member (h, "channels"), "alpha", true);
          },
          [] (const Rgba& c) { return functionOfChannels (c, { false, true, false, true }, someFunction); } },
        { "colorize default", "ColorizeLayerModifier", "ColorizeFragmentModifier", [] (qel::Object&) {},
          [] (const Rgba& c) {
              // The default gradient runs from black to white, so the colour is the level itself:
              // the luminance multiplied by alpha.
              const double l = luminance (c) * c[3];
              return Rgba { l, l, l, c[3] };
          } },
        { "colorize red between two colours", "ColorizeLayerModifier", nullptr,
          [] (qel::Object& h) {
              // The end colours have different alphas, so the level shows in the output alpha too.
              // With multiplyByAlpha off, the level is red alone.
              setTwoColourGradient (h, { 0.1, 0.2, 0.9, 0.4 }, { 0.9, 0.7, 0.1, 1.0 });
              setEnumeration (member (h, "colorSelector"), "channel", red);
              setBoolean (member (h, "colorSelector"), "multiplyByAlpha", false);
          },
          [] (const Rgba& c) { return colorize (c, { 1, 0, 0, 0 }, false, { 0.1, 0.2, 0.9, 0.4 }, { 0.9, 0.7, 0.1, 1.0 }); } },
    };
    return table;
}

//==============================================================================
class ColorRenderingStandIn : public qel::Service
{
    // A service named "rendering" that lends the fixture's graphics context to the code under
    // test, as a declared variable that can also be reached by name.
    QEL_OBJECT (ColorRenderingStandIn, qel::Service)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ColorRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    ColorRenderingStandIn() : qel::Service ("rendering")
    {
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The context belongs to the fixture, so it is let go here and not destroyed along with the
    // pointer.
    ~ColorRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class ColorGLClasses : public qel::Library
{
public:
    ColorGLClasses() { qel::declareClass<ColorRenderingStandIn> (*this, "ColorRenderingStandIn", "Service"); }
    ~ColorGLClasses() override
    {
        // The loop walks a copy of the list, so removing classes does not disturb it. The classes
        // go in the reverse of their order of declaration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ColorGLClasses"; }
};

class ColorModifierGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        ensureModifierTestClasses();
        serviceTestSupport::ensureServiceClasses();
        // This library is not removed when the suite ends, so the check prevents a second one when
        // the suite is repeated in the same process.
        if (qel::getTopLevelLibrary().findChildLibrary ("ColorGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ColorGLClasses());
        // The function, colorize and tritone defaults name the function plugin's classes.
        if (qel::findClassByName ("ColorLevelFunction") == nullptr)
        {
            // Created only when nobody else has registered the plugin's classes. A null tool
            // therefore means the plugin belongs to someone else, and the suite's teardown leaves
            // it in place.
            tool = vimor::createToolPluginLibrary();
            tool->initialize();
            qel::getTopLevelLibrary().addChildLibrary (tool);
        }
        // Comes last, so that prototypes made before the plugin was present are dropped and later
        // ones are built with its classes.
        releasePrototypes();
    }

    static void TearDownTestSuite()
    {
        // Goes before the plugin is removed, because prototypes made during the suite can hold
        // objects of its classes.
        releasePrototypes();
        if (tool != nullptr)
        {
            tool->deinitialize();
            qel::getTopLevelLibrary().removeChildLibrary (tool);
            tool = nullptr;
        }
        RendererGLTest::TearDownTestSuite();
    }

    /** Prototypes made with or without the function plugin must not outlive that state. */
    static void releasePrototypes()
    {
        if (auto* plugin = qel::getTopLevelLibrary().findChildLibrary ("2dLayers"))
            for (const auto& name : _2dLayersTestSupport::classNamesUnder (*plugin))
                if (auto* cls = qel::findClassByName (name))
                    cls->releaseDefaultObject();
    }

    static inline vimor::PluginLibrary* tool = nullptr;

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // When the base skips or fails, the members below stay null. The test body does not run
        // then, but TearDown still does.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rendering service joins the program and receives its context before the engine is
        // created. TearDown destroys the engine before the program.
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // The order matters: elements in held are bound to the engine and the pass was initialised
        // on the context, so both go while those still exist. The base class comes last because
        // the context is its own.
        held.clear();
        pass.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    // Creates an object by class name and keeps it in held, so the returned pointer stays valid
    // until TearDown and must not be deleted by the caller. An unknown name or another type is
    // recorded as a failure and gives null.
    template <class T>
    T* make (const juce::String& name)
    {
        auto* cls = qel::findClassByName (name);
        EXPECT_NE (cls, nullptr) << name;
        auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        EXPECT_NE (object, nullptr) << name;
        if (object != nullptr)
            held.push_back (std::make_unique<vimortest::Held> (object));
        // Elements are bound to the test's engine before they are handed out. For a null object
        // the cast gives null too, so a failed creation skips this.
        if (auto* element = dynamic_cast<vimor::Element*> (object))
            element->bindToEngine (engine.get());
        return object;
    }

    vimor::FrameBufferRenderer& makePass (int width, int height)
    {
        // Replaces the previous pass, so a reference returned by an earlier call must not be used
        // after this one.
        pass = std::make_unique<vimor::FrameBufferRenderer>();
        pass->setResolution (width, height);
        pass->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                    graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        pass->initialize (context.get(), nullptr, "Pass", false);
        // With gamma 1 the shader's values reach the target unconverted, so they can be compared
        // directly with the references.
        pass->setGamma (graphics::GammaValue (1.0));
        return *pass;
    }

    std::vector<std::array<float, 4>> readPass (int width, int height)
    {
        std::vector<std::array<float, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (pass->getFrameBuffer()->bind());
        // glReadPixels reads from the read framebuffer, so the one just bound for drawing is bound
        // there as well.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        pass->getFrameBuffer()->unbind();
        std::vector<std::array<float, 4>> pixels (rows.size());
        // OpenGL returns the bottom row first. The copy turns the rows round, so with a height of
        // 8 row 0 of the result is row 7 of what was read.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    /** node drawn over a width × height RGBA32F target, rows from the top. */
    std::vector<std::array<float, 4>> render (vimor::Texture& node, int width, int height)
    {
        auto& target = makePass (width, height);
        // Recording starts before the draw, so reports made while the node is being rendered are
        // caught. The search for "rror" matches both "Error" and "error".
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target.renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        return readPass (width, height);
    }

    /** A uniform colour drawn through a renderer with modifier pushed, on a 2 × 2 RGBA32F target. */
    std::array<float, 4> drawFragment (vimor::FragmentModifier* modifier, const Rgba& colour)
    {
        auto& target = makePass (2, 2);
        EXPECT_TRUE (target.prepareFrameBuffer());
        target.beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *target.getRenderer();
        // The modifier is pushed before the colour shader is set, and the returned count is what
        // has to be popped afterwards.
        const int pushed = renderer.pushFragmentModifiers ({ modifier }, nullptr);
        // When the shader can't be set nothing is drawn, and the caller's colour comparison shows
        // it. The pop below runs either way, so the renderer's stack stays balanced.
        if (renderer.setUniformColorShader (glm::vec4 ((float) colour[0], (float) colour[1], (float) colour[2], (float) colour[3]), nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        renderer.popFragmentModifiers (pushed);
        target.finishRender (1);
        // The colour is uniform, so one pixel stands for the whole target.
        return readPass (2, 2)[0];
    }

    static void expectNear (const std::array<float, 4>& actual, const Rgba& expected, double tolerance, const juce::String& what)
    {
        for (size_t c = 0; c < 4; ++c)
            EXPECT_NEAR (actual[c], expected[c], tolerance) << what << ", component " << c;
    }

    // Declared ahead of program, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the service outlives the program even without TearDown.
    ColorRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::FrameBufferRenderer> pass;
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

//==============================================================================
TEST (ColorReferences, TheHslHelperAgreesWithPythonsColorsys)
{
    // colorsys returns h, l, s, and the script swaps the last two to match rgbToHsl. Its loops
    // nest like those below, because the lines are matched by position. The grid in eighths covers
    // greys, ties between channels and every hue sector.
    juce::String script ("import colorsys\n"
                         "for i in range(9):\n"
                         " for j in range(9):\n"
                         "  for k in range(9):\n"
                         "   h, l, s = colorsys.rgb_to_hls(i / 8, j / 8, k / 8)\n"
                         "   print('%.12f %.12f %.12f' % (h, s, l))\n");
    juce::ChildProcess python;
    if (! python.start (juce::StringArray { "/usr/bin/python3", "-c", script }))
        GTEST_SKIP() << "/usr/bin/python3 is missing";
    std::istringstream lines (python.readAllProcessOutput().toStdString());
    int compared = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            for (int k = 0; k < 9; ++k)
            {
                double h = 0, s = 0, l = 0;
                // Stops at the first missing or unreadable line, so short output from the
                // interpreter can't pass as agreement.
                ASSERT_TRUE (lines >> h >> s >> l);
                const auto hsl = rgbToHsl (i / 8.0, j / 8.0, k / 8.0);
                EXPECT_NEAR (hsl[0], h, 1e-9) << i << " " << j << " " << k;
                EXPECT_NEAR (hsl[1], s, 1e-9) << i << " " << j << " " << k;
                EXPECT_NEAR (hsl[2], l, 1e-9) << i << " " << j << " " << k;
                // The way back has no outside reference, so it is checked by a round trip through
                // the forward conversion.
                const auto back = hslToRgb (hsl[0], hsl[1], hsl[2]);
                EXPECT_NEAR (back[0], i / 8.0, 1e-9);
                EXPECT_NEAR (back[1], j / 8.0, 1e-9);
                EXPECT_NEAR (back[2], k / 8.0, 1e-9);
                ++compared;
            }
    EXPECT_EQ (compared, 729);
}

TEST (ColorReferences, TheReferencesGiveTheDocumentedValues)
{
    const auto grey = [] (double v) { return Rgba { v, v, v, 1.0 }; };
    struct Case
    {
        const char* what;
        Rgba actual, expected;
    };
    // Most expected colours are worked out by hand to four digits, hence the tolerance of 1e-4.
    // They tie the references to known values before the GPU tests depend on them.
    const Case cases[] = {
        { "brightness 50 % on 0.2", brightnessContrastGamma (grey (0.2), 0.5, 0.0, 0.0), grey (0.7) },
        { "contrast 20 % on 0.6", brightnessContrastGamma (grey (0.6), 0.0, 0.2, 0.0), grey (0.5 + 0.1 * std::exp (1.0)) },
        { "gamma 20 % then brightness 10 % on 0.5", brightnessContrastGamma (grey (0.5), 0.1, 0.0, 0.2), grey (std::pow (0.5, std::exp (1.0)) + 0.1) },
        { "gamma keeps a negative channel's sign", brightnessContrastGamma ({ -0.5, 0.0, 0.5, 1.0 }, 0.0, 0.0, 0.0), { -0.5, 0.0, 0.5, 1.0 } },
        { "hue 180 degrees on red", hueSaturationLuminance ({ 1, 0, 0, 1 }, M_PI, 0.0, 0.0), { 0, 1, 1, 1 } },
        { "saturation -100 %", hueSaturationLuminance ({ 0.8, 0.4, 0.2, 1 }, 0.0, -1.0, 0.0), grey (0.5) },
        { "luminance +50 % on black", hueSaturationLuminance ({ 0, 0, 0, 1 }, 0.0, 0.0, 0.5), grey (0.5) },
        { "vibrance default", vibrance ({ 0.8, 0.4, 0.2, 1 }, 0.5), { 0.8659, 0.3859, 0.1459, 1 } },
        { "temperature red 100 %", temperature (grey (0.5), { 1.0, 0.5, 0.5 }, true), { 0.6535, 0.4586, 0.4586, 1 } },
        { "temperature keeps black", temperature (grey (0.0), { 0.5, 0.5, 0.5 }, true), grey (0.0) },
        { "balance shadows", balance (grey (0.25), { 0.5, 0, 0 }, {}, {}, false), { 0.3115, 0.25, 0.25, 1 } },
        { "balance shadows, luminosity kept", balance (grey (0.25), { 0.5, 0, 0 }, {}, {}, true), { 0.2910, 0.2083, 0.2083, 1 } },
    };
    for (const auto& c : cases)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (c.actual[i], c.expected[i], 1e-4) << c.what << ", component " << i;

    // Level curves: the identity by default, exponents 1 - 2 / 10.99 at gamma 2 and 2 at gamma 0.5.
    EXPECT_DOUBLE_EQ (Levels {}.curve (0.3), 0.3);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_NEAR ((Levels { 0, 2.0 }).exponent(), 0.818, 1e-3);
    EXPECT_DOUBLE_EQ ((Levels { 0, 0.5 }).exponent(), 2.0);
    // The tritone's defaults on a channel form a ramp; at threshold 0.8 it is continuous.
    for (double x : { 0.0, 0.25, 0.5, 0.75, 1.0 })
        EXPECT_EQ ((Tritone { red }) ({ x, 0, 0, 1 }), (Rgba { x, x, x, 1 })) << x;
    // The upper half is the steeper one: red moves by 0.8 * 1e-6 / 0.2 = 4e-6 over this step, so a
    // tolerance of 1e-5 passes a continuous curve and still catches a jump.
    const auto below = thresholdAt08 ({ 0.8 - 1e-6, 0, 0, 1 }), above = thresholdAt08 ({ 0.8 + 1e-6, 0, 0, 1 });
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (below[i], above[i], 1e-5) << i;
}

TEST_F (ColorModifierGLTest, EveryModifierMatchesItsReferenceOverAColourRamp)
{
    for (const auto& row : rows())
    {
        auto* modifier = make<vimor::ColorLayerModifier> (row.layerModifier);
        ASSERT_NE (modifier, nullptr) << row.layerModifier;
        row.setUp (*modifier);
        // A local texture that the node reads while drawing, so the render has to happen within
        // the same iteration.
        TestGradientTexture input;
        auto* node = modifier->modify ({ &input, nullptr, nullptr });
        ASSERT_NE (node, nullptr) << row.what;
        const auto pixels = render (*node, 8, 8);
        int failures = 0;
        // At most four failures are reported per modifier, and one per pixel, which keeps the log
        // readable when a whole ramp is off.
        for (int y = 0; y < 8 && failures < 4; ++y)
            for (int x = 0; x < 8 && failures < 4; ++x)
            {
                // The reference is sampled at pixel centres, from 0.0625 to 0.9375, as the
                // rasteriser does. Row 0 is the top one because readPass has turned the rows
                // round.
                const auto expected = row.reference (TestGradientTexture::at ((x + 0.5) / 8.0, (y + 0.5) / 8.0));
                const auto& actual = pixels[(size_t) (y * 8 + x)];
                // The comparison is negated so that a NaN from the shader counts as a failure; a
                // plain "greater than" would let it through.
                for (size_t c = 0; c < 4; ++c)
                    if (! (std::abs (actual[c] - expected[c]) <= 1e-4))
                    {
                        ADD_FAILURE() << row.what << " at (" << x << ", " << y << ") component " << c << ": " << actual[c] << " instead of " << expected[c];
                        ++failures;
                        break;
                    }
            }
    }
}

TEST_F (ColorModifierGLTest, TheDocumentedColoursComeOutOfTheGpu)
{
    struct Case
    {
        const char* modifier;
        std::function<void (qel::Object&)> setUp;
        Rgba input, expected;
        double brightenedBy = 0.0; // added to the input's colour first, which can take it past 1
    };
    // The expected colours are mostly plain numbers rather than calls to the references, so a
    // mistake shared by a reference and its shader would still show.
    const Case cases[] = {
        { "BrightnessContrastGammaLayerModifier", [] (qel::Object& h) { setReal (h, "brightness", 0.5); }, { 0.2, 0.2, 0.2, 1 }, { 0.7, 0.7, 0.7, 1 } },
        { "BrightnessContrastGammaLayerModifier", [] (qel::Object& h) { setReal (h, "contrast", 0.2); }, { 0.6, 0.6, 0.6, 1 }, { 0.7718, 0.7718, 0.7718, 1 } },
        { "HueSaturationLuminanceLayerModifier", [] (qel::Object& h) { setReal (h, "hue", M_PI); }, { 1, 0, 0, 1 }, { 0, 1, 1, 1 } },
        { "VibranceLayerModifier", [] (qel::Object&) {}, { 0.8, 0.4, 0.2, 1 }, { 0.8659, 0.3859, 0.1459, 1 } },
        { "TemperatureLayerModifier", [] (qel::Object& h) { setReal (h, "red", 1.0); }, { 0.5, 0.5, 0.5, 1 }, { 0.6535, 0.4586, 0.4586, 1 } },
        { "TemperatureLayerModifier", [] (qel::Object&) {}, { 0, 0, 0, 1 }, { 0, 0, 0, 1 } },
        { "ColorBalanceLayerModifier",
          [] (qel::Object& h) {
              setShift (h, "shadows", { 0.5, 0, 0 });
              setBoolean (h, "preserveLuminosity", false);
          },
          { 0.25, 0.25, 0.25, 1 },
          { 0.3115, 0.25, 0.25, 1 } },
        { "ColorBalanceLayerModifier", [] (qel::Object& h) { setShift (h, "shadows", { 0.5, 0, 0 }); }, { 0.25, 0.25, 0.25, 1 }, { 0.2910, 0.2083, 0.2083, 1 } },
        // Tritone at threshold 0.8: the medium colour at 0.8, the high one at 1, no jump in between.
        { "TritoneLayerModifier", [] (qel::Object& h) { setTritone (h, thresholdAt08); }, { 0.8, 0, 0, 1 }, thresholdAt08.medium },
        { "TritoneLayerModifier", [] (qel::Object& h) { setTritone (h, thresholdAt08); }, { 1, 0, 0, 1 }, thresholdAt08.high },
        { "TritoneLayerModifier", [] (qel::Object& h) { setTritone (h, thresholdAt08); }, { 0.79, 0, 0, 1 }, thresholdAt08 ({ 0.79, 0, 0, 1 }) },
        { "TritoneLayerModifier", [] (qel::Object& h) { setTritone (h, thresholdAt08); }, { 0.81, 0, 0, 1 }, thresholdAt08 ({ 0.81, 0, 0, 1 }) },
        { "TritoneLayerModifier", [] (qel::Object& h) { setEnumeration (h, "channel", alpha); }, { 0.3, 0.2, 0.1, 1 }, { 1, 1, 1, 1 } },
        // The function reads a flagged channel clamped; an unflagged one passes as it is.
        { "ColorFunctionLayerModifier", [] (qel::Object& h) { setLevels (member (h, "function"), someFunction); }, { 1, 0.5, 0, 1 }, { someFunction.function (1.0), someFunction.function (1.0), someFunction.function (0.5), 1 }, 0.5 },
        { "ColorFunctionLayerModifier",
          [] (qel::Object& h) {
              // Brightened by 0.5, the input becomes (1.5, 1, 0.75). Red is unflagged and must
              // come out as 1.5, while green and blue go through the function; alpha is not
              // brightened and stays 0.5.
              setLevels (member (h, "function"), someFunction);
              setBoolean (member (h, "channels"), "red", false);
          },
          { 1, 0.5, 0.25, 0.5 },
          { 1.5, someFunction.function (1.0), someFunction.function (0.75), 0.5 },
          0.5 },
        { "ColorizeLayerModifier", [] (qel::Object&) {}, { 0.8, 0.4, 0.2, 0 }, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        auto* modifier = make<vimor::ColorLayerModifier> (c.modifier);
        ASSERT_NE (modifier, nullptr);
        c.setUp (*modifier);
        vimor::UniformTexture input;
        input.color.setRGBA (c.input[0], c.input[1], c.input[2], c.input[3]);
        vimor::Texture* source = &input;
        if (c.brightenedBy != 0.0)
        {
            // With gamma and contrast at their defaults the modifier simply adds its brightness,
            // so it can feed the tested one a colour beyond 1. It is held until TearDown, so its
            // node is still there when the chain is drawn.
            auto* brighten = make<vimor::ColorLayerModifier> ("BrightnessContrastGammaLayerModifier");
            setReal (*brighten, "brightness", c.brightenedBy);
            source = brighten->modify ({ &input, nullptr, nullptr });
        }
        auto* node = modifier->modify ({ source, nullptr, nullptr });
        ASSERT_NE (node, nullptr);
        expectNear (render (*node, 2, 2)[0], c.expected, 1e-4, c.modifier);
    }
}

TEST_F (ColorModifierGLTest, AMaskOfZeroReturnsTheInput)
{
    for (const auto& row : rows())
    {
        auto* modifier = make<vimor::ColorLayerModifier> (row.layerModifier);
        ASSERT_NE (modifier, nullptr);
        row.setUp (*modifier);
        // The intensity is set after the row's own set-up, so the modifier keeps its settings and
        // only their weight is 0. The tolerance is tighter than elsewhere because no colour
        // formula should show in the result.
        modifier->intensity.setValue (0.0);
        vimor::UniformTexture input;
        input.color.setRGBA (0.8, 0.4, 0.2, 0.5);
        auto* node = modifier->modify ({ &input, nullptr, nullptr });
        ASSERT_NE (node, nullptr);
        expectNear (render (*node, 2, 2)[0], { 0.8, 0.4, 0.2, 0.5 }, 1e-6, row.what);
    }
}

TEST_F (ColorModifierGLTest, AFragmentModifierIsTheInputAtIntensityZeroAndItsLayerModifierAtOne)
{
    // The set has a half transparent colour, for the modifiers that use alpha, and a grey, which
    // has no hue or saturation.
    const Rgba colours[] = { { 0.8, 0.4, 0.2, 1.0 }, { 0.1, 0.6, 0.9, 0.5 }, { 0.25, 0.25, 0.25, 1.0 } };
    int fragmentRows = 0;
    for (const auto& row : rows())
    {
        if (row.fragmentModifier == nullptr)
            continue;
        ++fragmentRows;
        auto* modifier = make<vimor::ColorFragmentModifier> (row.fragmentModifier);
        ASSERT_NE (modifier, nullptr) << row.fragmentModifier;
        modifier->preload();
        row.setUp (*modifier);
        for (const auto& colour : colours)
        {
            // The same modifier is drawn at 0 and then at 1 without being set up again, so a
            // change of intensity has to take effect on the next draw.
            modifier->intensity.setValue (0.0);
            expectNear (drawFragment (modifier, colour), colour, 1e-6, juce::String (row.what) + " at intensity 0");
            modifier->intensity.setValue (1.0);
            expectNear (drawFragment (modifier, colour), row.reference (colour), 1e-4, juce::String (row.what) + " at intensity 1");
        }
    }
    // Guards against rows losing their fragment modifier unnoticed, since a row without one is
    // skipped silently.
    EXPECT_EQ (fragmentRows, 6);
}

} // namespace colorModifierGLTest
