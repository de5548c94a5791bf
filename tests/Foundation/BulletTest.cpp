// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

namespace bulletTest
{
TEST (Bullet, RayHitsTriangleMeshAtKnownDistance)
{
    // A unit quad (two triangles) in the plane z = 2; a ray from the origin along +z hits it at 2.
    btTriangleMesh mesh;
    mesh.addTriangle ({ -1, -1, 2 }, { 1, -1, 2 }, { 1, 1, 2 });
    mesh.addTriangle ({ -1, -1, 2 }, { 1, 1, 2 }, { -1, 1, 2 });
    btBvhTriangleMeshShape shape (&mesh, true);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher (&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world (&dispatcher, &broadphase, &configuration);
    btCollisionObject object;
    object.setCollisionShape (&shape);
    world.addCollisionObject (&object);
    world.updateAabbs();

    const btVector3 from (0.25, -0.5, 0), to (0.25, -0.5, 10);
    btCollisionWorld::ClosestRayResultCallback hit (from, to);
    world.rayTest (from, to, hit);
    ASSERT_TRUE (hit.hasHit());
    EXPECT_NEAR (hit.m_hitPointWorld.z(), 2.0, 1e-5);
    EXPECT_NEAR (hit.m_closestHitFraction * 10.0, 2.0, 1e-5);
    EXPECT_NEAR (std::abs (hit.m_hitNormalWorld.z()), 1.0, 1e-5);

    btCollisionWorld::ClosestRayResultCallback miss (btVector3 (3, 3, 0), btVector3 (3, 3, 10));
    world.rayTest (btVector3 (3, 3, 0), btVector3 (3, 3, 10), miss);
    EXPECT_FALSE (miss.hasHit());
    world.removeCollisionObject (&object);
}
} // namespace bulletTest
