// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace decoratorGeometryTest
{
using geometrytest::GeometryTest;
using geometrytest::Mesh;
using vimor::GeometryProperty;
using vimor::HomogeneousTransformGeometry;

bool near (const glm::vec3& a, const glm::vec3& b)
{
    return glm::all (glm::epsilonEqual (a, b, 1e-4f));
}

/** A counted transform decorator. */
struct Placed
{
    explicit Placed (vimor::Geometry* target) : held (new HomogeneousTransformGeometry (target)) {}
    HomogeneousTransformGeometry* operator->() const { return held.as<HomogeneousTransformGeometry>(); }
    vimortest::Held held;
};

using DecoratorGeometryForwarding = GeometryTest;

TEST_F (DecoratorGeometryForwarding, WithoutATargetItIsAnEmptyReadyGeometry)
{
    Placed decorator (nullptr);
    EXPECT_FALSE (decorator->hasProperty (GeometryProperty::points));
    EXPECT_EQ (decorator->getNumPoints() + decorator->getNumLines() + decorator->getNumTriangles(), 0u);
    EXPECT_TRUE (decorator->isReady (false));
    EXPECT_EQ (decorator->getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (0.0f), glm::vec3 (0.0f)));
    EXPECT_EQ (decorator->getBoundingSphere().radius, 0.0f);
    EXPECT_EQ (decorator->getSampleMatrix (0.5), glm::mat4 (1.0f));
    EXPECT_EQ (decorator->getSamplingMeasure(), 0.0);
    glm::vec3 hit;
    EXPECT_FALSE (decorator->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0.0f) }, hit));
}

TEST_F (DecoratorGeometryForwarding, OwningMovesOneReferenceWithTheTarget)
{
    Mesh first, second;
    const auto before = first->getReferenceCounter();
    Placed decorator (first.geometry);
    EXPECT_EQ (first->getReferenceCounter(), before);
    decorator->setOwnGeometry (true);
    EXPECT_EQ (first->getReferenceCounter(), before + 1);
    decorator->setOwnGeometry (true);
    EXPECT_EQ (first->getReferenceCounter(), before + 1);

    decorator->geometry.set (second.geometry, true);
    EXPECT_EQ (first->getReferenceCounter(), before);
    EXPECT_EQ (second->getReferenceCounter(), before + 1);
    decorator->setOwnGeometry (false);
    EXPECT_EQ (second->getReferenceCounter(), before);
}

TEST_F (DecoratorGeometryForwarding, AnOwnedTargetOutlivesItsOtherHolders)
{
    auto* mesh = new vimor::OwnedBufferArrayGeometry();
    mesh->addReference();
    geometrytest::addBox (*mesh, glm::vec3 (-1.0f), glm::vec3 (1.0f));
    Placed decorator (mesh);
    decorator->setOwnGeometry (true);
    mesh->releaseReference(); // the decorator's reference keeps it
    EXPECT_EQ (decorator->getNumTriangles(), 12u);
    EXPECT_TRUE (decorator->hasProperty (GeometryProperty::triangles));
}

using HomogeneousTransformGeometryPlacement = GeometryTest;

TEST_F (HomogeneousTransformGeometryPlacement, BoundsRaysAndSamplesGoThroughTheMatrix)
{
    Mesh mesh;
    geometrytest::addBox (*mesh, glm::vec3 (-0.5f), glm::vec3 (0.5f));
    Placed placed (mesh.geometry);

    // The identity answers as the target.
    glm::vec3 hit;
    ASSERT_TRUE (placed->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0.0f) }, hit));
    EXPECT_TRUE (near (hit, { 0, 0, 0.5f }));
    EXPECT_EQ (placed->getBoundingBox(), mesh->getBoundingBox());

    const auto matrix = glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (10, 0, 0)), glm::vec3 (2, 1, 1));
    placed->localMatrix.setMatrix (matrix);
    EXPECT_EQ (placed->getBoundingBox(), vimor::BoundingBox3d ({ 9, -0.5f, -0.5f }, { 11, 0.5f, 0.5f }));
    const auto sphere = placed->getBoundingSphere();
    EXPECT_TRUE (near (sphere.centre, { 10, 0, 0 }));
    EXPECT_NEAR (sphere.radius, 2.0f * mesh->getBoundingSphere().radius, 1e-5f);

    ASSERT_TRUE (placed->intersectRay ({ glm::vec3 (15, 0, 0), glm::vec3 (10, 0, 0) }, hit));
    EXPECT_TRUE (near (hit, { 11, 0, 0 }));
    EXPECT_FALSE (placed->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0.0f) }, hit));

    EXPECT_EQ (placed->getSampleMatrix (0.25), matrix);
}

} // namespace decoratorGeometryTest
