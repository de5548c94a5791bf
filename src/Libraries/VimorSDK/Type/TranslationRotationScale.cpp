// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/TranslationRotationScale.h"

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>

namespace vimor
{
// Takes the matrix apart with glm, rejects skew and perspective, then rebuilds it from
// translation, rotation and scale and compares the result column by column.
bool isTranslationRotationScale (const glm::mat4& matrix)
{
    // glm divides by m[3][3] and by the columns' lengths: a singular matrix would give NaN.
    if (matrix[3][3] == 0.0f || glm::determinant (glm::mat3 (matrix)) == 0.0f)
        return false;
    glm::vec3 scale, translation, skew;
    glm::quat rotation;
    glm::vec4 perspective;
    if (! glm::decompose (matrix, scale, rotation, translation, skew, perspective))
        return false;
    // The comparisons are negated instead of turned round, so that a NaN length is rejected as
    // well.
    if (! (glm::length (skew) <= 1e-6f) || ! (glm::length (perspective - glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f)) <= 1e-6f))
        return false;
    const auto recomposed = glm::translate (glm::mat4 (1.0f), translation) * glm::mat4_cast (rotation) * glm::scale (glm::mat4 (1.0f), scale);
    // Twice the identity, corner included, fails only here: decompose divides by m[3][3] and so
    // rebuilds the plain identity.
    for (int i = 0; i < 4; ++i)
        if (! (glm::length (recomposed[i] - matrix[i]) <= 0.001f))
            return false;
    return true;
}
} // namespace vimor
