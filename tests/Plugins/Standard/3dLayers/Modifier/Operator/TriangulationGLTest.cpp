// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Outlines whose vertices live only on the GPU, on Mesa: read back as line records, triangulated
// into the same triangles as the CPU path, with the warning that the read-back is slower.
#include "../Utility/UtilityGLTestSupport.h"

#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace triangulationGLTest
{
using namespace utilityGLTestSupport;

/** The corners of every triangle, in order. */
std::vector<glm::vec3> cornersOf (const vimor::BufferArrayGeometry& geometry)
{
    std::vector<std::uint32_t> plain;
    geometry.expandTriangles (plain);
    std::vector<glm::vec3> corners;
    for (auto index : plain)
        corners.push_back (geometry.findPositionBuffer()->getElements()[index]);
    return corners;
}

TEST_F (UtilityGLTest, AnOutlineOnTheGpuIsReadBackAndGivesTheCpuPathsTriangles)
{
    // An L-shaped outline as separate segments, chained.
    vimortest::Held outline (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *outline.as<vimor::OwnedBufferArrayGeometry>();
    const std::vector<glm::vec2> points { { 0, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 }, { 1, 2 }, { 0, 2 } };
    for (const auto& p : points)
        mesh.addVertexWithTangents ({ p, 0.0f }, { 0, 0, 1 }, p * 0.5f, { 1, 0, 0 }, { 0, 1, 0 });
    mesh.addPrimitive ("outline", graphics::PrimitiveType::lines, 12);
    for (std::uint32_t i = 0; i < 6; ++i)
    {
        mesh.addIndex (i);
        mesh.addIndex ((i + 1) % 6);
    }

    // The same lines captured on the GPU: a geometry with no vertex on the CPU.
    vimor::IdentityLinesRenderedGeometry onGpu;
    onGpu.primitiveCount = 6;
    juce::String error;
    ASSERT_TRUE (onGpu.renderIntoFeedback (*renderer, mesh, 1, 12, onGpu.shader, error)) << error;

    const auto matrix = glm::translate (glm::mat4 (1.0f), { 0.5f, 0.0f, -1.0f });
    vimor::TriangulateGeometry fromCpu, fromGpu;
    ASSERT_TRUE (fromCpu.triangulate (*renderer, mesh, matrix)) << fromCpu.getErrorText();
    ASSERT_TRUE (fromGpu.triangulate (*renderer, onGpu, matrix)) << fromGpu.getErrorText();
    EXPECT_EQ (fromCpu.getWarningText(), "");
    EXPECT_EQ (fromGpu.getErrorText(), "");
    EXPECT_EQ (fromGpu.getWarningText(),
               "Modifier is not optimized for GPU generated geometry (IdentityLinesRenderedGeometry) try to move this modifier as the first modifier");

    EXPECT_EQ (fromGpu.getNumTriangles(), 4u);
    const auto expected = cornersOf (fromCpu), actual = cornersOf (fromGpu);
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT (glm::distance (actual[i], expected[i]), 1e-6f) << "corner " << i;
    // Texture coordinates come from the records too.
    EXPECT_EQ (fromGpu.findTexCoordBuffer()->getElements()[2], glm::vec2 (1.0f, 0.0f));
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    // Nothing drawn into the capture: a failure naming the class, no warning.
    vimor::IdentityLinesRenderedGeometry empty;
    vimor::TriangulateGeometry refused;
    EXPECT_FALSE (refused.triangulate (*renderer, empty, glm::mat4 (1.0f)));
    EXPECT_TRUE (refused.getErrorText().startsWith ("Can't triangulate geometry (IdentityLinesRenderedGeometry): ")) << refused.getErrorText();
    onGpu.releaseGpuResources (*context);
}

} // namespace triangulationGLTest
