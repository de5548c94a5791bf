// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/PercentageFunctions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Implements two curves on [0, 1], a levels adjustment and a three-weight tone balance, and lets
// each take its settings from another function. Conversion reads the source's bounds or samples
// and passes them through this clamp, since a source may yield values outside the unit range that
// the percentage variables hold.
double clampToUnit (double v)
{
    return std::clamp (v, 0.0, 1.0);
}
} // namespace

bool PercentageFunction::computeValueRange (double& min, double& max)
{
    // Fixed bounds, not the extent of the actual curve: a levels curve with outputs 0.2 and 0.6
    // still reports 0 to 1.
    min = 0.0;
    max = 1.0;
    return true;
}

bool PercentageFunction::canConvertFrom (const qel::Object& source) const
{
    return isFunctionOfSameClasses (*this, source);
}

//==============================================================================
void ColorLevelFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorLevelFunction::inputBlack, "Percentage", "inputBlack");
    // Within these limits the exponent derived in evaluateScalar stays positive, from 100 at 0.01
    // down to about 0.09 at 9.99.
    c.variable (&ColorLevelFunction::inputGamma, "PositiveReal", "inputGamma", { { "default", "1.0" }, { "minimum", "0.01" }, { "maximum", "9.99" } });
    c.variable (&ColorLevelFunction::inputWhite, "Percentage", "inputWhite", { { "default", "1.0" } });
    c.variable (&ColorLevelFunction::outputBlack, "Percentage", "outputBlack");
    c.variable (&ColorLevelFunction::outputWhite, "Percentage", "outputWhite", { { "default", "1.0" } });
}

ColorLevelFunction::ColorLevelFunction()
{
    inputGamma.setValue (1.0, false);
    inputWhite.setValue (1.0, false);
    outputWhite.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
}

bool ColorLevelFunction::evaluateScalar (double x, double& result)
{
    const double b = inputBlack.getValue();
    const double w = inputWhite.getValue();
    const double low = outputBlack.getValue();
    const double high = outputWhite.getValue();
    // Coinciding input points would divide by zero below, so the curve becomes a step; x equal to
    // the white point already gives high.
    if (inputWhite.equals (inputBlack))
    {
        result = x < w ? low : high;
        return true;
    }
    const double g = inputGamma.getValue();
    // With b = 0.2 and w = 0.7, x = 0.45 gives 0.5. A white point below the black point also
    // works, as both differences change sign and the curve runs backwards.
    const double t = std::clamp ((x - b) / (w - b), 0.0, 1.0);
    const double gamma = g > 1.0 ? 1.0 - g / 10.99 : 1.0 / g;
    // Since t raised to gamma stays in [0, 1], the result lies between low and high; low above
    // high inverts the curve.
    result = std::pow (t, gamma) * (high - low) + low;
    return true;
}

void ColorLevelFunction::convertFrom (const qel::Object& source)
{
    auto* function = asFunctionObject (source);
    if (function == nullptr)
        return;
    double lo, hi;
    // Each pair is only replaced when the source can supply it, otherwise the current points stay.
    // The gamma is never touched by a conversion.
    if (function->getDefinitionBounds (lo, hi))
    {
        inputBlack.setValue (clampToUnit (lo));
        inputWhite.setValue (clampToUnit (hi));
    }
    if (function->computeValueRange (lo, hi))
    {
        outputBlack.setValue (clampToUnit (lo));
        outputWhite.setValue (clampToUnit (hi));
    }
}

//==============================================================================
void ToneBalanceFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ToneBalanceFunction::shadows, "Percentage", "shadows");
    c.variable (&ToneBalanceFunction::midtones, "Percentage", "midtones", { { "default", "1.0" } });
    c.variable (&ToneBalanceFunction::highlights, "Percentage", "highlights");
    c.variable (&ToneBalanceFunction::exponent, "PositiveReal", "exponent", { { "default", "3" }, { "minimum", "1.0" } });
}

ToneBalanceFunction::ToneBalanceFunction()
{
    midtones.setValue (1.0, false);
    exponent.setValue (3.0, false);
    qel::parentDeclaredMembers (*this);
}

bool ToneBalanceFunction::evaluateScalar (double x, double& result)
{
    const double e = exponent.getValue();
    // For x in [0, 1], k1 falls from 1 to 0, k3 rises from 0 to 1, and k2 peaks at 1 in the middle
    // and is 0 at both ends.
    const double k1 = std::pow (1.0 - x, e);
    const double k3 = std::pow (x, e);
    const double k2 = std::pow (1.0 - std::abs (2.0 * x - 1.0), e);
    // Dividing by k3 + k1 turns the outer weights into shares that sum to 1, while midtones is
    // added on top, hence the clamp. At x = 0.5 with shadows 0.2, highlights 0.4 and midtones 0.5
    // the result is 0.3 + 0.5 = 0.8.
    result = std::clamp (midtones.getValue() * k2 + (highlights.getValue() * k3 + shadows.getValue() * k1) / (k3 + k1), 0.0, 1.0);
    return true;
}

void ToneBalanceFunction::convertFrom (const qel::Object& source)
{
    auto* function = asFunctionObject (source);
    if (function == nullptr)
        return;
    // The fallbacks passed below equal the constructor's defaults, so a source that fails at one
    // point leaves the default weight there.
    auto valueAt = [function] (double x, double fallback) {
        double y;
        return function->evaluateScalar (x, y) ? clampToUnit (y) : fallback;
    };
    // At x = 0 and x = 1 the midtone weight vanishes, so the new curve reproduces the clamped
    // source samples at both ends.
    shadows.setValue (valueAt (0.0, 0.0));
    midtones.setValue (valueAt (0.5, 1.0));
    highlights.setValue (valueAt (1.0, 0.0));
    exponent.setValue (3.0);
}

} // namespace vimor
