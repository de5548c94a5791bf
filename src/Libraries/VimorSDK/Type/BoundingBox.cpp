// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Implements axis-aligned boxes in 2D and 3D that grow from an empty state by taking in points,
// boxes and transformed boxes. Nearly all growth ends in extend, which works per component.
// Emptiness is a pair of sentinel corners, not a flag, so operations that combine boxes must
// handle that value before using the corners as coordinates. Transformed boxes are rebuilt from
// their corners and stay axis-aligned.
BoundingBox2d::BoundingBox2d (bool unitSquare) noexcept
{
    if (unitSquare)
    {
        min = glm::vec2 (0.0f);
        max = glm::vec2 (1.0f);
    }
}

bool BoundingBox2d::isEmpty() const noexcept
{
    // An exact comparison with the sentinel corners. An inverted box, such as intersect can leave,
    // does not count as empty.
    return *this == BoundingBox2d();
}

void BoundingBox2d::extend (const glm::vec2& p) noexcept
{
    for (int i = 0; i < 2; ++i)
    {
        // Both bounds are updated independently, since the first point added to an empty box has
        // to become its minimum and its maximum.
        min[i] = min[i] < p[i] ? min[i] : p[i];
        max[i] = max[i] > p[i] ? max[i] : p[i];
    }
}

void BoundingBox2d::extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox2d& box) noexcept
{
    if (box.isEmpty())
        return;
    extend (projectPoint2d (matrix, glm::vec2 (box.min.x, box.min.y)));
    extend (projectPoint2d (matrix, glm::vec2 (box.max.x, box.min.y)));
    extend (projectPoint2d (matrix, glm::vec2 (box.max.x, box.max.y)));
    extend (projectPoint2d (matrix, glm::vec2 (box.min.x, box.max.y)));
}

BoundingBox2d::BoundingBox2d (const BoundingBox3d& box) noexcept : min (box.min.x, box.min.y), max (box.max.x, box.max.y) {}

void BoundingBox2d::extendWithTransformedPoint (const glm::mat4& matrix, const glm::vec3& p) noexcept
{
    // The depth is dropped after the transformation, so z still influences the resulting x and y.
    extend (glm::vec2 (transformPoint (matrix, p)));
}

void BoundingBox2d::extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox3d& box) noexcept
{
    for (float x : { box.min.x, box.max.x })
        for (float y : { box.min.y, box.max.y })
            for (float z : { box.min.z, box.max.z })
                extendWithTransformedPoint (matrix, glm::vec3 (x, y, z));
}

void BoundingBox2d::extendWithBox (const BoundingBox2d& box) noexcept
{
    extend (box.min);
    extend (box.max);
}

void BoundingBox2d::intersect (const BoundingBox2d& box) noexcept
{
    // Disjoint boxes are not reset to empty: the x ranges 0 to 1 and 2 to 3 give min 2 and max 1.
    min = glm::vec2 (std::max (min.x, box.min.x), std::max (min.y, box.min.y));
    max = glm::vec2 (std::min (max.x, box.max.x), std::min (max.y, box.max.y));
}

void BoundingBox2d::subtract (const BoundingBox2d& box) noexcept
{
    for (int axis = 0; axis < 2; ++axis)
    {
        // box must span this one across the other axis to cut along this one.
        const int across = 1 - axis;
        if (box.min[across] > min[across] || box.max[across] < max[across])
            continue;
        if (box.min[axis] <= min[axis] && box.max[axis] >= max[axis])
        {
            *this = BoundingBox2d();
            return;
        }
        // Cutting (-1, -1)–(1, 3) from (0, 0)–(4, 2): box spans the full height and covers the
        // left side, so min.x becomes 1 and (1, 0)–(4, 2) remains. A strip through the middle
        // matches neither branch, because the bounds of the two remaining pieces are unchanged.
        if (box.min[axis] <= min[axis] && box.max[axis] > min[axis])
            min[axis] = box.max[axis];
        else if (box.max[axis] >= max[axis] && box.min[axis] < max[axis])
            max[axis] = box.min[axis];
    }
}

void BoundingBox2d::copyToQuadrilateral (Quadrilateral& quadrilateral) const
{
    quadrilateral.a.setVector (glm::vec2 (min.x, min.y), true);
    quadrilateral.b.setVector (glm::vec2 (max.x, min.y), true);
    quadrilateral.c.setVector (glm::vec2 (max.x, max.y), true);
    quadrilateral.d.setVector (glm::vec2 (min.x, max.y), true);
}

glm::mat4 BoundingBox2d::getUnitSquareToBoxMatrix() const noexcept
{
    glm::mat4 matrix (1.0f);
    // glm indexes columns first, so matrix[3] is the translation. For the box (2, 3)–(6, 5) the
    // scales are 4 and 2, and (0.5, 0.5) maps to (4, 4).
    matrix[0][0] = max.x - min.x;
    matrix[1][1] = max.y - min.y;
    matrix[3] = glm::vec4 (min.x, min.y, 0.0f, 1.0f);
    return matrix;
}

BoundingBox3d::BoundingBox3d (const BoundingBox2d& box) noexcept : min (box.min, 0.0f), max (box.max, 0.0f) {}

BoundingBox3d::BoundingBox3d (const BoundingSphere& sphere) noexcept
{
    // A sphere of radius 1 at the origin gives corners at about ±1.732.
    const float k = std::sqrt (3.0f) * sphere.radius;
    min = sphere.centre - glm::vec3 (k);
    max = sphere.centre + glm::vec3 (k);
}

float BoundingBox3d::getVolume() const noexcept
{
    const auto side = max - min;
    return side.x * side.y * side.z;
}

float BoundingBox3d::getLargestSide() const noexcept
{
    const auto side = max - min;
    return std::max ({ side.x, side.y, side.z });
}

bool BoundingBox3d::isEmpty() const noexcept
{
    return *this == BoundingBox3d();
}

void BoundingBox3d::extend (const glm::vec3& p) noexcept
{
    for (int i = 0; i < 3; ++i)
    {
        min[i] = min[i] < p[i] ? min[i] : p[i];
        max[i] = max[i] > p[i] ? max[i] : p[i];
    }
}

void BoundingBox3d::extendWithBox (const BoundingBox3d& box) noexcept
{
    // The corners of an empty box would stretch this one over the whole float range.
    if (box.isEmpty())
        return;
    extend (box.min);
    extend (box.max);
}

void BoundingBox3d::transform (const glm::mat4& matrix) noexcept
{
    // The sentinel corners are not coordinates; transforming them would produce a box that no
    // longer compares as empty.
    if (isEmpty())
        return;
    const glm::vec3 corners[2] = { min, max };
    // Collected in a fresh box, because extending this one would keep the old bounds as well.
    // Repeated calls can loosen the fit: a square of side 2 turned by 45° twice grows to about
    // 2.83 and then 4, while a single 90° turn keeps 2.
    BoundingBox3d result;
    // The bits of i choose minimum or maximum for x, y and z: i = 5 gives (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        result.extend (transformPoint (matrix, glm::vec3 (corners[i & 1].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z)));
    *this = result;
}

void BoundingBox3d::extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox3d& box) noexcept
{
    // Works on a copy, so box stays unchanged. An empty box needs no test here: transform leaves
    // it empty and extendWithBox then ignores it.
    BoundingBox3d copy (box);
    copy.transform (matrix);
    extendWithBox (copy);
}

} // namespace vimor
