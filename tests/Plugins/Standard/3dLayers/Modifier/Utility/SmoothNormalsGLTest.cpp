// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Smooth normals rebuilt on Mesa: a pyramid's triangles are accumulated into a float target by
// the normals geometry stage with additive blending, read back per vertex by the applying vertex
// modifier and baked, then compared with the same accumulation on the CPU. One triangle's
// texture coordinates are collinear: it adds to the normals only.
//
//          v0 (apex, uv ½ ½)
//         / | .
//   v4 ──/──┼──.── v3      base corners at z = 0, uv at the unit square's corners;
//   v1 ──────────── v2     the slice v1 v3 v0 has uv (0 0), (1 1), (½ ½): degenerate
#include "UtilityGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/SmoothNormals.h"

namespace smoothNormalsGLTest
{
using namespace utilityGLTestSupport;

// Each base corner has xy = 2·uv − 1, so the tangents and bitangents come out as small exact
// numbers, such as (2, 0, 0) and (0, 2, 2) for triangle 1 2 0.
const glm::vec3 positions[] = { { 0.0f, 0.0f, 1.0f }, { -1.0f, -1.0f, 0.0f }, { 1.0f, -1.0f, 0.0f }, { 1.0f, 1.0f, 0.0f }, { -1.0f, 1.0f, 0.0f } };
const glm::vec2 texCoords[] = { { 0.5f, 0.5f }, { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } };
// The winding gives each face its normal's sign: the first four are the sides, the next two the
// base with normals (0, 0, −4), the last the degenerate slice. The slice adds (2, −2, 0) to
// vertices 1, 3 and 0, so the apex sum is (2, −2, 8) instead of (0, 0, 8); dropping the slice
// altogether would therefore show.
const std::uint32_t triangles[][3] = { { 1, 2, 0 }, { 2, 3, 0 }, { 3, 4, 0 }, { 4, 1, 0 }, { 1, 4, 3 }, { 1, 3, 2 }, { 1, 3, 0 } };

struct Frame
{
    glm::dvec3 normal { 0.0 }, tangent { 0.0 }, bitangent { 0.0 };
};

/** The accumulation per vertex (each vertex its own position), in double precision. */
std::vector<Frame> accumulateOnTheCpu()
{
    std::vector<Frame> frames (std::size (positions));
    for (const auto& t : triangles)
    {
        const glm::dvec3 p1 (positions[t[0]]), p2 (positions[t[1]]), p3 (positions[t[2]]);
        const glm::dvec2 u1 (texCoords[t[0]]), u2 (texCoords[t[1]]), u3 (texCoords[t[2]]);
        const auto e1 = p2 - p1, e2 = p3 - p1;
        // Left unnormalized, so its length is twice the triangle's area and larger faces weigh
        // more in the sum.
        const auto n = glm::cross (e1, e2);
        const double s1 = u2.x - u1.x, s2 = u3.x - u1.x, t1 = u2.y - u1.y, t2 = u3.y - u1.y;
        // For the slice 1 3 0 this is 1 · 0.5 − 0.5 · 1, exactly zero in doubles, so the
        // comparison below needs no tolerance. Dividing by it would spread infinities or NaNs to
        // three vertices.
        const double determinant = s1 * t2 - s2 * t1;
        glm::dvec3 tangent (0.0), bitangent (0.0);
        if (determinant != 0.0)
        {
            tangent = (t2 * e1 - t1 * e2) / determinant;
            bitangent = (s1 * e2 - s2 * e1) / determinant;
        }
        for (auto k : t)
        {
            frames[k].normal += n;
            frames[k].tangent += tangent;
            frames[k].bitangent += bitangent;
        }
    }
    return frames;
}

TEST_F (UtilityGLTest, SmoothNormalsEqualTheAccumulationOnTheCpu)
{
    vimortest::Held held (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *held.as<vimor::OwnedBufferArrayGeometry>();
    // All vertices get the same placeholder frame, with normal (0, 0, 1). Vertex 2 must end at (2,
    // −2, 0) normalized, so a bake that merely passed the mesh's own attributes on would fail.
    for (size_t i = 0; i < std::size (positions); ++i)
        mesh.addVertexWithAllAttributes (positions[i], { 0, 0, 1 }, texCoords[i], { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 1, 1 });
    mesh.addPrimitive ("triangles", graphics::PrimitiveType::triangles, (std::uint32_t) std::size (triangles) * 3);
    for (const auto& t : triangles)
        for (auto k : t)
            mesh.addIndex (k);

    // Accumulation: three texels per position in a 4 × 4 float target, added up.
    vimortest::Held recomputeHeld (qel::findClassByName ("RecomputeNormalsGeometryShader")->createObject (nullptr));
    auto& recompute = *recomputeHeld.as<vimor::RecomputeNormalsGeometryShader>();
    // Must agree with the 4 × 4 resolution of the target below. Five positions with three texels
    // each fill 15 of its 16 texels.
    for (const char* side : { "width", "height" })
        dynamic_cast<qel::Integer*> (recompute.outputResolution.getVariableByName (side))->setValue (4);
    recompute.geometry.set (&mesh, true);
    vimor::FrameBufferRenderer accumulation;
    accumulation.setResolution (4, 4);
    accumulation.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                       graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
    accumulation.initialize (context.get(), nullptr, "Normals", false);
    ASSERT_TRUE (accumulation.prepareFrameBuffer());
    // Clearing to zero matters because blending adds to whatever the target already holds.
    accumulation.beginRender ({ 0, 0, 0, 0 }, false);
    auto& pass = *accumulation.getRenderer();
    // The sums are signed and exceed 1, for example the side normal (0, −2, 2); clamping to 0…1
    // would destroy them.
    pass.setClampColor (false);
    pass.pushBlendingMode (vimor::BlendingMode::linearDodge);
    vimortest::Held colourHeld (qel::findClassByName ("ColorAttributesFragmentColorShader")->createObject (nullptr));
    // The geometry stage travels with the colour shader, so the mesh has to be drawn between this
    // call and endFragmentColorShader.
    ASSERT_TRUE (pass.setFragmentColorShader (colourHeld.as<vimor::FragmentColorShader>(), &recompute));
    EXPECT_TRUE (mesh.render (pass, vimor::GeometryProperty::triangles, 1));
    pass.endFragmentColorShader();
    pass.popBlendingMode();
    auto* normals = accumulation.finishRenderAndGetOutput (1);
    // The output's sampler is dereferenced below, so a missing output has to end the test here.
    ASSERT_NE (normals, nullptr);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    // Application, baked so that every corner's frame can be read back.
    vimortest::Held applyHeld (qel::findClassByName ("ApplyNormalsVertexModifier")->createObject (nullptr));
    auto& apply = *applyHeld.as<vimor::ApplyNormalsVertexModifier>();
    apply.geometry.set (&mesh, true);
    apply.normals.set (&normals->sampler, true);
    vimortest::Held modifiedHeld (new vimor::VertexModifiedGeometry());
    auto& modified = *modifiedHeld.as<vimor::VertexModifiedGeometry>();
    // The bake pulls through a chain: computed reads modified, which runs apply over the mesh,
    // which in turn samples the accumulated sums.
    modified.geometry.set (&mesh, true);
    modified.modifier.set (&apply, true);
    vimortest::Held computedHeld (qel::findClassByName ("ComputedGeometry")->createObject (nullptr));
    auto& computed = *computedHeld.as<vimor::ComputedGeometry>();
    computed.geometry.set (&modified, true);
    juce::String error;
    ASSERT_TRUE (computed.computeTriangles (*renderer, error)) << error;
    const auto records = download (*computed.getTrianglesCopy(), *context);
    // One record per drawn corner, 7 · 3 = 21, not one per shared vertex. The loop below indexes
    // triangles by record, so a different count must stop here.
    ASSERT_EQ (records.size(), std::size (triangles) * 3);

    const auto frames = accumulateOnTheCpu();
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Records follow the index order: record 19 is triangle 6, corner 1, hence vertex 3.
        const auto vertex = triangles[i / 3][i % 3];
        const auto& r = records[i];
        const auto& expected = frames[vertex];
        // The normal alone is normalized. Tangent and bitangent are compared as raw sums: vertex 2
        // collects (2, 0, 0), (2, 0, −2) and (2, 0, 0), so its tangent is (6, 0, −2).
        const glm::dvec3 normal = glm::normalize (expected.normal);
        const std::string what = "corner " + std::to_string (i) + " (vertex " + std::to_string (vertex) + ")";
        for (int k = 0; k < 3; ++k)
        {
            // A record is 18 floats: position at 0, texCoord at 3, colour at 5, normal at 9,
            // tangent at 12, bitangent at 15.
            EXPECT_NEAR (r[9 + (size_t) k], normal[k], 1e-4) << what << " normal";
            EXPECT_NEAR (r[12 + (size_t) k], expected.tangent[k], 1e-4) << what << " tangent";
            EXPECT_NEAR (r[15 + (size_t) k], expected.bitangent[k], 1e-4) << what << " bitangent";
        }
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE (std::isfinite (r[12 + (size_t) k]) && std::isfinite (r[15 + (size_t) k])) << what;
        }
    }
    // The modifier lets go of the sampler before the accumulation that produced it is released at
    // the end.
    apply.normals.set (nullptr, false);
    computed.releaseGpuResources (*context);
    computed.geometry.set (nullptr, false);
    accumulation.release();
}

} // namespace smoothNormalsGLTest
