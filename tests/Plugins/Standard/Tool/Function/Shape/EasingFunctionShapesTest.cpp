// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"

#include <cmath>
#include <functional>

namespace easingFunctionShapesTest
{
using namespace shapeTestSupport;
using EasingFunctionShapes = ShapeSuite;

using Curve = std::function<double (double)>;

/** The textbook forms of one easing family, written independently of the shapes. */
struct Textbook
{
    const char* cls;
    // The curves for easeIn alone, easeOut alone and both flags together. With neither flag the
    // expected curve is x itself, so it needs no member.
    Curve in, out, inOut;
    // The largest absolute difference allowed between shape and textbook curve.
    double tolerance;
};

const double pi = 3.14159265358979323846;

// Four parabolas of the same steepness, each with its lowest point further up. As 7.5625 = 2.75²,
// the first one reaches exactly 1 at x = 1 / 2.75, and the later ones meet at 1 too. Expects x in
// [0, 1].
double bounceOut (double x)
{
    const double n = 7.5625, d = 2.75;
    if (x < 1.0 / d)
        return n * x * x;
    if (x < 2.0 / d)
    {
        // Moves x to the middle of the second arc, which spans 1 / d to 2 / d. At either end the
        // distance is 0.5 / d, giving 0.25 + 0.75 = 1, and the lowest point is 0.75.
        x -= 1.5 / d;
        return n * x * x + 0.75;
    }
    if (x < 2.5 / d)
    {
        // Here the half width is 0.25 / d, so the ends give 0.0625 + 0.9375 = 1.
        x -= 2.25 / d;
        return n * x * x + 0.9375;
    }
    // The last arc ends at x = 1, a distance of 0.125 / d from its middle: 0.015625 + 0.984375 =
    // 1.
    x -= 2.625 / d;
    return n * x * x + 0.984375;
}

// Each row gives the class name, the in, out and in-out curves and the tolerance. The in-out
// curves switch formula at 0.5, where both halves give 0.5.
std::vector<Textbook> textbook()
{
    // c3 = c1 + 1 makes the back curve end at c3 - c1 = 1. c4 and c5 set the elastic wavelengths:
    // 3 / 10 = 0.3 in x for the single curves and 4.5 / 20 = 0.225 for in-out.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0, c4 = 2.0 * pi / 3.0, c5 = 2.0 * pi / 4.5;
    return {
        { "SineFunctionShape", [] (double x) { return 1.0 - std::cos (x * pi / 2.0); }, [] (double x) { return std::sin (x * pi / 2.0); },
          [] (double x) { return -(std::cos (pi * x) - 1.0) / 2.0; }, 1e-12 },
        { "QuadFunctionShape", [] (double x) { return x * x; }, [] (double x) { return 1.0 - (1.0 - x) * (1.0 - x); },
          [] (double x) { return x < 0.5 ? 2.0 * x * x : 1.0 - std::pow (-2.0 * x + 2.0, 2.0) / 2.0; }, 1e-12 },
        { "CubicFunctionShape", [] (double x) { return x * x * x; }, [] (double x) { return 1.0 - std::pow (1.0 - x, 3.0); },
          [] (double x) { return x < 0.5 ? 4.0 * x * x * x : 1.0 - std::pow (-2.0 * x + 2.0, 3.0) / 2.0; }, 1e-12 },
        { "QuartFunctionShape", [] (double x) { return std::pow (x, 4.0); }, [] (double x) { return 1.0 - std::pow (1.0 - x, 4.0); },
          [] (double x) { return x < 0.5 ? 8.0 * std::pow (x, 4.0) : 1.0 - std::pow (-2.0 * x + 2.0, 4.0) / 2.0; }, 1e-12 },
        { "QuintFunctionShape", [] (double x) { return std::pow (x, 5.0); }, [] (double x) { return 1.0 - std::pow (1.0 - x, 5.0); },
          [] (double x) { return x < 0.5 ? 16.0 * std::pow (x, 5.0) : 1.0 - std::pow (-2.0 * x + 2.0, 5.0) / 2.0; }, 1e-12 },
        { "ExpoFunctionShape", [] (double x) { return x == 0.0 ? 0.0 : std::pow (2.0, 10.0 * x - 10.0); },
          [] (double x) { return x == 1.0 ? 1.0 : 1.0 - std::pow (2.0, -10.0 * x); },
          [] (double x) {
              // The ends need their own case, because the power never reaches 0: at x = 0 the
              // formula below would give 2^-10 / 2, about 0.0005.
              if (x == 0.0 || x == 1.0)
                  return x;
              return x < 0.5 ? std::pow (2.0, 20.0 * x - 10.0) / 2.0 : (2.0 - std::pow (2.0, -20.0 * x + 10.0)) / 2.0;
          },
          1e-12 },
        { "CircFunctionShape", [] (double x) { return 1.0 - std::sqrt (1.0 - x * x); }, [] (double x) { return std::sqrt (1.0 - (x - 1.0) * (x - 1.0)); },
          [] (double x) {
              return x < 0.5 ? (1.0 - std::sqrt (1.0 - 4.0 * x * x)) / 2.0 : (std::sqrt (1.0 - std::pow (-2.0 * x + 2.0, 2.0)) + 1.0) / 2.0;
          },
          1e-12 },
        { "BackFunctionShape", [=] (double x) { return c3 * x * x * x - c1 * x * x; },
          [=] (double x) { return 1.0 + c3 * std::pow (x - 1.0, 3.0) + c1 * std::pow (x - 1.0, 2.0); },
          [=] (double x) {
              // The first half is the in curve run at double speed and half height, with c2 in
              // place of c1. At x = 0.25 it gives about -0.0997, below the starting value.
              return x < 0.5 ? (std::pow (2.0 * x, 2.0) * ((c2 + 1.0) * 2.0 * x - c2)) / 2.0
                             : (std::pow (2.0 * x - 2.0, 2.0) * ((c2 + 1.0) * (x * 2.0 - 2.0) + c2) + 2.0) / 2.0;
          },
          1e-12 },
        { "ElasticFunctionShape",
          [=] (double x) { return x == 0.0 || x == 1.0 ? x : -std::pow (2.0, 10.0 * x - 10.0) * std::sin ((x * 10.0 - 10.75) * c4); },
          [=] (double x) { return x == 0.0 || x == 1.0 ? x : std::pow (2.0, -10.0 * x) * std::sin ((x * 10.0 - 0.75) * c4) + 1.0; },
          [=] (double x) {
              if (x == 0.0 || x == 1.0)
                  return x;
              // The halves meet at 0.5, where the sine's argument is -1.125 · c5 = -π / 2: the
              // first gives 1 / 2 and the second -1 / 2 + 1.
              return x < 0.5 ? -(std::pow (2.0, 20.0 * x - 10.0) * std::sin ((20.0 * x - 11.125) * c5)) / 2.0
                             : (std::pow (2.0, -20.0 * x + 10.0) * std::sin ((20.0 * x - 11.125) * c5)) / 2.0 + 1.0;
          },
          1e-9 },
        // The shape's arcs use single-precision constants: a few 1e-9 apart.
        { "BounceFunctionShape", [] (double x) { return 1.0 - bounceOut (1.0 - x); }, [] (double x) { return bounceOut (x); },
          [] (double x) { return x < 0.5 ? (1.0 - bounceOut (1.0 - 2.0 * x)) / 2.0 : (1.0 + bounceOut (2.0 * x - 1.0)) / 2.0; }, 1e-7 },
    };
}

// Compares every family with its textbook curve at 201 points for all four flag combinations, then
// checks that the in-out curve passes through the centre.
TEST_F (EasingFunctionShapes, FollowTheTextbookCurvesForEachChoiceOfFlags)
{
    for (const auto& t : textbook())
    {
        Made<vimor::EasingFunctionShape> shape (t.cls);
        ASSERT_NE (shape.object, nullptr) << t.cls;
        EXPECT_TRUE (shape->easeIn.getValue() && shape->easeOut.getValue()) << t.cls;
        // Bit 0 stands for easeIn and bit 1 for easeOut: 0 is the straight line, 1 in, 2 out and 3
        // both.
        for (int flags = 0; flags < 4; ++flags)
        {
            const bool in = (flags & 1) != 0, out = (flags & 2) != 0;
            shape->easeIn.setValue (in, true);
            shape->easeOut.setValue (out, true);
            for (int i = 0; i <= 200; ++i)
            {
                const double x = i / 200.0;
                // The case with both flags has to be tested first, or the in curve would be chosen
                // for it.
                const double expected = in && out ? t.inOut (x) : in ? t.in (x)
                                                              : out  ? t.out (x)
                                                                     : x;
                // An assertion rather than an expectation, so a wrong curve stops at its first bad
                // point instead of reporting up to 201 of them.
                ASSERT_NEAR (shape->evaluate (x), expected, t.tolerance) << t.cls << " flags " << flags << " at " << x;
            }
        }
        shape->easeIn.setValue (true, true);
        shape->easeOut.setValue (true, true);
        EXPECT_NEAR (shape->evaluate (0.5), 0.5, 1e-12) << t.cls;
    }
}

// Calls the curve methods directly, without the flags, and checks the points where rounding of the
// constants or a special case for the ends decides the result.
TEST_F (EasingFunctionShapes, TheEndsAndMidpointsAreThoseOfTheirConstants)
{
    Made<vimor::BounceFunctionShape> bounce ("BounceFunctionShape");
    EXPECT_NEAR (bounce->computeEaseOut (1.0), 1.000000011175873, 1e-15);
    // The in curve mirrors the out curve, so its start is 1 minus the end above: the excess of
    // 1.1e-8 returns as a value just below 0.
    EXPECT_NEAR (bounce->computeEaseIn (0.0), -1.1175872893787187e-8, 1e-20);
    // The midpoint already belongs to the second half, which runs the out curve from 2 · 0.5 - 1 =
    // 0.
    EXPECT_EQ (bounce->computeEaseInOut (0.5), 0.5 * bounce->computeEaseOut (0.0) + 0.5);

    Made<vimor::ElasticFunctionShape> elastic ("ElasticFunctionShape");
    // The wave factor is sin (4.25 · 2π / 3) = 0.5 and the decay 2^-5, so the curve is 0.015625
    // above 1. The in curve mirrors this below 0.
    EXPECT_NEAR (elastic->computeEaseOut (0.5), 1.015625, 1e-12);
    EXPECT_NEAR (elastic->computeEaseIn (0.5), -0.015625, 1e-12);
    for (double x : { 0.0, 1.0 })
    {
        // Exact comparison, since the wave formulas alone would only come close to 0 and 1 at the
        // ends.
        EXPECT_EQ (elastic->computeEaseIn (x), x);
        EXPECT_EQ (elastic->computeEaseOut (x), x);
        EXPECT_EQ (elastic->computeEaseInOut (x), x);
    }
    Made<vimor::ExpoFunctionShape> expo ("ExpoFunctionShape");
    // Without a special case this would be 2^-10, about 0.001, instead of 0; the out curve would
    // miss 1 by the same amount.
    EXPECT_EQ (expo->computeEaseIn (0.0), 0.0);
    EXPECT_EQ (expo->computeEaseOut (1.0), 1.0);
    EXPECT_EQ (expo->computeEaseInOut (0.0), 0.0);
    EXPECT_EQ (expo->computeEaseInOut (1.0), 1.0);

    // Back: in-out overshoot 1.70158 · 1.525 = 2.5949095.
    Made<vimor::BackFunctionShape> back ("BackFunctionShape");
    // x2 is the doubled input, 2 · 0.25 = 0.5, as the first half runs at double speed.
    const double s = 2.5949095, x2 = 0.5;
    EXPECT_NEAR (back->computeEaseInOut (0.25), 0.5 * x2 * x2 * ((s + 1.0) * x2 - s), 1e-12);
    EXPECT_NEAR (back->computeEaseIn (0.5), 0.25 * (2.70158 * 0.5 - 1.70158), 1e-12);
}

TEST_F (EasingFunctionShapes, BackAndElasticClaimTheirOvershootsPerFlags)
{
    struct Case
    {
        const char* cls;
        bool in, out;
        double min, max;
    };
    // easeIn lets a curve dip below 0 and easeOut lets it rise above 1, so each flag widens only
    // its own end. For the elastic shape, using both halves the height of each part, and the
    // claims shrink from -0.4 and 1.38 to -0.14 and 1.13.
    for (auto c : { Case { "BackFunctionShape", true, true, -0.11, 1.11 }, Case { "BackFunctionShape", true, false, -0.11, 1.0 },
                    Case { "BackFunctionShape", false, true, 0.0, 1.11 }, Case { "BackFunctionShape", false, false, 0.0, 1.0 },
                    Case { "ElasticFunctionShape", true, true, -0.14, 1.13 }, Case { "ElasticFunctionShape", true, false, -0.4, 1.0 },
                    Case { "ElasticFunctionShape", false, true, 0.0, 1.38 }, Case { "ElasticFunctionShape", false, false, 0.0, 1.0 },
                    Case { "QuadFunctionShape", true, true, 0.0, 1.0 }, Case { "BounceFunctionShape", false, true, 0.0, 1.0 } })
    {
        Made<vimor::EasingFunctionShape> shape (c.cls);
        shape->easeIn.setValue (c.in, true);
        shape->easeOut.setValue (c.out, true);
        double min = 0.0, max = 0.0;
        shape->getValueRange (min, max);
        EXPECT_EQ (min, c.min) << c.cls << c.in << c.out;
        EXPECT_EQ (max, c.max) << c.cls << c.in << c.out;
        // The claimed range holds the curve.
        for (int i = 0; i <= 1000; ++i)
        {
            // The margin of 1e-7 is needed for the bounce shape, whose end lies about 1.1e-8 above
            // its claimed maximum of 1.
            const double y = shape->evaluate (i / 1000.0);
            EXPECT_TRUE (y >= c.min - 1e-7 && y <= c.max + 1e-7) << c.cls << " " << c.in << c.out << " at " << i / 1000.0 << ": " << y;
        }
    }
}

TEST_F (EasingFunctionShapes, ConvertingBetweenEasingShapesKeepsTheFlags)
{
    Made<vimor::QuadFunctionShape> quad ("QuadFunctionShape");
    // Both flags start as true, so a false easeIn in the target can only have come from this
    // shape.
    quad->easeIn.setValue (false, true);
    Made<vimor::BounceFunctionShape> bounce ("BounceFunctionShape");
    ASSERT_TRUE (bounce->canConvertFrom (*quad));
    quad->convertTo (*bounce);
    EXPECT_FALSE (bounce->easeIn.getValue());
    EXPECT_TRUE (bounce->easeOut.getValue());
    // With easeOut alone, evaluate has to follow the out curve, which shows that the converted
    // flags take effect.
    EXPECT_EQ (bounce->evaluate (0.3), bounce->computeEaseOut (0.3));
}

} // namespace easingFunctionShapesTest
