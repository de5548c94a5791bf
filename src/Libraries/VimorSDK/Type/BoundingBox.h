// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/fwd.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>

namespace vimor
{
class Quadrilateral;
struct BoundingBox3d;
struct BoundingSphere;

/** The largest finite single-precision value: the corners of an empty box and the radius of an
    unbounded sphere. */
inline constexpr float largestBound = std::numeric_limits<float>::max();

/**
    An axis-aligned 2D box. The empty box has min (largestBound, largestBound) and max
    (-largestBound, -largestBound), so that extending it by one point yields that point; it is
    empty exactly while it holds these values.

    @code
    vimor::BoundingBox2d bounds;                    // empty
    for (auto& corner : corners)
        bounds.extend (corner);
    @endcode
*/
struct BoundingBox2d
{
    /** The empty box. */
    BoundingBox2d() noexcept = default;
    /** The unit square (0, 0)–(1, 1) for true, the empty box for false. */
    explicit BoundingBox2d (bool unitSquare) noexcept;
    /** The given corners. */
    BoundingBox2d (const glm::vec2& minimum, const glm::vec2& maximum) noexcept : min (minimum), max (maximum) {}
    /** The x and y of the 3D box; z is dropped. */
    explicit BoundingBox2d (const BoundingBox3d& box) noexcept;

    /** Whether the box still holds the empty values. */
    bool isEmpty() const noexcept;
    /** Grows the box, per component, to include p. */
    void extend (const glm::vec2& p) noexcept;
    /** Extends the box with the four corners of box projected by matrix (projectPoint2d), in the
        order (min.x, min.y), (max.x, min.y), (max.x, max.y), (min.x, max.y). An empty box adds
        nothing (its corners would stretch this one to the float range). */
    void extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox2d& box) noexcept;
    /** extend with the x and y of transformPoint (matrix, p). */
    void extendWithTransformedPoint (const glm::mat4& matrix, const glm::vec3& p) noexcept;
    /** extendWithTransformedPoint for the eight corners of box, x outermost and z innermost, each
        from minimum to maximum; nothing checks for an empty box. */
    void extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox3d& box) noexcept;
    /** extend with box.min, then with box.max: an empty box stretches this one to the float range. */
    void extendWithBox (const BoundingBox2d& box) noexcept;
    /** Keeps the overlap: the larger minimum and the smaller maximum per axis, even when that
        leaves an inverted box. */
    void intersect (const BoundingBox2d& box) noexcept;
    /** The bounds of what is left once box's area is taken away: narrowed along y when box spans
        this box's whole width and covers its bottom or its top, along x when it spans its whole
        height and covers its left or right side; the empty box when box covers it all. */
    void subtract (const BoundingBox2d& box) noexcept;
    /** Sets the corners a (min.x, min.y), b (max.x, min.y), c (max.x, max.y), d (min.x, max.y),
        with notification. */
    void copyToQuadrilateral (Quadrilateral& quadrilateral) const;
    /** Maps the unit square onto the box; z passes unchanged. */
    glm::mat4 getUnitSquareToBoxMatrix() const noexcept;

    /** Whether both corners are equal. */
    bool operator== (const BoundingBox2d& other) const noexcept { return min == other.min && max == other.max; }

    /** The lower corner. */
    glm::vec2 min { largestBound, largestBound };
    /** The upper corner. */
    glm::vec2 max { -largestBound, -largestBound };
};

/**
    An axis-aligned 3D box, empty in the same way as BoundingBox2d.

    @code
    vimor::BoundingBox3d bounds (glm::vec3 (-1.0f), glm::vec3 (1.0f));
    bounds.transform (modelMatrix);   // the bounds of the eight transformed corners
    @endcode
*/
struct BoundingBox3d
{
    /** The empty box. */
    BoundingBox3d() noexcept = default;
    /** The given corners. */
    BoundingBox3d (const glm::vec3& minimum, const glm::vec3& maximum) noexcept : min (minimum), max (maximum) {}
    /** The 2D box, flat in the plane z = 0. */
    explicit BoundingBox3d (const BoundingBox2d& box) noexcept;
    /** The box reaching sqrt(3) r to every side of the sphere's centre (larger than the tightest
        box); an unbounded sphere gives infinite corners. */
    explicit BoundingBox3d (const BoundingSphere& sphere) noexcept;

    /** Whether the box still holds the empty values. */
    bool isEmpty() const noexcept;
    /** Grows the box, per component, to include p. */
    void extend (const glm::vec3& p) noexcept;
    /** Extends the box with box's two corners; an empty box changes nothing. */
    void extendWithBox (const BoundingBox3d& box) noexcept;
    /** Replaces the box by the bounds of its eight corners transformed by matrix (transformPoint,
        perspective division included). An empty box stays empty. */
    void transform (const glm::mat4& matrix) noexcept;
    /** Extends the box with a copy of box transformed by matrix; an empty box changes nothing. */
    void extendWithTransformedBox (const glm::mat4& matrix, const BoundingBox3d& box) noexcept;
    /** The product of the three sides. */
    float getVolume() const noexcept;
    /** The largest of the three sides. */
    float getLargestSide() const noexcept;

    /** Whether both corners are equal. */
    bool operator== (const BoundingBox3d& other) const noexcept { return min == other.min && max == other.max; }

    /** The lower corner. */
    glm::vec3 min { largestBound, largestBound, largestBound };
    /** The upper corner. */
    glm::vec3 max { -largestBound, -largestBound, -largestBound };
};

} // namespace vimor
