// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/EasingFunctionShapes.h"

#include "Plugins/Standard/Tool/Function/Shape/ShapeMath.h"

#include <cmath>

namespace vimor
{
namespace
{
// Computes the easing curves as plain functions of x and gathers them into one constant table per
// easing, which the CurveEasingShape template calls through function pointers. Each easing has an
// in, an out and an in-out form; the in-out form runs two half-size pieces that meet at x = 0.5.
// Easings that leave [0, 1] by design, back and elastic, also supply a function for their bounds.
// Nothing here keeps state.
constexpr double twoPi = 6.283185307179586;

// Sets how far the back curves overshoot: x²((s + 1)x − s) dips to about −0.1 near x = 0.42.
constexpr double backOvershoot = 1.70158;
// The in-out form halves its output, so it needs a larger constant to keep the dip near −0.1 after
// the halving.
constexpr double backInOutOvershoot = 1.70158 * 1.525;

constexpr double elasticPeriod = 0.3;
constexpr double elasticInOutPeriod = 0.3 * 1.5;

// The bounce thresholds and arc centres are single-precision values, except 2.5 / 2.75; hence
// easeOut (1) is 1.000000011175873, not 1.
constexpr double bounceFactor = 7.5625;
// The division is done in float before the widening, so writing it in double would shift the edge
// slightly and change the samples around it.
constexpr double bounceEdge1 = (double) (1.0f / 2.75f);
constexpr double bounceEdge2 = (double) (2.0f / 2.75f);
constexpr double bounceEdge3 = 2.5 / 2.75;
constexpr double bounceCentre2 = (double) (1.5f / 2.75f);
constexpr double bounceCentre3 = (double) (2.25f / 2.75f);
constexpr double bounceCentre4 = (double) (2.625f / 2.75f);

//==============================================================================
double sineIn (double x)
{
    return finiteShapeValue (1.0 - std::cos (x * shapePi / 2.0));
}

double sineOut (double x)
{
    return finiteShapeValue (std::sin (x * shapePi / 2.0));
}

double sineInOut (double x)
{
    return finiteShapeValue (-0.5 * (std::cos (shapePi * x) - 1.0));
}

//==============================================================================
double quadIn (double x)
{
    return finiteShapeValue (x * x);
}

double quadOut (double x)
{
    // Equals 1 − (1 − x)², the in curve turned by half a turn: x = 0.5 gives 0.75.
    return finiteShapeValue (-x * (x - 2.0));
}

double quadInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2);
    // The second half equals 1 − 2(1 − x)². At x = 0.75, x2 is 1.5 and the result is −0.5 · (−0.75
    // − 1) = 0.875.
    return finiteShapeValue (-0.5 * ((x2 - 3.0) * (x2 - 1.0) - 1.0));
}

//==============================================================================
double cubicIn (double x)
{
    return finiteShapeValue (x * x * x);
}

double cubicOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (t * t * t + 1.0);
}

double cubicInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2 * x2);
    // Moves the second half to t in [−1, 0], where the odd power is negative and rises to 0: x =
    // 0.75 gives t = −0.5 and 0.5 · (−0.125 + 2) = 0.9375.
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (t * t * t + 2.0));
}

//==============================================================================
double quartIn (double x)
{
    return finiteShapeValue (x * x * x * x);
}

double quartOut (double x)
{
    const double t = x - 1.0;
    // The even power is positive on both sides of 0, so it is subtracted from 1, unlike the cubic
    // and quintic forms, which add theirs.
    return finiteShapeValue (-(t * t * t * t - 1.0));
}

double quartInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2 * x2 * x2);
    const double t = x2 - 2.0;
    return finiteShapeValue (-0.5 * (t * t * t * t - 2.0));
}

//==============================================================================
double quintIn (double x)
{
    return finiteShapeValue (x * x * x * x * x);
}

double quintOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (t * t * t * t * t + 1.0);
}

double quintInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2 * x2 * x2 * x2);
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (t * t * t * t * t + 2.0));
}

//==============================================================================
double expoIn (double x)
{
    // The power alone would give 2^−10, about 0.00098, at x = 0, so the start is returned exactly.
    return x == 0.0 ? 0.0 : finiteShapeValue (std::pow (2.0, 10.0 * (x - 1.0)));
}

double expoOut (double x)
{
    // Without this case the curve would end at 1 − 2^−10, about 0.99902.
    return x == 1.0 ? 1.0 : finiteShapeValue (1.0 - std::pow (2.0, -10.0 * x));
}

double expoInOut (double x)
{
    // Both ends are special here, since the halves would miss them by 2^−11. At the middle the two
    // branches agree on 0.5.
    if (x == 0.0 || x == 1.0)
        return x;
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * std::pow (2.0, 10.0 * (x2 - 1.0)));
    return finiteShapeValue (0.5 * (2.0 - std::pow (2.0, -10.0 * (x2 - 1.0))));
}

//==============================================================================
double circIn (double x)
{
    // Needs |x| ≤ 1: beyond that the square root has a negative argument and yields NaN.
    return finiteShapeValue (-(std::sqrt (1.0 - x * x) - 1.0));
}

double circOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (std::sqrt (1.0 - t * t));
}

double circInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (-0.5 * (std::sqrt (1.0 - x2 * x2) - 1.0));
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (std::sqrt (1.0 - t * t) + 1.0));
}

//==============================================================================
double backIn (double x)
{
    constexpr double s = backOvershoot;
    return finiteShapeValue (x * x * ((s + 1.0) * x - s));
}

double backOut (double x)
{
    constexpr double s = backOvershoot;
    const double t = x - 1.0;
    return finiteShapeValue (t * t * ((s + 1.0) * t + s) + 1.0);
}

double backInOut (double x)
{
    constexpr double s = backInOutOvershoot;
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * (x2 * x2 * ((s + 1.0) * x2 - s)));
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (t * t * ((s + 1.0) * t + s) + 2.0));
}

void backValueRange (bool easeIn, bool easeOut, double& min, double& max)
{
    // Easing in can dip below 0 and easing out can rise above 1, so each flag widens its own side.
    // The limits lie slightly outside the actual peaks of about −0.1 and 1.1.
    min = easeIn ? -0.11 : 0.0;
    max = easeOut ? 1.11 : 1.0;
}

//==============================================================================
double elasticIn (double x)
{
    if (x == 0.0 || x == 1.0)
        return x;
    // The quarter-period shift s puts the sine at −1 when x2 is 0, so the formula reaches 1 at the
    // end. At the start it would leave about −0.0005, which the test above replaces by 0.
    constexpr double p = elasticPeriod, s = p / 4.0;
    const double x2 = x - 1.0;
    return finiteShapeValue (-(std::pow (2.0, 10.0 * x2) * std::sin ((x2 - s) * twoPi / p)));
}

double elasticOut (double x)
{
    if (x == 0.0 || x == 1.0)
        return x;
    constexpr double p = elasticPeriod, s = p / 4.0;
    // At x = 0 the sine is −1 and cancels the added 1. At x = 1 the formula alone would give about
    // 1.0005.
    return finiteShapeValue (std::pow (2.0, -10.0 * x) * std::sin ((x - s) * twoPi / p) + 1.0);
}

double elasticInOut (double x)
{
    if (x == 0.0)
        return 0.0;
    const double x2 = 2.0 * x;
    if (x2 == 2.0)
        return 1.0;
    constexpr double p = elasticInOutPeriod, s = p / 4.0;
    const double b = x2 - 1.0;
    // Both branches give 0.5 at b = 0, where the sine is −1, so the curve is continuous there. The
    // decay runs away from the middle on either side.
    if (x2 < 1.0)
        return finiteShapeValue (-0.5 * std::pow (2.0, 10.0 * b) * std::sin ((b - s) * twoPi / p));
    return finiteShapeValue (0.5 * std::pow (2.0, -10.0 * b) * std::sin ((b - s) * twoPi / p) + 1.0);
}

void elasticValueRange (bool easeIn, bool easeOut, double& min, double& max)
{
    // The in-out wave has half the amplitude, so it gets tighter bounds than the single forms
    // instead of a combination of them.
    if (easeIn && easeOut)
    {
        min = -0.14;
        max = 1.13;
    }
    else
    {
        min = easeIn ? -0.4 : 0.0;
        max = easeOut ? 1.38 : 1.0;
    }
}

//==============================================================================
double bounceOut (double x);

double bounceIn (double x)
{
    // Turns bounceOut by half a turn, so the small bounces come first and the thresholds live in
    // one place.
    return finiteShapeValue (1.0 - bounceOut (1.0 - x));
}

double bounceOut (double x)
{
    // Each arc is a parabola around its centre, raised by offset. The factor is 2.75², which
    // brings every arc back to about 1 at its right edge: in the second, t = 0.5 / 2.75 gives 0.25
    // + 0.75.
    double t = x, offset = 0.0;
    if (x < bounceEdge1)
        t = x;
    else if (x < bounceEdge2)
    {
        t = x - bounceCentre2;
        offset = 0.75;
    }
    else if (x < bounceEdge3)
    {
        t = x - bounceCentre3;
        offset = 0.9375;
    }
    else
    {
        t = x - bounceCentre4;
        offset = 0.984375;
    }
    return finiteShapeValue (bounceFactor * t * t + offset);
}

double bounceInOut (double x)
{
    // Each half plays a full curve at double speed and half height: x = 0.25 gives 0.5 · bounceIn
    // (0.5), about 0.117.
    if (x < 0.5)
        return finiteShapeValue (0.5 * bounceIn (2.0 * x));
    return finiteShapeValue (0.5 * bounceOut (2.0 * x - 1.0) + 0.5);
}

} // namespace

// The pointers are positional: in, out, in-out. A table without a fifth entry leaves valueRange
// null, and the shape then uses the base class's bounds.
const EasingCurves sineEasing { "SineFunctionShape.kglsl", sineIn, sineOut, sineInOut };
const EasingCurves quadEasing { "QuadFunctionShape.kglsl", quadIn, quadOut, quadInOut };
const EasingCurves cubicEasing { "CubicFunctionShape.kglsl", cubicIn, cubicOut, cubicInOut };
const EasingCurves quartEasing { "QuartFunctionShape.kglsl", quartIn, quartOut, quartInOut };
const EasingCurves quintEasing { "QuintFunctionShape.kglsl", quintIn, quintOut, quintInOut };
const EasingCurves expoEasing { "ExpoFunctionShape.kglsl", expoIn, expoOut, expoInOut };
const EasingCurves circEasing { "CircFunctionShape.kglsl", circIn, circOut, circInOut };
const EasingCurves backEasing { "BackFunctionShape.kglsl", backIn, backOut, backInOut, backValueRange };
const EasingCurves elasticEasing { "ElasticFunctionShape.kglsl", elasticIn, elasticOut, elasticInOut, elasticValueRange };
const EasingCurves bounceEasing { "BounceFunctionShape.kglsl", bounceIn, bounceOut, bounceInOut };

} // namespace vimor
