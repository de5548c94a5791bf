// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A null object's helper sphere on Mesa: placed by its placement, sized by its radius.
#include "Layer3dTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"

#include <algorithm>
#include <array>

namespace nullRenderableGLTest
{
class NullRenderableGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
    }
    static void TearDownTestSuite() { layertest::unloadLayerLibrary(); }

    static constexpr int width = 48, height = 32;

    /** The covered pixels' bounds (x low, x high, y low, y high) and count after drawing the
        null object's helpers seen along Z through 0.4 × 0.3 m of orthographic view. */
    std::array<int, 5> draw (vimor::NullRenderable& null)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        null.renderHelpers (renderer, false);
        renderer.exitCamera();
        std::array<int, 5> found { width, -1, height, -1, 0 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (readPixel (x, y)[3] > 128)
                {
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1 };
                }
        target->finishRender (1);
        return found;
    }
};

TEST_F (NullRenderableGLTest, TheHelperSphereIsPlacedAndSizedByTheRadius)
{
    layer3dtest::Held<vimor::NullRenderable> null ("NullRenderable");
    ASSERT_NE (null.get(), nullptr);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (null->placement.get());
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (0.05, 0.0, 0.0);

    // Radius 0.1 m by default, then 0.05 m: the outline spans the diameter about (0.05, 0).
    for (double radius : { 0.1, 0.05 })
    {
        null->radius.setValue (radius);
        const auto found = draw (*null);
        ASSERT_GT (found[4], 0) << "nothing drawn at radius " << radius;
        const float r = (float) radius;
        EXPECT_NEAR (found[0], (0.25f - r) / 0.4f * width, 1.0f) << radius;
        EXPECT_NEAR (found[1], (0.25f + r) / 0.4f * width, 1.0f) << radius;
        EXPECT_NEAR (found[2], (0.15f - r) / 0.3f * height, 1.0f) << radius;
        EXPECT_NEAR (found[3], (0.15f + r) / 0.3f * height, 1.0f) << radius;
    }

    null->display.setValue (vimor::NullRenderableDisplay::none);
    EXPECT_EQ (draw (*null)[4], 0);

    // Hit tests use the same mesh at a fixed size: ten times the mesh, whatever the radius.
    glm::mat4 matrix (0.0f);
    EXPECT_EQ (null->getHitTestGeometry (matrix), &resources.resources->getHelperSphere());
    EXPECT_LT (layer3dtest::maxDifference (matrix, glm::scale (glm::translate (glm::mat4 (1.0f), { 0.05f, 0.0f, 0.0f }), glm::vec3 (10.0f))), 1e-6f);
}

} // namespace nullRenderableGLTest
