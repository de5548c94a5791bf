// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Renderer/RendererTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

namespace graphicsRendererHelpersTest
{
using GraphicsRendererHelpersTest = renderertest::RendererTest;

/** Records the lines and triangles drawn through it; refuses colour shaders on request. */
class RecordingRenderer : public vimor::DummyGraphicsRenderer
{
public:
    // Only the x coordinates are kept, so the tests draw their lines along the x axis.
    void renderLine (const glm::vec3& from, const glm::vec3& to) override { lines.push_back ({ from.x, to.x }); }
    void renderTriangle (const glm::vec3& c, const glm::vec3& a, const glm::vec3& b) override { triangles.push_back ({ c, a, b }); }
    void renderUnitQuad() override { ++quads; }
    // Counts each attempt, refused ones included; comparing runs with ends shows whether a refused
    // run was ended by mistake.
    bool setFragmentColorShader (vimor::FragmentColorShader*, graphics::GeometryShader*) override
    {
        ++runs;
        return accept;
    }
    void endFragmentColorShader() override { ++ends; }

    std::vector<std::pair<float, float>> lines;
    std::vector<std::array<glm::vec3, 3>> triangles;
    int quads = 0, runs = 0, ends = 0;
    bool accept = true;
};

TEST_F (GraphicsRendererHelpersTest, DashedLinesDrawTheirDashesCutAtTheEnd)
{
    struct Case
    {
        float dash, gap;
        std::vector<std::pair<float, float>> pieces;
    };
    // A dash of 2 and a gap of 1 repeat every 3 units, so dashes start at 0, 3, 6 and 9, and the
    // last is cut at 10. Without a gap there is one whole line, not five pieces end to end. A dash
    // of 0 draws nothing, and a dash of 20 is cut to the full length.
    for (const auto& c : { Case { 2, 1, { { 0, 2 }, { 3, 5 }, { 6, 8 }, { 9, 10 } } }, Case { 2, 0, { { 0, 10 } } }, Case { 0, 1, {} },
                           Case { 20, 1, { { 0, 10 } } } })
    {
        RecordingRenderer renderer;
        renderer.renderDashedLine ({ 0, 0, 0 }, { 10, 0, 0 }, c.dash, c.gap);
        // Exact comparison works because the expected ends are small whole numbers, which a float
        // holds exactly.
        EXPECT_EQ (renderer.lines, c.pieces) << "dash " << c.dash << " gap " << c.gap;
    }
}

TEST_F (GraphicsRendererHelpersTest, ArrowsDrawALineAndAHeadAFifthLongAndNothingWhenDegenerate)
{
    RecordingRenderer renderer;
    // The two degenerate cases: a zero third vector, and then an arrow whose ends coincide.
    // Neither may leave a line or a triangle behind.
    renderer.renderArrow ({ 0, 0, 0 }, { 10, 0, 0 }, { 0, 0, 0 });
    renderer.renderArrow ({ 1, 1, 1 }, { 1, 1, 1 }, { 0, 0, 1 });
    EXPECT_TRUE (renderer.lines.empty());
    EXPECT_TRUE (renderer.triangles.empty());

    renderer.renderArrow ({ 0, 0, 0 }, { 10, 0, 0 }, { 0, 0, 5 });
    ASSERT_EQ (renderer.lines.size(), 1u);
    ASSERT_EQ (renderer.triangles.size(), 1u);
    const auto& [corner, edgeA, edgeB] = renderer.triangles[0];
    EXPECT_EQ (corner, glm::vec3 (10, 0, 0));
    // The head's edges are offsets from the tip, not positions: a fifth of the length 10, pointing
    // back along the line, is -2.
    EXPECT_NEAR (edgeA.x, -2.0f, 1e-5f);
    EXPECT_NEAR (edgeB.x, -2.0f, 1e-5f);
    // The two edges end 4 apart across the line. The absolute value leaves open which of them lies
    // on which side.
    EXPECT_NEAR (std::abs (edgeA.y - edgeB.y), 4.0f, 1e-5f);
}

TEST_F (GraphicsRendererHelpersTest, QuadHelpersEndOnlyTheRunsThatWereAccepted)
{
    RecordingRenderer renderer;
    renderer.renderQuadWithShader (nullptr, nullptr);
    EXPECT_EQ (renderer.quads, 1);
    EXPECT_EQ (renderer.ends, 1);
    // From here on the shader is refused, so the quad and the end of the run must both be left
    // out.
    renderer.accept = false;
    renderer.renderQuadWithShader (nullptr, nullptr);
    renderer.renderTexture (nullptr, 1.0f);
    EXPECT_EQ (renderer.quads, 1);
    EXPECT_EQ (renderer.ends, 1);
    // One accepted run and two refused ones; the third shows that renderTexture asks for a shader
    // in the same way.
    EXPECT_EQ (renderer.runs, 3);
}

/** Keeps a window stack and the window matrix each quad and each helper was drawn with. */
class WindowRecordingRenderer : public RecordingRenderer
{
public:
    // Each entry is the product of all the matrices pushed so far, so the top is the complete
    // window matrix.
    void pushWindowMatrix (const glm::mat4& matrix) override { windows.push_back (windows.back() * matrix); }
    void popWindowMatrix() override { windows.pop_back(); }
    // Replaces the counting of the base recorder: quads stays 0 here, and the size of quadWindows
    // is the number of quads.
    void renderUnitQuad() override { quadWindows.push_back (windows.back()); }
    void helper (vimor::HelpersHost&) override { helperWindows.push_back (windows.back()); }

    // The stack starts with the identity, so there is a top to read before anything is pushed.
    std::vector<glm::mat4> windows { glm::mat4 (1.0f) }, quadWindows, helperWindows;
};

/** A bilinear transform (its matrix is a least-squares fit) counting the fits. */
class CountingBilerpTransform : public vimor::Bilerp2dTransform
{
public:
    using Bilerp2dTransform::Bilerp2dTransform;
    glm::mat4 getHomogeneousMatrix() override
    {
        ++fits;
        return Bilerp2dTransform::getHomogeneousMatrix();
    }
    int fits = 0;
};

TEST_F (GraphicsRendererHelpersTest, ATransformedTextureDrawsItsQuadAndItsHelpersThroughOneFitOfTheTransform)
{
    const glm::vec2 corners[4] = { { 0.1f, 0.2f }, { 0.9f, 0.1f }, { 1.2f, 0.8f }, { 0.0f, 0.7f } };
    // Computed on a separate plain transform, so that it does not add to the count of fits.
    const auto expected = vimor::Bilerp2dTransform (corners[0], corners[1], corners[2], corners[3]).getHomogeneousMatrix();
    // If the fit were the identity, a quad drawn without the transform would look the same as one
    // drawn with it.
    ASSERT_NE (expected, glm::mat4 (1.0f));
    for (const bool accepted : { true, false })
    {
        WindowRecordingRenderer renderer;
        renderer.accept = accepted;
        CountingBilerpTransform transform (corners[0], corners[1], corners[2], corners[3]);
        vimor::UniformTexture texture;
        renderer.renderTransformedTexture (&texture, &transform, 1.0f);
        // The quad and the helpers both need the matrix, yet it may be fitted only once, whether
        // or not the shader is accepted.
        EXPECT_EQ (transform.fits, 1) << "accepted " << accepted;
        // A refused shader drops the quad only; the helpers are still drawn, and through the
        // transform.
        EXPECT_EQ (renderer.quadWindows, accepted ? std::vector<glm::mat4> { expected } : std::vector<glm::mat4> {});
        EXPECT_EQ (renderer.helperWindows, std::vector<glm::mat4> { expected });
        // Back to the initial entry alone: what was pushed has been popped, also after a refusal.
        EXPECT_EQ (renderer.windows.size(), 1u);
        EXPECT_EQ (renderer.ends, accepted ? 1 : 0);

        // Without a transform: the plain quad, the helpers at the window matrix as it was.
        renderer.renderTransformedTexture (&texture, nullptr, 1.0f);
        // The records build up over both calls, so an accepted renderer now has two quads and a
        // refusing one still has none.
        EXPECT_EQ (renderer.quadWindows.size(), accepted ? 2u : 0u);
        // With a refusing renderer the list is empty, and reading its last element would be
        // undefined.
        if (accepted)
        {
            EXPECT_EQ (renderer.quadWindows.back(), glm::mat4 (1.0f));
        }
        ASSERT_EQ (renderer.helperWindows.size(), 2u);
        EXPECT_EQ (renderer.helperWindows.back(), glm::mat4 (1.0f));
    }
}

} // namespace graphicsRendererHelpersTest
