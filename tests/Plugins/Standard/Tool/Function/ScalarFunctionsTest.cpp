// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolTestSupport.h"
#include "CountingAllocator.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"
#include "Plugins/Standard/Tool/Function/ComponentFunction.h"
#include "Plugins/Standard/Tool/Function/PercentageFunctions.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include <cmath>

namespace scalarFunctionsTest
{
using ScalarFunctions = toolTestSupport::PluginSuite;
using vimortest::Made;

/** A parametric function of seconds to reals with period 1, from 0 to 1 unless told. */
struct Parametric : Made<vimor::ParametricScalarFunction>
{
    // Sets just the period and the maximum; the minimum keeps its default of 0, so at first the
    // output equals the shape's value.
    Parametric() : Made ("ParametricScalarFunction({input=Seconds,output=Real})")
    {
        vimor::numberComponents::setReal (object->parameters.period, 1.0, true);
        vimor::numberComponents::setReal (object->parameters.maximum, 1.0, true);
    }
    double at (double x) const
    {
        // NaN fails every EXPECT_NEAR, so an evaluation that writes nothing cannot pass by chance.
        double y = std::nan ("");
        EXPECT_TRUE (object->evaluateScalar (x, y)) << x;
        return y;
    }
};

TEST_F (ScalarFunctions, AParametricFunctionStretchesItsShapeOverThePeriod)
{
    Parametric f;
    ASSERT_NE (f->shape.get(), nullptr);
    vimor::numberComponents::setReal (f->parameters.minimum, 2.0, true);
    vimor::numberComponents::setReal (f->parameters.maximum, 6.0, true);
    vimor::numberComponents::setReal (f->parameters.period, 4.0, true);
    // The default shape is a linear ramp, so the output is 2 plus 4 times the fraction of x / 4.
    // At 5 the fraction is 0.25 and the result 3. At -1 the floor is -1, the fraction 0.75 and the
    // result 5, so negative inputs repeat in the same direction.
    for (double x : { 0.0, 1.0, 3.0, 5.0, 9.5, -1.0 })
        EXPECT_NEAR (f.at (x), 2.0 + 4.0 * (x / 4.0 - std::floor (x / 4.0)), 1e-12) << x;
    double lo, hi;
    // The definition spans one period, and the value range below it comes from the minimum and
    // maximum.
    ASSERT_TRUE (f->getDefinitionBounds (lo, hi));
    EXPECT_EQ (hi, 4.0);
    EXPECT_EQ (f->getLengthVariable(), f->parameters.period);
    ASSERT_TRUE (f->computeValueRange (lo, hi));
    EXPECT_EQ (lo, 2.0);
    EXPECT_EQ (hi, 6.0);

    // Inversion turns the ramp round: input 0 now gives the maximum.
    f->parameters.inverse.setValue (true);
    EXPECT_NEAR (f.at (0.0), 6.0, 1e-12);
    // With no period there is nothing to stretch the shape over, and evaluation reports failure
    // through its return value.
    vimor::numberComponents::setReal (f->parameters.period, 0.0, true);
    double y;
    EXPECT_FALSE (f->evaluateScalar (0.5, y));
    f->shape.set (nullptr, true);
    EXPECT_FALSE (f->evaluateScalar (0.5, y));
}

TEST_F (ScalarFunctions, WrapModesAndPhaseMoveTheShapeInput)
{
    Parametric f;
    // Every second period runs backwards: 1.25 is a quarter into the second one and reads the
    // shape at 1 - 0.25 = 0.75, and at 2.0 the shape is back at its start.
    f->parameters.wrapMode.setValue (vimor::FunctionWrapMode::mirroredRepeat);
    EXPECT_NEAR (f.at (0.25), 0.25, 1e-12);
    EXPECT_NEAR (f.at (1.25), 0.75, 1e-12);
    EXPECT_NEAR (f.at (2.0), 0.0, 1e-12);

    f->parameters.wrapMode.setValue (vimor::FunctionWrapMode::clamp);
    EXPECT_NEAR (f.at (-0.5), 0.0, 1e-12);
    EXPECT_NEAR (f.at (1.5), 1.0, 1e-12);
    double lo, hi;
    // A clamped function changes within a single period only, so its input bounds are 0 and the
    // period.
    ASSERT_TRUE (f->getInputBounds (lo, hi));
    EXPECT_EQ (lo, 0.0);
    EXPECT_EQ (hi, 1.0);

    f->parameters.wrapMode.setValue (vimor::FunctionWrapMode::repeat);
    // The phase is the point of the period at which the shape input reaches 0.5, with a straight
    // line on either side. With 0.25, input 0.125 lies halfway to it and gives 0.25, and 0.625
    // lies halfway through the rest and gives 0.75.
    f->parameters.phase.setValue (0.25);
    EXPECT_NEAR (f.at (0.25), 0.5, 1e-12);
    EXPECT_NEAR (f.at (0.125), 0.25, 1e-12);
    EXPECT_NEAR (f.at (0.625), 0.75, 1e-12);
    // At phase 1 the first half of the shape fills the whole period, so 0.99 gives 0.99 / 2.
    f->parameters.phase.setValue (1.0);
    EXPECT_NEAR (f.at (0.99), 0.495, 1e-12);

    // Phase 0.5 bends nothing, which leaves repetitions and offset to be seen alone: 0.25 * 2 +
    // 0.25 = 0.75.
    f->parameters.phase.setValue (0.5);
    f->parameters.repetitions.setValue (2);
    f->parameters.offset.setValue (0.25);
    EXPECT_NEAR (f.at (0.25), 0.75, 1e-12);
}

TEST_F (ScalarFunctions, ParametricAndConstantFunctionsConvertToKeyframes)
{
    Parametric f;
    vimor::numberComponents::setReal (f->parameters.minimum, 0.5, true);
    vimor::numberComponents::setReal (f->parameters.period, 3.0, true);
    Made<vimor::KeyframeFunction> keys ("KeyframeFunction({input=Seconds,output=Real})");
    ASSERT_TRUE (f->canConvertTo (*keys));
    f->convertTo (*keys);
    std::set<double> positions;
    keys->collectKeyPositions (positions);
    // One period of the ramp needs just its two ends as keys, at 0 and at the period.
    EXPECT_EQ (positions, (std::set<double> { 0.0, 3.0 }));
    double lo, hi;
    ASSERT_TRUE (keys->computeValueRange (lo, hi));
    EXPECT_EQ (lo, 0.5);
    EXPECT_EQ (hi, 1.0);

    Made<vimor::ConstantFunction> constant ("ConstantFunction({input=Seconds,output=Real})");
    vimor::numberComponents::setReal (constant->value, 7.0, true);
    ASSERT_TRUE (constant->canConvertTo (*keys));
    // The target still holds the two keys of the first conversion. A count of 1 shows that
    // converting replaces them, and reading at 10 shows that the single key's value holds away
    // from it.
    constant->convertTo (*keys);
    EXPECT_EQ (keys->getNumKeys(), 1);
    double y;
    ASSERT_TRUE (keys->evaluateScalar (10.0, y));
    EXPECT_EQ (y, 7.0);

    // From a function without span or range: the classes' defaults.
    Parametric g;
    Made<vimor::KeyframeFunction> empty ("KeyframeFunction({input=Seconds,output=Real})");
    // A keyframe function without keys is still accepted as a source. As it has no span to take a
    // period from, the period becomes the default large value of the input type.
    ASSERT_TRUE (g->canConvertFrom (*empty));
    g->convertFrom (*empty);
    EXPECT_EQ (g->parameters.getPeriod(), qel::Seconds().getDefaultLargeValue());
    EXPECT_EQ (g->parameters.wrapMode.get(), vimor::FunctionWrapMode::repeat);
}

TEST_F (ScalarFunctions, FalloffFallsToZeroAtTheIntervalsEnd)
{
    Made<vimor::FalloffFunction> f ("FalloffFunction(Seconds)");
    struct Case
    {
        double exponent, x, expected;
    };
    // With the default interval from 0 to 10 the value is (1 - x / 10) ^ exponent, so exponent 2
    // at 5 gives 0.5^2 = 0.25. Before the interval it stays 1. At exponent 0 the power would be 1
    // even at the end, since pow (0, 0) is 1, yet 0 is expected from 10 on.
    for (auto c : { Case { 2.0, 5.0, 0.25 }, Case { 2.0, -3.0, 1.0 }, Case { 2.0, 10.0, 0.0 }, Case { 2.0, 12.0, 0.0 }, Case { 0.0, 9.99, 1.0 },
                    Case { 0.0, 10.0, 0.0 }, Case { 1.0, 7.5, 0.25 } })
    {
        f->exponent.setValue (c.exponent);
        double y;
        ASSERT_TRUE (f->evaluateScalar (c.x, y));
        EXPECT_NEAR (y, c.expected, 1e-12) << "exponent " << c.exponent << " x " << c.x;
    }
    double lo, hi;
    ASSERT_TRUE (f->getInputBounds (lo, hi));
    EXPECT_EQ (hi, 10.0);
    qel::Percentage out;
    // The same falloff through the typed evaluation, which writes into a value object instead of a
    // double.
    ASSERT_TRUE (f->evaluate (20.0, out));
    EXPECT_EQ (out.getValue(), 0.0);
}

TEST_F (ScalarFunctions, ColorLevelsFollowTheirGammaAndPoints)
{
    Made<vimor::ColorLevelFunction> levels ("ColorLevelFunction");
    auto at = [&levels] (double x) {
        double y = std::nan ("");
        EXPECT_TRUE (levels->evaluateScalar (x, y));
        return y;
    };
    // With its default points and gamma the function returns its input unchanged.
    for (double x : { 0.0, 0.3, 1.0 })
        EXPECT_NEAR (at (x), x, 1e-12) << "identity at " << x;
    levels->inputGamma.setValue (2.0);
    EXPECT_NEAR (at (0.5), std::pow (0.5, 1.0 - 2.0 / 10.99), 1e-12);
    // Checks the result against a plain number as well, independently of the expression above.
    EXPECT_NEAR (at (0.5), 0.567, 5e-4);
    levels->inputGamma.setValue (0.5);
    // Below 1 the exponent is 1 / gamma, here 2, so 0.5 becomes 0.25.
    EXPECT_NEAR (at (0.5), 0.25, 1e-12);
    levels->inputGamma.setValue (1.0);
    // Equal input points leave no span to interpolate over, so the function becomes a step: output
    // black below 0.2 and output white from 0.2 on, with that point itself on the white side.
    levels->inputBlack.setValue (0.2);
    levels->inputWhite.setValue (0.2);
    levels->outputBlack.setValue (0.1);
    levels->outputWhite.setValue (0.9);
    EXPECT_EQ (at (0.19), 0.1);
    EXPECT_EQ (at (0.2), 0.9);
}

TEST_F (ScalarFunctions, ToneBalanceBlendsItsThreeWeights)
{
    Made<vimor::ToneBalanceFunction> tone ("ToneBalanceFunction");
    double y;
    // By default the midtones weigh 1 and the other two 0, which gives 1 in the middle and 0 at
    // the dark end.
    ASSERT_TRUE (tone->evaluateScalar (0.5, y));
    EXPECT_NEAR (y, 1.0, 1e-12);
    ASSERT_TRUE (tone->evaluateScalar (0.0, y));
    EXPECT_NEAR (y, 0.0, 1e-12);
    // The opposite setting: shadows and highlights together must hold the output at 1 over the
    // whole range, the middle included, with no help from the midtones.
    tone->shadows.setValue (1.0);
    tone->midtones.setValue (0.0);
    tone->highlights.setValue (1.0);
    for (double x : { 0.0, 0.2, 0.5, 0.9, 1.0 })
    {
        ASSERT_TRUE (tone->evaluateScalar (x, y));
        EXPECT_NEAR (y, 1.0, 1e-12) << x;
    }
    // From a function that cannot evaluate: the defaults.
    Made<vimor::ComponentFunction> nothing ("ComponentFunction({input=Percentage,output=Percentage})");
    tone->exponent.setValue (5.0);
    tone->convertFrom (*nothing);
    EXPECT_EQ (tone->shadows.getValue(), 0.0);
    EXPECT_EQ (tone->midtones.getValue(), 1.0);
    EXPECT_EQ (tone->highlights.getValue(), 0.0);
    EXPECT_EQ (tone->exponent.getValue(), 3.0);
}

TEST_F (ScalarFunctions, AComponentFunctionReadsOneChannel)
{
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    bitone->endColor.setRGBA (0.2, 0.8, 0.4, 1.0);
    Made<vimor::ComponentFunction> green ("ComponentFunction({input=Percentage,output=Real})");
    double y;
    // Nothing is assigned yet, so evaluation must return false.
    EXPECT_FALSE (green->evaluateScalar (0.5, y));
    green->function.set (bitone.object, true);
    green->index.setValue (1);
    ASSERT_TRUE (green->evaluateScalar (1.0, y));
    EXPECT_NEAR (y, 0.8, 1e-6);
    double lo, hi;
    // The value range is not available while the source is the bitone function; further down it
    // is, once the same colours come as keyframes.
    EXPECT_FALSE (green->computeValueRange (lo, hi));
    green->index.setValue (9);
    EXPECT_FALSE (green->evaluateScalar (1.0, y)); // no such channel

    Made<vimor::KeyframeFunction> keys ("KeyframeFunction({input=Percentage,output=ColorWithAlpha})");
    bitone->fillKeyframes (*keys);
    green->function.set (keys.object, true);
    // Puts back a valid channel after the index 9 above. The range is then that of the green
    // channel over the keys, from 0 at the begin colour to 0.8 at the end colour.
    green->index.setValue (1);
    ASSERT_TRUE (green->computeValueRange (lo, hi));
    EXPECT_NEAR (lo, 0.0, 1e-6);
    EXPECT_NEAR (hi, 0.8, 1e-6);
}

TEST_F (ScalarFunctions, EvaluationAllocatesNothing)
{
    Parametric parametric;
    Made<vimor::FalloffFunction> falloff ("FalloffFunction(Seconds)");
    Made<vimor::ConstantFunction> constant ("ConstantFunction({input=Seconds,output=Real})");
    Made<vimor::ColorLevelFunction> levels ("ColorLevelFunction");
    Made<vimor::ToneBalanceFunction> tone ("ToneBalanceFunction");
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    Made<vimor::ComponentFunction> component ("ComponentFunction({input=Percentage,output=Real})");
    component->function.set (bitone.object, true);
    // Both lists hold the same six functions. The component function reads the bitone function,
    // which covers evaluation through a colour as well.
    std::vector<vimor::Function*> functions { parametric.object, falloff.object, constant.object, levels.object, tone.object, component.object };
    std::vector<vimor::Function*> evaluated { constant.object, parametric.object, falloff.object, levels.object, tone.object, component.object };
    qel::Real real;
    qel::Percentage percentage;
    double y;
    // Whatever a first evaluation sets up may allocate, so each function is run once in both ways
    // before counting starts.
    for (auto* function : functions)
        function->evaluateScalar (0.5, y); // first use
    for (auto* function : evaluated)
        function->evaluate (0.5, real);
    // Counting begins here, so the functions, the lists and the output values must all exist
    // already.
    countingAllocator::ScopedAllocationCount count;
    for (auto* function : functions)
        for (double x = 0.0; x <= 1.0; x += 0.125)
            function->evaluateScalar (x, y);
    for (auto* function : evaluated)
        for (double x = 0.0; x <= 1.0; x += 0.125)
        {
            // Each function writes into both output types, so the conversion to a type other than
            // its own must not allocate either.
            function->evaluate (x, real);
            function->evaluate (x, percentage);
        }
    EXPECT_EQ (count.get(), 0);
}
} // namespace scalarFunctionsTest
