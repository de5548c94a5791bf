// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"

namespace vimor
{
/** The superformula radius over half a turn: (|cos(πx) / a|^n2 + |sin(πx) / b|^n3)^(−1 / n1). */
class SuperFormulaFunctionShape : public FunctionShape
{
    /** Declares a, b, n1, n2 and n3. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SuperFormulaFunctionShape, FunctionShape);

    /** Every parameter 0 until the declared defaults (1) arrive from the prototype. */
    SuperFormulaFunctionShape();

    /** The radius at the angle πx. */
    double evaluate (double x) override;

    /** Scale of the cosine term. */
    qel::Real a;
    /** Scale of the sine term. */
    qel::Real b;
    /** The outer exponent: the result is the sum to the power −1 / n1. */
    qel::Real n1;
    /** Exponent of the cosine term. */
    qel::Real n2;
    /** Exponent of the sine term. */
    qel::Real n3;
};

} // namespace vimor
