// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../_2dLayersTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/Device/VideoSignalMonitor.h"
#include "Plugins/Standard/2dLayers/Generator/TestPatternLayerGenerator.h"

#include <juce_graphics/juce_graphics.h>

namespace testPatternLayerGeneratorTest
{
/** Declares the test pattern classes where the generator library does not (yet) declare them. */
class StandInLibrary : public qel::Library
{
public:
    // Registers the pattern classes with this library itself, so getClasses() lists them when the
    // destructor takes them out again.
    StandInLibrary() { vimor::declareTestPatternClasses (*this); }
    ~StandInLibrary() override
    {
        // Iterates over a copy, because removeClass changes the library's own list during the
        // loop. Going backwards removes the class declared last first, so a class that builds on
        // an earlier one goes before it.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "TestPatternStandIn"; }
};

// Shared fixture for the generator's CPU tests. The suite setup makes the class findable by name,
// make() creates generators from it, and the tests then either read their properties or draw them
// into a software image and inspect single pixels. No graphics context is involved.
class TestPattern : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Has to run before the lookup below, which would otherwise miss a class that the layers
        // library declares itself.
        _2dLayersTestSupport::ensure2dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (qel::findClassByName ("TestPatternLayerGenerator") == nullptr && top.findChildLibrary ("TestPatternStandIn") == nullptr)
            top.addChildLibrary (new StandInLibrary());
    }

    /** A generator with its declared defaults, held by the test. */
    vimor::TestPatternLayerGenerator& make()
    {
        // The class must already be registered, because the lookup result is used without a null
        // check. Held objects sit behind unique_ptr, so a second make() may grow the vector
        // without invalidating a reference returned earlier.
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName ("TestPatternLayerGenerator")->createObject (nullptr)));
        return *dynamic_cast<vimor::TestPatternLayerGenerator*> (held.back()->object);
    }

    // Keeps the generators alive until the fixture is destroyed at the end of the test.
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

TEST_F (TestPattern, TheAutomaticCellDoublesFromEightUntilAtMostAHundredCellsFit)
{
    using G = vimor::TestPatternGridSize;
    // One case: the grid setting, the picture's width and height, and the cell size expected in
    // pixels.
    struct Row
    {
        G::Value value;
        int w, h, cell;
    };
    // The automatic size doubles until neither side needs more than 100 cells. For 1920 × 1080, 8
    // gives 240 columns and 16 gives 120, so 32 with 60 is chosen. The limit is inclusive: 800 / 8
    // = 100 stays at 8, while 808 / 8 = 101 moves on to 16. Fixed settings ignore the picture, so
    // a 10 × 10 image can still get a cell of 128.
    for (const auto& row : { Row { G::automatic, 1920, 1080, 32 }, Row { G::automatic, 100, 100, 8 }, Row { G::automatic, 808, 10, 16 },
                             Row { G::automatic, 800, 10, 8 }, Row { G::tenPx, 1920, 1080, 10 }, Row { G::hundredTwentyHeightPx, 10, 10, 128 } })
        EXPECT_EQ (G::computeCellSize (row.value, row.w, row.h), row.cell) << row.w << "x" << row.h;

    // The enumeration is also looked up by name, which shows that it was registered along with the
    // generator. Its automatic entry is spelled "auto" there and comes last, at index 12 of 13.
    auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("TestPatternGridSize"));
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getNumElements(), 13);
    EXPECT_EQ (cls->findIndexByName ("auto"), 12);
}

TEST_F (TestPattern, TheDefaultsNameOnlyWhatDiffersFromTheComponents)
{
    auto& pattern = make();
    EXPECT_EQ (pattern.gridSize.get(), vimor::TestPatternGridSize::automatic);
    EXPECT_TRUE (pattern.grid.enabled.getValue());
    EXPECT_EQ (pattern.grid.color.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 0.7f }));
    EXPECT_EQ (pattern.edges.color.getRgba(), (std::array<float, 4> { 0.0f, 0.0f, 1.0f, 1.0f }));
    EXPECT_EQ (pattern.corners.color.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_DOUBLE_EQ (pattern.cornerCircles.thickness.getValue(), 2.0);
    EXPECT_EQ (pattern.centeredCirclesCount.getValue(), 5);
    EXPECT_DOUBLE_EQ (pattern.labelText.size.getValue(), 0.15);
    EXPECT_FALSE (pattern.resolutionText.enabled.getValue());
    EXPECT_FALSE (pattern.horizontalBar.enabled.getValue());
    // A bar keeps its declared thickness while it is disabled. The zero for a disabled bar appears
    // later, in the node's own thickness value.
    EXPECT_DOUBLE_EQ (pattern.horizontalBar.thickness.getValue(), 4.0);
    EXPECT_EQ (pattern.verticalBar.color.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_DOUBLE_EQ (pattern.movingBarsPeriod.getValue(), 3.0);
}

TEST_F (TestPattern, TheGridHasALineEveryCellFromTheFirstPixel)
{
    auto& pattern = make();
    // Switches off what would draw over the grid. The resolution text and both bars are not listed
    // because they are disabled by default.
    for (auto* component : std::initializer_list<vimor::TestPatternComponent*> { &pattern.cornerCircles, &pattern.centeredCircles, &pattern.diagonals,
                                                                                 &pattern.edges, &pattern.corners, &pattern.labelText })
        component->enabled.setValue (false);
    // The default grid alpha of 0.7 over black would give a brightness of about 0.7 and fail the
    // 0.9 threshold below, so the lines are made opaque.
    pattern.grid.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    {
        // The inner scope ends the drawing context before the pixels are read.
        juce::Graphics g (image);
        pattern.draw (g, { 100.0f, 100.0f });
    }
    //  x = 0, 8, … 96: white columns (and rows); the pixels between are the black background
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ (image.getPixelAt (x, 3).getBrightness() > 0.9f, x % 8 == 0) << "column " << x;
    for (int y = 0; y < 100; ++y)
        EXPECT_EQ (image.getPixelAt (3, y).getBrightness() > 0.9f, y % 8 == 0) << "row " << y;
    // Pixel (5, 5) is off both sets of lines. Comparing the whole colour also checks that the
    // background is opaque, not merely dark.
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::black);
}

TEST_F (TestPattern, TheCircleCountsAreEditableOnlyWhileTheirCirclesAre)
{
    auto& pattern = make();
    // Editability follows the matching component's enabled flag. Switching off the corner circles
    // locks their count and leaves the count of the centred circles editable.
    EXPECT_TRUE (pattern.cornerCirclesCount.isEditableIgnoringDependencies());
    pattern.cornerCircles.enabled.setValue (false);
    EXPECT_FALSE (pattern.cornerCirclesCount.isEditableIgnoringDependencies());
    EXPECT_TRUE (pattern.centeredCirclesCount.isEditableIgnoringDependencies());
}

TEST_F (TestPattern, AnOldTextBackgroundLoadsAsItsColour)
{
    struct Row
    {
        const char* text;
        std::array<float, 4> rgba;
    };
    // The three outcomes of converting the old text: "white" becomes opaque white, "input" becomes
    // fully transparent, and a word that is neither becomes opaque black.
    for (const auto& row : { Row { "white", { 1, 1, 1, 1 } }, Row { "input", { 0, 0, 0, 0 } }, Row { "anything", { 0, 0, 0, 1 } } })
    {
        // The context writes its messages into this string, so the string is declared first and
        // outlives it.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        // Builds a saved state in which background is a quoted word instead of a colour, the form
        // that loading has to convert.
        auto state = qel::State::parse (context, "'TestPatternLayerGenerator {background = \"" + juce::String (row.text) + "\"}", "old");
        ASSERT_NE (state, nullptr) << errors;
        vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
        auto* pattern = dynamic_cast<vimor::TestPatternLayerGenerator*> (loaded.object);
        ASSERT_NE (pattern, nullptr) << errors;
        EXPECT_EQ (pattern->background.getRgba(), row.rgba) << row.text;
        // The conversion must be silent: an old value is accepted without leaving an error message
        // behind.
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

TEST_F (TestPattern, TheLabelNamesTheHoldingPropertyOrElseTheGenerator)
{
    // This generator is created without a property around it, so its label falls back to its own
    // friendly name.
    auto& alone = make();
    EXPECT_EQ (alone.computeLabel(), alone.getFriendlyName());

    vimor::VideoSignalMonitor monitor;
    // Placing the generator in the monitor's testPattern property changes the label, although
    // nothing is set on the generator itself.
    monitor.testPattern.set (qel::findClassByName ("TestPatternLayerGenerator")->createObject (nullptr), true);
    auto* held = dynamic_cast<vimor::TestPatternLayerGenerator*> (monitor.testPattern.get());
    ASSERT_NE (held, nullptr);
    EXPECT_EQ (held->computeLabel(), monitor.testPattern.getFriendlyName());
}

TEST_F (TestPattern, TheNodeCarriesTheBarsAndKeepsThemInTheMiddleWithoutAPeriod)
{
    auto& pattern = make();
    // The properties are set before getRawTexture(), so the node it returns already reflects them.
    pattern.resolution.setResolution ({ 64, 32 });
    pattern.horizontalBar.enabled.setValue (true);
    pattern.opacity.setValue (0.25);
    // A period of zero stops the movement. The bar position is then the constant 0.5, which makes
    // the last check independent of time.
    pattern.movingBarsPeriod.setValue (0.0);
    auto* node = dynamic_cast<vimor::TestPatternTexture*> (pattern.getRawTexture());
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->resolution.getWidth(), 64);
    EXPECT_NE (node->texture.get(), nullptr);
    EXPECT_DOUBLE_EQ (node->opacity.getValue(), 0.25);
    // The enabled horizontal bar passes on its default thickness of 4, whereas the vertical bar,
    // still disabled, arrives with thickness 0. The node thus needs no separate enabled flag for a
    // bar.
    EXPECT_DOUBLE_EQ (node->horizontalBarThickness.getValue(), 4.0);
    EXPECT_DOUBLE_EQ (node->verticalBarThickness.getValue(), 0.0);
    EXPECT_EQ (node->horizontalBarColor.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_DOUBLE_EQ (node->currentBarPosition.getValue(), 0.5);
}
} // namespace testPatternLayerGeneratorTest

namespace testPatternLayerGeneratorTest
{
/** A generator with every component off but the given ones, drawn opaque white on black. */
class TestPatternPixels : public TestPattern
{
protected:
    vimor::TestPatternLayerGenerator& makeOnly (std::initializer_list<const char*> names)
    {
        auto& pattern = make();
        // Starts from a blank pattern. The bars are left out because they are disabled by default.
        for (auto* component : std::initializer_list<vimor::TestPatternComponent*> { &pattern.grid, &pattern.cornerCircles, &pattern.centeredCircles,
                                                                                     &pattern.diagonals, &pattern.edges, &pattern.corners, &pattern.labelText,
                                                                                     &pattern.resolutionText })
            component->enabled.setValue (false);
        for (const char* name : names)
        {
            // Each name must be that of a component variable of the generator. A misspelt one
            // gives a null pointer here and crashes the test.
            auto* component = dynamic_cast<vimor::TestPatternComponent*> (pattern.findVariable (name));
            component->enabled.setValue (true);
            component->color.setRGBA (1.0, 1.0, 1.0, 1.0);
        }
        return pattern;
    }

    /** The pattern drawn for w × h into an image of imageW × imageH. */
    static juce::Image draw (vimor::TestPatternLayerGenerator& pattern, int w, int h, int imageW, int imageH)
    {
        // The image starts cleared, and its size is independent of the pattern size. A larger
        // image can show what the pattern draws on or past its own right and bottom borders.
        juce::Image image (juce::Image::ARGB, imageW, imageH, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        pattern.draw (g, { (float) w, (float) h });
        return image;
    }

    // Brightness is that of the strongest colour channel. With white ink on black, an antialiased
    // pixel counts once it is more than about half covered.
    static bool lit (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.5f; }

    /** The first and last rows holding ink, or {-1, -1}. */
    static std::pair<int, int> inkRows (const juce::Image& image, int from, int to)
    {
        // Scans rows from "from" up to but not including "to" and returns absolute row numbers.
        // The first inked row sets both values, and later ones move just the last. The break
        // leaves a row at its first lit pixel.
        int first = -1, last = -1;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (lit (image, x, y))
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return { first, last };
    }
};

TEST_F (TestPatternPixels, TheAutomaticGridOfFullHdHasALineEveryThirtyTwoPixels)
{
    auto& pattern = makeOnly ({ "grid" });
    // Drawn into a picture one pixel larger, the 61st line (x = 1920.5) shows in column 1920.
    const auto image = draw (pattern, 1920, 1080, 1921, 1081);
    // Columns are sampled along row 5 and rows along column 5. Both lie between the lines at 0 and
    // 32, so crossing lines do not light the whole scan.
    std::vector<int> columns, rows;
    for (int x = 0; x < 1921; ++x)
        if (lit (image, x, 5))
            columns.push_back (x);
    for (int y = 0; y < 1081; ++y)
        if (lit (image, 5, y))
            rows.push_back (y);
    ASSERT_EQ (columns.size(), 61u);
    for (size_t k = 0; k < columns.size(); ++k)
        EXPECT_EQ (columns[k], 32 * (int) k);
    // Lines at 0, 32, … 1056 make 34, as 33 × 32 = 1056. The next would be at 1088, below the
    // picture.
    ASSERT_EQ (rows.size(), 34u);
    EXPECT_EQ (rows.back(), 1056);

    // For 100 × 100 the cell is 8, and lines at 0, 8, … 96 make 13 each way.
    const auto small = draw (pattern, 100, 100, 100, 100);
    int smallColumns = 0, smallRows = 0;
    for (int i = 0; i < 100; ++i)
        smallColumns += lit (small, i, 5) ? 1 : 0, smallRows += lit (small, 5, i) ? 1 : 0;
    EXPECT_EQ (smallColumns, 13);
    EXPECT_EQ (smallRows, 13);
}

TEST_F (TestPatternPixels, FiveCentredCirclesDoubleFromThirtyTwo)
{
    auto& pattern = makeOnly ({ "centeredCircles" });
    const auto image = draw (pattern, 1920, 1080, 1920, 1080);
    //  along the row through the centre (960, 540): ink at 960 + r for r = 32 … 512, none beyond
    std::vector<int> radii;
    // Records a radius just where a lit pixel follows an unlit one, so a stroke several pixels
    // wide counts once, at its inner edge.
    for (int x = 961; x < 1920; ++x)
        if (lit (image, x, 540) && ! lit (image, x - 1, 540))
            radii.push_back (x - 960);
    ASSERT_EQ (radii.size(), 5u);
    // 32 << k gives 32, 64, 128, 256 and 512. The tolerance of one pixel allows for the stroke's
    // width around the exact radius.
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR (radii[k], 32 << k, 1);
}

TEST_F (TestPatternPixels, TheLabelAndTheResolutionSitInTheirQuarters)
{
    auto& pattern = makeOnly ({ "labelText" });
    // The line break splits the label into two lines, which are expected on either side of the
    // picture's middle at row 200.
    pattern.displayedLabel.setValue ("Top\nBottom");
    const auto label = draw (pattern, 400, 400, 400, 400);
    //  rows 100-199: "Top", rows 200-299: "Bottom", nothing above or below
    EXPECT_EQ (inkRows (label, 0, 100).first, -1);
    EXPECT_NE (inkRows (label, 100, 200).first, -1);
    EXPECT_NE (inkRows (label, 200, 300).first, -1);
    EXPECT_EQ (inkRows (label, 300, 400).first, -1);
    EXPECT_LT (inkRows (label, 100, 200).second, 199); // each line inside its own quarter
    EXPECT_GT (inkRows (label, 200, 300).first, 200);

    // A second generator, so the label settings above do not carry over.
    auto& resolution = makeOnly ({ "resolutionText" });
    const auto text = draw (resolution, 1280, 720, 1280, 720);
    const auto [first, last] = inkRows (text, 0, 720);
    // 540 is three quarters of 720, where the text's box begins, and 72 is a tenth of the height.
    // Row 613 is the first one past the box's end at 612.
    EXPECT_GE (first, 540);
    EXPECT_LE (last, 540 + 72);
    EXPECT_GT (last - first, 30);                   // digits of a 72-pixel font
    EXPECT_EQ (inkRows (text, 613, 720).first, -1); // no second line without a physical size
}
} // namespace testPatternLayerGeneratorTest
