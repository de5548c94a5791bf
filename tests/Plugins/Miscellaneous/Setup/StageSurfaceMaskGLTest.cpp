// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The surface mask's fragment modifier on Mesa: a grey drawn through it is raised to 1 / gamma,
// and what lies behind the empty depth map (normalized depth 0) is discarded; a stage view's shadow
// pass and the colour mask.
#include "SetupTestSupport.h"

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Miscellaneous/Setup/Layer/Stage3dRenderables.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageSurfaceMask.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace stageSurfaceMaskGLTest
{
// Every probe begins its own target, draws one quad, reads one pixel back and finishes the target,
// so no probe blends over an earlier one.
class StageSurfaceMaskGLTest : public renderertest::RendererGLTest
{
protected:
    // A static member hides the base's function of the same name, so the context set-up has to be
    // called by name.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
    }

    /** The centre of a grey 0.5 quad over the target, drawn at normalized device depth z inside
        an identity camera, through modifier (none when null). */
    std::array<std::uint8_t, 4> drawGrey (vimor::FragmentModifier* modifier, float z)
    {
        auto& renderer = beginTarget (false);
        // View and projection are both identity, so the z of the model matrix reaches the depth
        // comparison unchanged.
        renderer.setCamera (glm::mat4 (1.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        // Maps the unit quad onto the whole of clip space: corner 0 goes to 2 * 0 - 1 = -1 and
        // corner 1 to 2 * 1 - 1 = 1, so the pixel read below is covered.
        renderer.pushModelMatrix (glm::scale (glm::translate (glm::mat4 (1.0f), { -1.0f, -1.0f, z }), { 2.0f, 2.0f, 1.0f }));
        // The modifier is on the stack before the shader is set up and leaves it only after the
        // shader has ended.
        if (modifier != nullptr)
            renderer.pushFragmentModifier (modifier);
        if (renderer.setUniformColorShader ({ 0.5f, 0.5f, 0.5f, 1.0f }, nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        if (modifier != nullptr)
            renderer.popFragmentModifier();
        renderer.popModelMatrix();
        renderer.exitCamera();
        const auto pixel = readPixel (2, 2);
        target->finishRender (1);
        return pixel;
    }
};

TEST_F (StageSurfaceMaskGLTest, AGreyIsRaisedToTheInverseGammaAndFragmentsBehindTheDepthAreDiscarded)
{
    vimortest::Held held (compoTestSupport::make<vimor::StageSurfaceMaskFragmentModifier> ("StageSurfaceMaskFragmentModifier"));
    vimortest::Held empty (compoTestSupport::make<vimor::EmptyDepthMap> ("EmptyDepthMap"));
    auto* modifier = held.as<vimor::StageSurfaceMaskFragmentModifier>();
    modifier->depthMap.set (empty.object, true);
    // 0.5 raised to 1 / 2.2 is about 0.73, or 186 of 255, far enough from the unmodified 128 that
    // a modifier without effect fails.
    modifier->inverseGamma.setValue (1.0 / 2.2, true);

    const auto plain = drawGrey (nullptr, 0.0f);
    EXPECT_NEAR (plain[0], 128, 1);
    const auto raised = drawGrey (modifier, 0.0f);
    const double expected = std::pow (0.5, 1.0 / 2.2) * 255.0;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR (raised[(size_t) c], expected, 1.5) << c;
    // The exponent applies to the colour only; alpha stays 1.
    EXPECT_EQ (raised[3], 255);

    // At depth 0 the grey was level with the empty map and was kept; at 0.5 it lies behind it, so
    // the target's transparent pixel remains.
    const auto behind = drawGrey (modifier, 0.5f);
    EXPECT_EQ (behind[3], 0) << "discarded behind the empty depth map";
}

TEST_F (StageSurfaceMaskGLTest, AStageViewInAShadowPassLeavesTheColourMaskAsItFoundIt)
{
    vimortest::Held held (compoTestSupport::make<vimor::StagePreview3dRenderable> ("StagePreview3dRenderable"));
    auto* preview = held.as<vimor::StagePreview3dRenderable>();
    auto& renderer = beginTarget (false);
    auto* graphics = renderer.getGraphicsContext();
    ASSERT_NE (graphics, nullptr);
    const std::array<bool, 4> off { false, false, false, false }, on { true, true, true, true };
    // Starting with writes off matters: a pass that ended by switching all channels on would still
    // satisfy the second half of the test.
    graphics->setColorMask (false, false, false, false);
    preview->render (renderer, vimor::Pure3dLayerInterpreter (true, true));
    EXPECT_EQ (graphics->getColorMask(), off) << "a projector's depth pass keeps colour writes off";
    graphics->setColorMask (true, true, true, true);
    preview->render (renderer, vimor::Pure3dLayerInterpreter (true, true));
    EXPECT_EQ (graphics->getColorMask(), on);
    target->finishRender (1);
}

} // namespace stageSurfaceMaskGLTest
