// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Function/Function.h"

#include <array>

namespace vimor
{
/**
    A function from a percentage to a colour with alpha: the base of the colour gradients.
    Subclasses give the colour at x; evaluation clamps x and every component to [0, 1].
*/
class ColorFunction : public Function
{
    QEL_OBJECT (ColorFunction, Function)

public:
    /** Declares friendlyName "Color Gradient" and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Input Percentage, output ColorWithAlpha once its class is known. */
    ColorFunction() = default;

    /** The colour at x as red, green, blue and alpha. */
    virtual std::array<float, 4> evaluateColor (double x) = 0;
    /** Writes keys reproducing this gradient into a keyframe function. */
    virtual void fillKeyframes (Function& keyframeFunction) = 0;
    /** Whether the colour the function's shader gives at x has alpha 0 for every seed; false
        (not known) here. */
    virtual bool isTransparentAt (double x);

    /** evaluateColor at x clamped to [0, 1], each component clamped, stored in output (a
        ColorWithAlpha) in one notified change; false for another output. */
    bool evaluate (double x, qel::Object& output) override;
    /** True for a keyframe function of the same input class with an output class; otherwise
        the object's rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a keyframe function: replaces its keys by fillKeyframes; otherwise the object's rule. */
    void convertTo (qel::Object& target) const override;
};

} // namespace vimor
