// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Plugins/Standard/Tool/Function/Shape/ShapeMath.h"

namespace vimor
{
/** x. */
class LinearRampFunctionShape : public FunctionShape
{
    QEL_OBJECT (LinearRampFunctionShape, FunctionShape)

public:
    LinearRampFunctionShape() = default;
    /** x, unclamped. */
    double evaluate (double x) override;
};

/** A raised cosine of period 1: (1 − cos 2πx) / 2, 1 at x = 0.5. */
class SinusFunctionShape : public FunctionShape
{
    QEL_OBJECT (SinusFunctionShape, FunctionShape)

public:
    SinusFunctionShape() = default;
    /** (1 − cos 2πx) / 2. */
    double evaluate (double x) override;
};

/** 0 below 0.5, 1 from 0.5 on. */
class SquareFunctionShape : public FunctionShape
{
    QEL_OBJECT (SquareFunctionShape, FunctionShape)

public:
    SquareFunctionShape() = default;
    /** 0 below 0.5, else 1. */
    double evaluate (double x) override;
};

/** 2x below 0.5, 2(1 − x) from 0.5 on. */
class TriangleFunctionShape : public FunctionShape
{
    QEL_OBJECT (TriangleFunctionShape, FunctionShape)

public:
    TriangleFunctionShape() = default;
    /** 2x below 0.5, else 2(1 − x). */
    double evaluate (double x) override;
};

/** A Gaussian centred at 1 with deviation 0.25, cut to 0 beyond four deviations. */
class GaussFunctionShape : public FunctionShape
{
    QEL_OBJECT (GaussFunctionShape, FunctionShape)

public:
    GaussFunctionShape() = default;
    /** exp(−N² / 2) with N = 4(1 − x); 0 when |N| > 4. */
    double evaluate (double x) override;
};

/** 1 everywhere. */
class BoxFunctionShape : public FunctionShape
{
    QEL_OBJECT (BoxFunctionShape, FunctionShape)

public:
    BoxFunctionShape() = default;
    /** 1. */
    double evaluate (double x) override;
};

/** The logistic curve around 0.5, of steepness 10^(2 · smoothing), rescaled to map 0, 0.5 and 1 to
    themselves. The scale factors follow smoothing, so an evaluation costs one exponential. */
class SigmoidFunctionShape : public FunctionShape
{
    /** Declares smoothing, scaledSmoothing, minValue and valueRange. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SigmoidFunctionShape, FunctionShape);

    /** Smoothing 0, with its derived values. */
    SigmoidFunctionShape();

    /** (s(k) − minValue) / valueRange, k = (x − 0.5) · scaledSmoothing, s the logistic. */
    double evaluate (double x) override;
    /** Recomputes the derived values when smoothing changes, then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Steepness control in [0, 1]. */
    qel::Percentage smoothing;
    /** 10^(2 · smoothing). */
    qel::PositiveReal scaledSmoothing;
    /** The logistic value at x = 0. */
    qel::PositiveReal minValue;
    /** The logistic value at x = 1 minus minValue. */
    qel::PositiveReal valueRange;

private:
    void updateDerivedValues (bool notify);
};

} // namespace vimor
