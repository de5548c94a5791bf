// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"

#include <array>

namespace juce
{
class Colour;
}

namespace qel
{
class ColorWithAlpha;

/**
    An RGB colour whose channels are percentages in [0, 1], each an editable, animatable member.
    Its text form is six lower-case hexadecimal digits, never parsed back: colours are saved and
    loaded through their members.

    @code
    qel::Color orange (1.0, 0.5, 0.0);
    orange.toString();                  // "ff8000"
    auto faded = orange.withAlpha (0.5);
    faded.getRgba();                    // { 1.0f, 0.5f, 0.0f, 0.5f }
    @endcode
*/
class Color : public Object
{
    QEL_OBJECT (Color, Object)

public:
    /** Declares learnable, the friendly name "RGB Color" and the six presets. */
    static void declareAttributes (DeclarationContext& c);
    /** Declares red, green and blue. */
    static void declareVariables (DeclarationContext& c);

    /** Black. */
    Color() : Color (staticMetaClass, 0.0, 0.0, 0.0) {}
    /** A grey of that level (clamped to [0, 1]). */
    explicit Color (double level) : Color (staticMetaClass, level, level, level) {}
    /** The channels, each clamped to [0, 1]. */
    Color (double red, double green, double blue) : Color (staticMetaClass, red, green, blue) {}
    /** The colour's float red, green and blue. */
    explicit Color (const juce::Colour& colour);

    /** The colour's channels with alpha 1 (ColorWithAlpha: its alpha), as the toolkit's float
        constructor converts them. */
    virtual juce::Colour toColour() const;

    /** Sets each channel clamped to [0, 1]; the channels that change are told as one change of
        the colour (changedAsWhole). */
    void setRGB (double red, double green, double blue);
    /** setRGB from the colour's float channels. */
    void setColour (const juce::Colour& colour);
    /** setRGB from three floats. */
    void setRGBFromVector (const std::array<float, 3>& rgb);

    /** The red channel. */
    double getRed() const noexcept { return red.getValue(); }
    /** The green channel. */
    double getGreen() const noexcept { return green.getValue(); }
    /** The blue channel. */
    double getBlue() const noexcept { return blue.getValue(); }
    /** Red, green and blue in single precision, for shader uniforms. */
    std::array<float, 3> getRgb() const noexcept { return { (float) getRed(), (float) getGreen(), (float) getBlue() }; }
    /** True when red, green and blue are all exactly 0. */
    bool isBlack() const noexcept { return getRed() == 0.0 && getGreen() == 0.0 && getBlue() == 0.0; }

    /** A new colour with these channels and alpha (clamped). */
    ColorWithAlpha withAlpha (double alpha) const;
    /** a + (b - a) × t per channel, clamped. */
    static Color interpolate (const Color& a, const Color& b, double t);
    /** 0.61 green + 0.31 red + 0.08 blue, the weights in single precision. */
    double getLuminance() const noexcept;

    /** Hue, saturation and lightness, each in [0, 1]. */
    void toHSL (double& hue, double& saturation, double& lightness) const noexcept;
    /** The colour of that hue, saturation and lightness. */
    static Color fromHSL (double hue, double saturation, double lightness);
    /** Cyan, magenta, yellow and black, each in [0, 1]. */
    void toCMYK (double& cyan, double& magenta, double& yellow, double& black) const noexcept;
    /** The colour of that cyan, magenta, yellow and black. */
    static Color fromCMYK (double cyan, double magenta, double yellow, double black);

    /** 3: red, green, blue. */
    int getNumComponents() const override;
    /** Green for 1, blue for 2, red for any other index. */
    Object* getComponent (int index) const override;
    /** "ff8000". */
    juce::String toString() const override;
    /** True for a target of class exactly ColorWithAlpha, else the object rule. */
    bool canConvertTo (const Object& target) const override;
    /** Into a ColorWithAlpha: these channels, opaque; other targets as objects convert. */
    void convertTo (Object& target) const override;

    /** Two lower-case hexadecimal digits of a channel: trunc(channel × 256) clamped to [0, 255]. */
    static juce::String channelToHex (double channel);

protected:
    /** A colour of the given class. */
    Color (Class* cls, double red, double green, double blue);

    /** The channels. */
    Percentage red, green, blue;
};

/** An RGB colour with an alpha channel in [0, 1]; "ff800080" reads (1, 0.5, 0, 0.5). */
class ColorWithAlpha : public Color
{
    QEL_OBJECT (ColorWithAlpha, Color)

public:
    /** Declares the friendly name "RGBA Color", learnable and the six opaque presets. */
    static void declareAttributes (DeclarationContext& c);
    /** Declares alpha. */
    static void declareVariables (DeclarationContext& c);

    /** Transparent black. */
    ColorWithAlpha() : ColorWithAlpha (0.0, 0.0, 0.0, 0.0) {}
    /** A grey of that level with that alpha (both clamped). */
    ColorWithAlpha (double level, double alpha) : ColorWithAlpha (level, level, level, alpha) {}
    /** The channels, each clamped to [0, 1]. */
    ColorWithAlpha (double red, double green, double blue, double alpha);
    /** The colour's float channels and alpha. */
    explicit ColorWithAlpha (const juce::Colour& colour);

    /** The channels and alpha. */
    juce::Colour toColour() const override;

    /** Sets the channels and alpha, each clamped to [0, 1]; those that change are told as one
        change of the colour (changedAsWhole). */
    void setRGBA (double red, double green, double blue, double alpha);
    /** setRGBA from the colour's float channels and alpha. */
    void setColour (const juce::Colour& colour);

    /** The alpha channel. */
    double getAlpha() const noexcept { return alpha.getValue(); }
    /** Red, green, blue and alpha in single precision. */
    std::array<float, 4> getRgba() const noexcept { return { (float) getRed(), (float) getGreen(), (float) getBlue(), (float) getAlpha() }; }

    /** a + (b - a) × t per channel and alpha, clamped. */
    static ColorWithAlpha interpolate (const ColorWithAlpha& a, const ColorWithAlpha& b, double t);

    /** 4: red, green, blue, alpha. */
    int getNumComponents() const override;
    /** Alpha for 3, else as Color. */
    Object* getComponent (int index) const override;
    /** "ff800080". */
    juce::String toString() const override;
    /** Compares the four channels. */
    bool equals (const Object& other) const override;
    /** setRGBA on the target with the four channels. */
    void copyTo (Object& target) const override;
    /** True for a target of class exactly Color, else the object rule. */
    bool canConvertTo (const Object& target) const override;
    /** Into a Color: the channels without alpha; other targets as objects convert. */
    void convertTo (Object& target) const override;

private:
    Percentage alpha;
};

/** A colour balance: signed shifts in [-1, 1] along the cyan-red, magenta-green and
    yellow-blue axes. */
class ColorShift : public Object
{
    QEL_OBJECT (ColorShift, Object)

public:
    /** Declares cyanRed, magentaGreen and yellowBlue. */
    static void declareVariables (DeclarationContext& c);

    /** No shift. */
    ColorShift();

    /** The shift along cyan (-1) to red (1). */
    double getCyanRed() const noexcept { return cyanRed.getValue(); }
    /** The shift along magenta (-1) to green (1). */
    double getMagentaGreen() const noexcept { return magentaGreen.getValue(); }
    /** The shift along yellow (-1) to blue (1). */
    double getYellowBlue() const noexcept { return yellowBlue.getValue(); }

    /** 3: the members in order. */
    int getNumComponents() const override;
    /** cyanRed, magentaGreen, yellowBlue; null for other indexes. */
    Object* getComponent (int index) const override;

private:
    SignedPercentage cyanRed, magentaGreen, yellowBlue;
};

/**
    A gamma exponent per channel, 2.2 each by default. While uniform is set, changing one
    channel sets the two others to its value, and turning uniform on sets all three to their
    average. Transactions record a change of any channel as a change of the whole object.
*/
class GammaCorrection : public Object
{
    QEL_OBJECT (GammaCorrection, Object)

public:
    /** Declares red, green and blue (default 2.2) and uniform (default True). */
    static void declareVariables (DeclarationContext& c);

    /** (2.2, 2.2, 2.2), uniform. */
    GammaCorrection();

    /** The red exponent. */
    double getRed() const noexcept { return red.getValue(); }
    /** The green exponent. */
    double getGreen() const noexcept { return green.getValue(); }
    /** The blue exponent. */
    double getBlue() const noexcept { return blue.getValue(); }
    /** Whether the three exponents move together. */
    bool isUniform() const noexcept { return uniform.getValue(); }

    /** Keeps the channels equal while uniform is set (see the class description). */
    void childChanged (Object* child, Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

private:
    PositiveReal red, green, blue;
    Boolean uniform;
};

} // namespace qel
