// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The draw calls geometries issue through a renderer, recorded.
#include "GeometryTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace geometryRenderTest
{
using geometrytest::Mesh;
using vimor::GeometryProperty;
using Type = graphics::PrimitiveType;
using GeometryRender = geometrytest::GeometryTest;

/** Records draws, groups, vertex modifiers and front-face flips as text. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    // Writes one text per unindexed draw, such as "arrays 4 0 6 x1" for type 4, first 0, count 6
    // and one instance. The tests compare the joined texts exactly, so a change of spacing here
    // breaks the expected strings below. The geometry and the buffers are not recorded.
    void drawArrays (vimor::Geometry*, qel::BufferArray*, Type::Value type, int first, int count, int instances) override
    {
        calls.add ("arrays " + juce::String ((int) type) + " " + juce::String (first) + " " + juce::String (count) + " x" + juce::String (instances));
    }
    void drawElements (vimor::Geometry*, qel::BufferArray*, Type::Value type, qel::UInt32Buffer* indices, int instances) override
    {
        calls.add ("elements " + juce::String ((int) type) + " " + juce::String ((int) indices->getNumElements()) + " x" + juce::String (instances));
        // Copied rather than pointed to, so the list can be compared after the render has
        // returned. Each indexed draw replaces the list of the one before.
        lastIndices.assign (indices->getElements(), indices->getElements() + indices->getNumElements());
    }
    void drawTransformFeedback (vimor::Geometry*, graphics::TransformFeedback*, Type::Value type, int instances) override
    {
        calls.add ("feedback " + juce::String ((int) type) + " x" + juce::String (instances));
    }
    // The index counts from 0, so the first of two groups reads "group 0/2".
    void beginGroup (int current, int count) override { calls.add ("group " + juce::String (current) + "/" + juce::String (count)); }
    // Left out of the record: the expected texts show only where a group starts.
    void endGroup() override {}
    void pushVertexModifier (vimor::VertexModifier*) override { calls.add ("push"); }
    void popVertexModifier() override { calls.add ("pop"); }
    void flipFrontFace() override { calls.add ("flip"); }
    juce::StringArray calls;
    std::vector<std::uint32_t> lastIndices; // of the last indexed draw
};

// Covers three paths through render: one grouped draw for each non-empty primitive, one merged
// triangle list when instanced, and all vertices unindexed when no primitive has the property.
TEST_F (GeometryRender, AMeshDrawsTheNonEmptyPrimitivesOfThePropertyAsGroupsElseItsVertices)
{
    Mesh mesh;
    RecordingRenderer renderer;
    EXPECT_FALSE (mesh->render (renderer, GeometryProperty::points, 1)); // no vertices
    mesh->addPrimitive ("strip", Type::triangleStrip, 4);
    // i % 2 and i / 2 give the corners (0, 0), (1, 0), (0, 1) and (1, 1), the order in which a
    // strip covers a square.
    for (int i = 0; i < 4; ++i)
        mesh->addIndexedVertex (glm::vec3 ((float) (i % 2), (float) (i / 2), 0.0f), glm::vec3 (0, 0, 1), glm::vec2 (0.0f));
    // An empty primitive between two filled ones must be neither drawn nor counted, otherwise the
    // groups would read 0/3 and so on instead of 0/2 and 1/2.
    mesh->addPrimitive ("empty", Type::triangles, 0);
    mesh->addPrimitive ("fan", Type::triangleFan, 3);
    // The fan reuses the strip's first three vertices by index, so the mesh still has 4 vertices,
    // as the unindexed draws below show.
    for (std::uint32_t i : { 0u, 1u, 2u })
        mesh->addIndex (i);

    EXPECT_TRUE (mesh->render (renderer, GeometryProperty::triangles, 1));
    EXPECT_EQ (renderer.calls.joinIntoString (", "), "group 0/2, elements " + juce::String ((int) Type::triangleStrip) + " 4 x1, group 1/2, elements " + juce::String ((int) Type::triangleFan) + " 3 x1");
    renderer.calls.clear();
    // Instanced, one list of the strip's two triangles and the fan's one.
    EXPECT_TRUE (mesh->render (renderer, GeometryProperty::triangles, 2));
    EXPECT_EQ (renderer.calls.joinIntoString (", "), "elements " + juce::String ((int) Type::triangles) + " 9 x2");
    // The strip 0 1 2 3 becomes 0 1 2 and 2 1 3: the second triangle swaps its first two indices
    // to keep the winding of the first. The fan adds 0 1 2, which makes 9 indices.
    EXPECT_EQ (renderer.lastIndices, (std::vector<std::uint32_t> { 0, 1, 2, 2, 1, 3, 0, 1, 2 }));
    renderer.calls.clear();
    // The mesh has neither line nor point primitives, so both properties draw the 4 vertices in
    // order. The record is not cleared between the two calls, hence the joined text.
    EXPECT_TRUE (mesh->render (renderer, GeometryProperty::lines, 1));
    EXPECT_TRUE (mesh->render (renderer, GeometryProperty::points, 1));
    EXPECT_EQ (renderer.calls.joinIntoString (", "), "arrays " + juce::String ((int) Type::lines) + " 0 4 x1, arrays " + juce::String ((int) Type::points) + " 0 4 x1");
    // Adjacency gets no such fallback: without a matching primitive the render reports false.
    EXPECT_FALSE (mesh->render (renderer, GeometryProperty::linesAdjacency, 1));
}

TEST_F (GeometryRender, AMeshOfOneTriangleListDrawsItAsItIsInstancedOrNot)
{
    Mesh mesh;
    mesh->addPrimitive ("triangles", Type::triangles, 6);
    for (int i = 0; i < 6; ++i)
        mesh->addIndexedVertex (glm::vec3 ((float) i, 0.0f, 0.0f), glm::vec3 (0, 0, 1), glm::vec2 (0.0f));
    // A primitive of another property, which must not count towards the triangle groups: the
    // expected text says 0/1, not 0/2.
    mesh->addPrimitive ("lines", Type::lines, 2);
    for (std::uint32_t i : { 0u, 1u })
        mesh->addIndex (i);
    RecordingRenderer renderer;
    // A single triangle list needs no merging, so 4 instances give the same grouped draw and the
    // same indices as 1, with only the instance count changed.
    for (int instances : { 1, 4 })
    {
        EXPECT_TRUE (mesh->render (renderer, GeometryProperty::triangles, instances));
        EXPECT_EQ (renderer.calls.joinIntoString (", "), "group 0/1, elements " + juce::String ((int) Type::triangles) + " 6 x" + juce::String (instances));
        EXPECT_EQ (renderer.lastIndices, (std::vector<std::uint32_t> { 0, 1, 2, 3, 4, 5 }));
        renderer.calls.clear();
    }
}

TEST_F (GeometryRender, GroupsNumberTheirMembersAndPlacedGeometriesDrawThroughTheirMatrix)
{
    // Declared before the group and the placed geometry, so these references are released after
    // both are destroyed.
    Mesh a, b;
    for (auto* mesh : { a.geometry, b.geometry })
    {
        mesh->addPrimitive ("triangle", Type::triangles, 3);
        for (int i = 0; i < 3; ++i)
            mesh->addIndexedVertex (glm::vec3 ((float) i, 0.0f, 0.0f), glm::vec3 (0, 0, 1), glm::vec2 (0.0f));
    }
    vimortest::Held held (new vimor::SelectionGroupGeometry());
    auto* group = held.as<vimor::SelectionGroupGeometry>();
    group->setGeometries ({ a.geometry, b.geometry });
    RecordingRenderer renderer;
    EXPECT_TRUE (group->render (renderer, GeometryProperty::triangles, 1));
    const juce::String drawn = "group 0/1, elements " + juce::String ((int) Type::triangles) + " 3 x1";
    // Groups nest: the outer one numbers the members, and inside it each mesh announces its own
    // primitive as 0/1.
    EXPECT_EQ (renderer.calls.joinIntoString (", "), "group 0/2, " + drawn + ", group 1/2, " + drawn);

    vimor::HomogeneousTransformGeometry placed (a.geometry);
    renderer.calls.clear();
    placed.render (renderer, GeometryProperty::triangles, 1);
    EXPECT_EQ (renderer.calls.joinIntoString (", "), drawn); // the identity: drawn directly
    renderer.calls.clear();
    // Scaling x by -1 gives the matrix a determinant of -1, which turns counter-clockwise
    // triangles into clockwise ones.
    placed.localMatrix.setMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (-1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE (placed.render (renderer, GeometryProperty::triangles, 1));
    // The second flip undoes the first and the pop undoes the push, so nothing leaks into later
    // draws.
    EXPECT_EQ (renderer.calls.joinIntoString (", "), "flip, push, " + drawn + ", pop, flip"); // a mirror flips the winding
}

/** Captured points of a producer. */
class TestPoints : public vimor::PointsRenderedGeometry
{
public:
    // Uses the registered class instead of declaring one for the test. The lookup runs at
    // construction, after the suite has loaded its libraries.
    TestPoints() : PointsRenderedGeometry (qel::findClassByName ("PointsRenderedGeometry")) {}
};

TEST_F (GeometryRender, CapturedPointsReplayTheirFeedbackOnlyAsPointsAndOnlyWhenThereAreSome)
{
    TestPoints points;
    RecordingRenderer renderer;
    // True says that the property is supported, not that something was drawn: with no captured
    // primitives the record stays empty.
    EXPECT_TRUE (points.render (renderer, GeometryProperty::points, 1));
    EXPECT_TRUE (renderer.calls.isEmpty());
    points.primitiveCount = 5;
    // The refused call must record nothing either, since the text expected below holds only the
    // feedback draw.
    EXPECT_FALSE (points.render (renderer, GeometryProperty::lines, 1));
    EXPECT_TRUE (points.render (renderer, GeometryProperty::points, 3));
    EXPECT_EQ (renderer.calls.joinIntoString (", "), "feedback " + juce::String ((int) Type::points) + " x3");
}

} // namespace geometryRenderTest
