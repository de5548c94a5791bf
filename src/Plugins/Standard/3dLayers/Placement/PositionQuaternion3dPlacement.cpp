// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Placement/PositionQuaternion3dPlacement.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vimor
{
// Converts between a matrix and a stored position plus quaternion. setMatrix sends a matrix
// through quaternionFromMatrix and copies its fourth column; computeMatrix goes back through
// matrixFromQuaternion and adds the anchor shift. Both conversions are static and share the order
// x, y, z, w, so a pure rotation comes back unchanged but for rounding. glm indexes by column
// first: m[0][1] is column 0, row 1.
void PositionQuaternion3dPlacement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositionQuaternion3dPlacement::position, "Position3d", "position");
    c.variable (&PositionQuaternion3dPlacement::quaternion, "Vector4d", "quaternion", { { "learnable", "True" } });
}

PositionQuaternion3dPlacement::PositionQuaternion3dPlacement()
{
    qel::parentDeclaredMembers (*this);
}

glm::vec4 PositionQuaternion3dPlacement::quaternionFromMatrix (const glm::mat4& m) noexcept
{
    // For a rotation these are 4w² − 1, 4x² − 1, 4y² − 1 and 4z² − 1, so the greatest marks the
    // component of greatest size.
    const float fw = m[0][0] + m[1][1] + m[2][2];
    const float fx = m[0][0] - m[1][1] - m[2][2];
    const float fy = m[1][1] - m[0][0] - m[2][2];
    const float fz = m[2][2] - m[0][0] - m[1][1];
    int biggest = 0;
    float largest = fw;
    // Strictly greater: a tie keeps the earlier candidate.
    if (fx > largest)
    {
        largest = fx;
        biggest = 1;
    }
    if (fy > largest)
    {
        largest = fy;
        biggest = 2;
    }
    if (fz > largest)
    {
        largest = fz;
        biggest = 3;
    }
    // The four sums add up to zero for a finite matrix, so big is at least 0.5 but for rounding,
    // and the division below does not meet zero even where w is 0: the half turn diag(1, −1, −1)
    // gives fx = 3, big = 1 and the result (1, 0, 0, 0).
    const float big = std::sqrt (largest + 1.0f) * 0.5f;
    const float mult = 0.25f / big;
    switch (biggest)
    {
        case 0: return { (m[1][2] - m[2][1]) * mult, (m[2][0] - m[0][2]) * mult, (m[0][1] - m[1][0]) * mult, big };
        case 1: return { big, (m[0][1] + m[1][0]) * mult, (m[2][0] + m[0][2]) * mult, (m[1][2] - m[2][1]) * mult };
        case 2: return { (m[0][1] + m[1][0]) * mult, big, (m[1][2] + m[2][1]) * mult, (m[2][0] - m[0][2]) * mult };
        default: return { (m[2][0] + m[0][2]) * mult, (m[1][2] + m[2][1]) * mult, big, (m[0][1] - m[1][0]) * mult };
    }
}

glm::mat4 PositionQuaternion3dPlacement::matrixFromQuaternion (const glm::vec4& q) noexcept
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    glm::mat4 r (1.0f);
    // Each r[i] is a column. The quaternion (0, 0, 1, 1), longer than 1, gives the columns (−1, 2,
    // 0) and (−2, −1, 0) while z stays (0, 0, 1).
    r[0] = { 1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f };
    r[1] = { 2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f };
    r[2] = { 2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f };
    return r;
}

void PositionQuaternion3dPlacement::setMatrix (const glm::mat4& m)
{
    quaternion.setValue (quaternionFromMatrix (m));
    position.setValue (glm::vec3 (m[3]));
}

glm::mat4& PositionQuaternion3dPlacement::computeMatrix (glm::mat4& out, qel::Object*)
{
    out = glm::translate (glm::mat4 (1.0f), position.getVector()) * matrixFromQuaternion (quaternion.getVector()) * glm::translate (glm::mat4 (1.0f), -anchor.getVector());
    return out;
}

} // namespace vimor
