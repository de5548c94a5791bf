// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bufferArrayGeometryStripsTest
{
using geometrytest::GeometryTest;
using geometrytest::Mesh;
using graphics::PrimitiveType;
// Marks the break between sub-strips in the expected index lists. It takes up a place in the index
// buffer but names no vertex.
constexpr auto R = vimor::restartIndex;

std::vector<std::uint32_t> indicesOf (const vimor::GeometryPrimitive& primitive)
{
    // Copies the range, so the result stays valid when the geometry changes its index buffer
    // later.
    return std::vector<std::uint32_t> (primitive.getIndices(), primitive.getIndices() + primitive.getNumIndices());
}

glm::vec3 positionOf (const vimor::BufferArrayGeometry& geometry, std::uint32_t index)
{
    // Needs a geometry with a position buffer and an index below its vertex count; neither is
    // checked, and the restart index must not be passed.
    return geometry.findPositionBuffer()->getElements()[index];
}

/** A strip over vertices at (i, i * i, 0) for i below n. */
void addStrip (vimor::BufferArrayGeometry& geometry, int n)
{
    // The strip is left open: the caller adds more, restarts or ends it. Points on the parabola y
    // = x² make linear and quadratic extrapolation give different results.
    geometry.beginLineStrip ("strip", (std::uint32_t) n);
    for (int i = 0; i < n; ++i)
        geometry.addIndexedVertex (glm::vec3 ((float) i, (float) (i * i), 0.0f), {}, {});
}

using LineStrips = GeometryTest;

TEST_F (LineStrips, EndVerticesAreExtrapolatedFromTheNeighboursInward)
{
    // One count for each rule: a lone vertex has no neighbour, two vertices allow linear
    // extrapolation, four allow the form with three vertices.
    for (int n : { 1, 2, 4 })
    {
        Mesh mesh;
        addStrip (*mesh, n);
        mesh->endLineStrip();
        // One beginLineStrip() yields two primitives, the one with adjacency at 0 and the plain
        // strip at 1. Other tests here rely on that order.
        ASSERT_EQ (mesh->getPrimitives().size(), 2);
        const auto& adjacency = *mesh->getPrimitives().get (0);
        const auto& strip = *mesh->getPrimitives().get (1);
        EXPECT_EQ (adjacency.getType(), PrimitiveType::lineStripAdjacency);
        EXPECT_EQ (strip.getType(), PrimitiveType::lineStrip);
        EXPECT_EQ (strip.getNumIndices(), (std::uint64_t) n);
        const auto indices = indicesOf (adjacency);
        // Each end gets a vertex of its own, so n = 4 gives 6 adjacency indices and 6 vertices,
        // while the plain strip keeps 4 indices.
        ASSERT_EQ (indices.size(), (size_t) n + 2) << n;
        EXPECT_EQ (mesh->getNumVertices(), (std::uint32_t) n + 2);
        const auto first = positionOf (*mesh, indices.front()), last = positionOf (*mesh, indices.back());
        if (n == 1)
        {
            // With nothing to extrapolate from, both ends fall on the lone vertex, (0, 0, 0).
            EXPECT_EQ (first, glm::vec3 (0));
            EXPECT_EQ (last, glm::vec3 (0));
        }
        else if (n == 2)
        {
            EXPECT_EQ (first, glm::vec3 (-1, -1, 0)); // 2 V1 - V2
            // The same rule from the other end, 2 V2 - V1: 2 (1, 1) - (0, 0) = (2, 2).
            EXPECT_EQ (last, glm::vec3 (2, 2, 0));
        }
        else
        {
            // The sum is (2, 4) - (3, 3) = (-1, 1), the point of the parabola at x = -1. The far
            // end gives (1, 1) + (9, 27) - (6, 12) = (4, 16), the point at x = 4.
            EXPECT_EQ (first, glm::vec3 (2, 4, 0) + 3.0f * glm::vec3 (0, 0, 0) - 3.0f * glm::vec3 (1, 1, 0)); // V3 + 3 V1 - 3 V2
            EXPECT_EQ (last, glm::vec3 (1, 1, 0) + 3.0f * glm::vec3 (3, 9, 0) - 3.0f * glm::vec3 (2, 4, 0));
        }
    }
}

TEST_F (LineStrips, RestartsSplitBothPrimitivesOnce)
{
    Mesh mesh;
    addStrip (*mesh, 2);
    mesh->restartPrimitive();
    mesh->restartPrimitive(); // the empty sub-strip's placeholder goes, one restart stays
    mesh->addIndexedVertex ({ 5, 0, 0 }, {}, {});
    mesh->addIndexedVertex ({ 6, 0, 0 }, {}, {});
    mesh->endLineStrip();
    // The numbering jumps from 1 to 4 because the first sub-strip receives its two end vertices, 2
    // and 3, before the next vertex is added.
    EXPECT_EQ (indicesOf (*mesh->getPrimitives().get (1)), (std::vector<std::uint32_t> { 0, 1, R, 4, 5 }));
    const auto adjacency = indicesOf (*mesh->getPrimitives().get (0));
    // Two sub-strips of 2 + 2 indices and one restart make 9. The real vertices sit at places 1, 2
    // and 6, 7, with the end vertices around them and the restart at 4.
    ASSERT_EQ (adjacency.size(), 9u);
    EXPECT_EQ (std::vector<std::uint32_t> (adjacency.begin() + 1, adjacency.begin() + 3), (std::vector<std::uint32_t> { 0, 1 }));
    EXPECT_EQ (adjacency[4], R);
    EXPECT_EQ (std::vector<std::uint32_t> (adjacency.begin() + 6, adjacency.begin() + 8), (std::vector<std::uint32_t> { 4, 5 }));
    // Each sub-strip of two vertices is one line; neither the end vertices nor the restart add to
    // the count.
    EXPECT_EQ (mesh->getNumLines(), 2u);
}

TEST_F (LineStrips, ClosedStripsWrapTheirAdjacencyAround)
{
    Mesh mesh;
    mesh->beginLineStrip ("ring", 4);
    for (auto p : { glm::vec3 (0, 0, 0), glm::vec3 (1, 0, 0), glm::vec3 (1, 1, 0) })
        mesh->addIndexedVertex (p, {}, {});
    // The ring is closed by repeating index 0, not by adding a fourth vertex at the same place.
    mesh->addIndex (0);
    mesh->endClosedLineStrip();
    // The strip is 0, 1, 2, 0. The vertex before the first 0 is 2 and the one after the closing 0
    // is 1, so existing vertices serve as neighbours and nothing is extrapolated.
    EXPECT_EQ (indicesOf (*mesh->getPrimitives().get (0)), (std::vector<std::uint32_t> { 2, 0, 1, 2, 0, 1 }));

    // A closed sub-strip of two indices leaves the adjacency primitive but not the strip.
    Mesh small;
    small->beginLineStrip ("pair", 2);
    small->addIndexedVertex ({ 0, 0, 0 }, {}, {});
    small->addIndex (0);
    small->endClosedLineStrip();
    EXPECT_TRUE (indicesOf (*small->getPrimitives().get (0)).empty());
    EXPECT_EQ (indicesOf (*small->getPrimitives().get (1)), (std::vector<std::uint32_t> { 0, 0 }));
}

//==============================================================================
using GeometrySampling = GeometryTest;

TEST_F (GeometrySampling, TrianglesGetSlotsInProportionToTheirAreas)
{
    Mesh mesh;
    mesh->addPrimitive ("faces", PrimitiveType::triangles, 6);
    for (auto p : { glm::vec3 (0, 0, 0), glm::vec3 (3, 0, 0), glm::vec3 (0, 1, 0), glm::vec3 (0, 0, 1), glm::vec3 (1, 0, 1), glm::vec3 (0, 1, 1) })
        mesh->addIndexedVertex (p, {}, {});
    mesh->updateSamplingTriangles();
    // Three indices for each of 10 slots.
    ASSERT_EQ (mesh->samplingTriangles.getNumElements(), 30u);
    int first = 0;
    const auto* slots = mesh->samplingTriangles.getElements();
    for (int slot = 0; slot < 10; ++slot)
    {
        // A slot is identified by its first index, 0 for the large triangle and 3 for the small
        // one.
        EXPECT_TRUE (slots[3 * slot] == 0 || slots[3 * slot] == 3) << slot;
        first += slots[3 * slot] == 0 ? 1 : 0;
    }
    // The areas are 1.5 and 0.5, so the first triangle is due three quarters of the 10 slots. That
    // is 7.5, and either way of rounding is accepted.
    EXPECT_GE (first, 7);
    EXPECT_LE (first, 8);
}

TEST_F (GeometrySampling, SamplesFollowTheFirstLinePath)
{
    Mesh mesh;
    // A geometry without primitives has no path to sample and yields the identity matrix.
    EXPECT_EQ (mesh->getSampleMatrix (0.5), glm::mat4 (1.0f));
    mesh->addPrimitive ("path", PrimitiveType::lineStrip, 3);
    for (auto p : { glm::vec3 (1, 0, 0), glm::vec3 (3, 0, 0), glm::vec3 (3, 2, 0) })
        mesh->addIndexedVertex (p, {}, {});
    // Two segments of length 2 each. Parameters are fractions of this total: 0.25 is distance 1,
    // at (2, 0, 0), and 0.75 is distance 3, one unit up the second segment at (3, 1, 0). Column 3
    // of a glm matrix is the translation.
    EXPECT_DOUBLE_EQ (mesh->getSamplingMeasure(), 4.0);
    EXPECT_EQ (mesh->getSampleMatrix (0.0)[3], glm::vec4 (1, 0, 0, 1));
    EXPECT_EQ (mesh->getSampleMatrix (0.25)[3], glm::vec4 (2, 0, 0, 1));
    EXPECT_EQ (mesh->getSampleMatrix (0.75)[3], glm::vec4 (3, 1, 0, 1));
    EXPECT_EQ (mesh->getSampleMatrix (1.0)[3], glm::vec4 (3, 2, 0, 1));
    EXPECT_EQ (mesh->getSampleMatrix (-0.5)[3], glm::vec4 (1, 0, 0, 1)); // clamped to the path
    // NaN compares false with everything, so clamping alone need not catch it; the start of the
    // path is expected.
    EXPECT_EQ (mesh->getSampleMatrix (std::nan (""))[3], glm::vec4 (1, 0, 0, 1));
    EXPECT_EQ (mesh->getSampleMatrix (7.0)[3], glm::vec4 (3, 2, 0, 1));
}

TEST_F (GeometrySampling, ARestartJumpsWithoutLength)
{
    Mesh mesh;
    // Vertices are added without indices here, because the index list with its restart is written
    // by hand below.
    for (float x : { 0.0f, 1.0f, 5.0f, 6.0f })
        mesh->addVertex ({ x, 0, 0 }, {}, {});
    mesh->addPrimitive ("dashes", PrimitiveType::lineStrip, 5);
    for (auto i : { 0u, 1u, R, 2u, 3u })
        mesh->addIndex (i);
    // The pieces from 0 to 1 and from 5 to 6 count 1 each; the gap of 4 between them counts
    // nothing.
    EXPECT_DOUBLE_EQ (mesh->getSamplingMeasure(), 2.0);
    // Half of the length is exactly the break, where both x = 1 and x = 5 would fit. The start of
    // the later piece is expected.
    EXPECT_EQ (mesh->getSampleMatrix (0.5)[3], glm::vec4 (5, 0, 0, 1));
    EXPECT_EQ (mesh->getSampleMatrix (0.75)[3], glm::vec4 (5.5f, 0, 0, 1));
}

//==============================================================================
using GeometryCopies = GeometryTest;

TEST_F (GeometryCopies, AppendedGeometriesAreTransformedAndShifted)
{
    Mesh source;
    source->addPrimitive ("strip", PrimitiveType::triangleStrip, 5);
    for (auto p : { glm::vec3 (0, 0, 0), glm::vec3 (1, 0, 0), glm::vec3 (0, 1, 0) })
        source->addIndexedVertex (p, { 0, 0, 1 }, { 0.5f, 0.5f });
    // Leaves a restart at the end of the index list, to see how appending treats an index that is
    // no vertex number.
    source->restartPrimitive();
    source->setVertexToPositionIndices ({ 0, 1, 2 }, 3);

    Mesh target;
    const auto move = glm::translate (glm::mat4 (1.0f), glm::vec3 (0, 0, 5));
    target->appendTransformedGeometry (*source, move); // empty target: the mapping is copied
    std::uint64_t positions = 0;
    EXPECT_NE (target->getVertexToPositions (positions), nullptr);
    EXPECT_EQ (positions, 3u);
    // The target already holds 3 vertices, so the indices 0, 1, 2 are shifted to 3, 4, 5. The
    // restart index must stay as it is, or it would no longer split strips.
    target->appendTransformedGeometry (*source, move);
    EXPECT_EQ (target->getNumVertices(), 6u);
    EXPECT_EQ (indicesOf (*target->getPrimitives().get (1)), (std::vector<std::uint32_t> { 3, 4, 5, R }));
    // Vertex 4 is vertex 1 of the second copy, (1, 0, 0) moved by 5 along z.
    EXPECT_EQ (positionOf (*target, 4), glm::vec3 (1, 0, 5));
    // The source was given no colours, and its vertices are expected to be opaque white in the
    // target.
    EXPECT_EQ (target->getColorBuffer().getElements()[4], glm::vec4 (1.0f));
    // One triangle from each copy; the trailing restarts add none.
    EXPECT_EQ (target->getNumTriangles(), 2u);
}

TEST_F (GeometryCopies, SavedGeometriesLoadTheirBuffersAndRefuseMistypedOnes)
{
    Mesh mesh;
    geometrytest::addBox (*mesh, glm::vec3 (-1.0f), glm::vec3 (1.0f));
    auto state = qel::saveObjectToState (*mesh, false);
    juce::String errors;
    // Load errors are collected in the string, which the assertions below print when no object of
    // the expected type comes back.
    qel::ToStringExecutionContext context (&errors);
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* copy = loaded.as<vimor::OwnedBufferArrayGeometry>();
    ASSERT_NE (copy, nullptr) << errors;
    // Six faces with 4 vertices each make 24, and two triangles per face make 12.
    EXPECT_EQ (copy->getNumVertices(), 24u);
    EXPECT_EQ (copy->getNumTriangles(), 12u);
    ASSERT_NE (copy->findPositionBuffer(), nullptr);
    EXPECT_EQ (copy->getBoundingBox(), mesh->getBoundingBox());

    // A float buffer named "position" is not a position buffer.
    Mesh wrong;
    auto* entry = new qel::BufferWithLayout();
    entry->layout.setName ("position");
    auto* floats = new qel::Float32Buffer();
    // Nine floats are as much data as three positions, so the element type is what sets this
    // buffer apart from a real position buffer.
    floats->resize (9, false);
    entry->buffer.set (floats, false);
    wrong->getBufferArray().append (entry, false);
    auto wrongState = qel::saveObjectToState (*wrong, false);
    vimortest::Held wrongLoaded (qel::createObjectFromState (context, wrongState, 0, nullptr));
    auto* wrongCopy = wrongLoaded.as<vimor::OwnedBufferArrayGeometry>();
    ASSERT_NE (wrongCopy, nullptr) << errors;
    // The geometry itself still loads; it just has no position buffer, and its vertex count is
    // therefore 0.
    EXPECT_EQ (wrongCopy->findPositionBuffer(), nullptr);
    EXPECT_EQ (wrongCopy->getNumVertices(), 0u);
}

} // namespace bufferArrayGeometryStripsTest
