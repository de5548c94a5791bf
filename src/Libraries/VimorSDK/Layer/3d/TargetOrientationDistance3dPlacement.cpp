// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Keeps an object at a set distance from a target and facing it. Only target, orientation and
// distance are stored; the eye is worked out from them on demand, and the matrix is built from the
// eye. The setters go the other way and solve for a target that puts the eye where it was asked to
// be.
void TargetOrientationDistance3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TargetOrientationDistance3dPlacement::target, "Position3d", "target", { { "oftenAnimated", "True" } });
    c.variable (&TargetOrientationDistance3dPlacement::orientation, "EulerAngles", "orientation", { { "oftenAnimated", "True" } });
    c.variable (&TargetOrientationDistance3dPlacement::distance, "PositiveReal", "distance", { { "default", "1.0" }, { "oftenAnimated", "True" } });
}

TargetOrientationDistance3dPlacement::TargetOrientationDistance3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

TargetOrientationDistance3dPlacement::TargetOrientationDistance3dPlacement (const glm::vec3& targetPoint, double distanceToTarget, const glm::vec3& angles)
    : TargetOrientationDistance3dPlacement()
{
    target.setValue (targetPoint);
    distance.setValue (distanceToTarget);
    orientation.setAngles (angles);
}

glm::vec3 TargetOrientationDistance3dPlacement::getEye() const
{
    const auto forward = transformPoint (orientation.getRotationMatrix(), glm::vec3 (0.0f, 0.0f, -1.0f));
    return target.getVector() - (float) distance.getValue() * forward;
}

glm::mat4& TargetOrientationDistance3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    // Applied right to left: the anchor goes to the origin, the rotation turns around it, and the
    // result moves to the eye. A point at the anchor thus lands on the eye.
    out = glm::translate (glm::mat4 (1.0f), getEye()) * orientation.getRotationMatrix() * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

void TargetOrientationDistance3dPlacement::setMatrix (const glm::mat4& matrix)
{
    orientation.setRotationMatrix (matrix);
    // At distance 0 the eye and target would coincide, so 1 is used instead.
    if (distance.getValue() == 0.0)
        distance.setValue (1.0);
    const auto forward = transformPoint (orientation.getRotationMatrix(), glm::vec3 (0.0f, 0.0f, -1.0f));
    // The orientation must be set first, since forward depends on it. Unrotated at (0, 0, 5) with
    // distance 2, the target becomes (0, 0, 3).
    target.setValue (glm::vec3 (matrix[3]) + (float) distance.getValue() * forward);
}

void TargetOrientationDistance3dPlacement::setPosition (const glm::vec3& p)
{
    target.setValue (target.getVector() + (p - getEye()));
}

} // namespace vimor
