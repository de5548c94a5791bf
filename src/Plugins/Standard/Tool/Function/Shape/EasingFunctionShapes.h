// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

namespace vimor
{
/** The curves of one easing, for x in [0, 1]; valueRange, when set, gives the bounds of the
    overshoots of the curve the flags select. */
struct EasingCurves
{
    /** The shader's file name. */
    const char* shaderFile;
    double (*in) (double x);
    double (*out) (double x);
    double (*inOut) (double x);
    void (*valueRange) (bool easeIn, bool easeOut, double& min, double& max) = nullptr;
};

/** An easing shape drawing curves. Each easing is a class of its own, registered under its own
    name. */
template <const EasingCurves& curves>
class CurveEasingShape : public EasingFunctionShape
{
    QEL_OBJECT (CurveEasingShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c) { declareShapeShaderSource (c, curves.shaderFile); }
    CurveEasingShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override { return curves.in (x); }
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override { return curves.out (x); }
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override { return curves.inOut (x); }
    /** Bounds of the overshoots of the curve the flags select, for a curve that overshoots. */
    void getValueRange (double& min, double& max) override
    {
        if (curves.valueRange != nullptr)
            curves.valueRange (easeIn.getValue(), easeOut.getValue(), min, max);
        else
            EasingFunctionShape::getValueRange (min, max);
    }
};

extern const EasingCurves sineEasing, quadEasing, cubicEasing, quartEasing, quintEasing, expoEasing, circEasing, backEasing, elasticEasing, bounceEasing;

/** Sine easing: a quarter or half cosine wave. */
using SineFunctionShape = CurveEasingShape<sineEasing>;
/** Quadratic easing. */
using QuadFunctionShape = CurveEasingShape<quadEasing>;
/** Cubic easing. */
using CubicFunctionShape = CurveEasingShape<cubicEasing>;
/** Quartic easing. */
using QuartFunctionShape = CurveEasingShape<quartEasing>;
/** Quintic easing. */
using QuintFunctionShape = CurveEasingShape<quintEasing>;
/** Exponential easing, base 2, exactly 0 and 1 at the ends. */
using ExpoFunctionShape = CurveEasingShape<expoEasing>;
/** Circular easing: arcs of the unit circle. */
using CircFunctionShape = CurveEasingShape<circEasing>;
/** Easing that overshoots backwards by the constant 1.70158 (in-out: 1.70158 · 1.525). */
using BackFunctionShape = CurveEasingShape<backEasing>;
/** Easing that oscillates like a spring of period 0.3 (in-out: 0.45), exactly 0 and 1 at the ends. */
using ElasticFunctionShape = CurveEasingShape<elasticEasing>;
/** Easing that bounces in four parabolic arcs. */
using BounceFunctionShape = CurveEasingShape<bounceEasing>;

} // namespace vimor
