// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"

#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/matrix.hpp>

namespace vimor
{
// Answers hit tests and bounds by asking getHitTestGeometry for a geometry and its matrix, then
// moving between world and local space. Every query fetches both anew and keeps nothing, so a
// moved or replaced geometry counts from the next call.
bool GeometryBasedHitTestable::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    glm::mat4 world (1.0f);
    auto* geometry = getHitTestGeometry (world);
    if (geometry == nullptr)
        return false;
    // The matrix must be invertible; a scale of 0 along an axis has no inverse to bring the ray
    // back with.
    const auto toLocal = glm::inverse (world);
    Ray3d local;
    local.origin = transformPoint (toLocal, ray.origin);
    // The target is transformed as a point, like the origin, so translation applies to both. With
    // world moving by (5, 0, 0), a ray from x = 5 to x = 6 becomes one from 0 to 1.
    local.target = transformPoint (toLocal, ray.target);
    glm::vec3 point;
    if (! geometry->intersectRay (local, point))
        return false;
    // Written only on a hit, so a miss leaves the caller's value unchanged.
    hit = transformPoint (world, point);
    return true;
}

bool GeometryBasedHitTestable::hasBoundingBox()
{
    return true;
}

BoundingBox3d GeometryBasedHitTestable::getBoundingBox()
{
    glm::mat4 world (1.0f);
    BoundingBox3d box;
    if (auto* geometry = getHitTestGeometry (world))
        box.extendWithTransformedBox (world, geometry->getBoundingBox());
    return box;
}

bool GeometryBasedHitTestable::hasBoundingSphere()
{
    return true;
}

BoundingSphere GeometryBasedHitTestable::getBoundingSphere()
{
    glm::mat4 world (1.0f);
    auto* geometry = getHitTestGeometry (world);
    if (geometry == nullptr)
        return {};
    // The cleared sphere is a point at the origin for merging: start from the geometry's own.
    auto sphere = geometry->getBoundingSphere();
    sphere.transform (world);
    return sphere;
}

void GeometryBasedHitTestable::renderBoundingBox (GraphicsRenderer& renderer, const glm::vec4& colour, bool cornersOnly)
{
    glm::mat4 world (1.0f);
    auto* geometry = getHitTestGeometry (world);
    if (geometry == nullptr)
        return;
    // The box stays in local coordinates and the pushed matrix places it, so its edges turn with
    // the geometry.
    renderer.pushWindowMatrix (world);
    renderBoundingBoxEdges (renderer, geometry->getBoundingBox(), colour, cornersOnly);
    renderer.popWindowMatrix();
}

} // namespace vimor
