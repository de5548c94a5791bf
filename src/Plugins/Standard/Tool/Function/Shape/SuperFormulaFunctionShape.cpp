// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/SuperFormulaFunctionShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/Shape/ShapeMath.h"
#include "Plugins/Standard/Tool/Function/Shape/FunctionShapeShaderSources.h"

#include <cmath>

namespace vimor
{
// Computes the superformula radius, reading all five parameters afresh in each evaluate call;
// declareVariables ties each member to its name and a default of 1.0.
void SuperFormulaFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SuperFormulaFunctionShape::a, "Real", "a", { { "default", "1.0" } });
    c.variable (&SuperFormulaFunctionShape::b, "Real", "b", { { "default", "1.0" } });
    c.variable (&SuperFormulaFunctionShape::n1, "Real", "n1", { { "default", "1.0" } });
    c.variable (&SuperFormulaFunctionShape::n2, "Real", "n2", { { "default", "1.0" } });
    c.variable (&SuperFormulaFunctionShape::n3, "Real", "n3", { { "default", "1.0" } });
}

SuperFormulaFunctionShape::SuperFormulaFunctionShape()
{
    qel::parentDeclaredMembers (*this);
}

double SuperFormulaFunctionShape::evaluate (double x)
{
    const double theta = shapePi * x;
    // The absolute value keeps the base from being negative, so a fractional n2 gives no NaN. With
    // every parameter 1, x = 0.25 makes A and B about 0.707 each and the result 1 / 1.414, about
    // 0.707.
    const double A = std::pow (std::abs (std::cos (theta) / a.getValue()), n2.getValue());
    const double B = std::pow (std::abs (std::sin (theta) / b.getValue()), n3.getValue());
    // A sum of 0 with a positive n1 gives infinity, which finiteShapeValue turns into 1.
    return finiteShapeValue (std::pow (A + B, -1.0 / n1.getValue()));
}

} // namespace vimor
