// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Function/FunctionShape.h"

namespace vimor
{
/** Sine easing: a quarter or half cosine wave. */
class SineFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (SineFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    SineFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Quadratic easing. */
class QuadFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (QuadFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    QuadFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Cubic easing. */
class CubicFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (CubicFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    CubicFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Quartic easing. */
class QuartFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (QuartFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    QuartFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Quintic easing. */
class QuintFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (QuintFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    QuintFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Exponential easing, base 2, exactly 0 and 1 at the ends. */
class ExpoFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (ExpoFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    ExpoFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Circular easing: arcs of the unit circle. */
class CircFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (CircFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    CircFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

/** Easing that overshoots backwards by the constant 1.70158 (in-out: 1.70158 · 1.525). */
class BackFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (BackFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    BackFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
    /** Bounds of the overshoots of the curve the flags select. */
    void getValueRange (double& min, double& max) override;
};

/** Easing that oscillates like a spring of period 0.3 (in-out: 0.45), exactly 0 and 1 at the ends. */
class ElasticFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (ElasticFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    ElasticFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
    /** Bounds of the overshoots of the curve the flags select. */
    void getValueRange (double& min, double& max) override;
};

/** Easing that bounces in four parabolic arcs. */
class BounceFunctionShape : public EasingFunctionShape
{
    QEL_OBJECT (BounceFunctionShape, EasingFunctionShape)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    BounceFunctionShape() = default;

    /** The eased-in curve at x. */
    double computeEaseIn (double x) override;
    /** The eased-out curve at x. */
    double computeEaseOut (double x) override;
    /** The curve easing in and out at x. */
    double computeEaseInOut (double x) override;
};

} // namespace vimor
