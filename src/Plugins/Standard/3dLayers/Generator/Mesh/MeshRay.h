// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/BoundingSphere.h"

#include <glm/vec3.hpp>
#include <glm/ext/vector_double3.hpp>

#include <limits>

namespace vimor
{
/**
    The ray queries of the solids of revolution around Y: each surface offered keeps the nearest of
    its points at or after the ray's origin (in double precision, along the direction from origin
    to target, unlimited by the target).

    @code
    vimor::MeshRay mesh (ray);
    mesh.hitConeSide (1.0, 0.5, 0.0, 2.0);
    mesh.hitDisc (0.0, 1.0);
    glm::vec3 point;
    bool hit = mesh.getHit (point);
    @endcode
*/
class MeshRay
{
public:
    /** A ray from ray.origin towards ray.target. */
    explicit MeshRay (const Ray3d& ray);

    /** False when the origin equals the target: such a ray meets nothing. */
    bool isValid() const noexcept { return valid; }
    /** The side of the cone (or cylinder) whose radius runs linearly from r0 at y0 to r1 at y1,
        between those heights. */
    void hitConeSide (double r0, double r1, double y0, double y1);
    /** The disc of radius r in the plane y, centred on the axis. */
    void hitDisc (double y, double r);
    /** The part of the sphere of radius r around (0, centreY, 0) between yMin and yMax. */
    void hitSphere (double centreY, double r, double yMin, double yMax);
    /** Writes the nearest point found; false when none was. */
    bool getHit (glm::vec3& point) const;

private:
    void consider (double t) noexcept;

    glm::dvec3 start, direction;
    double nearest = std::numeric_limits<double>::infinity();
    bool valid = false;
};

} // namespace vimor
