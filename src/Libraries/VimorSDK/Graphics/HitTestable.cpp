// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/HitTestable.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/PolygonMath.h"

#include <glm/geometric.hpp>

#include <limits>
#include <utility>

namespace vimor
{
namespace
{
// Answers picking queries from an object's bounding volumes and draws its bounding box. A ray is
// tested against the box when there is one and otherwise against the sphere; a selection
// quadrilateral is tested against one reference point mapped to the window. The virtual has and
// get methods supply the volumes, and each getter falls back on the other volume, so an object can
// describe just one of them. The free functions at the end draw box edges through a renderer whose
// colour shader is bound around the lines.
float distanceToLine (const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) noexcept
{
    const auto direction = b - a;
    const float lengthSquared = glm::dot (direction, direction);
    if (lengthSquared == 0.0f)
        return glm::distance (point, a);
    // The parameter is not clamped to 0..1, so the distance is to the endless line through a and
    // b, not to the segment.
    const float t = glm::dot (point - a, direction) / lengthSquared;
    return glm::distance (point, a + t * direction);
}

// The sign tells on which side of the line from a to b the point lies: for a (0, 0), b (1, 0) and
// p (0, 1) the result is 1, and for p (0, -1) it is -1.
float cross2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) noexcept
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool isInsideTriangle (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& p) noexcept
{
    const float d0 = cross2d (a, b, p), d1 = cross2d (b, c, p), d2 = cross2d (c, a, p);
    // Both signs are accepted because the corners may run either way round; a zero means that p is
    // on an edge line.
    return (d0 <= 0.0f && d1 <= 0.0f && d2 <= 0.0f) || (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f);
}
} // namespace

bool isInsideQuadrilateral (const HitTestable::Quadrilateral& quad, const glm::vec2& p) noexcept
{
    // The split runs along the diagonal from corner 0 to corner 2, so the corners must be in order
    // around the outline.
    return isInsideTriangle (quad[0], quad[1], quad[2], p) || isInsideTriangle (quad[2], quad[3], quad[0], p);
}

bool HitTestable::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    if (hasBoundingBox())
    {
        const auto box = getBoundingBox();
        if (box.isEmpty())
            return false;
        // The intersection works on a box centred on the origin, given by its size. A box from (1,
        // 0, 0) to (3, 2, 2) has centre (2, 1, 1) and size (2, 2, 2); the ray's origin is shifted
        // by minus the centre and the hit is shifted back.
        const auto centre = (box.min + box.max) * 0.5f;
        const auto size = box.max - box.min;
        const auto towards = ray.target - ray.origin;
        // Normalizing a zero vector would divide by zero, so a ray without direction misses.
        if (towards == glm::vec3 (0.0f))
            return false;
        glm::vec3 point;
        if (! intersectRayWithBox (size.x, size.y, size.z, ray.origin - centre, glm::normalize (towards), point))
            return false;
        hit = point + centre;
        return true;
    }
    if (hasBoundingSphere())
    {
        const auto sphere = getBoundingSphere();
        return distanceToLine (sphere.centre, ray.origin, ray.target) <= sphere.radius;
    }
    return false;
}

bool HitTestable::hitTestQuadrilateral (const glm::mat4& toWindow, const Quadrilateral& quad)
{
    // The largest float marks a missing volume, so the comparison below picks the sphere when only
    // the sphere is usable, and two missing volumes end in false.
    constexpr float none = std::numeric_limits<float>::max();
    constexpr float pi = 3.14159265358979f;
    BoundingSphere sphere;
    BoundingBox3d box;
    float sphereMeasure = none, boxMeasure = none;
    // An empty volume counts as none: an object without geometry is never selected.
    if (hasBoundingSphere())
    {
        sphere = getBoundingSphere();
        if (sphere.radius > 0.0f || sphere.centre != glm::vec3 (0.0f))
            sphereMeasure = 4.0f * pi * sphere.radius * sphere.radius;
    }
    if (hasBoundingBox())
    {
        box = getBoundingBox();
        if (! box.isEmpty())
            boxMeasure = box.getVolume();
    }
    glm::vec3 reference;
    if (boxMeasure > sphereMeasure)
        reference = sphere.centre;
    else if (boxMeasure == none)
        return false;
    else
        reference = (box.min + box.max) * 0.5f;
    const auto inWindow = transformPoint (toWindow, reference);
    return isInsideQuadrilateral (quad, glm::vec2 (inWindow.x, inWindow.y));
}

bool HitTestable::hasBoundingBox()
{
    return false;
}

BoundingBox3d HitTestable::getBoundingBox()
{
    // A class that answers true from both has methods must override at least one getter, or the
    // two defaults would call each other without end.
    if (hasBoundingSphere())
        return BoundingBox3d (getBoundingSphere());
    return {};
}

bool HitTestable::hasBoundingSphere()
{
    return false;
}

BoundingSphere HitTestable::getBoundingSphere()
{
    if (hasBoundingBox())
        return BoundingSphere (getBoundingBox());
    return {};
}

void HitTestable::renderBoundingBox (GraphicsRenderer& renderer, const glm::vec4& colour, bool cornersOnly)
{
    if (hasBoundingBox())
        renderBoundingBoxEdges (renderer, getBoundingBox(), colour, cornersOnly);
}

void renderBoundingBoxEdges (GraphicsRenderer& renderer, const BoundingBox3d& box, const glm::vec4& colour, bool cornersOnly)
{
    if (box.isEmpty() || ! renderer.setUniformColorShader (colour, nullptr))
        return;
    const auto& min = box.min;
    const auto& max = box.max;
    // q, r and s are max with one coordinate taken from min; p2, p3 and p4 are min with one taken
    // from max. Three edges leave max, three leave min, and six join the two groups.
    const glm::vec3 q (max.x, max.y, min.z), r (max.x, min.y, max.z), s (min.x, max.y, max.z);
    const glm::vec3 p2 (min.x, min.y, max.z), p3 (min.x, max.y, min.z), p4 (max.x, min.y, min.z);
    const std::pair<glm::vec3, glm::vec3> edges[] = { { max, q }, { max, r }, { max, s }, { min, p2 }, { min, p3 }, { min, p4 }, { q, p3 }, { q, p4 }, { r, p2 }, { r, p4 }, { s, p2 }, { s, p3 } };
    for (const auto& [from, to] : edges)
    {
        if (cornersOnly)
            renderEdgeEnds (renderer, from, to, 0.15f);
        else
            renderer.renderLine (from, to);
    }
    renderer.endFragmentColorShader();
}

void renderEdgeEnds (GraphicsRenderer& renderer, const glm::vec3& a, const glm::vec3& b, float fraction)
{
    // With a at 0, b at 10 and a fraction of 0.15, d is 1.5 and the lines run from 0 to 1.5 and
    // from 10 to 8.5.
    const auto d = fraction * (b - a);
    renderer.renderLine (a, a + d);
    renderer.renderLine (b, b - d);
}

} // namespace vimor
