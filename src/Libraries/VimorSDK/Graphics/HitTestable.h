// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/BoundingSphere.h"

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace vimor
{
class GraphicsRenderer;

/**
    An object that can be picked in a 3D view: by a ray for clicks, by a window quadrilateral for
    rubber-band selection. The defaults work on the bounding volumes, so that an object usually
    only tells which volumes it has and what they are.

    @code
    glm::vec3 hit;
    if (auto* pickable = dynamic_cast<vimor::HitTestable*> (element); pickable != nullptr && pickable->hitTestRay (ray, hit))
        select (element, hit);
    @endcode
*/
class HitTestable
{
public:
    /** The four corners of a selection quadrilateral, in window coordinates. */
    using Quadrilateral = std::array<glm::vec2, 4>;

    /** Destructor. */
    virtual ~HitTestable() = default;

    /** Whether the ray meets the object; hit receives the point met when it is known. By default,
        the bounding box's face nearest to the ray's origin, else whether the ray's line passes
        within the bounding sphere (hit unchanged), else false. */
    virtual bool hitTestRay (const Ray3d& ray, glm::vec3& hit);
    /** Whether the object's reference point (the centre of its bounding box, or of its sphere when
        the sphere's measure is smaller), mapped by toWindow, lies in quad. False without volumes;
        an empty box or the cleared sphere counts as no volume. */
    virtual bool hitTestQuadrilateral (const glm::mat4& toWindow, const Quadrilateral& quad);
    /** Whether getBoundingBox is meaningful; false here. */
    virtual bool hasBoundingBox();
    /** The box around the bounding sphere when there is one; else the empty box. */
    virtual BoundingBox3d getBoundingBox();
    /** Whether getBoundingSphere is meaningful; false here. */
    virtual bool hasBoundingSphere();
    /** The sphere around the bounding box when there is one; else the empty sphere. */
    virtual BoundingSphere getBoundingSphere();
    /** Draws the bounding box's edges with colour when there is a box: whole, or only their ends
        when cornersOnly is set (see renderBoundingBoxEdges). */
    virtual void renderBoundingBox (GraphicsRenderer& renderer, const glm::vec4& colour, bool cornersOnly);
};

/** Draws the twelve edges of box as lines of colour through renderer, each whole or, with
    cornersOnly, as its two end pieces of 15 % of its length (renderEdgeEnds), so that the corners
    show as three-armed ticks. Nothing for an empty box or when the colour shader cannot be bound. */
void renderBoundingBoxEdges (GraphicsRenderer& renderer, const BoundingBox3d& box, const glm::vec4& colour, bool cornersOnly);

/** Draws the piece of the segment a–b of the given fraction of its length at each of its ends:
    a to a + d, then b to b − d, with d = fraction (b − a). A fraction of 0.5 covers the whole
    segment. Draws with whatever shader the caller has set. */
void renderEdgeEnds (GraphicsRenderer& renderer, const glm::vec3& a, const glm::vec3& b, float fraction);

/** Whether p lies in the triangle (q0, q1, q2) or in the triangle (q2, q3, q0); points on an edge
    count as inside, whatever the quadrilateral's orientation. */
bool isInsideQuadrilateral (const HitTestable::Quadrilateral& quad, const glm::vec2& p) noexcept;

} // namespace vimor
