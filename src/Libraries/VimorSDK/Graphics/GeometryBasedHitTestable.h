// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/HitTestable.h"

namespace vimor
{
class Geometry;

/**
    An object that is hit-tested against a geometry placed by a matrix (a camera's helper mesh,
    for example): the ray goes to the geometry's own intersection in the geometry's space, and the
    bounding volumes are the geometry's, placed by the matrix.
*/
class GeometryBasedHitTestable : public HitTestable
{
public:
    /** The geometry to test against, with matrix set to its object-to-world matrix (it comes in as
        the identity); null when there is nothing to test. */
    virtual Geometry* getHitTestGeometry (glm::mat4& matrix) = 0;

    /** The geometry's intersection with the ray brought into its space; hit is placed back by the
        matrix. False without geometry. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** True. */
    bool hasBoundingBox() override;
    /** The geometry's box transformed by the matrix; empty without geometry. */
    BoundingBox3d getBoundingBox() override;
    /** True. */
    bool hasBoundingSphere() override;
    /** The geometry's sphere transformed by the matrix; empty without geometry. */
    BoundingSphere getBoundingSphere() override;
    /** The geometry's box drawn under the matrix (pushed as window matrix), whole or corners
        only; nothing without geometry. */
    void renderBoundingBox (GraphicsRenderer& renderer, const glm::vec4& colour, bool cornersOnly) override;
};

} // namespace vimor
