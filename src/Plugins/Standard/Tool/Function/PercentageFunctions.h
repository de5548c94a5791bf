// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/Function.h"

namespace vimor
{
/** A transfer curve from a percentage to a percentage, with values in [0, 1]. */
class PercentageFunction : public ScalarFunction
{
    QEL_OBJECT (PercentageFunction, ScalarFunction)

public:
    /** [0, 1]. */
    bool computeValueRange (double& min, double& max) override;
    /** A percentage function of percentages. */
    bool canConvertFrom (const qel::Object& source) const override;

protected:
    /** Only the kinds are made. */
    PercentageFunction() = default;
};

/** The levels adjustment: input black and white points with a gamma, mapped onto output black and white. */
class ColorLevelFunction : public PercentageFunction
{
    /** Declares inputBlack, inputGamma, inputWhite, outputBlack, outputWhite. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorLevelFunction, PercentageFunction);

    /** The identity: 0, 1, 1, 0, 1. */
    ColorLevelFunction();

    /** The level at x; true. */
    bool evaluateScalar (double x, double& result) override;
    /** The input points from the source's span, the output points from its value range. */
    void convertFrom (const qel::Object& source) override;

    /** Input mapped to outputBlack. */
    qel::Percentage inputBlack;
    /** Gamma control: 1 is linear; above 1 the exponent is 1 − gamma / 10.99, below it 1 / gamma. */
    qel::PositiveReal inputGamma;
    /** Input mapped to outputWhite. */
    qel::Percentage inputWhite;
    /** Output at the input black point. */
    qel::Percentage outputBlack;
    /** Output at the input white point. */
    qel::Percentage outputWhite;
};

/** A blend of shadow, midtone and highlight weights. */
class ToneBalanceFunction : public PercentageFunction
{
    /** Declares shadows, midtones, highlights, exponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ToneBalanceFunction, PercentageFunction);

    /** 0, 1, 0, exponent 3: a bump of height 1 at 0.5. */
    ToneBalanceFunction();

    /** The balance at x; true. */
    bool evaluateScalar (double x, double& result) override;
    /** The weights from the source at 0, 0.5 and 1; exponent 3. */
    void convertFrom (const qel::Object& source) override;

    /** Weight near 0. */
    qel::Percentage shadows;
    /** Weight near 0.5. */
    qel::Percentage midtones;
    /** Weight near 1. */
    qel::Percentage highlights;
    /** Sharpness of the three weights. */
    qel::PositiveReal exponent;
};

} // namespace vimor
