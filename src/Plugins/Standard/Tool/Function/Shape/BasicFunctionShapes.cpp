// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/BasicFunctionShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

namespace vimor
{
// Evaluates simple curves at one x per call. All but the sigmoid are closed formulas that read no
// member. The sigmoid reads three factors derived from its smoothing, which its constructor and
// childChanged keep up to date through updateDerivedValues, so evaluate never recomputes them.
double LinearRampFunctionShape::evaluate (double x)
{
    return finiteShapeValue (x);
}

double SinusFunctionShape::evaluate (double x)
{
    return finiteShapeValue ((1.0 - std::cos (2.0 * shapePi * x)) / 2.0);
}

double SquareFunctionShape::evaluate (double x)
{
    return x < 0.5 ? 0.0 : 1.0;
}

double TriangleFunctionShape::evaluate (double x)
{
    return finiteShapeValue (x < 0.5 ? 2.0 * x : 2.0 * (1.0 - x));
}

double GaussFunctionShape::evaluate (double x)
{
    const double n = 4.0 * (1.0 - x);
    // The cut is strict: x = 0 gives n = 4 and still yields exp(−8), about 0.000335, while any x
    // below 0 yields 0.
    if (std::abs (n) > 4.0)
        return 0.0;
    return finiteShapeValue (std::exp (-0.5 * n * n));
}

double BoxFunctionShape::evaluate (double)
{
    return 1.0;
}

//==============================================================================
void SigmoidFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SigmoidFunctionShape::smoothing, "Percentage", "smoothing", { { "default", "0.5" } });
    c.variable (&SigmoidFunctionShape::scaledSmoothing, "PositiveReal", "scaledSmoothing", { { "internal", "True" } });
    c.variable (&SigmoidFunctionShape::minValue, "PositiveReal", "minValue", { { "internal", "True" } });
    c.variable (&SigmoidFunctionShape::valueRange, "PositiveReal", "valueRange", { { "internal", "True" } });
}

SigmoidFunctionShape::SigmoidFunctionShape()
{
    qel::parentDeclaredMembers (*this);
    updateDerivedValues (false);
}

double SigmoidFunctionShape::evaluate (double x)
{
    const double k = (x - 0.5) * scaledSmoothing.getValue();
    return finiteShapeValue ((1.0 / (1.0 + std::exp (-k)) - minValue.getValue()) / valueRange.getValue());
}

void SigmoidFunctionShape::childChanged (qel::Object* child, qel::Object* origin)
{
    // The derived values must be current before the base class handles the change. Setting them
    // cannot recurse into this branch, since the child would then not be smoothing.
    if (child == &smoothing)
        updateDerivedValues (true);
    FunctionShape::childChanged (child, origin);
}

void SigmoidFunctionShape::updateDerivedValues (bool notify)
{
    scaledSmoothing.setValue (std::pow (10.0, 2.0 * smoothing.getValue()), notify);
    minValue.setValue (1.0 / (std::exp (0.5 * scaledSmoothing.getValue()) + 1.0), notify);
    valueRange.setValue (1.0 / (std::exp (-0.5 * scaledSmoothing.getValue()) + 1.0) - minValue.getValue(), notify);
}

} // namespace vimor
