// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A camera draws a scene on Mesa: the covered pixels are where glm projects the scene.
#include "Layer3dTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/FieldOfViewPerspectiveFrustum.h"
#include "Libraries/VimorSDK/Layer/3d/TargetOrientationDistance3dPlacement.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cameraGLTest
{
/** The unit square at z = 0 in white, drawn inside the renderer's camera. */
class QuadScene : public vimor::Renderable
{
public:
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter&) override
    {
        // The camera is noted while the scene is being drawn, because renderScene has put the
        // previous one back by the time the test can look.
        seenCamera = renderer.getCamera();
        renderer.enterCamera();
        // The shader is ended only if it was set, while enterCamera and exitCamera stay paired
        // either way.
        if (renderer.setUniformColorShader ({ 1, 1, 1, 1 }, nullptr))
        {
            renderer.renderUnitQuad();
            renderer.endFragmentColorShader();
        }
        renderer.exitCamera();
    }
    vimor::Camera* seenCamera = nullptr;
};

/** The pixels a drawing covered (alpha above half), with their bounds and colours. */
struct Coverage
{
    int count = 0;
    // The bounds start inverted, so the first covered pixel sets both. With a count of 0 they keep
    // these values and mean nothing, so check the count first.
    glm::ivec2 low { 1 << 20 }, high { -1 };
    std::vector<std::array<std::uint8_t, 4>> colours;
};

class CameraGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        layertest::ensureLayerLibrary();
    }
    static void TearDownTestSuite() { layertest::unloadLayerLibrary(); }

    /** What the target of width × height holds now. */
    Coverage cover (int width, int height)
    {
        Coverage c;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (auto pixel = readPixel (x, y); pixel[3] > 128)
                {
                    ++c.count;
                    c.low = glm::min (c.low, glm::ivec2 (x, y));
                    c.high = glm::max (c.high, glm::ivec2 (x, y));
                    c.colours.push_back (pixel);
                }
        return c;
    }
};

TEST_F (CameraGLTest, RenderSceneDrawsWhereGlmProjectsAndRestoresTheCamera)
{
    constexpr int width = 48, height = 32;
    layer3dtest::Held<vimor::AffineCamera> camera ("AffineCamera");
    ASSERT_NE (camera.get(), nullptr);
    auto* orbit = static_cast<vimor::TargetOrientationDistance3dPlacement*> (camera->getPlacement());
    // A target off the origin and three different angles make the view lopsided, so a swapped or
    // mirrored axis would move the expected box.
    orbit->target.setValue (0.5, 0.3, 0.0);
    orbit->orientation.setAngles ({ -0.3f, 0.4f, 0.1f });
    auto* frustum = dynamic_cast<vimor::FieldOfViewPerspectiveFrustum*> (camera->getFrustum());
    ASSERT_NE (frustum, nullptr);
    // The fixed ratio of 3:2 matches the 48 × 32 target, so the picture isn't stretched.
    frustum->customAspectRatio.enabled.setValue (true);
    frustum->customAspectRatio->setValue (3, 2);

    auto& renderer = beginTarget (false, width, height);
    // Neither matrix is the identity, so a renderScene that merely reset the camera instead of
    // restoring it would fail below.
    const auto previousProjection = glm::scale (glm::mat4 (1.0f), { 2.0f, 3.0f, 1.0f });
    const auto previousView = glm::translate (glm::mat4 (1.0f), { 1.0f, 0.0f, 0.0f });
    renderer.setCamera (previousProjection, previousView, nullptr);

    QuadScene scene;
    const vimor::Pure3dLayerInterpreter pass (false, false);
    camera->renderScene (scene, renderer, pass);
    EXPECT_EQ (scene.seenCamera, camera.get());
    EXPECT_EQ (renderer.getProjectionMatrix(), previousProjection);
    EXPECT_EQ (renderer.getViewMatrix(), previousView);
    EXPECT_EQ (renderer.getCamera(), nullptr);

    // The corners projected with glm's own perspective and look-at, in pixels (rows bottom up).
    const auto view = glm::inverse (orbit->getMatrix());
    // glm::perspective takes the vertical angle in radians, and the frustum's value is passed on
    // unconverted. The aspect ratio is the custom 3:2, that is 1.5.
    const auto projection = glm::perspective ((float) frustum->vertical.getValue(), frustum->getAspectRatio(), (float) frustum->clippingDistances.getNear(), (float) frustum->clippingDistances.getFar());
    glm::vec2 low (1e9f), high (-1e9f);
    for (auto corner : { glm::vec3 (0, 0, 0), glm::vec3 (1, 0, 0), glm::vec3 (1, 1, 0), glm::vec3 (0, 1, 0) })
    {
        const auto clip = projection * view * glm::vec4 (corner, 1.0f);
        // A corner behind the camera would have a negative w, and the division would mirror it to
        // a wrong place in the box.
        ASSERT_GT (clip.w, 0.0f);
        // Dividing by w gives -1 to 1, which is mapped to the target's size: 0.5 across becomes
        // (0.5 + 1) / 2 × 48 = 36.
        const glm::vec2 pixel ((clip.x / clip.w + 1.0f) / 2.0f * width, (clip.y / clip.w + 1.0f) / 2.0f * height);
        low = glm::min (low, pixel);
        high = glm::max (high, pixel);
    }
    // The box must be clearly larger than the tolerance of one pixel used below, or the comparison
    // would prove little.
    ASSERT_GT (high.x - low.x, 4.0f);
    ASSERT_GT (high.y - low.y, 4.0f);

    glm::ivec2 coveredLow (width, height), coveredHigh (-1, -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (readPixel (x, y)[3] > 128)
            {
                coveredLow = glm::min (coveredLow, glm::ivec2 (x, y));
                coveredHigh = glm::max (coveredHigh, glm::ivec2 (x, y));
            }
    ASSERT_GE (coveredHigh.x, 0) << "nothing drawn";
    // The projected square may reach past the target, where no pixel can be covered, so the
    // expected box is clipped to the target first.
    EXPECT_NEAR ((float) coveredLow.x, std::max (0.0f, low.x), 1.0f);
    EXPECT_NEAR ((float) coveredLow.y, std::max (0.0f, low.y), 1.0f);
    // The high bound is the index of the last covered pixel, and its far edge lies one further:
    // index 35 ends at 36.
    EXPECT_NEAR ((float) coveredHigh.x + 1.0f, std::min ((float) width, high.x), 1.0f);
    EXPECT_NEAR ((float) coveredHigh.y + 1.0f, std::min ((float) height, high.y), 1.0f);
    target->finishRender (1);
}

TEST_F (CameraGLTest, TheHelperShowsTheCameraWhereItIsInPinkWhileCurrentAndItsFrustumWhenActive)
{
    constexpr int width = 48, height = 32;
    layer3dtest::Held<vimor::AffineCamera> camera ("AffineCamera");
    ASSERT_NE (camera.get(), nullptr);
    // The camera sits at (0.05, 0, 3.5) looking down -Z; the viewer looks at it along Z through
    // 0.4 × 0.3 m of orthographic view.
    static_cast<vimor::TargetOrientationDistance3dPlacement*> (camera->getPlacement())->target.setValue (0.05, 0.0, 0.0);
    // The view maps 0.4 m to 48 pixels and 0.3 m to 32. Being orthographic, it shows the body at
    // the same size whatever its distance.
    const auto viewer = vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, -10.0f, 10.0f);
    auto draw = [&] (bool active) {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (viewer, glm::mat4 (1.0f), nullptr);
        // The helpers are drawn inside a camera the caller has entered, unlike QuadScene, which
        // enters it itself.
        renderer.enterCamera();
        camera->renderHelpers (renderer, active);
        renderer.exitCamera();
        // The pixels are gathered before the target is finished, so the returned coverage can be
        // compared after later draws.
        auto c = cover (width, height);
        target->finishRender (1);
        return c;
    };

    // The body's outline, 0.2 × 0.15 m about the camera's position, bounds the drawing.
    const auto plain = draw (false);
    ASSERT_GT (plain.count, 0) << "nothing drawn";
    // The camera's x of 0.05 lies 0.25 from the left edge at -0.2. The body reaches 0.1 to each
    // side, so it spans 0.15 / 0.4 × 48 = 18 to 42 across, and 8 to 24 in height.
    EXPECT_NEAR (plain.low.x, (0.25f - 0.1f) / 0.4f * width, 1.0f);
    EXPECT_NEAR (plain.high.x, (0.25f + 0.1f) / 0.4f * width, 1.0f);
    EXPECT_NEAR (plain.low.y, (0.15f - 0.075f) / 0.3f * height, 1.0f);
    EXPECT_NEAR (plain.high.y, (0.15f + 0.075f) / 0.3f * height, 1.0f);
    for (auto& pixel : plain.colours)
        ASSERT_EQ (pixel, (std::array<std::uint8_t, 4> { 255, 255, 255, 255 }));

    // A count above 0 marks the camera as current. The same number of pixels must be covered as
    // before, with green and blue halved to make the pink.
    camera->numComposReferencingThisAsCurrentCamera.setValue (1);
    const auto current = draw (false);
    EXPECT_EQ (current.count, plain.count);
    for (auto& pixel : current.colours)
    {
        ASSERT_EQ (pixel[0], 255);
        ASSERT_NEAR (pixel[1], 128, 1);
        ASSERT_NEAR (pixel[2], 128, 1);
    }

    // Active, the frustum adds its volume, which reaches beyond the body.
    const auto detailed = draw (true);
    EXPECT_GT (detailed.count, plain.count);
    // Without a frustum there is no volume to add, so an active camera must fall back to the body
    // alone. The camera is still current here, which changes the colour but not the count.
    camera->frustum.set (nullptr, true);
    EXPECT_EQ (draw (true).count, plain.count);
}

} // namespace cameraGLTest
