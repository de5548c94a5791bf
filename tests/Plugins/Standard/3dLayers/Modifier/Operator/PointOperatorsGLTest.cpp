// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point operators on Mesa through the engine's renderer: the read-back records (position,
// colour, mask value), random points over a mesh and over a group, connect points and motion
// lines from points read back.
#include "../Utility/UtilityGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/PointOperators.h"

#include <cstring>
#include <vector>

namespace pointOperatorsGLTest
{
using namespace utilityGLTestSupport;
using modifierTestSupport::TestConstantVertexMask;
using vimor::GeometryProperty;

class PointOperatorsGLTest : public UtilityGLTest
{
protected:
    /** A geometry of points, each with its own colour. */
    static vimortest::Held makePoints (const std::vector<glm::vec3>& positions)
    {
        vimortest::Held held (new vimor::OwnedBufferArrayGeometry());
        auto& points = *held.as<vimor::OwnedBufferArrayGeometry>();
        points.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) positions.size());
        // Red carries the index (0, 0.1, 0.2 for three points), so a record that comes back in the
        // wrong order shows in its colour as well as in its position.
        for (size_t i = 0; i < positions.size(); ++i)
            points.addIndex (points.addVertexWithAllAttributes (positions[i], { 0, 1, 0 }, { 0.5f, 0.5f }, { 1, 0, 0 }, { 0, 0, 1 },
                                                                { 0.1f * (float) i, 0.5f, 0.25f, 1.0f }));
        return held;
    }

    static TestConstantVertexMask* constant (double value)
    {
        auto* mask = maskTestSupport3d::create<TestConstantVertexMask> ("TestConstantVertexMask");
        mask->value.setValue (value, false);
        return mask;
    }

    /** The records a random points pass wrote, after its update. */
    std::vector<Record> randomRecords (vimor::RandomPointsNodeModifier& modifier, vimor::Geometry& input)
    {
        // The order matters: apply sets up the pass, update runs it with the graphics context, and
        // download then reads what it wrote. The pointer comparison also proves that the modifier
        // returned its own output geometry and not the input.
        EXPECT_EQ (modifier.apply (*renderer, input, nullptr), &modifier.getOutputGeometry());
        auto& points = modifier.getPoints();
        points.update (*context);
        return download (points, *context);
    }
};

// The same modifier reads the same points twice, first without a mask and then with a constant
// one. Only the mask value may differ between the two passes.
TEST_F (PointOperatorsGLTest, ReadBackRecordsCarryPositionColourAndMaskValue)
{
    const std::vector<glm::vec3> positions { { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.25f, -1.0f }, { 2.0f, 0.0f, 3.0f } };
    auto points = makePoints (positions);
    auto held = maskTestSupport3d::make ("ConnectPointsNodeModifier");
    auto& connect = *held.as<vimor::ConnectPointsNodeModifier>();
    // The negative value is a marker for the pass without a mask, in which a record's mask must be
    // 1. It has to come first, because the mask appended for 0.25 stays on the modifier.
    for (const double value : { -1.0, 0.25 })
    {
        if (value >= 0.0)
            connect.masks.append (constant (value), false);
        ASSERT_NE (connect.apply (*renderer, *points.as<vimor::Geometry>(), nullptr), nullptr) << connect.getError();
        const auto& records = connect.getPoints();
        // Checked before the loop, which indexes the records by the input's positions; it also
        // shows that the second read replaced the first instead of adding to it.
        ASSERT_EQ (records.size(), positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            EXPECT_EQ (records[i].position, positions[i]) << i;
            EXPECT_NEAR (records[i].color.r, 0.1f * (float) i, 1e-6f) << i;
            EXPECT_EQ (records[i].color.g, 0.5f) << i;
            EXPECT_NEAR (records[i].mask, value >= 0.0 ? value : 1.0, 1e-6) << i;
        }
    }
    qel::SuccessStatus status;
    EXPECT_TRUE (connect.checkValidity (status)) << status.getMessage();
    // The modifier's buffers are released by hand while the context is at hand; the other tests
    // here end the same way.
    connect.getReadBack().releaseGpuResources (*context);
}

TEST_F (PointOperatorsGLTest, ConnectPointsJoinsTwoNearPointsAndMotionLinesTrailsThem)
{
    // With the default window of 0 to 0.1, only the first two points are joined: they are 0.05
    // apart, while the third is 0.95 from the nearer of them. That gives the single line expected
    // below.
    auto near = makePoints ({ { 0.0f, 0.0f, 0.0f }, { 0.05f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f } });
    auto connectHeld = maskTestSupport3d::make ("ConnectPointsNodeModifier");
    auto& connect = *connectHeld.as<vimor::ConnectPointsNodeModifier>();
    auto* result = connect.apply (*renderer, *near.as<vimor::Geometry>(), nullptr);
    ASSERT_EQ (result, &connect.getOutputGeometry()) << connect.getError();
    EXPECT_EQ (result->getNumLines(), 1u);
    EXPECT_TRUE (drawn (*result, GeometryProperty::lines, 1));
    connect.getReadBack().releaseGpuResources (*context);

    auto motionHeld = maskTestSupport3d::make ("MotionLinesNodeModifier");
    auto& motion = *motionHeld.as<vimor::MotionLinesNodeModifier>();
    // The modifier keeps its history between calls, so each apply counts as one more frame. The
    // points stand still, and three frames give each trail three vertices and two lines: 3 * 2 =
    // 6.
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_NE (motion.apply (*renderer, *near.as<vimor::Geometry>(), nullptr), nullptr) << motion.getError();
    // Three points, each with a trail over the three frames.
    EXPECT_EQ (motion.getTrails().getNumLines(), 6u);
    motion.getReadBack().releaseGpuResources (*context);
}

TEST_F (PointOperatorsGLTest, AThousandRandomPointsOverAMeshComeOutTheSameEveryFrame)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    const auto corners = addTriangles (*mesh.as<vimor::OwnedBufferArrayGeometry>());
    auto held = maskTestSupport3d::make ("RandomPointsNodeModifier");
    auto& modifier = *held.as<vimor::RandomPointsNodeModifier>();

    // The count is left at its default, which is where the 1000 comes from.
    const auto first = randomRecords (modifier, *mesh.as<vimor::Geometry>());
    ASSERT_EQ (first.size(), 1000u);
    EXPECT_EQ (modifier.getPoints().getNumPoints(), 1000u);
    const auto second = randomRecords (modifier, *mesh.as<vimor::Geometry>());
    ASSERT_EQ (second.size(), first.size());
    // The comparison is bit for bit over whole records, so a tiny drift in a field that the test
    // never names would fail too. The sizes are asserted equal first, which keeps memcmp inside
    // both arrays.
    EXPECT_EQ (std::memcmp (first.data(), second.data(), first.size() * sizeof (Record)), 0);

    // A group is copied to points first: every sample is one of the mesh's vertices.
    vimortest::Held group (new vimor::SelectionGroupGeometry());
    group.as<vimor::SelectionGroupGeometry>()->setGeometries ({ mesh.as<vimor::Geometry>() });
    // The modifier that has just sampled the mesh is used again, so this also covers its change
    // from one kind of input to another.
    const auto grouped = randomRecords (modifier, *group.as<vimor::Geometry>());
    ASSERT_EQ (grouped.size(), 1000u);
    for (const auto& r : grouped)
    {
        bool found = false;
        // The first three numbers of a record are its position. A sample inside a triangle would
        // miss the corners by more than the tolerance of 1e-5 per axis, which absorbs rounding
        // alone.
        for (const auto& c : corners)
            found = found || (std::abs (r[0] - c[0]) < 1e-5f && std::abs (r[1] - c[1]) < 1e-5f && std::abs (r[2] - c[2]) < 1e-5f);
        ASSERT_TRUE (found) << r[0] << " " << r[1] << " " << r[2];
    }
    // Takes the mesh out of the group while both still exist, so that neither depends on the order
    // in which the holders are destroyed.
    group.as<vimor::SelectionGroupGeometry>()->setGeometries ({});
    modifier.getPoints().releaseGpuResources (*context);
}

} // namespace pointOperatorsGLTest
