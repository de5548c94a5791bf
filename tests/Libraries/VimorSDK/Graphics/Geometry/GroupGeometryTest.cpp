// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"

#include <glm/gtc/epsilon.hpp>

namespace groupGeometryTest
{
using geometrytest::GeometryTest;
using geometrytest::Mesh;
using vimor::GeometryProperty;

/** A counted selection group. */
struct Group
{
    // Members are reached through this holder, whose as&lt;T&gt;() call names the concrete type on
    // every access.
    Group() : held (new vimor::SelectionGroupGeometry()) {}
    vimor::SelectionGroupGeometry* operator->() const { return held.as<vimor::SelectionGroupGeometry>(); }
    vimortest::Held held;
};

/** A line strip of count vertices from start along direction by step, as a path for sampling. */
void addPath (vimor::BufferArrayGeometry& geometry, const glm::vec3& start, const glm::vec3& end, int count)
{
    // The strip is declared with its vertex count before any vertex is added, so the loop must
    // then add exactly count of them.
    geometry.addPrimitive ("path", graphics::PrimitiveType::lineStrip, (std::uint32_t) count);
    // count must be at least 2, because count - 1 is the divisor. The last vertex has the factor
    // (count - 1) / (count - 1) = 1 and so lands on end itself.
    for (int i = 0; i < count; ++i)
        geometry.addIndexedVertex (start + (end - start) * ((float) i / (float) (count - 1)), glm::vec3 (0, 0, 1), glm::vec2 (0.0f));
}

using GroupGeometryMembers = GeometryTest;

TEST_F (GroupGeometryMembers, AnEmptyGroupIsAnEmptyReadyGeometry)
{
    Group group;
    EXPECT_EQ (group->getNumPoints() + group->getNumLines() + group->getNumTriangles(), 0u);
    EXPECT_FALSE (group->hasProperty (GeometryProperty::points));
    EXPECT_TRUE (group->isReady (true));
    EXPECT_TRUE (group->getBoundingBox().isEmpty());
    EXPECT_EQ (group->getBoundingSphere().radius, 0.0f);
    // With no member to sample, the answer is the identity matrix rather than an error.
    EXPECT_EQ (group->getSampleMatrix (0.5), glm::mat4 (1.0f));
    EXPECT_EQ (group->getSamplingMeasure(), 0.0);
    glm::vec3 hit;
    EXPECT_FALSE (group->intersectRay ({ glm::vec3 (0, 0, 5), glm::vec3 (0.0f) }, hit));
}

TEST_F (GroupGeometryMembers, CountsAddUpAndBoundsUnite)
{
    Mesh a, b;
    addPath (*a, glm::vec3 (0.0f), glm::vec3 (1, 0, 0), 100);
    addPath (*b, glm::vec3 (0, -2, 0), glm::vec3 (0, 3, 4), 200);
    Group group;
    group->setGeometries ({ a.geometry, b.geometry });
    EXPECT_EQ (group->getNumGeometries(), 2u);
    EXPECT_EQ (group->getNumPoints(), 300u);
    // A strip of n vertices has n - 1 segments, and the strips of two members are not joined, so
    // the sum is 298 and not 299.
    EXPECT_EQ (group->getNumLines(), 99u + 199u);
    EXPECT_TRUE (group->hasProperty (GeometryProperty::lines));
    EXPECT_FALSE (group->hasProperty (GeometryProperty::triangles));
    EXPECT_EQ (group->getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (0, -2, 0), glm::vec3 (1, 3, 4)));
    // The radius is half the diagonal of the united box, whose sides are 1, 5 and 4: sqrt (42) /
    // 2, about 3.24.
    EXPECT_FLOAT_EQ (group->getBoundingSphere().radius, std::sqrt (1.0f + 25.0f + 16.0f) / 2.0f);
}

TEST_F (GroupGeometryMembers, SamplingGivesEachMemberAShareByItsMeasure)
{
    Mesh a, b;
    addPath (*a, glm::vec3 (0.0f), glm::vec3 (100, 0, 0), 2);
    addPath (*b, glm::vec3 (0, 10, 0), glm::vec3 (200, 10, 0), 2);
    Group group;
    group->setGeometries ({ a.geometry, b.geometry });
    EXPECT_DOUBLE_EQ (group->getSamplingMeasure(), 300.0);
    // 0.5 falls in the second member's two thirds, at (0.5 - 1/3) / (2/3) = 0.25 of it.
    EXPECT_TRUE (glm::all (glm::epsilonEqual (glm::vec3 (group->getSampleMatrix (0.5)[3]), glm::vec3 (50, 10, 0), 1e-3f)));
    // 0.2 falls in the first member's third, at 0.6 of it.
    EXPECT_TRUE (glm::all (glm::epsilonEqual (glm::vec3 (group->getSampleMatrix (0.2)[3]), glm::vec3 (60, 0, 0), 1e-3f)));
    // A position past 1 is not clamped to the end of the last member but gives the identity.
    EXPECT_EQ (group->getSampleMatrix (1.5), glm::mat4 (1.0f));

    // A member without measure has no share, even at t = 0.
    Mesh empty, shifted;
    addPath (*shifted, glm::vec3 (5, 0, 0), glm::vec3 (105, 0, 0), 2);
    // The member without measure comes first on purpose: t = 0 must pass over it and land on the
    // start of the second path, x = 5.
    group->setGeometries ({ empty.geometry, shifted.geometry });
    EXPECT_TRUE (glm::all (glm::epsilonEqual (glm::vec3 (group->getSampleMatrix (0.0)[3]), glm::vec3 (5, 0, 0), 1e-3f)));
    // The second path holds the whole measure, so 0.25 is a quarter of its length: 5 + 0.25 x 100
    // = 30.
    EXPECT_TRUE (glm::all (glm::epsilonEqual (glm::vec3 (group->getSampleMatrix (0.25)[3]), glm::vec3 (30, 0, 0), 1e-3f)));
}

TEST_F (GroupGeometryMembers, TheFirstMemberHitAnswersEvenWhenALaterOneIsNearer)
{
    Mesh back, front;
    geometrytest::addBox (*back, glm::vec3 (-1.0f), glm::vec3 (1.0f));
    geometrytest::addBox (*front, glm::vec3 (-1, -1, 2), glm::vec3 (1, 1, 3));
    Group group;
    group->setGeometries ({ back.geometry, front.geometry });
    glm::vec3 hit;
    ASSERT_TRUE (group->intersectRay ({ glm::vec3 (0, 0, 10), glm::vec3 (0.0f) }, hit));
    // Seen from z = 10, the second box's face at z = 3 is nearer, yet the answer is the first
    // box's face at z = 1. List order decides, not distance.
    EXPECT_NEAR (hit.z, 1.0f, 1e-4f);
}

TEST_F (GroupGeometryMembers, SettingTheSameListNotifiesNothingAndDestroyedMembersDropOut)
{
    Mesh a;
    auto* b = new vimor::OwnedBufferArrayGeometry();
    // This reference is taken by hand, not through a holder, so that the test can choose the
    // moment at which b is destroyed.
    b->addReference();
    Group group;
    group->setGeometries ({ a.geometry, b });
    // The counter is attached after the first call, so it sees only the changes that the later
    // calls cause.
    vimortest::ChangeCounter changes (group->geometries);
    group->setGeometries ({ a.geometry, b });
    EXPECT_EQ (changes.count, 0);
    // The same members in another order are a different list, so this counts as one change.
    group->setGeometries ({ b, a.geometry });
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (group->getGeometry (0), b);

    // The group does not keep its members alive: dropping the test's reference destroys b, and a
    // moves up to index 0. The pointer b must not be used from here on.
    b->releaseReference();
    EXPECT_EQ (group->getNumGeometries(), 1u);
    EXPECT_EQ (group->getGeometry (0), a.geometry);
}

} // namespace groupGeometryTest
