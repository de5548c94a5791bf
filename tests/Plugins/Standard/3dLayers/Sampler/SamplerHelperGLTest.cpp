// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The samplers' helpers on Mesa, seen along Z through 0.4 × 0.3 m of orthographic view: the box
// after its size, the sphere at its centre and radius, the cylinder after its height and radii,
// the plane after its size at its placement; nothing when not selected, nothing for the point
// sampler.
#include "../Mask/MaskTestSupport.h"

#include "../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <functional>

namespace samplerHelperGLTest
{
class SamplerHelperGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        maskTestSupport3d::ensureMaskLibraries();
        serviceTestSupport::ensureServiceClasses();
    }

    static constexpr int width = 96, height = 72;

    /** The covered pixels' bounds (x low, x high, y low, y high), their count, and whether every
        covered pixel is white, after drawing the sampler's helpers. */
    std::array<int, 6> draw (vimor::PositionSampler& sampler, bool active)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        sampler.renderHelpers (renderer, active);
        renderer.exitCamera();
        std::array<int, 6> found { width, -1, height, -1, 0, 1 };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const auto pixel = readPixel (x, y); pixel[3] > 128)
                {
                    found = { std::min (found[0], x), std::max (found[1], x), std::min (found[2], y), std::max (found[3], y), found[4] + 1, found[5] };
                    if (pixel[0] < 250 || pixel[1] < 250 || pixel[2] < 250)
                        found[5] = 0;
                }
        target->finishRender (1);
        return found;
    }

    static glm::vec2 pixelOf (glm::vec2 p) { return { (p.x + 0.2f) / 0.4f * width, (p.y + 0.15f) / 0.3f * height }; }

    /** Compares the covered bounds with the rectangle from lo to hi, to a pixel, and the colour with white. */
    static void expectBounds (const std::array<int, 6>& found, glm::vec2 lo, glm::vec2 hi, const std::string& what)
    {
        ASSERT_GT (found[4], 0) << what << ": nothing drawn";
        EXPECT_NEAR (found[0], pixelOf (lo).x, 1.0f) << what;
        EXPECT_NEAR (found[1] + 1, pixelOf (hi).x, 1.0f) << what;
        EXPECT_NEAR (found[2], pixelOf (lo).y, 1.0f) << what;
        EXPECT_NEAR (found[3] + 1, pixelOf (hi).y, 1.0f) << what;
        EXPECT_EQ (found[5], 1) << what << ": in white";
    }
};

TEST_F (SamplerHelperGLTest, EachShapeIsDrawnAtItsSizeWhenSelectedOnly)
{
    auto boxHeld = maskTestSupport3d::make ("BoxPositionSampler");
    auto& box = *boxHeld.as<vimor::BoxPositionSampler>();
    box.size.linked.setValue (false, true);
    box.size.setSize (0.2, 0.1, 0.05);
    expectBounds (draw (box, true), { -0.1f, -0.05f }, { 0.1f, 0.05f }, "box");
    EXPECT_EQ (draw (box, false)[4], 0) << "box not selected";

    auto sphereHeld = maskTestSupport3d::make ("SpherePositionSampler");
    auto& sphere = *sphereHeld.as<vimor::SpherePositionSampler>();
    sphere.sphere.center.setValue (0.05, 0.02, 0.0);
    sphere.sphere.radius.setValue (0.1);
    expectBounds (draw (sphere, true), { -0.05f, -0.08f }, { 0.15f, 0.12f }, "sphere");
    EXPECT_EQ (draw (sphere, false)[4], 0) << "sphere not selected";

    auto planeHeld = maskTestSupport3d::make ("PlanePositionSampler");
    auto& plane = *planeHeld.as<vimor::PlanePositionSampler>();
    plane.size.setSize (0.2, 0.1);
    // The rectangle lies in the placement's XZ plane: turned a quarter about X it faces the view.
    plane.placement.get()->setMatrix (glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.0f, 0.02f, 0.0f }), glm::radians (90.0f), glm::vec3 (1.0f, 0.0f, 0.0f)));
    expectBounds (draw (plane, true), { -0.1f, -0.03f }, { 0.1f, 0.07f }, "plane");
    EXPECT_EQ (draw (plane, false)[4], 0) << "plane not selected";

    auto pointHeld = maskTestSupport3d::make ("PointPositionSampler");
    EXPECT_EQ (draw (*pointHeld.as<vimor::PointPositionSampler>(), true)[4], 0) << "the point sampler draws nothing";
}

TEST_F (SamplerHelperGLTest, TheCylinderHelperTakesTheSamplersHeightAndRadiiOnTheRenderingThread)
{
    serviceTestSupport::TestService rendering { "rendering" };
    serviceTestSupport::ServiceProgram program ({ &rendering });
    rendering.recordThreadId();
    auto held = maskTestSupport3d::make ("CylinderPositionSampler");
    auto& cylinder = *held.as<vimor::CylinderPositionSampler>();
    cylinder.height.setValue (0.1, true);
    cylinder.radius.linked.setValue (false, true);
    cylinder.radius.setSize (0.05, 0.1); // top 0.05, bottom 0.1: seen from the side, 0.2 wide at its base
    expectBounds (draw (cylinder, true), { -0.1f, 0.0f }, { 0.1f, 0.1f }, "cylinder");
    EXPECT_EQ (draw (cylinder, false)[4], 0) << "cylinder not selected";
}

} // namespace samplerHelperGLTest
