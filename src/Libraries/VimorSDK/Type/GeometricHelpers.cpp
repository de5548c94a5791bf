// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
// Applies matrices to points and directions, converts between 3×3 and 4×4 forms of a 2D transform,
// and tests points, quadrilaterals and lines. The functions are independent of each other and keep
// no state, apart from the quadrilateral test, which is built from two triangle tests that in turn
// compare the signs of side.
glm::vec3 transformPoint (const glm::mat4& matrix, const glm::vec3& point) noexcept
{
    const glm::vec4 p = matrix * glm::vec4 (point, 1.0f);
    return glm::vec3 (p.x / p.w, p.y / p.w, p.z / p.w);
}

glm::vec3 transformDirection (const glm::mat4& matrix, const glm::vec3& direction) noexcept
{
    return glm::vec3 (matrix * glm::vec4 (direction, 0.0f));
}

glm::vec2 projectPoint2d (const glm::mat4& matrix, const glm::vec2& point) noexcept
{
    const glm::vec4 p = matrix * glm::vec4 (point.x, point.y, 0.0f, 1.0f);
    return glm::vec2 (p.x / p.w, p.y / p.w);
}

glm::vec2 transformPointHomogeneous2d (const glm::mat3& homogeneous, const glm::vec2& point) noexcept
{
    const glm::vec3 p = homogeneous * glm::vec3 (point, 1.0f);
    return glm::vec2 (p.x / p.z, p.y / p.z);
}

// Each vec4 is a column, so the third element of a source column lands in the w row. A shift by
// (5, 7), with last column (5, 7, 1), becomes the fourth column (5, 7, 0, 1).
glm::mat4 homogeneous2dToMatrix4d (const glm::mat3& h) noexcept
{
    return glm::mat4 (glm::vec4 (h[0][0], h[0][1], 0.0f, h[0][2]),
                      glm::vec4 (h[1][0], h[1][1], 0.0f, h[1][2]),
                      glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f),
                      glm::vec4 (h[2][0], h[2][1], 0.0f, h[2][2]));
}

glm::mat3 matrix4dToHomogeneous2d (const glm::mat4& m) noexcept
{
    return glm::mat3 (glm::vec3 (m[0][0], m[0][1], m[0][3]),
                      glm::vec3 (m[1][0], m[1][1], m[1][3]),
                      glm::vec3 (m[3][0], m[3][1], m[3][3]));
}

bool isAxisAligned (const glm::mat4& matrix) noexcept
{
    for (int c = 0; c < 3; ++c)
    {
        const glm::vec4& column = matrix[c];
        // The w row counts in the length, as the normalisation of the whole column.
        const float length = std::sqrt (column.x * column.x + column.y * column.y + column.z * column.z + column.w * column.w);
        const glm::vec3 n (column.x / length, column.y / length, column.z / length);
        const float largest = std::max ({ n.x, n.y, n.z });
        const float smallest = std::min ({ n.x, n.y, n.z });
        // Written as a negated test so that NaN fails: a column of zeros divides 0 by 0 and the
        // matrix is reported as not aligned.
        if (! (std::abs (largest - 1.0f) < 0.001f || std::abs (smallest + 1.0f) < 0.001f))
            return false;
    }
    return true;
}

// Both components must be non-zero; (0, 3) gives false.
bool hasNonZeroComponents (const glm::vec2& vector) noexcept
{
    return vector.x != 0.0f && vector.y != 0.0f;
}

bool isInUnitSquare (const glm::vec2& point) noexcept
{
    return point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f;
}

namespace
{
// A cross product whose sign tells on which side of the line through a and b the point q lies; 0
// means on the line.
float side (const glm::vec2& q, const glm::vec2& a, const glm::vec2& b) noexcept
{
    return (a.y - b.y) * (q.x - b.x) - (q.y - b.y) * (a.x - b.x);
}

// Inside means the same side of all three edges, so either winding of the corners works. A value
// of 0 counts with the positive side.
bool isPointInTriangle (const glm::vec2& t0, const glm::vec2& t1, const glm::vec2& t2, const glm::vec2& q) noexcept
{
    const bool s1 = side (q, t1, t2) < 0.0f;
    const bool s2 = side (q, t0, t1) < 0.0f;
    const bool s3 = side (q, t2, t0) < 0.0f;
    return s1 == s2 && s2 == s3;
}
} // namespace

bool isPointInQuadrilateral (const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3, const glm::vec2& q) noexcept
{
    return isPointInTriangle (p0, p1, p2, q) || isPointInTriangle (p2, p3, p0, q);
}

bool intersectSegmentWithAxisPlane (const glm::vec3& a, const glm::vec3& b, int axis, glm::vec2& crossing) noexcept
{
    if (axis < 0 || axis > 2)
        return false;
    const float d = a[axis] - b[axis];
    if (std::abs (d) < 0.0001f)
        return false;
    // Solves a + t·(b - a) = 0 for the chosen coordinate. For a = (0, 0, 2), b = (4, 6, -2) and
    // axis 2, d is 4, t is 0.5 and the crossing is (2, 3). A t outside 0 to 1 lies beyond the
    // segment.
    const float t = a[axis] / d;
    const int i1 = (axis + 1) % 3;
    const int i2 = (axis + 2) % 3;
    crossing = glm::vec2 (a[i1] + t * (b[i1] - a[i1]), a[i2] + t * (b[i2] - a[i2]));
    return true;
}

} // namespace vimor
