// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/StandardTransforms.h"

#include <glm/gtc/matrix_transform.hpp>

namespace graphics::standardTransforms
{
const std::array<glm::mat4, 6>& getCubeFaceRotations()
{
    static const std::array<glm::mat4, 6> rotations = [] {
        const float halfPi = 1.5707964f, pi = 3.1415927f;
        const glm::mat4 identity (1.0f);
        const glm::vec3 x (1.0f, 0.0f, 0.0f), y (0.0f, 1.0f, 0.0f), z (0.0f, 0.0f, 1.0f);
        return std::array<glm::mat4, 6> { glm::rotate (identity, -halfPi, y),
                                          glm::rotate (identity, halfPi, y),
                                          glm::rotate (glm::rotate (identity, -halfPi, x), pi, z),
                                          glm::rotate (glm::rotate (identity, halfPi, x), pi, z),
                                          glm::rotate (identity, pi, y),
                                          identity };
    }();
    return rotations;
}

const glm::mat4& getTextureSpaceMatrix()
{
    static const glm::mat4 matrix (glm::vec4 (0.5f, 0.0f, 0.0f, 0.0f), glm::vec4 (0.0f, -0.5f, 0.0f, 0.0f), glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f),
                                   glm::vec4 (0.5f, 0.5f, 0.0f, 1.0f));
    return matrix;
}

const glm::mat4& getInverseTextureSpaceMatrix()
{
    static const glm::mat4 matrix (glm::vec4 (2.0f, 0.0f, 0.0f, 0.0f), glm::vec4 (0.0f, -2.0f, 0.0f, 0.0f), glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f),
                                   glm::vec4 (-1.0f, 1.0f, 0.0f, 1.0f));
    return matrix;
}

const std::array<const char*, 13>& getStandardAttributeNames()
{
    static const std::array<const char*, 13> names { "age", "bitangent", "color", "life", "mask", "normal", "position",
                                                     "rotation", "scale", "seed", "tangent", "texCoord", "velocity" };
    return names;
}

} // namespace graphics::standardTransforms
