// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The points LED screen on Mesa: its uv-to-position texture, read back in RGBA32F, holds each
// LED's position at its content texel and zero elsewhere; of two LEDs on one texel the last
// drawn wins; a screen without geometry or with a failing pass reports it.
#include "LedScreenTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>

namespace pointsLedScreenGLTest
{
using ledtest::Shown;

// Feeds hand-made LED points to the screen and checks both of its drawing paths: the pass that
// writes positions into a texture by texture coordinate, and the preview drawn into a target. The
// position pass needs the graphics context that prepare gives its renderer, and it runs inside
// updatePixelLayout, so prepare comes first and readBack last. The failure test leaves prepare out
// on purpose to see the error path. The preview test needs no position pass and reads the target's
// pixels directly.
class PointsLedScreenGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
    }

    /** A generator of LED points at the given positions and texture coordinates. */
    static vimor::OwnedNodeGenerator* makePoints (const std::vector<std::pair<glm::vec3, glm::vec2>>& leds)
    {
        // The class is looked up by name at run time, so it has to be registered before a test
        // calls this. The caller passes the new generator on to a screen's geometry.
        auto* generator = dynamic_cast<vimor::OwnedNodeGenerator*> (qel::findClassByName ("OwnedNodeGenerator")->createObject (nullptr));
        generator->geometry.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) leds.size());
        // Points are added in list order, and the test for two LEDs on one texel relies on that
        // order being the drawing order.
        for (const auto& [position, uv] : leds)
            generator->geometry.addIndexedVertex (position, { 0, 1, 0 }, uv);
        return generator;
    }

    /** The uv-to-position texture's texels, rows from the bottom. */
    std::vector<glm::vec4> readBack (vimor::PointsLedScreen& screen, int width, int height)
    {
        auto* frameBuffer = screen.getUvToPositionRenderer().getFrameBuffer();
        EXPECT_TRUE (frameBuffer != nullptr && frameBuffer->bind());
        std::vector<glm::vec4> texels ((size_t) (width * height));
        // glReadPixels reads from the read framebuffer, so the buffer found at the draw binding is
        // bound there as well.
        GLint bound = 0;
        functions->gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        functions->gl.bindFramebuffer (GL_READ_FRAMEBUFFER, (GLuint) bound);
        // Reading as floats keeps negative positions and those above 1, which a byte format would
        // lose.
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
        functions->gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        frameBuffer->unbind();
        // The bindings were changed by direct gl calls, so functions is told afterwards that its
        // state no longer holds.
        functions->invalidate();
        return texels;
    }

    // Gives the position pass its graphics context. Without it updatePixelLayout returns null, as
    // the last test shows.
    void prepare (vimor::PointsLedScreen& screen)
    {
        screen.preload();
        screen.getUvToPositionRenderer().initialize (context.get(), &screen, "Uv to position", false);
    }
};

// Four LEDs go in and three texels come out, because the last two share a texel. The others sit
// near opposite corners of the content, where an error of one texel or a flipped axis would show.
TEST_F (PointsLedScreenGLTest, EachLedsPositionLandsOnItsContentTexelAndTheLastOfTwoWins)
{
    Shown<vimor::PointsLedScreen> s ("PointsLedScreen", { 8, 4 });
    prepare (*s.screen);
    // Texel (x, y) holds the LED whose texture coordinate falls in ([x, x + 1) / 8, [y, y + 1) / 4).
    s->geometry.set (makePoints ({ { { 1.5f, -2.25f, 3.125f }, { 0.01f, 0.01f } },
                                   { { -0.5f, 0.75f, 9.0f }, { 0.99f, 0.99f } },
                                   { { 7.0f, 7.0f, 7.0f }, { 3.5f / 8.0f, 1.2f / 4.0f } },
                                   { { 0.25f, 0.5f, 0.125f }, { 3.9f / 8.0f, 1.9f / 4.0f } } }),
                     true);
    // Draws the position pass and returns the screen's own locator, or null with the reason in the
    // status text.
    auto* locator = s->updatePixelLayout();
    ASSERT_NE (locator, nullptr) << s->getStatusText();
    EXPECT_EQ (locator, &s->getPixelLocator());
    EXPECT_NE (s->getPixelLocator().uvToPositionTexture.get(), nullptr);
    const auto texels = readBack (*s.screen, 8, 4);
    // A coordinate of 0.99 gives 0.99 × 8 = 7.92 and 0.99 × 4 = 3.96, so texel (7, 3). The shared
    // texel (3, 1) keeps the fourth LED's position. The fourth component is 1 where an LED was
    // drawn, which tells an LED at the origin from an empty texel.
    const std::map<std::pair<int, int>, glm::vec4> expected { { { 0, 0 }, { 1.5f, -2.25f, 3.125f, 1.0f } },
                                                              { { 7, 3 }, { -0.5f, 0.75f, 9.0f, 1.0f } },
                                                              { { 3, 1 }, { 0.25f, 0.5f, 0.125f, 1.0f } } };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const auto found = expected.find ({ x, y });
            const glm::vec4 want = found != expected.end() ? found->second : glm::vec4 (0.0f);
            // Rows follow each other from the bottom: texel (7, 3) is element 3 × 8 + 7 = 31.
            const auto& got = texels[(size_t) (y * 8 + x)];
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (got[i], want[i], 1e-6f) << "texel " << x << "," << y << " component " << i;
        }
    qel::SuccessStatus status;
    EXPECT_TRUE (s->checkValidity (status)) << status.getMessage();
}

TEST_F (PointsLedScreenGLTest, QuadsCoverTheirAreaAndNearSpritesAreDiscs)
{
    // One LED at the origin, 0.2 m wide, seen from above through 1 m × 1 m over 100 × 100 pixels:
    // a square of 20 × 20 pixels, or a disc of radius 10 (its dim halo included).
    constexpr int side = 100;
    Shown<vimor::PointsLedScreen> s ("PointsLedScreen", { 8, 4 });
    s->geometry.set (makePoints ({ { { 0, 0, 0 }, { 0.5f, 0.5f } } }), true);
    // At 100 pixels per metre, 0.2 m is 20 pixels: 20 × 20 = 400 for a quad and π × 10² ≈ 314 for
    // a disc.
    s->size.setSize (0.2, 0.2);
    vimor::StageRenderingOptions options;
    const vimor::StageRenderingParameters parameters { .options = &options };
    struct Case
    {
        vimor::LedPreviewMode::Value mode;
        double area;
    };
    const Case cases[] = { { vimor::LedPreviewMode::orientedQuad, 400.0 }, { vimor::LedPreviewMode::cameraFacingQuad, 400.0 }, { vimor::LedPreviewMode::cameraFacingSprite, 3.14159265 * 100.0 } };
    for (const auto& c : cases)
    {
        s->previewMode.setValue (c.mode);
        auto& renderer = beginTarget (false, side, side);
        // The quarter turn about x brings the stage's y axis, which is the LED's normal, towards
        // the camera. Without it the oriented quad would be seen edge-on.
        const glm::mat4 view = glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f });
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.5f, 0.5f, -0.5f, 0.5f, -10.0f, 10.0f), view, nullptr);
        renderer.enterCamera();
        s->renderStageHelpers (renderer, parameters);
        renderer.exitCamera();
        // lit counts pixels with any red and full those at 255, so the gap between them is the dim
        // part of a sprite.
        int lit = 0, full = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const auto p = readPixel (x, y);
                lit += p[0] > 0;
                full += p[0] == 255;
            }
        target->finishRender (1);
        // Two percent allows for pixels cut by the outline: 8 for a quad, about 6 for the disc.
        EXPECT_NEAR (lit, c.area, c.area * 0.02) << "mode " << (int) c.mode;
        // A core of a tenth of the radius covers a hundredth of the area, about 3 of 314 pixels,
        // so the limit of a tenth leaves ample room.
        if (c.mode == vimor::LedPreviewMode::cameraFacingSprite)
            EXPECT_LT (full, lit / 10) << "a bright core of a tenth of the radius";
        else
            EXPECT_EQ (full, lit) << "quads are full squares";
    }
}

TEST_F (PointsLedScreenGLTest, WithoutGeometryOrFrameBufferTheScreenSaysWhy)
{
    // prepare is not called here, so the position pass has no context during the whole test.
    Shown<vimor::PointsLedScreen> s ("PointsLedScreen", { 8, 4 });
    // The missing geometry is met first and already stops the layout.
    EXPECT_EQ (s->updatePixelLayout(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (s->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Missing geometry");

    // A pass without a graphics context cannot prepare its frame buffer.
    s->geometry.set (makePoints ({ { { 0, 0, 0 }, { 0.5f, 0.5f } } }), true);
    // With geometry present, the layout gets as far as the frame buffer and fails there.
    EXPECT_EQ (s->updatePixelLayout(), nullptr);
    EXPECT_EQ (s->getStatusText(), "Failed to start framebuffer rendering (not enough video memory ?)");
    // A warning makes checkValidity return false too, so the kind of status is what separates a
    // failed pass from missing geometry. The text is the one the failed layout left in the status.
    EXPECT_FALSE (s->checkValidity (status));
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Failed to start framebuffer rendering (not enough video memory ?)");
}
} // namespace pointsLedScreenGLTest
