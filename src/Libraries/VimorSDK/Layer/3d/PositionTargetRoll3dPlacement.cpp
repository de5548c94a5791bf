// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/PositionTargetRoll3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace positionTargetRoll
{
// Converts between a matrix and a position, a target point and a roll, using the convention that
// local -Z looks at the target. computeMatrixWithRoll derives yaw and pitch from the two points
// and is the shared core: computeMatrix calls it with the stored roll, and setMatrix calls it with
// roll 0 to find what roll remains. Angles are in radians, and a positive yaw turns the view from
// -Z towards -X.
glm::mat4 rotationY (float a)
{
    glm::mat4 r (1.0f);
    r[0] = glm::vec4 (std::cos (a), 0.0f, -std::sin (a), 0.0f);
    r[2] = glm::vec4 (std::sin (a), 0.0f, std::cos (a), 0.0f);
    return r;
}

glm::mat4 rotationX (float a)
{
    glm::mat4 r (1.0f);
    r[1] = glm::vec4 (0.0f, std::cos (a), std::sin (a), 0.0f);
    r[2] = glm::vec4 (0.0f, -std::sin (a), std::cos (a), 0.0f);
    return r;
}

float acosClamped (float x)
{
    // Rounding can push a cosine slightly past 1, for which acos would return NaN.
    return std::acos (std::clamp (x, -1.0f, 1.0f));
}
} // namespace positionTargetRoll

void PositionTargetRoll3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionTargetRoll3dPlacement::position, "Position3d", "position", { { "oftenAnimated", "True" } });
    c.variable (&PositionTargetRoll3dPlacement::target, "Position3d", "target", { { "oftenAnimated", "True" } });
    c.variable (&PositionTargetRoll3dPlacement::roll, "SignedAngle", "roll", { { "oftenAnimated", "True" } });
}

PositionTargetRoll3dPlacement::PositionTargetRoll3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

glm::mat4 PositionTargetRoll3dPlacement::computeMatrixWithRoll (double rollAngle) const
{
    using namespace positionTargetRoll;
    const auto p = position.getVector();
    const auto toTarget = target.getVector() - p;
    float yaw = 0.0f, pitch = 0.0f;
    // A target at the position, or straight above or below it, has no defined yaw: take 0.
    if (const float length = glm::length (toTarget); length > 0.0f)
    {
        const auto d = toTarget / length;
        const float h = glm::length (glm::vec2 (d.x, d.z));
        // Close to vertical, h is too small to divide by, so yaw stays 0 and the pitch is a
        // quarter turn up or down.
        if (h < 1e-6f)
        {
            pitch = d.y > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        }
        else
        {
            // acos gives only the size of the angle; the sign comes from d.x. For d = (-1, 0, 0),
            // h is 1 and yaw is acos(0) = π/2.
            yaw = (d.x <= 0.0f ? 1.0f : -1.0f) * acosClamped (-d.z / h);
            // Undoing the yaw puts the direction into the YZ plane, where the pitch is its angle
            // from -Z, positive upwards. For d = (0, 0.6, -0.8), yaw is 0 and pitch is acos(0.8),
            // about 0.64.
            const auto e = transformPoint (rotationY (-yaw), d);
            const float l = glm::length (e);
            pitch = (e.y / l >= 0.0f ? 1.0f : -1.0f) * acosClamped (-e.z / l);
        }
    }
    const double c = std::cos (rollAngle), s = std::sin (rollAngle);
    // glm takes the values column by column, so (c, s, 0, 0) is the first column. Being applied
    // before pitch and yaw, the roll leaves the view direction unchanged.
    const glm::mat4 rollMatrix (glm::dmat4 (c, s, 0.0, 0.0, -s, c, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0));
    return glm::translate (glm::mat4 (1.0f), p) * rotationY (yaw) * rotationX (pitch) * rollMatrix * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
}

glm::mat4& PositionTargetRoll3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    out = computeMatrixWithRoll (roll.getValue());
    return out;
}

void PositionTargetRoll3dPlacement::setMatrix (const glm::mat4& matrix)
{
    // The anchor is taken out first, so that the position is the anchor's place.
    const auto origin = transformPoint (matrix * glm::translate (glm::mat4 (1.0f), anchor.getVector()), glm::vec3 (0.0f));
    const auto forward = glm::normalize (transformDirection (matrix, glm::vec3 (0.0f, 0.0f, -1.0f)));
    // Position and target must be stored before the residual is computed, because
    // computeMatrixWithRoll reads them. The normalised forward puts the target at distance 1 even
    // for a scaled matrix.
    position.setValue (origin);
    target.setValue (origin + forward);

    // The residual against roll 0, so that the new roll alone makes the matrix.
    const auto residual = glm::inverse (computeMatrixWithRoll (0.0)) * matrix;
    EulerAngles angles (0.0, 0.0, 0.0, EulerAnglesOrder::xyz);
    // For a rigid matrix the residual is T(anchor) × Rz(roll) × T(-anchor), so its rotation part
    // is the roll alone and the z angle holds it. A quarter turn about Z gives target (0, 0, -1)
    // and roll π/2.
    angles.setRotationMatrix (residual);
    roll.setValue (std::clamp (angles.z.getValue(), -glm::pi<double>(), glm::pi<double>()));
}

} // namespace vimor
