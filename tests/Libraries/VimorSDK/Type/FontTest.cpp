// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Type/Font.h"

#include <juce_graphics/juce_graphics.h>

namespace fontTest
{
using Fonts = vimortest::SdkTest;

TEST_F (Fonts, NewFontsAreArialAtTheirDeclaredOrConstructedSize)
{
    // The default size depends on how the font is made: 100 when created through its declared
    // class, 12 from the plain constructor.
    vimortest::Made<vimor::Font> declared ("Font");
    EXPECT_EQ (declared->name.getValue(), "Arial");
    EXPECT_EQ (declared->size.getValue(), 100);
    const vimor::Font member;
    EXPECT_EQ (member.name.getValue(), "Arial");
    EXPECT_EQ (member.size.getValue(), 12);
    EXPECT_EQ (member.getStyleFlags(), 0);

    // Arial resolves to a typeface that exists (Liberation Sans on Linux), the name stays.
    const auto typeface = member.getTypefaceName();
    // Which typeface stands in for Arial depends on the machine, so the test only asks that it is
    // an installed one.
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (typeface)) << typeface;
    EXPECT_EQ (member.createJuceFont (false).getTypefaceName(), typeface);
}

TEST_F (Fonts, StyleFlagsAreTheToolkitsOnes)
{
    vimor::Font font;
    font.options.bold.setValue (true, true);
    font.options.underlined.setValue (true, true);
    // Bold is 1 and underlined is 4 in JUCE's flags, so the two together give 5. Italic would add
    // 2.
    EXPECT_EQ (font.getStyleFlags(), 5);
    const auto juceFont = font.createJuceFont (false);
    EXPECT_TRUE (juceFont.isBold());
    EXPECT_TRUE (juceFont.isUnderlined());
    EXPECT_FALSE (juceFont.isItalic());
}

TEST_F (Fonts, SizeIsPixelsOrPoints)
{
    vimor::Font font;
    font.size.setValue (100, true);
    font.extraKerning.setValue (0.25, true);
    const auto pixels = font.createJuceFont (false);
    EXPECT_FLOAT_EQ (pixels.getHeight(), 100.0f);
    EXPECT_FLOAT_EQ (pixels.getExtraKerningFactor(), 0.25f);
    // The argument decides how the size of 100 is read: as pixel height with false, as points with
    // true. Points involve a scale factor, hence the tolerance.
    const auto points = font.createJuceFont (true);
    EXPECT_NEAR (points.getHeightInPoints(), 100.0f, 1e-3f);

    // An unknown family goes to the toolkit as it is.
    font.name.setValue ("No Such Typeface", true);
    EXPECT_EQ (font.getTypefaceName(), "No Such Typeface");
}

TEST_F (Fonts, ChoicesAreExactlyTheInstalledTypefaces)
{
    auto installed = juce::Font::findAllTypefaceNames();
    // Sorted without regard to case, because the choices are compared by index and must come in
    // this same order.
    installed.sort (true);
    // Longer than the result and filled with "stale", so getChoices must replace the contents. A
    // list that was only appended to or overwritten in part would have the wrong size.
    std::vector<juce::String> choices (installed.size() + 5, "stale");
    vimor::FontName name;
    name.getChoices (choices);
    ASSERT_EQ ((int) choices.size(), installed.size());
    for (int i = 0; i < installed.size(); ++i)
        EXPECT_EQ (choices[(size_t) i], installed[i]);
    EXPECT_EQ (name.getChoiceFriendlyName ("Liberation Sans"), "");
}

TEST_F (Fonts, JustificationsRoundTripThroughTheToolkitsFlags)
{
    for (int value = 0; value < 9; ++value)
        EXPECT_EQ (qel::fromJuceJustification (qel::toJuceJustification (value).getFlags()), value);
    // JUCE combines a horizontal and a vertical flag: centred 4 + top 8 = 12, and below right 2 +
    // bottom 16 = 18.
    EXPECT_EQ (qel::toJuceJustification (qel::Justification::centredTop).getFlags(), 12);
    EXPECT_EQ (qel::toJuceJustification (qel::Justification::bottomRight).getFlags(), 18);
    EXPECT_EQ (qel::toJuceJustification (qel::Justification::centred).getFlags(), juce::Justification::centred);
    EXPECT_EQ (qel::toJuceJustification (qel::Justification::topLeft).getFlags(), juce::Justification::topLeft);
    // Left alone (1) has no vertical part, and justified (64) has no counterpart among the nine
    // values. Both fall back to 0.
    EXPECT_EQ (qel::fromJuceJustification (1), 0);
    EXPECT_EQ (qel::fromJuceJustification (64), 0);
}

} // namespace fontTest
