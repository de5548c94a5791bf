// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace boundingVolumesTest
{
using vimor::BoundingBox2d;
using vimor::BoundingBox3d;
using vimor::BoundingSphere;
using vimor::largestBound;

TEST (BoundingBoxes, EmptyBoxesBecomeTheirFirstPoint)
{
    // A default box is empty, the same as one made with false, while true gives the unit square.
    BoundingBox2d box2;
    EXPECT_TRUE (box2.isEmpty());
    EXPECT_EQ (box2, BoundingBox2d (false));
    box2.extend (glm::vec2 (3.0f, -2.0f));
    EXPECT_EQ (box2.min, glm::vec2 (3.0f, -2.0f));
    EXPECT_EQ (box2.max, glm::vec2 (3.0f, -2.0f));
    // One point is enough to end the empty state, even though the box has no extent yet.
    EXPECT_FALSE (box2.isEmpty());

    EXPECT_EQ (BoundingBox2d (true), BoundingBox2d (glm::vec2 (0.0f), glm::vec2 (1.0f)));

    BoundingBox3d box3;
    box3.extend (glm::vec3 (1, 2, 3));
    // The components are handled separately: x grows down to -1, y up to 5 and z down to 0, so
    // neither corner of the result is one of the two points.
    box3.extend (glm::vec3 (-1, 5, 0));
    EXPECT_EQ (box3.min, glm::vec3 (-1, 2, 0));
    EXPECT_EQ (box3.max, glm::vec3 (1, 5, 3));
}

TEST (BoundingBoxes, ExtendingByAnEmptyBoxChangesNothing)
{
    // The corners of an empty box would otherwise stretch a box over the whole float range.
    BoundingBox3d box (glm::vec3 (0.0f), glm::vec3 (1.0f));
    const BoundingBox3d before = box;
    box.extendWithBox (BoundingBox3d());
    EXPECT_EQ (box, before);
    box.extendWithTransformedBox (glm::mat4 (2.0f), BoundingBox3d());
    EXPECT_EQ (box, before);

    BoundingBox3d empty;
    // Moving an empty box must leave it empty; were its reversed corners transformed as points,
    // their bounds would form a huge box.
    empty.transform (glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f)));
    EXPECT_TRUE (empty.isEmpty());

    BoundingBox2d box2 (true);
    // The transforming 2D method skips an empty box as well, unlike the plain 2D extendWithBox.
    box2.extendWithTransformedBox (glm::mat4 (1.0f), BoundingBox2d());
    EXPECT_EQ (box2, BoundingBox2d (true));
}

TEST (BoundingBoxes, TransformsTakeTheBoundsOfTheCorners)
{
    BoundingBox3d box (glm::vec3 (0, 0, 0), glm::vec3 (2, 1, 1));
    box.transform (glm::translate (glm::mat4 (1.0f), glm::vec3 (10, 20, 30)));
    EXPECT_EQ (box.min, glm::vec3 (10, 20, 30));
    EXPECT_EQ (box.max, glm::vec3 (12, 21, 31));

    BoundingBox3d turned (glm::vec3 (0, 0, 0), glm::vec3 (2, 1, 1));
    // A quarter turn about z takes (x, y) to (-y, x). The x range 0 to 2 becomes the y range, and
    // the y range 0 to 1 becomes x from -1 to 0. The cosine of the rounded angle is not exactly 0,
    // hence the tolerance.
    turned.transform (glm::rotate (glm::mat4 (1.0f), 3.14159265f / 2.0f, glm::vec3 (0, 0, 1)));
    EXPECT_NEAR (turned.min.x, -1.0f, 1e-6f);
    EXPECT_NEAR (turned.max.x, 0.0f, 1e-6f);
    EXPECT_NEAR (turned.min.y, 0.0f, 1e-6f);
    EXPECT_NEAR (turned.max.y, 2.0f, 1e-6f);

    BoundingBox2d box2;
    box2.extendWithTransformedBox (glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f, 3.0f, 1.0f)), BoundingBox2d (true));
    EXPECT_EQ (box2, BoundingBox2d (glm::vec2 (0.0f), glm::vec2 (2.0f, 3.0f)));
}

TEST (BoundingSpheres, MergingGivesTheSmallestEnclosingSphere)
{
    BoundingSphere a (glm::vec3 (0.0f), 1.0f);
    // Along x the two spheres reach from -1 to 5, so the result has its centre at 2 and a radius
    // of 3.
    a.extendWithSphere (BoundingSphere (glm::vec3 (4, 0, 0), 1.0f));
    EXPECT_EQ (a.centre, glm::vec3 (2, 0, 0));
    EXPECT_EQ (a.radius, 3.0f);

    BoundingSphere big (glm::vec3 (0.0f), 10.0f);
    // The small sphere reaches √3 + 2, about 3.73, from the centre of the big one. That is within
    // 10, so nothing changes.
    big.extendWithSphere (BoundingSphere (glm::vec3 (1, 1, 1), 2.0f));
    EXPECT_EQ (big.centre, glm::vec3 (0.0f));
    EXPECT_EQ (big.radius, 10.0f);

    BoundingSphere small (glm::vec3 (1, 1, 1), 2.0f);
    // The same pair the other way round: the sphere that is contained takes over the radius of the
    // other.
    small.extendWithSphere (BoundingSphere (glm::vec3 (0.0f), 10.0f));
    EXPECT_EQ (small.radius, 10.0f);

    // A sphere with the largest bound as its radius counts for nothing in a merge: as the argument
    // it is ignored, and as the receiver it is replaced by the other sphere, centre included.
    const BoundingSphere unbounded (glm::vec3 (0.0f), largestBound);
    BoundingSphere kept (glm::vec3 (3.0f), 1.0f);
    kept.extendWithSphere (unbounded);
    EXPECT_EQ (kept.radius, 1.0f);
    BoundingSphere replaced = unbounded;
    replaced.extendWithSphere (kept);
    EXPECT_EQ (replaced.radius, 1.0f);
    EXPECT_EQ (replaced.centre, glm::vec3 (3.0f));
}

TEST (BoundingSpheres, BoxesGiveTheirCornersSphereAndEmptyBoxesNothing)
{
    // The centre is the middle of the box and the radius half its diagonal: √(2² + 2²) / 2 = √2.
    const BoundingSphere fromBox (BoundingBox3d (glm::vec3 (0.0f), glm::vec3 (2.0f, 2.0f, 0.0f)));
    EXPECT_EQ (fromBox.centre, glm::vec3 (1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ (fromBox.radius, std::sqrt (2.0f));

    // The braces are needed: with parentheses, this line would declare a function instead of a
    // sphere.
    const BoundingSphere fromEmpty { BoundingBox3d() };
    EXPECT_EQ (fromEmpty.centre, glm::vec3 (0.0f));
    EXPECT_EQ (fromEmpty.radius, 0.0f);

    BoundingSphere sphere (glm::vec3 (0.0f), 1.0f);
    // Extending by a point keeps the centre and raises the radius to the distance, √(3² + 4²) = 5,
    // which is also the return value. Merging with a sphere, in contrast, may move the centre.
    EXPECT_FLOAT_EQ (sphere.extend (glm::vec3 (0, 3, 4)), 5.0f);
    EXPECT_EQ (sphere.radius, 5.0f);
    sphere.extendWithBox (BoundingBox3d());
    EXPECT_EQ (sphere.radius, 5.0f);
    // The corner farthest from the centre decides: (-6, 0, 0) lies at distance 6.
    sphere.extendWithBox (BoundingBox3d (glm::vec3 (-6, 0, 0), glm::vec3 (0.0f)));
    EXPECT_EQ (sphere.radius, 6.0f);
}

TEST (BoundingSpheres, TransformedSphereContainsTheTransformedSurface)
{
    // With the radius scaled by a diagonal element, a 120° turn about (1,1,1) gives a radius
    // of 0 and the sphere drops every point of its surface.
    std::mt19937 random (42);
    // The generator has a fixed seed, so a failing trial can be repeated with the same standard
    // library.
    std::uniform_real_distribution<float> unit (-1.0f, 1.0f);
    std::uniform_real_distribution<float> scaleOf (0.1f, 5.0f);
    const BoundingSphere original (glm::vec3 (0.5f, -1.0f, 2.0f), 1.5f);

    for (int trial = 0; trial < 20; ++trial)
    {
        glm::vec3 axis (unit (random), unit (random), unit (random));
        // Normalizing a vector of almost no length would divide by nearly zero, so such an axis is
        // replaced. Short directions are skipped below for the same reason.
        if (glm::length (axis) < 0.01f)
            axis = glm::vec3 (1.0f, 1.0f, 1.0f);
        // The glm helpers multiply on the right, so a point is scaled first, then turned, then
        // moved. The three scales differ, which turns the sphere into an ellipsoid that the moved
        // sphere has to enclose.
        glm::mat4 m = glm::translate (glm::mat4 (1.0f), glm::vec3 (unit (random), unit (random), unit (random)) * 10.0f);
        m = glm::rotate (m, unit (random) * 3.14159265f, glm::normalize (axis));
        m = glm::scale (m, glm::vec3 (scaleOf (random), scaleOf (random), scaleOf (random)));

        BoundingSphere moved = original;
        moved.transform (m);
        for (int i = 0; i < 500; ++i)
        {
            glm::vec3 direction (unit (random), unit (random), unit (random));
            if (glm::length (direction) < 1e-3f)
                continue;
            const glm::vec3 onSurface = original.centre + glm::normalize (direction) * original.radius;
            const float distance = glm::length (vimor::transformPoint (m, onSurface) - moved.centre);
            // The margin is relative to the radius and allows for float rounding in the matrix and
            // the distances.
            ASSERT_LE (distance, moved.radius * (1.0f + 1e-5f)) << "trial " << trial;
        }
    }

    BoundingSphere turned (glm::vec3 (0.0f), 1.0f);
    // This turn maps the axes onto each other and its matrix has a diagonal of about 0. A rotation
    // does not stretch, so the radius has to stay 1.
    turned.transform (glm::rotate (glm::mat4 (1.0f), 2.0f * 3.14159265f / 3.0f, glm::normalize (glm::vec3 (1.0f))));
    EXPECT_NEAR (turned.radius, 1.0f, 1e-5f);

    BoundingSphere unbounded (glm::vec3 (1.0f), largestBound);
    // An unbounded sphere is left where it is: the centre stays at (1, 1, 1) and does not move to
    // (6, 6, 6).
    unbounded.transform (glm::translate (glm::mat4 (1.0f), glm::vec3 (5.0f)));
    EXPECT_EQ (unbounded.centre, glm::vec3 (1.0f));
}

TEST (BoundingSpheres, RaysMeetSpheresAheadOfTheirOrigin)
{
    const BoundingSphere unit (glm::vec3 (0.0f), 1.0f);
    struct Case
    {
        const char* name;
        // The target sets only the direction and does not end the ray.
        glm::vec3 origin, target;
        bool hit;
    };
    // In the first case the target at z = 4 lies short of the sphere, whose surface starts at z =
    // 1, and the ray still hits. Grazing at a distance of exactly 1, the radius, counts as a hit.
    // With origin and target equal there is no direction, and from outside the answer is no.
    const Case cases[] = {
        { "ahead", { 0, 0, 5 }, { 0, 0, 4 }, true },
        { "behind the origin", { 0, 0, 5 }, { 0, 0, 6 }, false },
        { "origin inside", { 0, 0.5f, 0 }, { 0, 0.5f, 10 }, true },
        { "missing beside", { 0, 2, 5 }, { 0, 2, 4 }, false },
        { "grazing", { 1, 0, 5 }, { 1, 0, 4 }, true },
        { "no direction, outside", { 0, 0, 5 }, { 0, 0, 5 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (unit.intersectsRay ({ c.origin, c.target }), c.hit) << c.name;
}

} // namespace boundingVolumesTest
