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
    StandInLibrary() { vimor::declareTestPatternClasses (*this); }
    ~StandInLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "TestPatternStandIn"; }
};

class TestPattern : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        _2dLayersTestSupport::ensure2dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (qel::findClassByName ("TestPatternLayerGenerator") == nullptr && top.findChildLibrary ("TestPatternStandIn") == nullptr)
            top.addChildLibrary (new StandInLibrary());
    }

    /** A generator with its declared defaults, held by the test. */
    vimor::TestPatternLayerGenerator& make()
    {
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName ("TestPatternLayerGenerator")->createObject (nullptr)));
        return *dynamic_cast<vimor::TestPatternLayerGenerator*> (held.back()->object);
    }

    std::vector<std::unique_ptr<vimortest::Held>> held;
};

TEST_F (TestPattern, TheAutomaticCellDoublesFromEightUntilAtMostAHundredCellsFit)
{
    using G = vimor::TestPatternGridSize;
    struct Row
    {
        G::Value value;
        int w, h, cell;
    };
    for (const auto& row : { Row { G::automatic, 1920, 1080, 32 }, Row { G::automatic, 100, 100, 8 }, Row { G::automatic, 808, 10, 16 },
                             Row { G::automatic, 800, 10, 8 }, Row { G::tenPx, 1920, 1080, 10 }, Row { G::hundredTwentyHeightPx, 10, 10, 128 } })
        EXPECT_EQ (G::computeCellSize (row.value, row.w, row.h), row.cell) << row.w << "x" << row.h;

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
    EXPECT_DOUBLE_EQ (pattern.horizontalBar.thickness.getValue(), 4.0);
    EXPECT_EQ (pattern.verticalBar.color.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_DOUBLE_EQ (pattern.movingBarsPeriod.getValue(), 3.0);
}

TEST_F (TestPattern, TheGridHasALineEveryCellFromTheFirstPixel)
{
    auto& pattern = make();
    for (auto* component : std::initializer_list<vimor::TestPatternComponent*> { &pattern.cornerCircles, &pattern.centeredCircles, &pattern.diagonals,
                                                                                 &pattern.edges, &pattern.corners, &pattern.labelText })
        component->enabled.setValue (false);
    pattern.grid.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        pattern.draw (g, { 100.0f, 100.0f });
    }
    //  x = 0, 8, … 96: white columns (and rows); the pixels between are the black background
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ (image.getPixelAt (x, 3).getBrightness() > 0.9f, x % 8 == 0) << "column " << x;
    for (int y = 0; y < 100; ++y)
        EXPECT_EQ (image.getPixelAt (3, y).getBrightness() > 0.9f, y % 8 == 0) << "row " << y;
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::black);
}

TEST_F (TestPattern, TheCircleCountsAreEditableOnlyWhileTheirCirclesAre)
{
    auto& pattern = make();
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
    for (const auto& row : { Row { "white", { 1, 1, 1, 1 } }, Row { "input", { 0, 0, 0, 0 } }, Row { "anything", { 0, 0, 0, 1 } } })
    {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, "'TestPatternLayerGenerator {background = \"" + juce::String (row.text) + "\"}", "old");
        ASSERT_NE (state, nullptr) << errors;
        vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
        auto* pattern = dynamic_cast<vimor::TestPatternLayerGenerator*> (loaded.object);
        ASSERT_NE (pattern, nullptr) << errors;
        EXPECT_EQ (pattern->background.getRgba(), row.rgba) << row.text;
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }
}

TEST_F (TestPattern, TheLabelNamesTheHoldingPropertyOrElseTheGenerator)
{
    auto& alone = make();
    EXPECT_EQ (alone.computeLabel(), alone.getFriendlyName());

    vimor::VideoSignalMonitor monitor;
    monitor.testPattern.set (qel::findClassByName ("TestPatternLayerGenerator")->createObject (nullptr), true);
    auto* held = dynamic_cast<vimor::TestPatternLayerGenerator*> (monitor.testPattern.get());
    ASSERT_NE (held, nullptr);
    EXPECT_EQ (held->computeLabel(), monitor.testPattern.getFriendlyName());
}

TEST_F (TestPattern, TheNodeCarriesTheBarsAndKeepsThemInTheMiddleWithoutAPeriod)
{
    auto& pattern = make();
    pattern.resolution.setResolution ({ 64, 32 });
    pattern.horizontalBar.enabled.setValue (true);
    pattern.opacity.setValue (0.25);
    pattern.movingBarsPeriod.setValue (0.0);
    auto* node = dynamic_cast<vimor::TestPatternTexture*> (pattern.getRawTexture());
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->resolution.getWidth(), 64);
    EXPECT_NE (node->texture.get(), nullptr);
    EXPECT_DOUBLE_EQ (node->opacity.getValue(), 0.25);
    EXPECT_DOUBLE_EQ (node->horizontalBarThickness.getValue(), 4.0);
    EXPECT_DOUBLE_EQ (node->verticalBarThickness.getValue(), 0.0);
    EXPECT_EQ (node->horizontalBarColor.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_DOUBLE_EQ (node->currentBarPosition.getValue(), 0.5);
}
} // namespace testPatternLayerGeneratorTest
