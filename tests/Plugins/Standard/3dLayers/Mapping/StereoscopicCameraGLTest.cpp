// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stereoscopic camera on Mesa: a marker that only the eye on the camera's -x side sees lands
// in the right half side by side and in the red of the anaglyph; without merger nothing is drawn.
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "MappingCamerasTestSupport.h"

#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Standard/3dLayers/Mapping/StereoscopicCamera.h"

namespace stereoscopicCameraGLTest
{
// Holds a camera and a scene with one white marker that a single eye can see, so each test can
// tell from the marker's pixels which eye's picture went where.
class StereoscopicCameraGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        mappingCamerasTestSupport::ensureMappingCameraClasses();
        opengltest::OpenGLContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE (camera.get(), nullptr);
        // Eyes a metre apart; the marker, 0.1 m wide, 0.8 m ahead of the -x eye, lies outside
        // the other eye's window (tan 1.25 against at most tan 60° / 2 plus the shift).
        camera->eyeDistance.setValue (1000.0);
        scene.within = camera->getWorldMatrix();
        // A corner and two edges: x runs from -0.55 to -0.45, centred on the eye at -0.5. From the
        // eye at +0.5 the marker's centre is 1.0 m aside at 0.8 m depth, which gives the tangent
        // of 1.25; its nearest edge is still at 0.95 / 0.8, about 1.19.
        scene.quads.push_back ({ { -0.55f, -0.05f, -0.8f }, { 0.1f, 0.0f, 0.0f }, { 0.0f, 0.1f, 0.0f }, { 1, 1, 1, 1 } });
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown after a failed or skipped SetUp too, so the camera may be null
        // here. The eye renderers are released before the base fixture is torn down.
        if (camera.get() != nullptr)
            for (int eye = 0; eye < 2; ++eye)
                camera->getEyeRenderer (eye).release();
        RendererGLTest::TearDown();
    }

    /** The camera's render over a width × height target; the target's pixels, top row first. */
    std::vector<std::array<int, 4>> render (int width, int height)
    {
        auto& renderer = beginTarget (false, width, height);
        // Differs from the identity, so a camera that reset the projection instead of restoring it
        // would fail the check after the render.
        const auto projection = glm::scale (glm::mat4 (1.0f), { 2.0f, 3.0f, 1.0f });
        renderer.setCamera (projection, glm::mat4 (1.0f), nullptr);
        auto* frameBufferRenderer = renderer.getFrameBufferRenderer();
        camera->renderScene (scene, renderer, pass);
        EXPECT_EQ (renderer.getFrameBufferRenderer(), frameBufferRenderer);
        EXPECT_EQ (renderer.getProjectionMatrix(), projection);
        EXPECT_EQ (renderer.getCamera(), nullptr);
        auto pixels = mappingCamerasTestSupport::readTarget (*functions, width, height);
        target->finishRender (1);
        return pixels;
    }

    layer3dtest::Held<vimor::StereoscopicCamera> camera { "StereoscopicCamera" };
    mappingCamerasTestSupport::QuadsScene scene;
    const vimor::Pure3dLayerInterpreter pass { false, false };
};

TEST_F (StereoscopicCameraGLTest, SideBySideShowsTheMinusXEyeInTheRightHalf)
{
    constexpr int width = 64, height = 32;
    // No merger is set in this test, so the picture comes from the one the camera starts with.
    const auto pixels = render (width, height);
    EXPECT_EQ (scene.renders, 2);
    // Each eye gets half the target's width at full height: 64 × 32 gives 32 × 32.
    EXPECT_EQ (camera->getEyeRenderer (0).getResolution(), std::make_pair (32, 32));
    int left = 0, right = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[(size_t) (y * width + x)][0] > 200)
                ++(x < width / 2 ? left : right);
    EXPECT_GT (right, 0) << camera->status.getMessage();
    EXPECT_EQ (left, 0);
}

TEST_F (StereoscopicCameraGLTest, TheAnaglyphTakesRedFromTheMinusXEye)
{
    constexpr int width = 32, height = 32;
    camera->merger.set (layertest::make<vimor::StereoscopicMerger> ("AnaglyphStereoscopicMerger"), true);
    const auto pixels = render (width, height);
    int marked = 0;
    for (const auto& p : pixels)
    {
        // Opaque everywhere, so the merger covers the whole target and not just the marker. ASSERT
        // stops at the first bad pixel instead of reporting each one.
        ASSERT_EQ (p[3], 255);
        // A pixel is either marker, with strong red and no green or blue, or exactly black. A red
        // of 1 to 200, such as a blended edge, fails in the else branch.
        if (p[0] > 200)
        {
            ++marked;
            EXPECT_EQ (p[1], 0);
            EXPECT_EQ (p[2], 0);
        }
        else
            ASSERT_EQ (p, (std::array<int, 4> { 0, 0, 0, 255 }));
    }
    // An entirely black picture would pass the loop, so the marker must have been seen at least
    // once.
    EXPECT_GT (marked, 0);
}

TEST_F (StereoscopicCameraGLTest, WithoutMergerTheEyesRenderButNothingIsDrawn)
{
    camera->merger.set (nullptr, true);
    // Alpha is zero as well, which tells an untouched target from one painted black.
    for (const auto& pixel : render (16, 8))
        ASSERT_EQ (pixel, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ (scene.renders, 2);
    // With no merger to divide the target, an eye keeps the full 16 × 8.
    EXPECT_EQ (camera->getEyeRenderer (1).getResolution(), std::make_pair (16, 8)) << "eyes at the target's size";
}

TEST_F (StereoscopicCameraGLTest, EyePicturesThatCannotBeMadeAreReportedAndNothingIsDrawn)
{
    camera->merger.set (layertest::make<vimor::StereoscopicMerger> ("OversizedStereoscopicMerger"), true);
    for (const auto& pixel : render (16, 8))
        ASSERT_EQ (pixel, (std::array<int, 4> { 0, 0, 0, 0 }));
    EXPECT_TRUE (camera->status.isError());
    // The same camera goes on with a merger that works: the picture is opaque again and the error
    // is gone, so a failed render doesn't leave the camera stuck.
    camera->merger.set (layertest::make<vimor::StereoscopicMerger> ("AnaglyphStereoscopicMerger"), true);
    EXPECT_EQ (render (16, 8)[0][3], 255);
    EXPECT_FALSE (camera->status.isError());
}

} // namespace stereoscopicCameraGLTest
