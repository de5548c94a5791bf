// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// LED discs on Mesa. The LED texture of a planar screen of 8 × 4 LEDs drawn over a 192 × 96
// target (24 pixels per LED) is compared pixel by pixel with the disc rule computed here; far
// screens fill in, tiles leave their margins empty; the screens' stage render is seen head-on
// through an orthographic camera above the XZ plane:
//
//     camera (looking down -Y)
//         |
//     +---+---+---+---+---+---+---+---+   0.8 m × 0.4 m, 8 × 4 LEDs
//     | o | o | o | o | o | o | o | o |
//     +---+---+---+---+---+---+---+---+
#include "LedScreenTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/OwnedImageTexture.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/LedTexture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace standardLedScreensGLTest
{
using Pixel = std::array<int, 4>;
using ledtest::Shown;

class StandardLedScreensGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
    }

    void TearDown() override
    {
        content.releaseImage();
        renderertest::RendererGLTest::TearDown();
    }

    /** Content of 8 × 4 distinct colours; the pixel (0, 0) transparent when asked. */
    void makeContent (bool withHole)
    {
        juce::Image picture (juce::Image::ARGB, 8, 4, true);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (20 + 30 * x), (juce::uint8) (30 + 60 * y), (juce::uint8) (200 - 12 * (x + y)), (juce::uint8) 255));
        if (withHole)
            picture.setPixelAt (0, 0, juce::Colour (0x00000000));
        content.setImage (*context, picture);
        content.sampler.samplingParameters.anisotropy.setValue (1);
        content.sampler.samplingParameters.minificationFilter.setValue (false);
    }

    /** The pixels of texture drawn over a cleared width × height target, rows from the bottom. */
    std::vector<Pixel> drawTexture (vimor::Texture* texture, int width, int height)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.renderTexture (texture, 1.0f);
        return readAll (width, height);
    }

    /** The pixels of the screen's stage render for the parameters, seen from above (or from below)
        through an orthographic view of halfWidth × halfHeight metres over width × height. */
    std::vector<Pixel> drawScreen (vimor::StandardLedScreen& screen, const vimor::StageRenderingParameters& parameters, int width, int height, float halfWidth,
                                   float halfHeight, bool fromBelow = false)
    {
        auto& renderer = beginTarget (false, width, height);
        const glm::mat4 view = glm::rotate (glm::mat4 (1.0f), (fromBelow ? -1.0f : 1.0f) * glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f });
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-halfWidth, halfWidth, -halfHeight, halfHeight, -10.0f, 10.0f), view,
                            nullptr);
        renderer.enterCamera();
        screen.renderStageHelpers (renderer, parameters);
        renderer.exitCamera();
        return readAll (width, height);
    }

    std::vector<Pixel> readAll (int width, int height)
    {
        std::vector<Pixel> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto p = readPixel (x, y);
                pixels.push_back ({ p[0], p[1], p[2], p[3] });
            }
        target->finishRender (1);
        return pixels;
    }

    vimor::OwnedImageTexture content;
    vimor::StageRenderingOptions options;
};

/** The disc opacity of the LED texture for a fragment ratio × radius from the LED centre, near. */
double discOpacity (double ratio)
{
    return ratio <= 0.6 ? 1.0 : (ratio <= 1.0 ? (1.0 - ratio) / 0.4 : 0.0);
}

TEST_F (StandardLedScreensGLTest, EachLedIsADiscOfItsContentPixel)
{
    makeContent (true);
    constexpr int cell = 24, width = 8 * cell, height = 4 * cell;
    const auto reference = drawTexture (&content, width, height);

    Shown<vimor::PlanarLedScreen> s ("PlanarLedScreen", { 8, 4 });
    s->size.setSize (0.8, 0.4);
    auto* led = s->updateLedTexture (&content, 5000.0);
    ASSERT_NE (led, nullptr);
    EXPECT_EQ (led->pitch.getVector(), glm::vec2 (0.1f, 0.1f));
    EXPECT_NEAR (led->ledDiameter.getValue(), 0.1, 1e-7);
    EXPECT_EQ (led->intensity.getValue(), 1.0);
    const auto drawn = drawTexture (led, width, height);

    int compared = 0, holes = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The cell's colour is the content drawn at its centre; the disc rule is symmetric, so
            // the direction of the rows does not matter.
            const int cx = x / cell, cy = y / cell;
            const auto& colour = reference[(size_t) ((cy * cell + cell / 2) * width + cx * cell + cell / 2)];
            const double dx = x + 0.5 - (cx * cell + cell * 0.5), dy = y + 0.5 - (cy * cell + cell * 0.5);
            const double ratio = std::sqrt (dx * dx + dy * dy) / (cell * 0.5);
            const double opacity = discOpacity (ratio);
            Pixel expected { 0, 0, 0, 0 };
            if (opacity > 0.0 && colour[3] > 0)
                expected = { (int) std::lround (colour[0] * opacity), (int) std::lround (colour[1] * opacity), (int) std::lround (colour[2] * opacity), 255 };
            const auto& actual = drawn[(size_t) (y * width + x)];
            if (colour[3] == 0)
                holes += actual == Pixel { 0, 0, 0, 0 };
            if (std::abs (ratio - 1.0) < 1.0 / 12.0)
                continue; // one pixel along the disc edge
            ++compared;
            for (size_t i = 0; i < 4; ++i)
                ASSERT_NEAR (actual[i], expected[i], 1) << "pixel " << x << "," << y << " component " << i << " ratio " << ratio;
        }
    EXPECT_GT (compared, width * height * 3 / 4);
    EXPECT_EQ (holes, cell * cell) << "a transparent content pixel leaves its whole cell empty";
}

TEST_F (StandardLedScreensGLTest, SeenFromFarTheLedsFormAContinuousPicture)
{
    makeContent (false);
    Shown<vimor::PlanarLedScreen> s ("PlanarLedScreen", { 8, 4 });
    s->size.setSize (0.8, 0.4);
    auto* led = s->updateLedTexture (&content, 5000.0);
    ASSERT_NE (led, nullptr);
    // 8 / 15 × 4 / 7 = 0.3 LED cells per fragment.
    const auto drawn = drawTexture (led, 15, 7);
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ (drawn[i][3], 255) << "pixel " << i;
}

TEST_F (StandardLedScreensGLTest, TilesLeaveTheirMarginsEmpty)
{
    makeContent (false);
    // Two by two tiles of 4 × 2 LEDs at 100 mm with 100 mm margins: 0.9 m × 0.5 m, 20 pixels per
    // 100 mm; the margin column lies between 80 and 100 pixels, the margin row between 40 and 60.
    Shown<vimor::TilesLedScreen> s ("TilesLedScreen", { 8, 4 });
    ledtest::setPixelSize (s->tileResolution, 4, 2);
    s->pitch.setSize (100.0, 100.0);
    s->margin.setSize (100.0, 100.0);
    ASSERT_NEAR (s->size.getWidth(), 0.9, 1e-9);
    ASSERT_NEAR (s->size.getHeight(), 0.5, 1e-9);
    auto* led = s->updateLedTexture (&content, 5000.0);
    ASSERT_NE (led, nullptr);
    const int width = 180, height = 100;
    const auto drawn = drawTexture (led, width, height);
    int inMargins = 0, litElsewhere = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto alpha = drawn[(size_t) (y * width + x)][3];
            if ((x >= 82 && x < 98) || (y >= 42 && y < 58))
                inMargins += alpha != 0;
            else if (alpha != 0)
                ++litElsewhere;
        }
    EXPECT_EQ (inMargins, 0);
    EXPECT_GT (litElsewhere, 32 * 100) << "every LED shows a disc";
}

TEST_F (StandardLedScreensGLTest, TheStageRenderShowsLedsFlatOrAsHelperLines)
{
    constexpr int width = 192, height = 96;
    Shown<vimor::PlanarLedScreen> s ("PlanarLedScreen", { 8, 4 });
    s->size.setSize (0.8, 0.4);
    vimor::FrameInformation frame;
    s->postUpdate (frame);
    vimor::StageRenderingParameters leds { .options = &options };

    // Without cache the screen shows white: full at the LED centres, nothing between the discs.
    auto drawn = drawScreen (*s.screen, leds, width, height, 0.4f, 0.2f);
    EXPECT_EQ (drawn[(size_t) (12 * width + 12)], (Pixel { 255, 255, 255, 255 }));
    EXPECT_EQ (drawn[(size_t) (0 * width + 0)], (Pixel { 0, 0, 0, 0 }));

    s->luminosityParameters.brightness.setValue (2500.0);
    drawn = drawScreen (*s.screen, leds, width, height, 0.4f, 0.2f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (drawn[(size_t) (36 * width + 60)][(size_t) i], 128, 1) << "brightness 2500 of 5000 halves the colour";

    s->luminosityParameters.brightness.setValue (5000.0);
    s->transparency.setValue (1.0);
    drawn = drawScreen (*s.screen, leds, width, height, 0.4f, 0.2f);
    EXPECT_EQ (drawn[(size_t) (12 * width + 12)][3], 0) << "transparency 1 gives alpha 0";
    s->transparency.setValue (0.0);

    vimor::StageRenderingParameters flat { .options = &options, .depthOnly = true, .flatPass = true };
    drawn = drawScreen (*s.screen, flat, width, height, 0.4f, 0.2f);
    int covered = 0;
    for (const auto& p : drawn)
        covered += p[3] == 255;
    EXPECT_EQ (covered, width * height) << "a flat pass covers the whole screen";

    vimor::StageRenderingParameters helper { .options = &options, .helperPass = true };
    drawn = drawScreen (*s.screen, helper, width, height, 0.4f, 0.2f);
    covered = 0;
    for (const auto& p : drawn)
        covered += p[3] != 0;
    EXPECT_GT (covered, 0);
    EXPECT_LT (covered, width * height / 5) << "a helper pass draws outlines only";
    EXPECT_EQ (drawn[(size_t) (48 * width + 96)][3], 0);

    // Zero maximum brightness or zero size: nothing is drawn, nothing divides by zero.
    options.maxBrightness.setValue (0.0);
    drawn = drawScreen (*s.screen, leds, width, height, 0.4f, 0.2f);
    EXPECT_EQ (drawn[(size_t) (12 * width + 12)][3], 0);
}

TEST_F (StandardLedScreensGLTest, ASurfaceScreenShowsItsContentOnBothSidesWithoutDiscs)
{
    constexpr int width = 64, height = 64;
    Shown<vimor::SurfaceLedScreen> s ("SurfaceLedScreen", { 8, 4 });
    s->geometry.set (qel::classOf<vimor::PlaneNodeGenerator>()->createObject (nullptr), true);
    ASSERT_NE (s->getGeometryGenerator(), nullptr);
    vimor::StageRenderingParameters leds { .options = &options };
    for (bool fromBelow : { false, true })
    {
        const auto drawn = drawScreen (*s.screen, leds, width, height, 0.5f, 0.5f, fromBelow);
        int white = 0;
        for (const auto& p : drawn)
            white += p == Pixel { 255, 255, 255, 255 };
        EXPECT_EQ (white, width * height) << (fromBelow ? "back" : "front");
    }
}
} // namespace standardLedScreensGLTest
