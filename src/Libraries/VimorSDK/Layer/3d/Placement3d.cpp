// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
glm::mat4 Placement3d::getMatrix()
{
    return glm::mat4 (1.0f);
}

void Matrix3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Matrix3dPlacement::matrix, "Matrix4d", "matrix");
}

Matrix3dPlacement::Matrix3dPlacement()
{
    matrix.setParent (this);
}

glm::mat4 Matrix3dPlacement::getMatrix()
{
    return matrix.getMatrix();
}

void TargetOrientationDistance3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TargetOrientationDistance3dPlacement::target, "Vector3d", "target");
    c.variable (&TargetOrientationDistance3dPlacement::orientation, "Vector3d", "orientation");
    c.variable (&TargetOrientationDistance3dPlacement::distance, "Real", "distance", { { "default", "1.0" } });
}

TargetOrientationDistance3dPlacement::TargetOrientationDistance3dPlacement()
    : target (qel::classOf<qel::Real>(), 0.0, 0.0, 0.0), orientation (qel::classOf<qel::Real>(), 0.0, 0.0, 0.0)
{
    target.setParent (this);
    orientation.setParent (this);
    distance.setParent (this);
}

glm::mat4 TargetOrientationDistance3dPlacement::getMatrix()
{
    const auto angles = orientation.getVector();
    auto m = glm::translate (glm::mat4 (1.0f), target.getVector());
    m = glm::rotate (m, angles.x, glm::vec3 (1.0f, 0.0f, 0.0f));
    m = glm::rotate (m, angles.y, glm::vec3 (0.0f, 1.0f, 0.0f));
    m = glm::rotate (m, angles.z, glm::vec3 (0.0f, 0.0f, 1.0f));
    return glm::translate (m, glm::vec3 (0.0f, 0.0f, (float) distance.getValue()));
}

} // namespace vimor
