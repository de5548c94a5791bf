// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>

namespace qel
{
class Object;
}

namespace vimor
{
/** The corners (0, 0), (1, 0), (1, 1) and (0, 1) of the content square, in the order a, b, c, d. */
constexpr std::array<glm::vec2, 4> unitSquareCorners { glm::vec2 (0.0f, 0.0f), glm::vec2 (1.0f, 0.0f), glm::vec2 (1.0f, 1.0f), glm::vec2 (0.0f, 1.0f) };

/** The projective matrix (last entry 1) that sends each from[i] to to[i]: the 8-unknown linear
    system of a homography solved in the least-squares sense, in double precision. Exact for
    points in general position; finite (whatever the solve gives) for degenerate ones. */
glm::mat3 estimateHomography (const std::array<glm::vec2, 4>& from, const std::array<glm::vec2, 4>& to);

/** point through the 3x3 matrix with the homogeneous division; (0, 0) where w is 0. */
glm::vec2 projectHomogeneous (const glm::mat3& m, const glm::vec2& point) noexcept;

/** The direction through the upper-left 2x2 part of m: no translation, no division. */
glm::vec2 projectDirection (const glm::mat3& m, const glm::vec2& direction) noexcept;

/** point rounded to the pixel grid of the canvas of object, (round (x W) / W, round (y H) / H);
    unchanged when the canvas has no resolution. */
glm::vec2 snapToPixelGrid (qel::Object* object, const glm::vec2& point);

} // namespace vimor
