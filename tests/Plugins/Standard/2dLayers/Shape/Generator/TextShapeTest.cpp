// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Text shapes on the processor: glyph generators and their contours, outlines against fontTools'
// contour counts and cairo's filled areas (glyph_reference.py, run by Debian's python3), lines
// and the maximum height, and when the internal group is rebuilt.
#include "ShapeGeneratorTestSupport.h"

#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Plugins/Standard/2dLayers/Placement/Parametric2dPlacement.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/TextShapeGenerator.h"

#include <map>
#include <sstream>

namespace textShapeTest
{
using shapegeneratortest::GeneratorFixture;

const char* const dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/** The lines glyph_reference.py prints for args; empty when Debian's python3, fontTools or cairo is missing. */
std::vector<std::pair<std::string, double>> runReference (const juce::StringArray& args)
{
    // The script is looked up beside this source file through __FILE__, so the tests need the
    // source tree at the path they were compiled from.
    juce::StringArray command { "/usr/bin/python3", juce::File (__FILE__).getParentDirectory().getChildFile ("glyph_reference.py").getFullPathName(), dejaVuSans };
    command.addArray (args);
    juce::ChildProcess python;
    std::vector<std::pair<std::string, double>> lines;
    if (! python.start (command))
        return lines;
    // The output is read to its end before the exit code is asked for, so the script has finished
    // printing by then.
    std::istringstream in (python.readAllProcessOutput().toStdString());
    std::string key;
    double value = 0.0;
    // Each line is a key without blanks and a number; reading stops at the first pair that does
    // not fit. That is why callers strip the space from their letters: a blank could not come back
    // as a key.
    while (in >> key >> value)
        lines.emplace_back (key, value);
    // A failing exit code discards pairs that were already read, so a script that breaks off
    // halfway looks the same as one that could not start.
    return python.getExitCode() == 0 ? lines : decltype (lines)();
}

struct TextShapeTest : GeneratorFixture
{
    // Builds a text in DejaVu Sans whose maximum size is the whole target, and preloads it. The
    // font size stays at its default, which the tests expect to be 250 pixels. Failures are
    // recorded with EXPECT, because ASSERT cannot be used in a function that returns a value;
    // callers therefore check for null themselves.
    vimor::TextShapeGenerator* makeText (const juce::String& value)
    {
        auto* text = makeGenerator<vimor::TextShapeGenerator> ("TextShapeGenerator");
        EXPECT_NE (text, nullptr);
        if (text == nullptr)
            return nullptr;
        text->font.name.setValue ("DejaVu Sans");
        text->maximumSize.getWidthValue()->setValue (1.0);
        text->maximumSize.getHeightValue()->setValue (1.0);
        text->text.setValue (value);
        EXPECT_TRUE (text->preload());
        return text;
    }

    /** The generators of the text's internal group. */
    static std::vector<vimor::ShapeGenerator*> glyphsOf (vimor::TextShapeGenerator& text)
    {
        // The group is brought up to date first, so the result reflects inputs changed just before
        // the call. The pointers are borrowed from the group, so tests ask again after changing an
        // input.
        text.regenerateIfNeeded();
        std::vector<vimor::ShapeGenerator*> glyphs;
        if (auto* group = text.getGroup())
            for (int i = 0; i < group->shapes.size(); ++i)
                glyphs.push_back (group->shapes.get (i));
        return glyphs;
    }

    /** A glyph's contours: the generator itself or its group's children. */
    static std::vector<vimor::PathShapeGenerator*> contoursOf (vimor::ShapeGenerator& glyph)
    {
        std::vector<vimor::PathShapeGenerator*> contours;
        if (auto* path = dynamic_cast<vimor::PathShapeGenerator*> (&glyph))
            contours.push_back (path);
        else if (auto* group = dynamic_cast<vimor::GroupShapeGenerator*> (&glyph))
            for (int i = 0; i < group->shapes.size(); ++i)
                contours.push_back (dynamic_cast<vimor::PathShapeGenerator*> (group->shapes.get (i)));
        return contours;
    }

    /** Every contour's sections sampled in pixels, 256 steps each. */
    std::vector<std::vector<glm::dvec2>> sample (vimor::ShapeGenerator& glyph)
    {
        std::vector<std::vector<glm::dvec2>> polygons;
        // Path points are in fractions of the target; this matrix turns them into pixels before
        // the curves are evaluated.
        const auto toPixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (holder->resolution, 1.0f));
        for (auto* contour : contoursOf (glyph))
        {
            auto& points = polygons.emplace_back();
            const auto& path = contour->path;
            const int n = path.getNumPoints();
            // Section i runs from point i to the next one, and the modulo makes the last section
            // lead back to point 0, so the contour is closed. Steps stop at 255/256 because the
            // end of a section is the first sample of the following one.
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < 256; ++k)
                {
                    glm::vec2 p, tangent, normal;
                    // A section that cannot be evaluated adds no point; p is only used when the
                    // call succeeds.
                    if (path.getPoint (i).evaluateSection (path.getPoint ((i + 1) % n), toPixels, (float) k / 256.0f, p, tangent, normal))
                        points.push_back (glm::dvec2 (p));
                }
        }
        return polygons;
    }

    /** The filled area of a glyph in pixels²: the signed contour areas added (holes run the other way). */
    double areaOf (vimor::ShapeGenerator& glyph)
    {
        // This is the shoelace formula, which gives twice the signed area of each polygon. An
        // outer square of side 100 adds 20000 and a hole of side 50 running the other way adds
        // -5000; half of the 15000 left is 7500, the filled area.
        double sum = 0.0;
        for (const auto& polygon : sample (glyph))
            for (size_t i = 0; i < polygon.size(); ++i)
            {
                const auto& a = polygon[i];
                const auto& b = polygon[(i + 1) % polygon.size()];
                sum += a.x * b.y - b.x * a.y;
            }
        // The absolute value is taken after adding up. Taken per contour, it would count holes as
        // filled.
        return std::abs (sum) * 0.5;
    }
};

TEST_F (TextShapeTest, LettersBecomePathsAndInnerContoursAreExcludedFromTheFirst)
{
    auto* text = makeText ("O L");
    ASSERT_NE (text, nullptr);
    const auto glyphs = glyphsOf (*text);
    ASSERT_EQ (glyphs.size(), 2u); // the space gives nothing
    EXPECT_EQ (glyphs[0]->label.getValue(), "O");
    EXPECT_EQ (glyphs[1]->label.getValue(), "L");
    // O has two contours and so becomes a group of two paths, while L, with a single contour, is a
    // path generator itself.
    auto* o = dynamic_cast<vimor::GroupShapeGenerator*> (glyphs[0]);
    ASSERT_NE (o, nullptr);
    ASSERT_EQ (o->shapes.size(), 2);
    EXPECT_EQ (o->shapes.get (0)->label.getValue(), "Path 1");
    // The first contour is taken as it is and the second is cut out of it, so the order of the
    // children matters.
    EXPECT_EQ (o->shapes.get (0)->merger.get(), vimor::SdfMerger::passThrough);
    EXPECT_EQ (o->shapes.get (1)->label.getValue(), "Path 2");
    EXPECT_EQ (o->shapes.get (1)->merger.get(), vimor::SdfMerger::exclude);
    EXPECT_TRUE (dynamic_cast<vimor::PathShapeGenerator*> (o->shapes.get (0))->path.closed.getValue());
    EXPECT_NE (dynamic_cast<vimor::PathShapeGenerator*> (glyphs[1]), nullptr);

    // Glyphs sit at their origin on the first baseline, which is the font's ascent.
    for (auto* glyph : glyphs)
    {
        auto* placement = dynamic_cast<vimor::Parametric2dPlacement*> (glyph->placement.get());
        ASSERT_NE (placement, nullptr);
        EXPECT_EQ (placement->anchor.getVector(), glm::vec2 (0.0f));
        // The position is a fraction of a target 1000 pixels high, hence the factor before
        // comparing it with the ascent in pixels.
        EXPECT_NEAR (placement->position.getVector().y * 1000.0f, text->fontAscent.getValue(), 1e-3);
    }
    // Ascent and descent together make up the line height, which equals the font size of 250 that
    // makeText leaves in place.
    EXPECT_NEAR (text->fontAscent.getValue() + text->fontDescent.getValue(), 250.0, 1e-3);
    EXPECT_NEAR (text->fontHeight.getValue(), 250.0, 1e-3);

    // The group holds what the text shows; its box is the group's, the local box maximumSize.
    EXPECT_GT (text->boundingBox.getWidth(), 0.1);
    const auto local = text->getLocalBoundingBox();
    EXPECT_EQ (local.min, glm::vec2 (0.0f));
    EXPECT_EQ (local.max, glm::vec2 (1.0f));
    auto& list = text->generateShapes (holder->resolution, false);
    EXPECT_EQ (list.getNumShapes(), 2u); // O's hole merged into its body, then L

    // Conversion gives an editable group of the same glyphs, owned by the caller.
    vimortest::Held converted (text->createPathGenerator());
    // Held takes over the converted object, so it is released when the test ends.
    auto* group = converted.as<vimor::GroupShapeGenerator>();
    ASSERT_NE (group, nullptr);
    ASSERT_EQ (group->shapes.size(), 2);
    EXPECT_EQ (group->shapes.get (1)->label.getValue(), "L");
}

TEST_F (TextShapeTest, GlyphOutlinesMatchFontToolsContoursAndCairosFilledAreas)
{
    // The blank in the middle checks that a character without an outline leaves the remaining
    // glyphs in step with the reference: six letters and three more make nine glyphs.
    const juce::String letters ("HVIMOR Qag");
    auto info = runReference ({ "info", letters.removeCharacters (" ") });
    if (info.empty())
        GTEST_SKIP() << "/usr/bin/python3 with fontTools and cairo is missing";
    // The cap height comes first and one contour count per letter follows, so the loop below
    // starts at 1.
    ASSERT_EQ (info.front().first, "capHeight");
    const double capHeight = info.front().second;
    std::map<std::string, int> expectedContours;
    for (size_t i = 1; i < info.size(); ++i)
        expectedContours[info[i].first] = (int) info[i].second;

    auto* text = makeText (letters);
    ASSERT_NE (text, nullptr);
    const auto glyphs = glyphsOf (*text);
    ASSERT_EQ (glyphs.size(), 9u);
    // A label the reference did not print is looked up as 0 contours and fails the comparison.
    for (auto* glyph : glyphs)
        EXPECT_EQ ((int) contoursOf (*glyph).size(), expectedContours[glyph->label.getValue().toStdString()]) << glyph->label.getValue();

    // The pixels per font unit: H's outline height against the font's cap height.
    double top = 1e30, bottom = -1e30;
    // H is measured because its top and bottom are flat, so its outline is exactly as high as the
    // cap height. Pixel rows grow downwards, so the top is the smallest y, and the start values
    // are reversed so that the first point replaces both.
    for (const auto& polygon : sample (*glyphs[0]))
        for (auto p : polygon)
            top = std::min (top, p.y), bottom = std::max (bottom, p.y);
    const double scale = (bottom - top) / capHeight;
    EXPECT_NEAR (scale, 250.0 / 2384.0, 0.002); // DejaVu's height (ascender - descender) is 2384 units

    // The areas are requested at the measured scale, not the nominal one. Area grows with the
    // square of the scale, so a scale 1 percent off would shift areas by about 2 percent, well
    // over the 0.5 percent allowed below.
    auto areas = runReference ({ "area", juce::String (scale, 9), letters.removeCharacters (" ") });
    // An empty answer fails here instead of skipping, since the first call has already shown that
    // the reference runs.
    ASSERT_EQ (areas.size(), 9u);
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        ASSERT_EQ (glyphs[i]->label.getValue().toStdString(), areas[i].first);
        EXPECT_NEAR (areaOf (*glyphs[i]), areas[i].second, 0.005 * areas[i].second) << areas[i].first;
    }
}

TEST_F (TextShapeTest, LinesFallOneLineHeightLowerAndTheMaximumHeightDropsGlyphs)
{
    auto* text = makeText ("A\nB");
    ASSERT_NE (text, nullptr);
    // The label is taken from the first line only.
    EXPECT_EQ (text->getDefaultLabel(), "A");
    auto glyphs = glyphsOf (*text);
    ASSERT_EQ (glyphs.size(), 2u);
    // Gives a glyph's baseline in pixels from the top of the 1000-pixel target.
    const auto baseline = [] (vimor::ShapeGenerator* glyph) { return dynamic_cast<vimor::Parametric2dPlacement*> (glyph->placement.get())->position.getVector().y * 1000.0f; };
    const float first = baseline (glyphs[0]), second = baseline (glyphs[1]);
    EXPECT_NEAR (second - first, text->fontHeight.getValue(), 1e-2);

    // A baseline at or below the maximum height drops its glyph and every later one.
    text->maximumSize.getHeightValue()->setPixelValue (second - 0.01);
    // The limit lies 0.01 pixels above B's baseline, so B goes and A stays. The next limit, 0.01
    // below that baseline, brings B back, and one just above A's baseline leaves nothing.
    glyphs = glyphsOf (*text);
    ASSERT_EQ (glyphs.size(), 1u);
    EXPECT_EQ (glyphs[0]->label.getValue(), "A");
    text->maximumSize.getHeightValue()->setPixelValue (second + 0.01);
    EXPECT_EQ (glyphsOf (*text).size(), 2u);
    text->maximumSize.getHeightValue()->setPixelValue (first - 0.01);
    EXPECT_EQ (glyphsOf (*text).size(), 0u);

    // An empty text gives an empty group of size 0 × 0 and the class's label.
    text->text.setValue ("");
    EXPECT_EQ (glyphsOf (*text).size(), 0u);
    // The comparison is exact: the box has to be reset, not left over from an earlier text.
    EXPECT_EQ (text->boundingBox.getWidth(), 0.0);
    EXPECT_EQ (text->boundingBox.getHeight(), 0.0);
    EXPECT_EQ (text->getDefaultLabel(), text->getClassFriendlyName());
}

TEST_F (TextShapeTest, OnlyTextInputsAndTheResolutionRebuildTheGroup)
{
    auto* text = makeText ("VIMOR");
    ASSERT_NE (text, nullptr);
    // Bold is set before counting starts, so that Book further down is a real change of style.
    text->typefaceStyle.setValue ("Bold");
    glyphsOf (*text);
    // The count is read after glyphsOf has done the pending rebuild; read earlier, it would
    // include that one.
    auto count = text->getNumRegenerations();
    for (int frame = 0; frame < 3; ++frame)
        text->generateShapes (holder->resolution, false);
    // Replacing the placement, moving it and changing the opacity affect where and how the
    // finished glyphs are drawn, not their outlines, so the count must stay the same.
    text->placement.set (static_cast<vimor::Placement2d*> (qel::findClassByName ("Parametric2dPlacement")->createObject (nullptr)), true);
    text->generateShapes (holder->resolution, false);
    dynamic_cast<vimor::Parametric2dPlacement*> (text->placement.get())->position.setVector ({ 0.2f, 0.3f });
    text->generateShapes (holder->resolution, false);
    text->mergeOpacity.setValue (0.5);
    text->generateShapes (holder->resolution, false);
    EXPECT_EQ (text->getNumRegenerations(), count);

    // The changes are applied one after another and stay in force, and each must differ from the
    // value before it to count as a change.
    const std::vector<std::pair<const char*, std::function<void()>>> changes {
        { "text", [&] { text->text.setValue ("VIMOR 2"); } },
        { "font", [&] { text->font.size.setValue (120); } },
        { "style", [&] { text->typefaceStyle.setValue ("Book"); } },
        { "justification", [&] { text->justification.setValue (qel::Justification::centredLeft); } },
        { "maximumSize", [&] { text->maximumSize.getWidthValue()->setValue (0.8); } },
        { "resolution", [&] { holder->resolution = { 800.0f, 600.0f }; } },
    };
    for (const auto& [name, change] : changes)
    {
        change();
        text->generateShapes (holder->resolution, false);
        // The second call follows without a change, so the count rises by exactly one per change
        // and not once per frame.
        text->generateShapes (holder->resolution, false);
        EXPECT_EQ (text->getNumRegenerations(), ++count) << name;
    }
    EXPECT_NEAR (text->fontHeight.getValue(), 120.0, 1e-3);

    // A new font offers its typeface's styles; the chosen one stays.
    text->typefaceStyle.setValue ("Bold");
    text->font.name.setValue ("DejaVu Serif");
    const auto& choices = text->typefaceStyle.getChoiceList();
    EXPECT_NE (std::find (choices.begin(), choices.end(), juce::String ("Book")), choices.end());
    EXPECT_NE (std::find (choices.begin(), choices.end(), juce::String ("Bold")), choices.end());
    EXPECT_EQ (text->typefaceStyle.getValue(), "Bold");
    text->unload();
    EXPECT_EQ (text->getGroup(), nullptr);
}
} // namespace textShapeTest

namespace textShapeTest
{
TEST_F (TextShapeTest, TheFuzzSeedsTextLoadsAndGivesItsGlyphs)
{
    const auto seed = juce::File (__FILE__).getParentDirectory().getSiblingFile ("Fuzz2dLayersDocumentSeeds").getChildFile ("text-shapes").loadFileAsString();
    // Only the text generator's own body is loaded: what follows its class name, without the last
    // three characters of the file. Edits to the seed must keep that ending.
    const auto body = seed.fromFirstOccurrenceOf ("'TextShapeGenerator ", false, false).dropLastCharacters (3);
    auto* text = makeGenerator<vimor::TextShapeGenerator> ("TextShapeGenerator");
    ASSERT_NE (text, nullptr);
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (*text, body, errors)) << errors;
    // Loading can succeed and still report errors, so both are checked.
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (text->text.getValue(), "OL\nag");
    EXPECT_EQ (text->typefaceStyle.getValue(), "Bold");
    ASSERT_TRUE (text->preload());
    const auto glyphs = glyphsOf (*text);
    // Two lines of two letters give four glyphs; the line break gives none, so index 3 is the last
    // letter.
    ASSERT_EQ (glyphs.size(), 4u);
    EXPECT_EQ (glyphs[3]->label.getValue(), "g");
    EXPECT_GT (text->generateShapes (holder->resolution, false).getNumShapes(), 0u);
}
} // namespace textShapeTest
