// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/EasingFunctionShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/Shape/ShapeMath.h"
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

#include <cmath>

namespace vimor
{
namespace
{
constexpr double twoPi = 6.283185307179586;

constexpr double backOvershoot = 1.70158;
constexpr double backInOutOvershoot = 1.70158 * 1.525;

constexpr double elasticPeriod = 0.3;
constexpr double elasticInOutPeriod = 0.3 * 1.5;

// The bounce thresholds and arc centres are single-precision values, except 2.5 / 2.75; hence
// easeOut (1) is 1.000000011175873, not 1.
constexpr double bounceFactor = 7.5625;
constexpr double bounceEdge1 = (double) (1.0f / 2.75f);
constexpr double bounceEdge2 = (double) (2.0f / 2.75f);
constexpr double bounceEdge3 = 2.5 / 2.75;
constexpr double bounceCentre2 = (double) (1.5f / 2.75f);
constexpr double bounceCentre3 = (double) (2.25f / 2.75f);
constexpr double bounceCentre4 = (double) (2.625f / 2.75f);
} // namespace

//==============================================================================
void SineFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "SineFunctionShape.kglsl");
}

double SineFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (1.0 - std::cos (x * shapePi / 2.0));
}

double SineFunctionShape::computeEaseOut (double x)
{
    return finiteShapeValue (std::sin (x * shapePi / 2.0));
}

double SineFunctionShape::computeEaseInOut (double x)
{
    return finiteShapeValue (-0.5 * (std::cos (shapePi * x) - 1.0));
}

//==============================================================================
void QuadFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "QuadFunctionShape.kglsl");
}

double QuadFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (x * x);
}

double QuadFunctionShape::computeEaseOut (double x)
{
    return finiteShapeValue (-x * (x - 2.0));
}

double QuadFunctionShape::computeEaseInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2);
    return finiteShapeValue (-0.5 * ((x2 - 3.0) * (x2 - 1.0) - 1.0));
}

//==============================================================================
void CubicFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "CubicFunctionShape.kglsl");
}

double CubicFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (x * x * x);
}

double CubicFunctionShape::computeEaseOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (t * t * t + 1.0);
}

double CubicFunctionShape::computeEaseInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2 * x2);
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (t * t * t + 2.0));
}

//==============================================================================
void QuartFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "QuartFunctionShape.kglsl");
}

double QuartFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (x * x * x * x);
}

double QuartFunctionShape::computeEaseOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (-(t * t * t * t - 1.0));
}

double QuartFunctionShape::computeEaseInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2 * x2 * x2);
    const double t = x2 - 2.0;
    return finiteShapeValue (-0.5 * (t * t * t * t - 2.0));
}

//==============================================================================
void QuintFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "QuintFunctionShape.kglsl");
}

double QuintFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (x * x * x * x * x);
}

double QuintFunctionShape::computeEaseOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (t * t * t * t * t + 1.0);
}

double QuintFunctionShape::computeEaseInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * x2 * x2 * x2 * x2 * x2);
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (t * t * t * t * t + 2.0));
}

//==============================================================================
void ExpoFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "ExpoFunctionShape.kglsl");
}

double ExpoFunctionShape::computeEaseIn (double x)
{
    return x == 0.0 ? 0.0 : finiteShapeValue (std::pow (2.0, 10.0 * (x - 1.0)));
}

double ExpoFunctionShape::computeEaseOut (double x)
{
    return x == 1.0 ? 1.0 : finiteShapeValue (1.0 - std::pow (2.0, -10.0 * x));
}

double ExpoFunctionShape::computeEaseInOut (double x)
{
    if (x == 0.0 || x == 1.0)
        return x;
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * std::pow (2.0, 10.0 * (x2 - 1.0)));
    return finiteShapeValue (0.5 * (2.0 - std::pow (2.0, -10.0 * (x2 - 1.0))));
}

//==============================================================================
void CircFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "CircFunctionShape.kglsl");
}

double CircFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (-(std::sqrt (1.0 - x * x) - 1.0));
}

double CircFunctionShape::computeEaseOut (double x)
{
    const double t = x - 1.0;
    return finiteShapeValue (std::sqrt (1.0 - t * t));
}

double CircFunctionShape::computeEaseInOut (double x)
{
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (-0.5 * (std::sqrt (1.0 - x2 * x2) - 1.0));
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (std::sqrt (1.0 - t * t) + 1.0));
}

//==============================================================================
void BackFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "BackFunctionShape.kglsl");
}

double BackFunctionShape::computeEaseIn (double x)
{
    constexpr double s = backOvershoot;
    return finiteShapeValue (x * x * ((s + 1.0) * x - s));
}

double BackFunctionShape::computeEaseOut (double x)
{
    constexpr double s = backOvershoot;
    const double t = x - 1.0;
    return finiteShapeValue (t * t * ((s + 1.0) * t + s) + 1.0);
}

double BackFunctionShape::computeEaseInOut (double x)
{
    constexpr double s = backInOutOvershoot;
    const double x2 = 2.0 * x;
    if (x2 < 1.0)
        return finiteShapeValue (0.5 * (x2 * x2 * ((s + 1.0) * x2 - s)));
    const double t = x2 - 2.0;
    return finiteShapeValue (0.5 * (t * t * ((s + 1.0) * t + s) + 2.0));
}

void BackFunctionShape::getValueRange (double& min, double& max)
{
    const bool in = easeIn.getValue(), out = easeOut.getValue();
    min = in ? -0.11 : 0.0;
    max = out ? 1.11 : 1.0;
}

//==============================================================================
void ElasticFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "ElasticFunctionShape.kglsl");
}

double ElasticFunctionShape::computeEaseIn (double x)
{
    if (x == 0.0 || x == 1.0)
        return x;
    constexpr double p = elasticPeriod, s = p / 4.0;
    const double x2 = x - 1.0;
    return finiteShapeValue (-(std::pow (2.0, 10.0 * x2) * std::sin ((x2 - s) * twoPi / p)));
}

double ElasticFunctionShape::computeEaseOut (double x)
{
    if (x == 0.0 || x == 1.0)
        return x;
    constexpr double p = elasticPeriod, s = p / 4.0;
    return finiteShapeValue (std::pow (2.0, -10.0 * x) * std::sin ((x - s) * twoPi / p) + 1.0);
}

double ElasticFunctionShape::computeEaseInOut (double x)
{
    if (x == 0.0)
        return 0.0;
    const double x2 = 2.0 * x;
    if (x2 == 2.0)
        return 1.0;
    constexpr double p = elasticInOutPeriod, s = p / 4.0;
    const double b = x2 - 1.0;
    if (x2 < 1.0)
        return finiteShapeValue (-0.5 * std::pow (2.0, 10.0 * b) * std::sin ((b - s) * twoPi / p));
    return finiteShapeValue (0.5 * std::pow (2.0, -10.0 * b) * std::sin ((b - s) * twoPi / p) + 1.0);
}

void ElasticFunctionShape::getValueRange (double& min, double& max)
{
    const bool in = easeIn.getValue(), out = easeOut.getValue();
    if (in && out)
    {
        min = -0.14;
        max = 1.13;
    }
    else
    {
        min = in ? -0.4 : 0.0;
        max = out ? 1.38 : 1.0;
    }
}

//==============================================================================
void BounceFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareShapeShaderSource (c, "BounceFunctionShape.kglsl");
}

double BounceFunctionShape::computeEaseIn (double x)
{
    return finiteShapeValue (1.0 - computeEaseOut (1.0 - x));
}

double BounceFunctionShape::computeEaseOut (double x)
{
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

double BounceFunctionShape::computeEaseInOut (double x)
{
    if (x < 0.5)
        return finiteShapeValue (0.5 * computeEaseIn (2.0 * x));
    return finiteShapeValue (0.5 * computeEaseOut (2.0 * x - 1.0) + 0.5);
}

} // namespace vimor
