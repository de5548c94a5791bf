// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Points and directions through single-precision matrices, homogeneous 2D transforms and a few
// plain tests on 2D points. Vectors are column vectors, a matrix multiplies from the left and
// M[c][r] is the element in column c, row r. No helper guards against a zero homogeneous
// coordinate: the division then gives infinities or NaN.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vimor
{
/** M · (p, 1) divided by its w.

    @code
    auto moved = vimor::transformPoint (modelMatrix, glm::vec3 (0.0f));   // the model's origin
    @endcode
*/
glm::vec3 transformPoint (const glm::mat4& matrix, const glm::vec3& point) noexcept;

/** (M · (v, 0)).xyz: a direction, not moved by the translation and not divided. */
glm::vec3 transformDirection (const glm::mat4& matrix, const glm::vec3& direction) noexcept;

/** M · (p.x, p.y, 0, 1), x and y divided by w. */
glm::vec2 projectPoint2d (const glm::mat4& matrix, const glm::vec2& point) noexcept;

/** H · (p.x, p.y, 1), x and y divided by the third component. */
glm::vec2 transformPointHomogeneous2d (const glm::mat3& homogeneous, const glm::vec2& point) noexcept;

/** Embeds a homogeneous 2D transform into 3D space: its x, y and w rows and columns become the 4×4
    matrix's x, y and w rows and columns, and z passes through unchanged. */
glm::mat4 homogeneous2dToMatrix4d (const glm::mat3& homogeneous) noexcept;

/** The inverse of homogeneous2dToMatrix4d: the x, y and w rows and columns of the 4×4 matrix; its
    seven other elements are ignored. */
glm::mat3 matrix4dToHomogeneous2d (const glm::mat4& matrix) noexcept;

/** Whether each of the first three columns, normalised over its four components, has its largest
    x, y, z component within 0.001 of 1 or its smallest within 0.001 of -1: scales, mirrors and
    quarter turns pass, general rotations and shears fail. */
bool isAxisAligned (const glm::mat4& matrix) noexcept;

/** Whether both components differ from 0 (a NaN counts as non-zero). */
bool hasNonZeroComponents (const glm::vec2& vector) noexcept;

/** Whether 0 ≤ x ≤ 1 and 0 ≤ y ≤ 1 (a NaN fails). */
bool isInUnitSquare (const glm::vec2& point) noexcept;

/** Whether q lies in the triangle (p0, p1, p2) or in the triangle (p2, p3, p0): the quadrilateral
    split along its diagonal p0–p2, also when it is not convex. A point on an edge of a triangle is
    inside when the triangle's interior lies on the positive side of its edges, outside otherwise. */
bool isPointInQuadrilateral (const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3, const glm::vec2& q) noexcept;

/**
    Where the line through a and b crosses the plane on which coordinate axis (0 x, 1 y, 2 z) is 0.
    The crossing may lie outside the segment. On success crossing receives the two coordinates
    that follow the axis cyclically ((y, z), (z, x) or (x, y)); false, leaving crossing alone, when
    the line is parallel to the plane (the two points' coordinates differ by less than 0.0001) or
    axis is not 0, 1 or 2.
*/
bool intersectSegmentWithAxisPlane (const glm::vec3& a, const glm::vec3& b, int axis, glm::vec2& crossing) noexcept;

} // namespace vimor
