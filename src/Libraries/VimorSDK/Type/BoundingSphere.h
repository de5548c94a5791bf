// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/BoundingBox.h"

namespace vimor
{
/** A ray from origin through target. */
struct Ray3d
{
    /** Where the ray starts. */
    glm::vec3 origin { 0.0f };
    /** A point the ray passes through; the direction runs from origin towards it. */
    glm::vec3 target { 0.0f };
};

/**
    A sphere enclosing some geometry. The cleared sphere (makeEmpty: centre and radius 0) is what a
    geometry without bounds answers; a radius of exactly largestBound marks an unbounded sphere,
    which merging and transforming leave as it is.

    @code
    vimor::BoundingSphere bounds (geometryBox);
    bounds.transform (modelMatrix);
    if (bounds.intersectsRay (pickRay))
        ...
    @endcode
*/
struct BoundingSphere
{
    /** The cleared sphere. */
    BoundingSphere() noexcept = default;
    /** The given centre and radius. */
    BoundingSphere (const glm::vec3& centre, float radius) noexcept : centre (centre), radius (radius) {}
    /** The sphere through the box's corners: its centre and half its diagonal. An empty box gives
        the cleared sphere. */
    explicit BoundingSphere (const BoundingBox3d& box) noexcept;

    /** Clears the sphere: centre and radius 0. */
    void makeEmpty() noexcept;
    /** Whether the radius marks an unbounded sphere. */
    bool isUnbounded() const noexcept { return radius == largestBound; }

    /** Grows the radius (the centre stays) to reach p; returns p's distance from the centre. */
    float extend (const glm::vec3& p) noexcept;
    /** Grows the radius to reach the box's eight corners; an empty box changes nothing. */
    void extendWithBox (const BoundingBox3d& box) noexcept;
    /** Becomes the smallest sphere enclosing this one and other. Merging with an unbounded sphere
        changes nothing; an unbounded sphere takes other's value. */
    void extendWithSphere (const BoundingSphere& other) noexcept;
    /** Moves the centre by matrix (transformPoint) and scales the radius by the largest length of
        the columns of the matrix's upper 3×3, so that the sphere still encloses what it enclosed
        under rotations and non-uniform scales. An unbounded sphere stays unchanged. */
    void transform (const glm::mat4& matrix) noexcept;
    /** Extends this sphere with a copy of other transformed by matrix. */
    void extendWithTransformedSphere (const glm::mat4& matrix, const BoundingSphere& other) noexcept;
    /** Whether the half-line from the ray's origin through its target meets the sphere: an origin
        inside the sphere meets it; a sphere wholly behind the origin does not. A ray whose target
        is its origin meets the sphere only from inside. */
    bool intersectsRay (const Ray3d& ray) const noexcept;

    /** The centre. */
    glm::vec3 centre { 0.0f };
    /** The radius. */
    float radius = 0.0f;
};

} // namespace vimor
