// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../CountingAllocator.h"
#include "ShapeTestSupport.h"

#include <cmath>

namespace basicFunctionShapesTest
{
using namespace shapeTestSupport;
using BasicFunctionShapes = ShapeSuite;

// Checks single values against closed forms, including inputs outside [0, 1], where the shapes
// differ: the ramp goes on in a straight line, the sine repeats, and the Gauss curve drops to 0
// beyond [0, 2].
TEST_F (BasicFunctionShapes, GiveTheirValuesInsideAndOutsideTheUnitInterval)
{
    struct Case
    {
        const char* cls;
        double x;
        double expected;
    };
    // The Gauss values fit exp (-0.5 · ((x - 1) / 0.25)²): x = 0 is four widths from the centre
    // and gives exp (-8), x = 0.75 is one width away and gives exp (-0.5).
    const double e8 = std::exp (-8.0);
    for (auto c : { Case { "LinearRampFunctionShape", 0.25, 0.25 }, Case { "LinearRampFunctionShape", 1.5, 1.5 },
                    Case { "LinearRampFunctionShape", -0.5, -0.5 }, Case { "SinusFunctionShape", 0.0, 0.0 }, Case { "SinusFunctionShape", 0.25, 0.5 },
                    Case { "SinusFunctionShape", 0.5, 1.0 }, Case { "SinusFunctionShape", 1.0, 0.0 }, Case { "SinusFunctionShape", 1.5, 1.0 },
                    Case { "SquareFunctionShape", 0.4999999, 0.0 }, Case { "SquareFunctionShape", 0.5, 1.0 }, Case { "SquareFunctionShape", -3.0, 0.0 },
                    Case { "TriangleFunctionShape", 0.0, 0.0 }, Case { "TriangleFunctionShape", 0.25, 0.5 }, Case { "TriangleFunctionShape", 0.5, 1.0 },
                    Case { "TriangleFunctionShape", 1.0, 0.0 }, Case { "GaussFunctionShape", 0.0, e8 }, Case { "GaussFunctionShape", 1.0, 1.0 },
                    Case { "GaussFunctionShape", 0.75, std::exp (-0.5) }, Case { "GaussFunctionShape", 2.0, e8 },
                    Case { "GaussFunctionShape", -0.001, 0.0 }, Case { "GaussFunctionShape", 2.001, 0.0 }, Case { "BoxFunctionShape", -7.0, 1.0 },
                    Case { "BoxFunctionShape", 0.3, 1.0 }, Case { "SigmoidFunctionShape", 0.0, 0.0 }, Case { "SigmoidFunctionShape", 0.5, 0.5 },
                    Case { "SigmoidFunctionShape", 1.0, 1.0 } })
    {
        Made<vimor::FunctionShape> shape (c.cls);
        ASSERT_NE (shape.object, nullptr) << c.cls;
        EXPECT_NEAR (shape->evaluate (c.x), c.expected, 1e-12) << c.cls << " at " << c.x;
        // Starting at -1 makes the checks fail if the call writes nothing. The range is that of
        // the unit interval: the ramp reports a maximum of 1 although it gives 1.5 at 1.5.
        double min = -1.0, max = -1.0;
        shape->getValueRange (min, max);
        EXPECT_EQ (min, 0.0) << c.cls;
        EXPECT_EQ (max, 1.0) << c.cls;
    }
    Made<vimor::FunctionShape> gauss ("GaussFunctionShape");
    EXPECT_NEAR (gauss->evaluate (0.0), 0.000335, 1e-6);
}

// The expected values fit k = 100^smoothing, so 0, 0.5 and 1 give 1, 10 and 100. The lowest value
// is 1 / (1 + exp (k / 2)) and the range is 1 minus twice that: for k = 10, 0.0066929 and 0.98661.
TEST_F (BasicFunctionShapes, TheSigmoidFollowsItsSmoothingThroughItsDerivedValues)
{
    Made<vimor::SigmoidFunctionShape> sigmoid ("SigmoidFunctionShape");
    // The default smoothing arrives through the prototype.
    EXPECT_EQ (sigmoid->smoothing.getValue(), 0.5);
    EXPECT_NEAR (sigmoid->scaledSmoothing.getValue(), 10.0, 1e-12);
    EXPECT_NEAR (sigmoid->minValue.getValue(), 0.0066929, 1e-7);
    EXPECT_NEAR (sigmoid->valueRange.getValue(), 0.98661, 1e-5);

    struct Case
    {
        double smoothing, k, minValue, valueRange;
    };
    for (auto c : { Case { 0.0, 1.0, 1.0 / (std::exp (0.5) + 1.0), 0.24492 }, Case { 1.0, 100.0, 1.9e-22, 1.0 } })
    {
        sigmoid->smoothing.setValue (c.smoothing, true);
        EXPECT_NEAR (sigmoid->scaledSmoothing.getValue(), c.k, 1e-12);
        // The tolerance is relative, 2 % of the expected value, because an absolute one would say
        // nothing about a number as small as 1.9e-22, which is itself rounded.
        EXPECT_NEAR (sigmoid->minValue.getValue(), c.minValue, 2e-2 * c.minValue);
        EXPECT_NEAR (sigmoid->valueRange.getValue(), c.valueRange, 1e-5);
        for (double x : { 0.0, 0.1, 0.3, 0.5, 0.8, 1.0 })
        {
            const double logistic = 1.0 / (1.0 + std::exp (-(x - 0.5) * c.k));
            // Subtracting the logistic's value at 0 and dividing by its span makes the curve start
            // at exactly 0 and end at exactly 1 for any k.
            const double low = 1.0 / (1.0 + std::exp (0.5 * c.k)), high = 1.0 / (1.0 + std::exp (-0.5 * c.k));
            EXPECT_NEAR (sigmoid->evaluate (x), (logistic - low) / (high - low), 1e-12) << c.smoothing << " at " << x;
        }
    }
    EXPECT_EQ (sigmoid->valueRange.getValue(), 1.0); // 1 − 1.9e-22 in double precision
}

// Each setting below drives a formula to infinity or NaN on purpose; the shape has to return a
// finite number instead.
TEST_F (BasicFunctionShapes, ANonFiniteResultGivesTheEndValue)
{
    Made<vimor::SigmoidFunctionShape> sigmoid ("SigmoidFunctionShape");
    sigmoid->valueRange.setValue (0.0, true); // as a document may hold it
    EXPECT_EQ (sigmoid->evaluate (0.7), 1.0);
    Made<vimor::BrightnessContrastGammaFunctionShape> tone ("BrightnessContrastGammaFunctionShape");
    tone->gamma.setValue (0.1, true);
    EXPECT_EQ (tone->evaluate (-0.5), 1.0); // a negative base to a fractional power
    Made<vimor::CircFunctionShape> circ ("CircFunctionShape");
    // With only easeIn left on, the curve is 1 - sqrt (1 - x²), and x = 1.5 puts -1.25 under the
    // root.
    circ->easeOut.setValue (false, true);
    EXPECT_EQ (circ->evaluate (1.5), 1.0);
    Made<vimor::SuperFormulaFunctionShape> formula ("SuperFormulaFunctionShape");
    // The superformula raises to the power -1 / n1, so n1 = 0 divides by zero. Only finiteness is
    // checked here, not a value.
    formula->n1.setValue (0.0, true);
    EXPECT_TRUE (std::isfinite (formula->evaluate (0.3)));
}

TEST_F (BasicFunctionShapes, EvaluatingAnyShapeAllocatesNothing)
{
    {
        // Without this check, a counter that counts nothing would let the loop below pass. It
        // calls operator new directly, because a compiler may drop an unused new expression but
        // not such a call.
        countingAllocator::ScopedAllocationCount count; // the counter sees allocations
        ::operator delete (::operator new (16));
        EXPECT_EQ (count.get(), 1);
    }
    // Walking the whole library covers a newly added shape without a change to this test.
    for (auto* cls : qel::findClassByName ("LinearRampFunctionShape")->getLibrary()->getClasses())
    {
        vimortest::Held object (cls->createObject (nullptr));
        auto* shape = object.as<vimor::FunctionShape>();
        if (shape == nullptr)
            continue;          // the enumeration
        shape->evaluate (0.5); // a buffer shape fills its samples once
        // A single NaN or infinity makes the sum non-finite, so one check after the loop covers
        // all 1001 results.
        double sum = 0.0;
        countingAllocator::ScopedAllocationCount count;
        for (int i = 0; i <= 1000; ++i)
            sum += shape->evaluate (i / 1000.0);
        EXPECT_EQ (count.get(), 0) << cls->getName();
        EXPECT_TRUE (std::isfinite (sum)) << cls->getName();
    }
}

} // namespace basicFunctionShapesTest
