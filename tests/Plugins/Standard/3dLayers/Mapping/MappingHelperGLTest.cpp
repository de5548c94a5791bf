// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mappings' helpers on Mesa, seen from the front (x across, y up) through an orthographic
// view of 1.6 × 1.6 m around (0, 0.4): the cylinder's circles or arcs and segments, the sphere's
// circles, at half the helper size of the model matrix.
#include "../Mask/MaskTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Mapping/Wrapping3dMappings.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace mappingHelperGLTest
{
class MappingHelperGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        maskTestSupport3d::ensureMaskLibraries();
    }

    static constexpr int size = 80;
    static constexpr float half = 0.8f, centreY = 0.4f;

    /** The covered pixels' bounds (x low, x high, y low, y high), their count and the count in the
        row of y = 0.4, after drawing the mapping's helpers under the model matrix. */
    std::array<int, 6> draw (vimor::Mapping3d& mapping, const glm::mat4& model = glm::mat4 (1.0f))
    {
        auto& renderer = beginTarget (false, size, size);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-half, half, centreY - half, centreY + half, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        renderer.pushModelMatrix (model);
        mapping.renderMappingHelpers (renderer);
        renderer.popModelMatrix();
        renderer.exitCamera();
        std::array<int, 6> found { size, -1, size, -1, 0, 0 };
        const int middle = (int) pixelOf ({ 0.0f, 0.4f }).y;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (readPixel (x, y)[3] > 128)
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1, found[5] + (y == middle ? 1 : 0) };
        target->finishRender (1);
        return found;
    }

    static glm::vec2 pixelOf (glm::vec2 p) { return { (p.x + half) / (2.0f * half) * size, (p.y - centreY + half) / (2.0f * half) * size }; }

    /** Compares the covered bounds with the box from lo to hi, to a pixel. */
    static void expectBounds (const std::array<int, 6>& found, glm::vec2 lo, glm::vec2 hi, const std::string& what)
    {
        ASSERT_GT (found[4], 0) << what << ": nothing drawn";
        const auto a = pixelOf (lo), b = pixelOf (hi);
        EXPECT_NEAR (found[0], a.x, 1.0f) << what;
        EXPECT_NEAR (found[1] + 1, b.x, 1.0f) << what;
        EXPECT_NEAR (found[2], a.y, 1.0f) << what;
        EXPECT_NEAR (found[3] + 1, b.y, 1.0f) << what;
    }
};

TEST_F (MappingHelperGLTest, TheCylinderShowsCirclesForAFullTurnElseArcsAndTheirEnds)
{
    auto held = maskTestSupport3d::make ("Cylindrical3dMapping");
    auto* mapping = held.as<vimor::Cylindrical3dMapping>();
    ASSERT_NE (mapping, nullptr);
    mapping->height.setValue (0.6);

    // The helper size of the identity is 0.8: radius 0.4. The circles, edge on, are two lines.
    auto full = draw (*mapping);
    expectBounds (full, { -0.4f, 0.0f }, { 0.4f, 0.6f }, "full turn");
    EXPECT_EQ (full[5], 0) << "no segment between base and top";

    // Half a turn: the arcs from φ = π to 2π lie on the -x side, and their ends at x = 0 join.
    mapping->width.setValue (0.5);
    auto arcs = draw (*mapping);
    expectBounds (arcs, { -0.4f, 0.0f }, { 0.0f, 0.6f }, "half turn");
    EXPECT_GT (arcs[5], 0) << "the vertical segments";
    EXPECT_LE (arcs[5], 3);

    // Under a model scale of 0.5 the helper keeps its size on screen; the height follows the model.
    expectBounds (draw (*mapping, glm::scale (glm::mat4 (1.0f), glm::vec3 (0.5f))), { -0.4f, 0.0f }, { 0.0f, 0.3f }, "scaled model");
}

TEST_F (MappingHelperGLTest, TheSphereShowsItsCirclesAtTheHelperRadius)
{
    auto held = maskTestSupport3d::make ("Spherical3dMapping");
    auto* mapping = held.as<vimor::Spherical3dMapping>();
    ASSERT_NE (mapping, nullptr);
    auto found = draw (*mapping, glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.4f, 0.0f)));
    expectBounds (found, { -0.4f, 0.0f }, { 0.4f, 0.8f }, "sphere");
    EXPECT_GT (found[5], 2) << "the circle in the xy plane and the edge-on ones cross the middle row";
}

} // namespace mappingHelperGLTest
