// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The text generator's drawing on the CPU, against FreeType (through Debian's Pillow) for the glyphs.
#include "../FileFormat/ImageFileTestSupport.h"

#include "Libraries/VimorSDK/Graphics/TextHelper.h"
#include "Plugins/Standard/2dLayers/Generator/TextLayerGenerator.h"

#include <juce_graphics/juce_graphics.h>

namespace textLayerGeneratorTest
{
// Fixture for drawing the text generator into software images. make() supplies a generator with
// default settings, draw() paints it on a transparent picture, and the free functions below reduce
// that picture to a box, a coverage sum or a number of glyphs. The tests compare those figures
// rather than exact pixels.
class TextGenerator : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { _2dLayersTestSupport::ensure2dLayersLibrary(); }

    /** A generator with its declared defaults, held by the test. */
    vimor::TextLayerGenerator& make()
    {
        // The generator lives until the fixture is destroyed, and the returned reference stays
        // valid if make() is called again.
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName ("TextLayerGenerator")->createObject (nullptr)));
        return *dynamic_cast<vimor::TextLayerGenerator*> (held.back()->object);
    }

    /** The generator's picture of w × h pixels. */
    static juce::Image draw (vimor::TextLayerGenerator& text, int w, int h)
    {
        // Cleared to transparent, so the alpha of a pixel measures how much text covers it.
        juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        text.draw (g, { (float) w, (float) h });
        return image;
    }

    std::vector<std::unique_ptr<vimortest::Held>> held;
};

/** Where a picture's alpha reaches half: its box, and the sum of its alpha over 255. */
struct Ink
{
    // The box starts inside out, so the first inked pixel sets all four sides. If there is none,
    // right stays below left and width() and height() are meaningless, so callers check for ink
    // first where it may be missing.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    // Adds up faint edge pixels too, not just those that reach half, so it tracks the true glyph
    // area in pixels.
    double coverage = 0.0;
    // Both ends are inclusive: ink in columns 3 to 5 is 3 wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Ink inkOf (const juce::Image& image)
{
    Ink ink;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = data.getPixelColour (x, y).getAlpha();
            ink.coverage += alpha / 255.0;
            if (alpha >= 128)
                ink.left = std::min (ink.left, x), ink.right = std::max (ink.right, x), ink.top = std::min (ink.top, y), ink.bottom = std::max (ink.bottom, y);
        }
    return ink;
}

/** The runs of columns holding ink. */
int countInkColumnRuns (const juce::Image& image)
{
    // Counts the changes from an empty column to an inked one. That equals the number of glyphs as
    // long as each is unbroken across its width and an empty column separates neighbours, as in
    // "VIMOR" at these sizes.
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        bool ink = false;
        for (int y = 0; y < image.getHeight() && ! ink; ++y)
            ink = image.getPixelAt (x, y).getAlpha() >= 128;
        runs += ink && ! inRun ? 1 : 0;
        inRun = ink;
    }
    return runs;
}

TEST_F (TextGenerator, ANewGeneratorDrawsVimorWhiteOnTransparentCentred)
{
    auto& text = make();
    EXPECT_EQ (text.text.getValue(), "VIMOR");
    EXPECT_FALSE (text.outline.isEnabled());
    EXPECT_EQ (text.justification.getValue(), qel::Justification::centred);
    EXPECT_TRUE (text.hasAlpha());
    const auto image = draw (text, 800, 200);
    const auto ink = inkOf (image);
    // Ensures that ink was found before the box is used.
    ASSERT_GT (ink.right, ink.left);
    // Pixel centres of an 800-wide picture run from 0 to 799, so the middle is 399.5, and 99.5 for
    // the height of 200. The vertical tolerance is wider because the line's full height is
    // centred, while capitals leave the space for descenders empty.
    EXPECT_NEAR ((ink.left + ink.right) / 2.0, 399.5, 2.0);
    EXPECT_NEAR ((ink.top + ink.bottom) / 2.0, 99.5, 4.0);
    EXPECT_EQ (countInkColumnRuns (image), 5);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    int opaque = 0;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() >= 128)
            {
                // Undoing the premultiplied alpha of partly covered pixels can round slightly
                // below 255, hence 250.
                EXPECT_GE (std::min ({ pixel.getRed(), pixel.getGreen(), pixel.getBlue() }), 250) << x << ", " << y;
                ++opaque;
            }
    EXPECT_GT (opaque, 50);
}

TEST_F (TextGenerator, GlyphsMatchFreeTypesRenderingOfTheSameFontAndSize)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const juce::File fontFile ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (! fontFile.existsAsFile())
        GTEST_SKIP() << "fonts-dejavu-core missing";
    auto& text = make();
    text.font.name.setValue ("DejaVu Sans");
    text.font.size.setValue (100); // the line height: ascender 1901 + descender 483 of 2048 units, so 86 px to the em
    const auto ink = inkOf (draw (text, 800, 200));

    // Pillow takes the em size, and 100 × 2048 / 2384 is about 86. Its threshold of 128 matches
    // inkOf(), and getbbox() has exclusive right and bottom edges, so the plain differences
    // correspond to width() and height(). The text sits elsewhere in that picture, which is why
    // sizes are compared and not positions.
    const auto reference = imageFileTestSupport::python ("import sys\n"
                                                         "from PIL import Image, ImageDraw, ImageFont\n"
                                                         "font = ImageFont.truetype(sys.argv[1], 86, layout_engine=ImageFont.Layout.BASIC)\n"
                                                         "im = Image.new('L', (800, 200), 0)\n"
                                                         "ImageDraw.Draw(im).text((50, 50), 'VIMOR', font=font, fill=255)\n"
                                                         "box = im.point(lambda a: 255 if a >= 128 else 0).getbbox()\n"
                                                         "print(box[2] - box[0], box[3] - box[1], sum(im.getdata()) / 255.0)\n",
                                                         { fontFile.getFullPathName() })
                               .toString();
    const auto numbers = juce::StringArray::fromTokens (reference.trim(), " ", "");
    // If the script fails, its output does not hold three numbers, and the test stops here instead
    // of comparing with zeros.
    ASSERT_EQ (numbers.size(), 3) << reference;
    EXPECT_NEAR (ink.width(), numbers[0].getIntValue(), 2);
    EXPECT_NEAR (ink.height(), numbers[1].getIntValue(), 2);
    // Within five percent of the total area, as two rasterisers shade edge pixels differently.
    EXPECT_NEAR (ink.coverage, numbers[2].getDoubleValue(), 0.05 * numbers[2].getDoubleValue());
}

TEST_F (TextGenerator, CompletionRevealsTheFirstCharacters)
{
    auto& text = make();
    struct Row
    {
        double completion;
        int glyphs;
    };
    // Completion times the five letters is rounded to the nearest count: 0.15 gives 0.75 and shows
    // one, 0.95 gives 4.75 and shows five. The halves here go down, so 0.1 (0.5) shows none and
    // 0.5 (2.5) shows two.
    for (const auto& row : { Row { 0.1, 0 }, Row { 0.15, 1 }, Row { 0.2, 1 }, Row { 0.5, 2 }, Row { 0.95, 5 }, Row { 0.0, 0 }, Row { 1.0, 5 } })
    {
        text.completion.setValue (row.completion);
        EXPECT_EQ (countInkColumnRuns (draw (text, 800, 200)), row.glyphs) << row.completion;
    }
    // The same rule checked on the string itself, without drawing.
    EXPECT_EQ (vimor::TextLayerGenerator::computeVisibleText ("VIMOR", 0.5), "VI");
}

TEST_F (TextGenerator, AnOutlineOfFiveReachesFivePixelsBeyondTheGlyphsAndSixCannotBeSet)
{
    auto& text = make();
    text.text.setValue ("I"); // square ends: mitred joins at the sharp points of other glyphs reach further
    // Measured before the outline is switched on, with the same generator and position, so any
    // growth comes from the outline.
    const auto plain = inkOf (draw (text, 800, 200));
    text.outline.enabled.setValue (true);
    text.outline->thickness.setValue (5.0);
    const auto outlined = inkOf (draw (text, 800, 200));
    // Each difference is ordered so that growing outwards is positive on that side.
    for (const int grown : { plain.left - outlined.left, outlined.right - plain.right, plain.top - outlined.top, outlined.bottom - plain.bottom })
        EXPECT_NEAR (grown, 5, 1);
    EXPECT_EQ (text.outline->thickness.getMaximum(), 5.0);
    // A value above the maximum is clamped, so 6 becomes 5.
    EXPECT_EQ (text.outline->thickness.constrainValue (6.0), 5.0);
    EXPECT_EQ (text.outline->color.getRgba(), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 1.0f }));
}

TEST_F (TextGenerator, TwelveLinesLayOutTen)
{
    auto& text = make();
    juce::StringArray lines;
    for (int i = 1; i <= 12; ++i)
        lines.add ("L" + juce::String (i));
    // Twelve short lines, "L1" to "L12", each narrow enough to fit across the picture.
    text.text.setValue (lines.joinIntoString ("\n"));
    text.font.size.setValue (20);
    // At size 20, twenty lines would fit into 400 rows, so the picture's height is not what limits
    // the result to ten.
    const auto image = draw (text, 200, 400);
    // Counts runs of inked rows, the same method as countInkColumnRuns() turned by 90 degrees.
    // Each line of text forms one band, since the gaps between lines hold no ink.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool ink = false;
        for (int x = 0; x < image.getWidth() && ! ink; ++x)
            ink = image.getPixelAt (x, y).getAlpha() >= 128;
        bands += ink && ! inBand ? 1 : 0;
        inBand = ink;
    }
    EXPECT_EQ (bands, 10);
}

TEST_F (TextGenerator, TheDefaultLabelIsTheFirstLine)
{
    auto& text = make();
    struct Row
    {
        const char* text;
        juce::String label;
    };
    // The label ends before the line break, and a carriage return is dropped with it. A text that
    // starts with a break has an empty first line and so an empty label. A completely empty text
    // falls back to the base class's label.
    for (const auto& row : { Row { "Title\nsecond", "Title" }, Row { "Title\r\nsecond", "Title" }, Row { "\nsecond", "" }, Row { "One line", "One line" },
                             Row { "", text.JuceBasedLayerGenerator::getDefaultLabel() } })
    {
        text.text.setValue (row.text);
        EXPECT_EQ (text.getDefaultLabel(), row.label) << row.text;
    }
    // Shows that the fallback is a real name, so the row with empty text can be told apart from
    // one that returns its empty first line.
    EXPECT_TRUE (text.JuceBasedLayerGenerator::getDefaultLabel().isNotEmpty());
}

} // namespace textLayerGeneratorTest

namespace textLayerGeneratorTest
{
TEST_F (TextGenerator, TheCaptionHelperMakesAnOutlinedTopLeftTextGenerator)
{
    qel::ObjectReference holder;
    // The helper creates the generator and leaves it in the holder. The 20 passed here comes back
    // twice below, as the font size and as the height of the 400-wide picture.
    vimor::createTextHelper (holder, nullptr, nullptr, 20);
    auto* text = dynamic_cast<vimor::TextLayerGenerator*> (holder.get());
    ASSERT_NE (text, nullptr);
    EXPECT_TRUE (text->outline.isEnabled());
    EXPECT_EQ (text->font.size.getValue(), 20);
    EXPECT_EQ (text->justification.getValue(), qel::Justification::topLeft);
    EXPECT_EQ (text->getResolution(), glm::vec2 (400.0f, 20.0f));
}
} // namespace textLayerGeneratorTest
