// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The triangle transform on Mesa, through the engine's renderer: a box of 12 triangles with full
// tangent frames is computed into a buffer whose records are compared with a CPU reference (each
// triangle moved in its own frame), with and without extrusion and flat normals; an input without
// triangles fails with the compute service's message. The demultiply node modifier hands its copies
// to the bake-if-instanced geometry.
#include "../Utility/UtilityGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/TransformTriangles.h"

#include <string>

namespace transformTrianglesGLTest
{
using namespace utilityGLTestSupport;
using modifierTestSupport::expectNear;
using vimor::GeometryProperty;

/** Adds a box of 12 triangles spanning low to high, each face with its own tangent frame; returns
    the records of the corners in drawing order. */
std::vector<Record> addFramedBox (vimor::BufferArrayGeometry& geometry, const glm::vec3& low, const glm::vec3& high)
{
    std::vector<Record> corners;
    // 6 faces of 2 triangles with 3 corners make 36 indices.
    geometry.addPrimitive ("box", graphics::PrimitiveType::triangles, 36);
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            // The two other axes in cyclic order, so that u cross v points along +axis: for axis
            // 2, u is 0 and v is 1.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 normal (0.0f), tangent (0.0f), bitangent (0.0f);
            // The normal points outwards, but tangent, bitangent and winding are the same on both
            // sides. On the low side the stored normal is therefore opposite to the one the
            // winding gives, which the flat normal test relies on.
            normal[axis] = side == 0 ? -1.0f : 1.0f;
            tangent[u] = 1.0f;
            bitangent[v] = 1.0f;
            glm::vec3 quad[4];
            for (int k = 0; k < 4; ++k)
            {
                quad[k][axis] = side == 0 ? low[axis] : high[axis];
                // Corners 0 to 3 run around the face: low-low, high-low, high-high, low-high in
                // (u, v).
                quad[k][u] = (k == 1 || k == 2) ? high[u] : low[u];
                quad[k][v] = (k >= 2) ? high[v] : low[v];
            }
            // Two triangles sharing the diagonal from corner 0 to corner 2. A new vertex is added
            // for every index, so none are shared and the vertex order equals the drawing order.
            for (int k : { 0, 1, 2, 0, 2, 3 })
            {
                const glm::vec2 uv ((float) (k == 1 || k == 2), (float) (k >= 2));
                // Red tells the axis and green the side, so faces written in the wrong order show
                // up in the colour as well; the high z face is (0.7, 0.25, 1, 1).
                const glm::vec4 colour (0.5f + 0.1f * (float) axis, 0.25f * (float) side, 1.0f, 1.0f);
                geometry.addIndex (geometry.addVertexWithAllAttributes (quad[k], normal, uv, tangent, bitangent, colour));
                // A record holds 18 floats: position at 0, texture coordinate at 3, colour at 5,
                // normal at 9, tangent at 12 and bitangent at 15. The offsets passed to at()
                // depend on this order.
                corners.push_back ({ quad[k].x, quad[k].y, quad[k].z, uv.x, uv.y, colour.r, colour.g, colour.b, colour.a, normal.x, normal.y, normal.z, tangent.x,
                                     tangent.y, tangent.z, bitangent.x, bitangent.y, bitangent.z });
            }
        }
    return corners;
}

// Reads three consecutive floats as a vector, so the offset must be one where a three-component
// attribute starts: 0, 9, 12 or 15.
glm::vec3 at (const Record& r, int offset)
{
    return { r[(size_t) offset], r[(size_t) offset + 1], r[(size_t) offset + 2] };
}

TEST_F (UtilityGLTest, TheTriangleTransformCopiesByDefaultAndGivesSevenTrianglesWithExtrusion)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    const auto corners = addFramedBox (*mesh.as<vimor::OwnedBufferArrayGeometry>(), glm::vec3 (-0.5f), glm::vec3 (0.5f));
    vimortest::Held held (qel::findClassByName ("TransformTrianglesNodeModifier")->createObject (nullptr));
    auto& transform = *held.as<vimor::TransformTrianglesNodeModifier>();

    // On success apply returns the modifier's own output geometry, not the input mesh.
    ASSERT_EQ (transform.apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr), &transform.getGeometry()) << transform.getError();
    EXPECT_EQ (transform.getGeometry().getNumTriangles(), 12u);
    auto records = download (transform.getGeometry(), *context);
    ASSERT_EQ (records.size(), 36u);
    // With the default settings the transform must reproduce all 18 floats of each record, in the
    // input's order.
    for (size_t i = 0; i < records.size(); ++i)
        for (size_t k = 0; k < 18; ++k)
            EXPECT_NEAR (records[i][k], corners[i][k], 1e-5) << "record " << i << " float " << k;

    transform.getGeometry().releaseGpuResources (*context);

    // Extruded: per input triangle the triangle, then three sides of two triangles each.
    vimortest::Held extrudedHeld (qel::findClassByName ("TransformTrianglesNodeModifier")->createObject (nullptr));
    auto& extruded = *extrudedHeld.as<vimor::TransformTrianglesNodeModifier>();
    extruded.getGeometry().shader.extrude.setValue (true);
    ASSERT_NE (extruded.apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr), nullptr) << extruded.getError();
    // Each of the 12 triangles becomes 1 + 3 * 2 = 7, which makes 84 triangles and 252 records, 21
    // per input triangle.
    EXPECT_EQ (extruded.getGeometry().getNumTriangles(), 84u);
    records = download (extruded.getGeometry(), *context);
    ASSERT_EQ (records.size(), 252u);
    for (size_t t = 0; t < 12; ++t)
    {
        // The first 3 of a triangle's 21 records are the face itself: for triangle 2, records 42
        // to 44 match corners 6 to 8.
        for (size_t k = 0; k < 3; ++k)
            expectNear (at (records[t * 21 + k], 0), at (corners[t * 3 + k], 0), 1e-5, "face " + std::to_string (t));
        // The unmoved sides lie on the triangle's edges: each side vertex is one of its corners.
        for (size_t k = 3; k < 21; ++k)
        {
            // Starts far above any distance within the unit box. The minimum over the three
            // corners is used so that the test does not fix the order in which the side vertices
            // are written.
            float nearest = 1e9f;
            for (size_t c = 0; c < 3; ++c)
                nearest = std::min (nearest, glm::distance (at (records[t * 21 + k], 0), at (corners[t * 3 + c], 0)));
            EXPECT_LT (nearest, 1e-5f) << "face " << t << " side vertex " << k;
        }
    }
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    extruded.getGeometry().releaseGpuResources (*context);
}

TEST_F (UtilityGLTest, TheTriangleTransformMovesEachTriangleAlongItsOwnNormalWithFlatNormals)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    // The box is off the origin, so a transform applied about the origin instead of in the
    // triangle's own frame would give different positions.
    const auto corners = addFramedBox (*mesh.as<vimor::OwnedBufferArrayGeometry>(), glm::vec3 (-0.5f, -0.25f, -1.0f), glm::vec3 (0.5f, 0.75f, 0.0f));
    vimortest::Held held (qel::findClassByName ("TransformTrianglesNodeModifier")->createObject (nullptr));
    auto& transform = *held.as<vimor::TransformTrianglesNodeModifier>();
    auto& shader = transform.getGeometry().shader;
    // The y axis of a triangle's frame is its normal, so this should lift each triangle by 1 along
    // it.
    shader.translation.setValue (0.0, 1.0, 0.0, true);
    shader.flatNormals.setValue (true);

    ASSERT_NE (transform.apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr), nullptr) << transform.getError();
    const auto records = download (transform.getGeometry(), *context);
    ASSERT_EQ (records.size(), 36u);
    for (size_t t = 0; t < 12; ++t)
    {
        const auto a = at (corners[t * 3], 0), b = at (corners[t * 3 + 1], 0), c = at (corners[t * 3 + 2], 0);
        // Computed from the winding, not from the stored normals. On the low x face the stored
        // normal is (-1, 0, 0) but n is (1, 0, 0), so using the vertex normal for either the move
        // or the flat normal would fail here.
        const auto n = glm::normalize (glm::cross (b - a, c - a));
        for (size_t k = 0; k < 3; ++k)
        {
            const auto what = "triangle " + std::to_string (t) + " corner " + std::to_string (k);
            const auto& r = records[t * 3 + k];
            // All three corners move by the same n, so the triangle keeps its shape.
            expectNear (at (r, 0), at (corners[t * 3 + k], 0) + n, 1e-5, what + " position");
            expectNear (at (r, 9), n, 1e-5, what + " normal");
            // Moving and flattening must leave the tangent as it was in the input.
            expectNear (at (r, 12), at (corners[t * 3 + k], 12), 1e-5, what + " tangent");
        }
    }
    transform.getGeometry().releaseGpuResources (*context);
}

TEST_F (UtilityGLTest, TheTriangleTransformOfAnInputWithoutTrianglesReportsTheComputeMessage)
{
    vimortest::Held lines (new vimor::OwnedBufferArrayGeometry());
    addLines (*lines.as<vimor::OwnedBufferArrayGeometry>(), 3);
    vimortest::Held held (qel::findClassByName ("TransformTrianglesNodeModifier")->createObject (nullptr));
    auto& transform = *held.as<vimor::TransformTrianglesNodeModifier>();

    // Lines give the compute step nothing to work on: modify returns null, and the reason stays
    // available in getError.
    EXPECT_EQ (transform.modify (*renderer, *lines.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (transform.getError(), "no triangles in input geometry!");
    EXPECT_EQ (transform.getGeometry().getNumTriangles(), 0u);
    qel::SuccessStatus status;
    // The same message must also reach checkValidity, which reports it through the status object.
    EXPECT_FALSE (transform.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "no triangles in input geometry!");

    // The next successful computation clears the message.
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    addFramedBox (*mesh.as<vimor::OwnedBufferArrayGeometry>(), glm::vec3 (0.0f), glm::vec3 (1.0f));
    // The same modifier is used again on purpose, since a leftover error would show just on a
    // second run.
    EXPECT_NE (transform.modify (*renderer, *mesh.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (transform.getError(), "");
    qel::SuccessStatus fine;
    EXPECT_TRUE (transform.checkValidity (fine));
    transform.getGeometry().releaseGpuResources (*context);
}

TEST_F (UtilityGLTest, TheDemultiplyModifierReturnsItsCopiesInsideTheBakeIfInstancedGeometry)
{
    vimortest::Held mesh (new vimor::OwnedBufferArrayGeometry());
    addFramedBox (*mesh.as<vimor::OwnedBufferArrayGeometry>(), glm::vec3 (0.0f), glm::vec3 (1.0f));
    vimortest::Held held (qel::findClassByName ("DemultiplyNodeModifier")->createObject (nullptr));
    auto& demultiply = *held.as<vimor::DemultiplyNodeModifier>();

    // The result is the outer bake-if-instanced geometry; the demultiply geometry sits inside it
    // and is checked separately below.
    ASSERT_EQ (demultiply.apply (*renderer, *mesh.as<vimor::Geometry>(), nullptr), &demultiply.getResult());
    // 12 triangles times 10 copies.
    EXPECT_EQ (demultiply.getResult().getNumTriangles(), 120u);
    EXPECT_EQ (demultiply.getDemultiplyGeometry().getTarget(), mesh.object);
    // A mask is expected to be in place without the test having set one.
    EXPECT_NE (demultiply.getDemultiplyGeometry().getMaskApplier().mask.get(), nullptr);
    // A direct draw: the input once, ten instances through the modifier.
    renderer->draws.clear();
    // Cleared just before, so that the list holds the draws of this call alone. One entry ending
    // in x10 shows that the copies were drawn as instances of the input mesh, not as ten separate
    // draws.
    EXPECT_TRUE (demultiply.getResult().render (*renderer, GeometryProperty::triangles, 1));
    ASSERT_EQ (renderer->draws.size(), 1);
    EXPECT_TRUE (renderer->draws[0].startsWith ("mesh ") && renderer->draws[0].endsWith (" x10")) << renderer->draws[0];
    // With 2 instead of 1 as the last argument, the inner geometry on its own must refuse to draw
    // and return false.
    EXPECT_FALSE (demultiply.getDemultiplyGeometry().render (*renderer, GeometryProperty::triangles, 2));
}

} // namespace transformTrianglesGLTest
