// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Geometry/GeometryTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hitTestableTest
{
/** An object with the bounding volumes it is given. */
struct Volumes : vimor::HitTestable
{
    bool hasBoundingBox() override { return box.has_value(); }
    // Without a box of its own the object falls back on the base class, which derives one from the
    // sphere if there is one. The sphere below works the same way round, so a test can set one
    // volume and read the other.
    vimor::BoundingBox3d getBoundingBox() override { return box ? *box : HitTestable::getBoundingBox(); }
    bool hasBoundingSphere() override { return sphere.has_value(); }
    vimor::BoundingSphere getBoundingSphere() override { return sphere ? *sphere : HitTestable::getBoundingSphere(); }

    std::optional<vimor::BoundingBox3d> box;
    std::optional<vimor::BoundingSphere> sphere;
};

/** A geometry-based object testing against the geometry it is given, placed by matrix. */
struct Placed : vimor::GeometryBasedHitTestable
{
    // The matrix is written even when the geometry is null, so a caller has to check the returned
    // pointer and not the matrix.
    vimor::Geometry* getHitTestGeometry (glm::mat4& world) override
    {
        world = matrix;
        return geometry;
    }
    // Not owned: the test keeps the geometry alive for as long as the object is used.
    vimor::Geometry* geometry = nullptr;
    glm::mat4 matrix { 1.0f };
};

// Reaches 100 units to each side of the origin, so a miss in these tests comes from absent volumes
// and not from the position.
const vimor::HitTestable::Quadrilateral everything { glm::vec2 (-100.0f, -100.0f), glm::vec2 (100.0f, -100.0f), glm::vec2 (100.0f), glm::vec2 (-100.0f, 100.0f) };

// The second argument is a point the ray passes through, not a direction. Equal points therefore
// give a ray without direction.
vimor::Ray3d ray (glm::vec3 origin, glm::vec3 target)
{
    return vimor::Ray3d { origin, target };
}

TEST (HitTestable, WithoutBoundingVolumesNothingIsHitOrSelected)
{
    Volumes none;
    // An arbitrary value that must survive, which shows that a miss leaves the caller's hit point
    // alone.
    glm::vec3 hit (7.0f);
    EXPECT_FALSE (none.hitTestRay (ray ({ 0, 0, -5 }, { 0, 0, 0 }), hit));
    EXPECT_FALSE (none.hitTestQuadrilateral (glm::mat4 (1.0f), everything));
    // Each volume is derived from the other when only one exists. With neither, this has to end in
    // an empty box and a zero radius.
    EXPECT_TRUE (none.getBoundingBox().isEmpty());
    EXPECT_EQ (none.getBoundingSphere().radius, 0.0f);
    EXPECT_EQ (hit, glm::vec3 (7.0f));
}

TEST (HitTestable, ARayHitsTheBoxFaceNearestToItsOrigin)
{
    struct Case
    {
        const char* what;
        vimor::Ray3d ray;
        bool hits;
        glm::vec3 hit;
    };
    Volumes object;
    object.box = vimor::BoundingBox3d ({ 1, -1, -1 }, { 3, 1, 1 }); // centred on (2, 0, 0)
    // The box spans x from 1 to 3. The ray from -5 enters at x = 1, though its target at 0 lies
    // before that face, so the target does not end the ray. From 2.5 inside the box it leaves at x
    // = 3. The upward ray leaves through y = 1 and keeps its x and z. The one at y = 2 passes
    // above the top at 1.
    const Case cases[] = {
        { "from outside, the face it enters", ray ({ -5, 0, 0 }, { 0, 0, 0 }), true, { 1, 0, 0 } },
        { "from inside, the face it leaves", ray ({ 2.5f, 0, 0 }, { 4, 0, 0 }), true, { 3, 0, 0 } },
        { "from inside, upwards", ray ({ 2, 0.5f, 0.25f }, { 2, 3, 0.25f }), true, { 2, 1, 0.25f } },
        { "passing beside", ray ({ -5, 2, 0 }, { 0, 2, 0 }), false, {} },
        { "without direction", ray ({ 2, 0, 0 }, { 2, 0, 0 }), false, {} },
    };
    for (const auto& c : cases)
    {
        // Reset for each case, so a point left by the previous ray cannot pass for a hit.
        glm::vec3 hit (-9.0f);
        EXPECT_EQ (object.hitTestRay (c.ray, hit), c.hits) << c.what;
        if (c.hits)
        {
            EXPECT_NEAR (hit.x, c.hit.x, 1e-5f) << c.what;
            EXPECT_NEAR (hit.y, c.hit.y, 1e-5f) << c.what;
            EXPECT_NEAR (hit.z, c.hit.z, 1e-5f) << c.what;
        }
    }
    // The optional now holds a box, so hasBoundingBox() answers true, but that box is empty.
    // Having a volume is not enough for a hit.
    object.box = vimor::BoundingBox3d();
    glm::vec3 hit;
    EXPECT_FALSE (object.hitTestRay (ray ({ -5, 0, 0 }, { 0, 0, 0 }), hit)) << "an empty box";
}

TEST (HitTestable, ASphereOnlyObjectIsHitWithinItsRadiusAndLeavesTheHitPoint)
{
    Volumes object;
    object.sphere = vimor::BoundingSphere ({ 0, 0, 5 }, 1.0f);
    glm::vec3 hit (-9.0f);
    // The ray runs along z at x = 0.9 and passes the centre at a distance of 0.9, within the
    // radius of 1.
    EXPECT_TRUE (object.hitTestRay (ray ({ 0.9f, 0, 0 }, { 0.9f, 0, 1 }), hit));
    // A hit on the sphere alone reports no point, so callers must not read one after such a hit.
    EXPECT_EQ (hit, glm::vec3 (-9.0f));
    // This ray only touches the sphere: its distance is exactly 1, and the limit counts as a hit.
    EXPECT_TRUE (object.hitTestRay (ray ({ 1, 0, 5 }, { 1, 1, 5 }), hit)) << "at the radius";
    EXPECT_FALSE (object.hitTestRay (ray ({ 1.1f, 0, 0 }, { 1.1f, 0, 1 }), hit));
    const auto box = object.getBoundingBox();
    // The box reaches √3 times the radius from the centre, not just the radius: 5 + 1.732 = 6.732.
    EXPECT_NEAR (box.max.z, 5.0f + std::sqrt (3.0f), 1e-5f) << "the box around the sphere";
}

TEST (HitTestable, TheBoxSphereIsCentredWithHalfTheDiagonal)
{
    Volumes object;
    object.box = vimor::BoundingBox3d ({ 0, 0, 0 }, { 2, 2, 2 });
    const auto sphere = object.getBoundingSphere();
    EXPECT_EQ (sphere.centre, glm::vec3 (1.0f));
    // The diagonal of a cube of side 2 is √12, and half of that is √3, about 1.732.
    EXPECT_NEAR (sphere.radius, std::sqrt (3.0f), 1e-5f);
}

TEST (HitTestable, AQuadrilateralSelectsByTheReferencePointInWindowCoordinates)
{
    Volumes object;
    object.box = vimor::BoundingBox3d ({ 0, 0, 0 }, { 2, 2, 2 }); // centre (1, 1, 1)
    // With the identity matrix, window coordinates equal the object's x and y, so the box's centre
    // is tested as (1, 1). That point lies on the line from (0, 0) to (2, 2), where a split into
    // two triangles could lose it.
    const vimor::HitTestable::Quadrilateral square { glm::vec2 (0, 0), glm::vec2 (2, 0), glm::vec2 (2, 2), glm::vec2 (0, 2) };
    const vimor::HitTestable::Quadrilateral reversed { square[0], square[3], square[2], square[1] };
    EXPECT_TRUE (object.hitTestQuadrilateral (glm::mat4 (1.0f), square)) << "on the diagonal q0-q2";
    EXPECT_TRUE (object.hitTestQuadrilateral (glm::mat4 (1.0f), reversed)) << "on the diagonal, other orientation";
    // The translation moves the reference point to (6, 1), outside the square's 0 to 2.
    EXPECT_FALSE (object.hitTestQuadrilateral (glm::translate (glm::mat4 (1.0f), glm::vec3 (5, 0, 0)), square));
    const vimor::HitTestable::Quadrilateral edge { glm::vec2 (1, -1), glm::vec2 (3, -1), glm::vec2 (3, 3), glm::vec2 (1, 3) };
    EXPECT_TRUE (object.hitTestQuadrilateral (glm::mat4 (1.0f), edge)) << "on an edge";

    // A sphere whose surface measure is below the box's volume gives the reference point.
    object.box = vimor::BoundingBox3d ({ 10, 10, 0 }, { 20, 20, 10 });
    // The sphere measures 4π, about 12.6, against a box volume of 10 × 10 × 10 = 1000, so its
    // centre (1, 1) is tested and lies in the square.
    object.sphere = vimor::BoundingSphere ({ 1, 1, 0 }, 1.0f);
    EXPECT_TRUE (object.hitTestQuadrilateral (glm::mat4 (1.0f), square));
    // With radius 10 the sphere measures about 1257, more than 1000, so the box's centre (15, 15)
    // is tested and misses.
    object.sphere = vimor::BoundingSphere ({ 1, 1, 0 }, 10.0f);
    EXPECT_FALSE (object.hitTestQuadrilateral (glm::mat4 (1.0f), square)) << "the box's centre";
}

using GeometryBasedHitTestable = geometrytest::GeometryTest;

TEST_F (GeometryBasedHitTestable, WithoutGeometryTheVolumesAreEmptyAndNothingIsHit)
{
    Placed object;
    glm::vec3 hit (-9.0f);
    // Both volumes are announced even without a geometry, so callers have to check for an empty
    // box or a zero radius as well.
    EXPECT_TRUE (object.hasBoundingBox());
    EXPECT_TRUE (object.hasBoundingSphere());
    EXPECT_TRUE (object.getBoundingBox().isEmpty());
    EXPECT_EQ (object.getBoundingSphere().radius, 0.0f);
    EXPECT_EQ (object.getBoundingSphere().centre, glm::vec3 (0.0f));
    EXPECT_FALSE (object.hitTestRay (ray ({ 0, 0, -5 }, { 0, 0, 0 }), hit));
    EXPECT_FALSE (object.hitTestQuadrilateral (glm::mat4 (1.0f), everything));
    EXPECT_EQ (hit, glm::vec3 (-9.0f));
}

TEST_F (GeometryBasedHitTestable, TheGeometryIsTestedInItsOwnSpaceAndPlacedByTheMatrix)
{
    vimortest::Held sphere (new vimor::SphereGeometry());
    Placed object;
    object.geometry = sphere.as<vimor::Geometry>();
    // The scale applies first and the translation after it, so the sphere is doubled about its own
    // centre and then moved to x = 5. The other order would double the offset as well.
    object.matrix = glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (5, 0, 0)), glm::vec3 (2.0f));
    glm::vec3 hit;
    ASSERT_TRUE (object.hitTestRay (ray ({ 5, 0, -10 }, { 5, 0, 0 }), hit));
    EXPECT_NEAR (hit.x, 5.0f, 1e-4f);
    // The hit point comes back in world space: the doubled sphere faces the ray at z = -2.
    EXPECT_NEAR (hit.z, -2.0f, 1e-4f);
    // This ray would go through the sphere if the matrix were ignored.
    EXPECT_FALSE (object.hitTestRay (ray ({ 0, 0, -10 }, { 0, 0, 0 }), hit));
    const auto box = object.getBoundingBox();
    EXPECT_NEAR (box.min.x, 3.0f, 1e-5f);
    EXPECT_NEAR (box.max.x, 7.0f, 1e-5f);
    EXPECT_NEAR (box.max.z, 2.0f, 1e-5f);
    const vimor::HitTestable::Quadrilateral aroundCentre { glm::vec2 (4, -1), glm::vec2 (6, -1), glm::vec2 (6, 1), glm::vec2 (4, 1) };
    EXPECT_TRUE (object.hitTestQuadrilateral (glm::mat4 (1.0f), aroundCentre));
}

} // namespace hitTestableTest
