// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/BoundingSphere.h"

#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace vimor
{
BoundingSphere::BoundingSphere (const BoundingBox3d& box) noexcept
{
    if (box.isEmpty())
        return;
    centre = (box.min + box.max) * 0.5f;
    radius = glm::length (box.max - box.min) * 0.5f;
}

void BoundingSphere::makeEmpty() noexcept
{
    centre = glm::vec3 (0.0f);
    radius = 0.0f;
}

float BoundingSphere::extend (const glm::vec3& p) noexcept
{
    const float d = glm::length (p - centre);
    radius = std::max (radius, d);
    return d;
}

void BoundingSphere::extendWithBox (const BoundingBox3d& box) noexcept
{
    if (box.isEmpty())
        return;
    const glm::vec3 corners[2] = { box.min, box.max };
    for (int i = 0; i < 8; ++i)
        extend (glm::vec3 (corners[i & 1].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z));
}

void BoundingSphere::extendWithSphere (const BoundingSphere& other) noexcept
{
    if (other.isUnbounded())
        return;
    if (isUnbounded())
    {
        *this = other;
        return;
    }

    const glm::vec3 offset = other.centre - centre;
    const float l = glm::length (offset);
    if (radius >= other.radius + l)
        return;
    if (other.radius >= radius + l)
    {
        *this = other;
        return;
    }

    const glm::vec3 u = offset / l;
    const glm::vec3 p1 = centre - radius * u;
    const glm::vec3 p2 = other.centre + other.radius * u;
    centre = (p1 + p2) * 0.5f;
    radius = glm::length (p2 - p1) * 0.5f;
}

void BoundingSphere::transform (const glm::mat4& matrix) noexcept
{
    if (isUnbounded())
        return;
    centre = transformPoint (matrix, centre);
    // The longest image of a unit axis bounds how far the linear part stretches any direction of
    // the sphere only under rotations and axis scales; a diagonal element is smaller than the true
    // scale under rotation and would drop visible objects from culling and picking.
    const float scale = std::max ({ glm::length (glm::vec3 (matrix[0])), glm::length (glm::vec3 (matrix[1])), glm::length (glm::vec3 (matrix[2])) });
    radius *= scale;
}

void BoundingSphere::extendWithTransformedSphere (const glm::mat4& matrix, const BoundingSphere& other) noexcept
{
    BoundingSphere copy (other);
    copy.transform (matrix);
    extendWithSphere (copy);
}

bool BoundingSphere::intersectsRay (const Ray3d& ray) const noexcept
{
    const glm::vec3 toCentre = centre - ray.origin;
    if (glm::length (toCentre) <= radius)
        return true;

    const glm::vec3 direction = ray.target - ray.origin;
    const float length = glm::length (direction);
    if (length == 0.0f)
        return false;
    const glm::vec3 u = direction / length;
    const float along = glm::dot (toCentre, u);
    if (along < 0.0f)
        return false; // the closest point of the line lies behind the origin, and the origin is outside
    return glm::length (toCentre - along * u) <= radius;
}

} // namespace vimor
