// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Matrix3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Keeps the placement as a stored matrix: setMatrix overwrites it, and computeMatrix copies it
// into out and returns that same reference, ignoring the state argument and the inherited anchor.
void Matrix3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("anchor", "visible", "False");
    c.variable (&Matrix3dPlacement::matrix, "Matrix4d", "matrix");
}

Matrix3dPlacement::Matrix3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

void Matrix3dPlacement::setMatrix (const glm::mat4& m)
{
    matrix.setMatrix (m);
}

glm::mat4& Matrix3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    out = matrix.getMatrix();
    return out;
}

} // namespace vimor
