// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

namespace vimor
{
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
    return *this == BoundingBox2d();
}

void BoundingBox2d::extend (const glm::vec2& p) noexcept
{
    for (int i = 0; i < 2; ++i)
    {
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
    if (isEmpty())
        return;
    const glm::vec3 corners[2] = { min, max };
    BoundingBox3d result;
    for (int i = 0; i < 8; ++i)
        result.extend (transformPoint (matrix, glm::vec3 (corners[i & 1].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z)));
    *this = result;
}

void BoundingBox3d::extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox3d& box) noexcept
{
    BoundingBox3d copy (box);
    copy.transform (matrix);
    extendWithBox (copy);
}

} // namespace vimor
