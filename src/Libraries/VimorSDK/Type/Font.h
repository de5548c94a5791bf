// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace juce
{
class Font;
class Justification;
} // namespace juce

namespace vimor
{
/** A typeface family name; its choices are the typefaces installed on the machine. */
class FontName : public qel::ConfigurableString
{
    QEL_OBJECT (FontName, qel::ConfigurableString)

public:
    /** The empty text. */
    FontName() : ConfigurableString (staticMetaClass, {}) {}

    /** Replaces choices by the installed typeface families, sorted without regard to case. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** Empty for every choice. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;
};

/** The style switches of a font. */
class FontOptions : public qel::Object
{
    QEL_OBJECT (FontOptions, qel::Object)

public:
    /** Declares bold, italic and underlined. */
    static void declareVariables (qel::DeclarationContext& c);
    /** All off. */
    FontOptions();

    /** Bold letters. */
    qel::Boolean bold;
    /** Slanted letters. */
    qel::Boolean italic;
    /** A line under the letters. */
    qel::Boolean underlined;
};

/**
    The font of a text-drawing element: a typeface family, a size, an extra letter spacing and
    style switches. Elements ask it for the toolkit font, with the size taken as pixels or points.

    The default family is "Arial". Where no typeface of that name is installed (Linux has none),
    the toolkit font uses Liberation Sans, whose metrics are Arial's; the name stays "Arial".

    @code
    juce::Font font = textFont.createJuceFont (false);   // size in pixels
    @endcode
*/
class Font : public qel::Object
{
    QEL_OBJECT (Font, qel::Object)

public:
    /** Declares name ("Arial"), size (100), extraKerning and options. */
    static void declareVariables (qel::DeclarationContext& c);
    /** "Arial", 12, no extra kerning, no style. */
    Font();

    /** 1 for bold, plus 2 for italic, plus 4 for underlined (the toolkit's style flags). */
    int getStyleFlags() const noexcept;
    /** The toolkit font of the family, style and extra kerning, whose height is size in pixels,
        or in points when sizeInPoints. An unknown family is passed on as it is. */
    juce::Font createJuceFont (bool sizeInPoints) const;
    /** The family name the toolkit font is made with: name, or Liberation Sans for an Arial that
        is not installed. */
    juce::String getTypefaceName() const;

    /** The typeface family. */
    FontName name;
    /** The height, in pixels or points after the conversion asked for. */
    qel::PositiveInteger size;
    /** Extra space between letters, as a factor of the height. */
    qel::Real extraKerning;
    /** The style switches. */
    FontOptions options;
};

} // namespace vimor

namespace qel
{
/** The toolkit justification of a Justification value (centred 0 to bottomRight 8); centred for
    any other value. */
juce::Justification toJuceJustification (int value);
/** The Justification value of a toolkit flag word: the first of the nine whose flags are equal;
    centred (0) for any other word. */
int fromJuceJustification (int flags) noexcept;
} // namespace qel
