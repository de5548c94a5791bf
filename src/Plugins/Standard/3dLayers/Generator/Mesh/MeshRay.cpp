// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshRay.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
namespace
{
/** The real roots of a t² + b t + c, a line's root when a vanishes; returns their number. */
int solveQuadratic (double a, double b, double c, double roots[2])
{
    if (std::abs (a) < 1e-14)
    {
        // Along the axis of a cylinder both vanish: the side is not met.
        if (std::abs (b) < 1e-14)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return 0;
    const double root = std::sqrt (disc);
    roots[0] = (-b - root) / (2.0 * a);
    roots[1] = (-b + root) / (2.0 * a);
    return 2;
}
} // namespace

MeshRay::MeshRay (const Ray3d& ray) : start (ray.origin)
{
    const glm::dvec3 offset = glm::dvec3 (ray.target) - start;
    const double length = glm::length (offset);
    valid = length > 0.0;
    direction = valid ? offset / length : glm::dvec3 (0.0);
}

void MeshRay::consider (double t) noexcept
{
    if (t >= 0.0 && t < nearest)
        nearest = t;
}

void MeshRay::hitConeSide (double r0, double r1, double y0, double y1)
{
    if (! valid || ! (y1 > y0))
        return;
    // x² + z² = (r0 + k (y - y0))² along the ray.
    const double k = (r1 - r0) / (y1 - y0), e = r0 + k * (start.y - y0);
    const double a = direction.x * direction.x + direction.z * direction.z - k * k * direction.y * direction.y;
    const double b = 2.0 * (start.x * direction.x + start.z * direction.z - k * direction.y * e);
    const double c = start.x * start.x + start.z * start.z - e * e;
    double roots[2];
    const int n = solveQuadratic (a, b, c, roots);
    for (int i = 0; i < n; ++i)
    {
        const double y = start.y + roots[i] * direction.y;
        // The other nappe of a cone has a negative radius there.
        if (y >= y0 && y <= y1 && r0 + k * (y - y0) >= 0.0)
            consider (roots[i]);
    }
}

void MeshRay::hitDisc (double y, double r)
{
    if (! valid || direction.y == 0.0)
        return;
    const double t = (y - start.y) / direction.y;
    const auto p = start + t * direction;
    if (p.x * p.x + p.z * p.z <= r * r)
        consider (t);
}

void MeshRay::hitSphere (double centreY, double r, double yMin, double yMax)
{
    if (! valid)
        return;
    const glm::dvec3 offset = start - glm::dvec3 (0.0, centreY, 0.0);
    double roots[2];
    const int n = solveQuadratic (1.0, 2.0 * glm::dot (offset, direction), glm::dot (offset, offset) - r * r, roots);
    for (int i = 0; i < n; ++i)
    {
        const double y = start.y + roots[i] * direction.y;
        if (y >= yMin && y <= yMax)
            consider (roots[i]);
    }
}

bool MeshRay::getHit (glm::vec3& point) const
{
    if (! std::isfinite (nearest))
        return false;
    point = glm::vec3 (start + nearest * direction);
    return true;
}

} // namespace vimor
