// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../ToolTestSupport.h"
#include "../CountingAllocator.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"

#include <cmath>

namespace colorFunctionsTest
{
using toolTestSupport::PluginSuite;
using vimortest::Made;

using ColorFunctions = PluginSuite;

// Uses non-fatal checks, so one call reports each component that is off, with its index. The
// tolerance of 1e-6 leaves room for float rounding.
void expectColor (const std::array<float, 4>& actual, const std::array<float, 4>& expected, const juce::String& what)
{
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-6) << what << " component " << i;
}

// Relies on the defaults of a new bitone: opaque black to opaque white with the mid point at 0.5,
// which makes the grey level equal to x.
TEST_F (ColorFunctions, ABitoneGoesFromBlackThroughGreyToWhite)
{
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    expectColor (bitone->evaluateColor (0.0), { 0.0f, 0.0f, 0.0f, 1.0f }, "0");
    expectColor (bitone->evaluateColor (0.5), { 0.5f, 0.5f, 0.5f, 1.0f }, "0.5");
    expectColor (bitone->evaluateColor (1.0), { 1.0f, 1.0f, 1.0f, 1.0f }, "1");

    // The mid point is the input at which the blend is half done. Moving it to 0.25 moves the 0.5
    // grey there, while both ends keep their colours.
    bitone->midPoint.setValue (0.25);
    expectColor (bitone->evaluateColor (0.25), { 0.5f, 0.5f, 0.5f, 1.0f }, "mid point 0.25");
    expectColor (bitone->evaluateColor (0.0), { 0.0f, 0.0f, 0.0f, 1.0f }, "mid point 0.25 at 0");
    expectColor (bitone->evaluateColor (1.0), { 1.0f, 1.0f, 1.0f, 1.0f }, "mid point 0.25 at 1");

    qel::ColorWithAlpha out;
    ASSERT_TRUE (bitone->evaluate (2.0, out)); // clamped to 1
    EXPECT_EQ (out.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f }));
}

TEST_F (ColorFunctions, QuantisationCutsTheGradientIntoLevelsWithSmoothedEdges)
{
    // One sample of the coefficient at mid point 0.5 without dithering; the coefficient is the
    // share of the end colour, from 0 to 1.
    struct Case
    {
        double x;
        int steps;
        double smoothing;
        double expected;
    };
    // Without smoothing, n steps cut x into n equal bands with levels from 0 to 1. For 3 steps, x
    // = 0.5 lies in the middle band (0.5 * 3 = 1.5, band 1) and gives 1 / 2 = 0.5; x = 0.7 lies in
    // band 2 and gives 1. At x = 1 the band is held at the last one. With 2 steps and smoothing 1
    // the edge at 0.5 becomes a ramp from 0.25 to 0.75, so 0.625 gives 0.375 / 0.5 = 0.75.
    for (auto c : { Case { 0.49, 2, 0.0, 0.0 }, Case { 0.5, 2, 0.0, 1.0 }, Case { 0.2, 3, 0.0, 0.0 }, Case { 0.5, 3, 0.0, 0.5 }, Case { 0.7, 3, 0.0, 1.0 },
                    Case { 0.25, 2, 1.0, 0.0 }, Case { 0.5, 2, 1.0, 0.5 }, Case { 0.625, 2, 1.0, 0.75 }, Case { 0.75, 2, 1.0, 1.0 }, Case { 1.0, 2, 0.0, 1.0 },
                    Case { 1.0, 4, 0.5, 1.0 }, Case { 0.0, 4, 0.5, 0.0 } })
        EXPECT_NEAR (vimor::computeBitoneCoefficient (c.x, 0.5, true, c.steps, c.smoothing, 0.0), c.expected, 1e-12)
            << "x " << c.x << " steps " << c.steps << " smoothing " << c.smoothing;
}

TEST_F (ColorFunctions, DegenerateMidPointsAndStepCountsGiveFiniteCoefficients)
{
    // A mid point of 1 continues its curve to 1 at x = 1; one step is treated as two.
    EXPECT_EQ (vimor::computeBitoneCoefficient (1.0, 1.0, false, 2, 0.0, 0.0), 1.0);
    // Half way to a mid point at the far end the value is 0.25; the tolerance allows for rounding
    // here, while the limit values around it must be exact.
    EXPECT_NEAR (vimor::computeBitoneCoefficient (0.5, 1.0, false, 2, 0.0, 0.0), 0.25, 1e-12);
    // Input and mid point are both 0, where a plain ratio of the two would be 0 / 0. The expected
    // answer is the mid point's own value, 0.5.
    EXPECT_EQ (vimor::computeBitoneCoefficient (0.0, 0.0, false, 2, 0.0, 0.0), 0.5);
    for (double x : { 0.0, 0.3, 0.5, 0.99, 1.0 })
    {
        // With one step there is no second level, and spreading levels over steps - 1 would divide
        // by 0. Smoothing and dithering are on as well, so the result must equal that of two steps
        // in each stage of the calculation.
        const double one = vimor::computeBitoneCoefficient (x, 0.5, true, 1, 0.5, 0.5);
        EXPECT_TRUE (std::isfinite (one)) << x;
        EXPECT_EQ (one, vimor::computeBitoneCoefficient (x, 0.5, true, 2, 0.5, 0.5)) << x;
    }
}

// The noise has to follow from the arguments alone: two calls with equal arguments must agree
// exactly, which a generator that advances with each call would not give.
TEST_F (ColorFunctions, DitheringIsRepeatableAndAbsentAtZero)
{
    // Mid point 0.5 without quantisation or dithering must hand x back unchanged, so the
    // comparison is exact and 0.3 can serve as the reference below.
    EXPECT_EQ (vimor::computeBitoneCoefficient (0.3, 0.5, false, 2, 0.0, 0.0), 0.3);
    const double a = vimor::computeBitoneCoefficient (0.3, 0.5, false, 2, 0.0, 1.0);
    EXPECT_EQ (a, vimor::computeBitoneCoefficient (0.3, 0.5, false, 2, 0.0, 1.0));
    EXPECT_NE (a, 0.3);
    // Full dithering moves the coefficient by at most 1 / 256, about 0.0039, so a lies between
    // roughly 0.2961 and 0.3039.
    EXPECT_LE (std::abs (a - 0.3), 1.0 / 256.0);
}

// The query may answer true only when the alpha is certain to be 0. Other cases get false, even
// where the processor's colour at that input could turn out transparent, so a caller can rely on
// true but learns little from false.
TEST_F (ColorFunctions, ABitoneIsTransparentAtAnEndOnlyWhereItsShaderGivesThatEndsColourForEverySeed)
{
    struct Case
    {
        double beginAlpha, endAlpha, x;
        bool quantize;
        double ditherize;
        bool transparent;
        const char* what;
    };
    // At x = 0.4 two colours with alpha 0 blend to alpha 0 whatever the coefficient is, so that
    // row is true away from the ends. At 0.999 a little of the begin colour's alpha remains.
    // Dithering or quantisation turns the answer at an end to false, and an alpha of 0.01 is not
    // rounded down to 0.
    const Case cases[] = {
        { 0.5, 0.0, 1.0, false, 0.0, true, "transparent end at 1" },
        { 0.5, 0.0, 0.999, false, 0.0, false, "transparent end short of 1" },
        { 0.0, 0.5, 0.0, false, 0.0, true, "transparent begin at 0" },
        { 0.0, 0.5, 1.0, false, 0.0, false, "transparent begin at 1" },
        { 0.0, 0.0, 0.4, false, 0.0, true, "both colours transparent" },
        { 0.5, 0.0, 1.0, false, 0.1, false, "dithered: the seed moves the end" },
        { 0.5, 0.0, 1.0, true, 0.0, false, "quantised" },
        { 0.5, 0.01, 1.0, false, 0.0, false, "a faint end" },
    };
    for (const auto& c : cases)
    {
        Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
        // The red, green and blue values are not 0, so a transparent answer can come from alpha
        // alone.
        bitone->beginColor.setRGBA (1.0, 0.5, 0.25, c.beginAlpha);
        bitone->endColor.setRGBA (0.2, 0.4, 0.6, c.endAlpha);
        // An off-centre mid point bends the curve but leaves the ends where they are, so the
        // answers at 0 and 1 must not depend on it.
        bitone->midPoint.setValue (0.3);
        bitone->quantize.setValue (c.quantize);
        bitone->ditherize.setValue (c.ditherize);
        EXPECT_EQ (bitone->isTransparentAt (c.x), c.transparent) << c.what;
    }
}

// The outer colours stay at their defaults of black and white, so each expected value is a blend
// of two known colours.
TEST_F (ColorFunctions, TritoneAndQuadritoneSegmentsMeetAtTheirIntermediateColors)
{
    Made<vimor::TritoneColorFunction> tritone ("TritoneColorFunction");
    tritone->intermediateColor.setRGBA (1.0, 0.0, 0.0, 1.0);
    // The intermediate position starts at 0.5. Then x = 0.25 is half way from black to red, giving
    // red 0.5, and x = 0.75 is half way from red to white, giving green and blue 0.5.
    expectColor (tritone->evaluateColor (0.5), { 1.0f, 0.0f, 0.0f, 1.0f }, "tritone at its position");
    expectColor (tritone->evaluateColor (0.25), { 0.5f, 0.0f, 0.0f, 1.0f }, "tritone first half");
    expectColor (tritone->evaluateColor (0.75), { 1.0f, 0.5f, 0.5f, 1.0f }, "tritone second half");
    // At position 1 the second segment has no length. The input 1 must still give the intermediate
    // colour, without a division by that length.
    tritone->intermediatePosition.setValue (1.0);
    expectColor (tritone->evaluateColor (1.0), { 1.0f, 0.0f, 0.0f, 1.0f }, "tritone at position 1");
    // At position 0 the first segment has no length, and x = 0 gives the black begin colour, not
    // the red one: the shared point belongs to the first segment.
    tritone->intermediatePosition.setValue (0.0);
    expectColor (tritone->evaluateColor (0.0), { 0.0f, 0.0f, 0.0f, 1.0f }, "tritone at position 0");

    Made<vimor::QuadritoneColorFunction> quadritone ("QuadritoneColorFunction");
    quadritone->intermediateColor1.setRGBA (1.0, 0.0, 0.0, 1.0);
    quadritone->intermediateColor2.setRGBA (0.0, 0.0, 1.0, 1.0);
    // The segments run over 0 to 0.25, 0.25 to 0.75 and 0.75 to 1, and the inputs 0.125, 0.5 and
    // 0.875 are their centres. Each result is thus the average of two neighbouring colours, such
    // as red and blue giving 0.5, 0, 0.5.
    quadritone->intermediatePosition1.setValue (0.25);
    quadritone->intermediatePosition2.setValue (0.75);
    expectColor (quadritone->evaluateColor (0.125), { 0.5f, 0.0f, 0.0f, 1.0f }, "quadritone first");
    expectColor (quadritone->evaluateColor (0.5), { 0.5f, 0.0f, 0.5f, 1.0f }, "quadritone second");
    expectColor (quadritone->evaluateColor (0.875), { 0.5f, 0.5f, 1.0f, 1.0f }, "quadritone third");
    // The third segment now has no length, and the end input yields the blue second intermediate
    // colour, not the white end.
    quadritone->intermediatePosition2.setValue (1.0);
    expectColor (quadritone->evaluateColor (1.0), { 0.0f, 0.0f, 1.0f, 1.0f }, "quadritone position 2 at 1");
}

TEST_F (ColorFunctions, QuadritonePositionsStayOrdered)
{
    Made<vimor::QuadritoneColorFunction> quadritone ("QuadritoneColorFunction");
    // Position 1 moves past position 2, which starts below 0.8, so position 2 is pushed up to the
    // same value. The position being set keeps its value and the other one gives way.
    quadritone->intermediatePosition1.setValue (0.8);
    EXPECT_DOUBLE_EQ (quadritone->intermediatePosition2.getValue(), 0.8);
    // The reverse case: position 2 drops below position 1 and pulls it down to 0.1. Equal
    // positions are allowed.
    quadritone->intermediatePosition2.setValue (0.1);
    EXPECT_DOUBLE_EQ (quadritone->intermediatePosition1.getValue(), 0.1);
    EXPECT_DOUBLE_EQ (quadritone->intermediatePosition2.getValue(), 0.1);
    quadritone->intermediatePosition2.setValue (0.4); // in order: nothing else moves
    EXPECT_DOUBLE_EQ (quadritone->intermediatePosition1.getValue(), 0.1);
    // Setting one position can change the other as well, so a record of the one variable that was
    // set would not cover the whole edit.
    EXPECT_TRUE (quadritone->recordsChangesAsWhole());
}

TEST_F (ColorFunctions, ConversionSamplesTheSourceAtEachColorsPosition)
{
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    // Each channel runs over a different range, alpha included, so a swapped channel or a colour
    // sampled at the wrong place shows up.
    bitone->beginColor.setRGBA (0.0, 0.2, 0.4, 1.0);
    bitone->endColor.setRGBA (1.0, 0.8, 0.6, 0.5);
    Made<vimor::QuadritoneColorFunction> quadritone ("QuadritoneColorFunction");
    ASSERT_TRUE (quadritone->canConvertFrom (*bitone));
    quadritone->convertFrom (*bitone);
    // The literals stand for the default positions of a new quadritone. No channel changes faster
    // than 1 per unit of x here, so a small difference in position stays a small difference in
    // colour.
    expectColor (quadritone->intermediateColor1.getRgba(), bitone->evaluateColor (0.333333), "first intermediate");
    expectColor (quadritone->intermediateColor2.getRgba(), bitone->evaluateColor (0.666666), "second intermediate");
    expectColor (quadritone->endColor.getRgba(), bitone->endColor.getRgba(), "end");

    Made<vimor::UniformColorFunction> uniform ("UniformColorFunction");
    // A uniform function has a single colour and no position, so it takes the source's colour at
    // 0.5.
    uniform->convertFrom (*bitone);
    expectColor (uniform->color.getRgba(), bitone->evaluateColor (0.5), "uniform");
    Made<vimor::TritoneColorFunction> tritone ("TritoneColorFunction");
    // The position is moved to 0.2 beforehand, so the check at 0.5 shows that the middle of the
    // source is sampled and not the place where the tritone's colour stood.
    tritone->intermediatePosition.setValue (0.2);
    tritone->convertFrom (*quadritone);
    expectColor (tritone->intermediateColor.getRgba(), quadritone->evaluateColor (0.5), "tritone takes the middle");
    // A number is no colour function, so there is nothing to sample and the conversion is refused.
    EXPECT_FALSE (tritone->canConvertFrom (qel::Real (1.0)));
}

TEST_F (ColorFunctions, KeyframesDescribeTheColorsAtTheirPositions)
{
    Made<vimor::TritoneColorFunction> tritone ("TritoneColorFunction");
    tritone->intermediatePosition.setValue (0.3);
    // The text in parentheses picks the input and output types of the generated class; these have
    // to suit a colour function, with a percentage in and a colour out.
    Made<vimor::KeyframeFunction> keys ("KeyframeFunction({input=Percentage,output=ColorWithAlpha})");
    ASSERT_NE (keys.object, nullptr);
    tritone->fillKeyframes (*keys);
    std::set<double> positions;
    keys->collectKeyPositions (positions);
    // The set compares doubles exactly, so the position 0.3 must reach the key unchanged, and
    // there must be no keys besides those of the three colours.
    EXPECT_EQ (positions, (std::set<double> { 0.0, 0.3, 1.0 }));
    qel::ColorWithAlpha out;
    ASSERT_TRUE (keys->evaluate (0.3, out));
    expectColor (out.getRgba(), tritone->intermediateColor.getRgba(), "key at 0.3");
}

TEST_F (ColorFunctions, StepsAndSmoothingAreEditableOnlyWhileQuantizing)
{
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    // Collects the variables that an answer depends on, so the test can check what was declared as
    // well as what was returned.
    struct Recorder : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object* object) override { dependencies.push_back (object); }
        std::vector<qel::Object*> dependencies;
    } recorder;
    EXPECT_FALSE (bitone->isVariableEditable (&bitone->steps, recorder));
    EXPECT_FALSE (bitone->isVariableEditable (&bitone->smoothing, recorder));
    EXPECT_TRUE (bitone->isVariableEditable (&bitone->ditherize, recorder));
    // The answer for steps changes with quantize. Declaring that variable as a dependency is how a
    // caller can know when to ask again.
    EXPECT_NE (std::find (recorder.dependencies.begin(), recorder.dependencies.end(), &bitone->quantize), recorder.dependencies.end());
    bitone->quantize.setValue (true);
    EXPECT_TRUE (bitone->isVariableEditable (&bitone->steps, recorder));

    Made<vimor::QuadritoneColorFunction> quadritone ("QuadritoneColorFunction");
    EXPECT_FALSE (quadritone->isVariableEditable (&quadritone->steps3, recorder));
    EXPECT_TRUE (quadritone->isVariableEditable (&quadritone->intermediatePosition1, recorder));
}

TEST_F (ColorFunctions, EvaluationAllocatesNothing)
{
    Made<vimor::UniformColorFunction> uniform ("UniformColorFunction");
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    Made<vimor::TritoneColorFunction> tritone ("TritoneColorFunction");
    Made<vimor::QuadritoneColorFunction> quadritone ("QuadritoneColorFunction");
    // Quantisation and dithering add work to an evaluation, so both are turned on to have that
    // work counted too.
    bitone->quantize.setValue (true);
    bitone->ditherize.setValue (0.5);
    qel::ColorWithAlpha out;
    // Built before the counting scope opens, since the vector allocates its own storage.
    std::vector<vimor::ColorFunction*> functions { uniform.object, bitone.object, tritone.object, quadritone.object };
    for (auto* function : functions)
        function->evaluate (0.1, out); // first use
    // Opening the scope sets this thread's count back to 0, which discards the allocations made by
    // the set-up and the first use above.
    countingAllocator::ScopedAllocationCount count;
    // A step of 0.125 is exact in binary, so x reaches exactly 1.0 and each function is evaluated
    // at nine inputs, both ends included.
    for (auto* function : functions)
        for (double x = 0.0; x <= 1.0; x += 0.125)
            function->evaluate (x, out);
    EXPECT_EQ (count.get(), 0);
}
} // namespace colorFunctionsTest
