// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"

namespace vimor
{
/**
    The position between two colours for x in [0, 1]: midPoint maps to 0.5, ditherize adds a hashed
    offset of up to one level, quantize cuts the result into steps levels (at least 2) whose inner
    boundaries are smoothed over a fraction smoothing of a step. A mid point of 1 continues its curve
    to 1 at x = 1.

    @code
    computeBitoneCoefficient (0.25, 0.25, false, 2, 0.0, 0.0); // 0.5
    @endcode
*/
double computeBitoneCoefficient (double x, double midPoint, bool quantize, int steps, double smoothing, double ditherize) noexcept;

/** One colour everywhere. */
class UniformColorFunction : public ColorFunction
{
    /** Declares color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UniformColorFunction, ColorFunction);

    /** White. */
    UniformColorFunction();

    /** color. */
    std::array<float, 4> evaluateColor (double x) override;
    /** One key (0, color). */
    void fillKeyframes (Function& keyframeFunction) override;
    /** True for any colour function. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** color := source (0.5). */
    void convertFrom (const qel::Object& source) override;

    /** The colour. */
    qel::ColorWithAlpha color;
};

/** A colour function whose gradients may be cut into levels: its step counts and smoothing are
    editable only while quantize is on. */
class QuantizedColorFunction : public ColorFunction
{
public:
    /** The step counts and smoothing are editable only while quantize is on. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True for any colour function. */
    bool canConvertFrom (const qel::Object& source) const override;

    /** Whether the coefficients are cut into levels. */
    qel::Boolean quantize;
    /** Width of the ramp between two levels, in steps. */
    qel::Percentage smoothing;
    /** Amplitude of the hashed dithering, in levels. */
    qel::Percentage ditherize;

private:
    /** Whether variable is one of the step counts. */
    virtual bool isStepCount (const qel::Object* variable) const = 0;
};

/** A gradient from beginColor to endColor whose middle sits at midPoint. */
class BitoneColorFunction : public QuantizedColorFunction
{
    /** Declares beginColor, endColor, midPoint, quantize, steps, smoothing, ditherize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BitoneColorFunction, ColorFunction);

    /** Black to white, mid point 0.5, two steps. */
    BitoneColorFunction();

    /** mix (beginColor, endColor, coefficient). */
    std::array<float, 4> evaluateColor (double x) override;
    /** Unquantised and undithered: both colours transparent, or the coefficient at x exactly 1
        (0) with endColor (beginColor) transparent, where the shader's mix gives that colour. */
    bool isTransparentAt (double x) override;
    /** Keys (0, beginColor), (1, endColor). */
    void fillKeyframes (Function& keyframeFunction) override;
    /** beginColor := source (0), endColor := source (1). */
    void convertFrom (const qel::Object& source) override;

    /** Colour at 0. */
    qel::ColorWithAlpha beginColor;
    /** Colour at 1. */
    qel::ColorWithAlpha endColor;
    /** Input at which the gradient is half-way. */
    qel::Percentage midPoint;
    /** Number of levels while quantising. */
    qel::StrictlyPositiveInteger steps;

private:
    bool isStepCount (const qel::Object* variable) const override;
};

/** Two gradients joined at intermediateColor, placed at intermediatePosition. */
class TritoneColorFunction : public QuantizedColorFunction
{
    /** Declares the colours, position, mid points, quantize, steps1, steps2, smoothing, ditherize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TritoneColorFunction, ColorFunction);

    /** Black, grey at 0.5, white. */
    TritoneColorFunction();

    /** The first gradient up to intermediatePosition (included), the second beyond. */
    std::array<float, 4> evaluateColor (double x) override;
    /** Keys at 0, intermediatePosition and 1. */
    void fillKeyframes (Function& keyframeFunction) override;
    /** The colours from source (0), source (0.5) and source (1). */
    void convertFrom (const qel::Object& source) override;

    /** Colour at 0. */
    qel::ColorWithAlpha beginColor;
    /** Colour at intermediatePosition. */
    qel::ColorWithAlpha intermediateColor;
    /** Colour at 1. */
    qel::ColorWithAlpha endColor;
    /** Where the two gradients meet. */
    qel::Percentage intermediatePosition;
    /** Mid point of the first gradient. */
    qel::Percentage midPoint1;
    /** Mid point of the second gradient. */
    qel::Percentage midPoint2;
    /** Levels of the first gradient while quantising. */
    qel::StrictlyPositiveInteger steps1;
    /** Levels of the second gradient while quantising. */
    qel::StrictlyPositiveInteger steps2;

private:
    bool isStepCount (const qel::Object* variable) const override;
};

/** Three gradients joined at two intermediate colours, whose positions stay ordered. On the CPU the
    gradients are linear; quantisation and dithering act in the shader only. */
class QuadritoneColorFunction : public QuantizedColorFunction
{
    /** Declares the colours and positions, quantize, steps1 to steps3, smoothing, ditherize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (QuadritoneColorFunction, ColorFunction);

    /** Black, grey at 1/3 and 2/3, white. */
    QuadritoneColorFunction();

    /** The gradient of the segment x falls in. */
    std::array<float, 4> evaluateColor (double x) override;
    /** Keys at 0, both positions and 1. */
    void fillKeyframes (Function& keyframeFunction) override;
    /** The colours from source at 0, at the two positions and at 1. */
    void convertFrom (const qel::Object& source) override;
    /** Keeps intermediatePosition1 ≤ intermediatePosition2 by moving the other one. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** Colour at 0. */
    qel::ColorWithAlpha beginColor;
    /** Colour at intermediatePosition1. */
    qel::ColorWithAlpha intermediateColor1;
    /** Where the first and second gradients meet. */
    qel::Percentage intermediatePosition1;
    /** Colour at intermediatePosition2. */
    qel::ColorWithAlpha intermediateColor2;
    /** Where the second and third gradients meet. */
    qel::Percentage intermediatePosition2;
    /** Colour at 1. */
    qel::ColorWithAlpha endColor;
    /** Levels of the first gradient while quantising. */
    qel::StrictlyPositiveInteger steps1;
    /** Levels of the second gradient while quantising. */
    qel::StrictlyPositiveInteger steps2;
    /** Levels of the third gradient while quantising. */
    qel::StrictlyPositiveInteger steps3;

private:
    bool isStepCount (const qel::Object* variable) const override;
};

} // namespace vimor
