// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/BrightnessContrastGammaFunctionShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/Shape/ShapeMath.h"
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

#include <cmath>

namespace vimor
{
// Maps x through a gamma power, a brightness offset and a contrast gain around 0.5. The two
// exponential factors are stored as internal variables, which childChanged refreshes when their
// control changes and evaluate reads; brightness is read directly.
void BrightnessContrastGammaFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BrightnessContrastGammaFunctionShape::brightness, "SignedPercentage", "brightness");
    c.variable (&BrightnessContrastGammaFunctionShape::contrast, "SignedPercentage", "contrast");
    c.variable (&BrightnessContrastGammaFunctionShape::gamma, "SignedPercentage", "gamma");
    c.variable (&BrightnessContrastGammaFunctionShape::scaledContrast, "PositiveReal", "scaledContrast", { { "internal", "True" } });
    c.variable (&BrightnessContrastGammaFunctionShape::scaledGamma, "PositiveReal", "scaledGamma", { { "internal", "True" } });
}

BrightnessContrastGammaFunctionShape::BrightnessContrastGammaFunctionShape()
{
    qel::parentDeclaredMembers (*this);
}

double BrightnessContrastGammaFunctionShape::evaluate (double x)
{
    // Brightness is added before the gain, so contrast scales it too. With contrast 0.2 the gain
    // is e, and x = 0.6 with the other controls at 0 gives 0.1 · 2.718 + 0.5, about 0.772.
    return finiteShapeValue ((std::pow (x, scaledGamma.getValue()) + brightness.getValue() - 0.5) * scaledContrast.getValue() + 0.5);
}

void BrightnessContrastGammaFunctionShape::childChanged (qel::Object* child, qel::Object* origin)
{
    // The factor is set before the base class handles the change, so that handling finds it
    // current. The exponential keeps it positive and makes opposite controls reciprocal.
    if (child == &contrast)
        scaledContrast.setValue (std::exp (5.0 * contrast.getValue()), true);
    else if (child == &gamma)
        scaledGamma.setValue (std::exp (5.0 * gamma.getValue()), true);
    FunctionShape::childChanged (child, origin);
}

} // namespace vimor
