// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/**
    A one-dimensional curve on [0, 1] (a ramp, a sine, an easing curve, a noise...) owned by
    functions, link modifiers, the ease interpolator and convolution windows. It evaluates on the
    processor and carries a shader struct implementing the kglsl interface FunctionShape.
*/
class FunctionShape : public Element
{
    QEL_OBJECT (FunctionShape, Element)

public:
    /** Declares the shader source and defaultKglslImpl. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** A shape. */
    FunctionShape() = default;

    //==============================================================================
    // Function shape operations, in slot order

    /** The value at x, x normally in [0, 1]. */
    virtual double evaluate (double x) = 0;
    /** The range of the values taken: [0, 1] by default. */
    virtual void getValueRange (double& min, double& max);

    /** The boolean class attribute increasingFunction; false when absent. */
    bool isIncreasingFunction() const;
};

/**
    A shape easing in, out or both: evaluate picks computeEaseInOut, computeEaseIn or
    computeEaseOut from easeIn and easeOut, and is x when both are off.
*/
class EasingFunctionShape : public FunctionShape
{
    QEL_OBJECT (EasingFunctionShape, FunctionShape)

public:
    /** Declares increasingFunction and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares easeIn and easeOut. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Easing in and out. */
    EasingFunctionShape();

    /** The eased-in value at x. */
    virtual double computeEaseIn (double x) = 0;
    /** The eased-out value at x. */
    virtual double computeEaseOut (double x) = 0;
    /** The value easing in and out at x. */
    virtual double computeEaseInOut (double x) = 0;

    /** The curve easeIn and easeOut select. */
    double evaluate (double x) override;
    /** True for another easing shape. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Copies easeIn and easeOut, notifying. */
    void convertFrom (const qel::Object& source) override;

    /** Whether the curve eases in. */
    qel::Boolean easeIn;
    /** Whether the curve eases out. */
    qel::Boolean easeOut;
};

} // namespace vimor
