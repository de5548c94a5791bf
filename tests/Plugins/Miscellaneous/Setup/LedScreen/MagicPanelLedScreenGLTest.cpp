// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The magic panel screen on Mesa with its pan and tilt read from a content map: a pan area of the
// wrong size draws nothing and says so, the samplers' ignoreGamma is back after a render, and the
// volumetric shader fades the vertex colour.
#include "LedScreenTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Project/Stage/StageTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/MagicPanelLedScreen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace magicPanelLedScreenGLTest
{
// Drives the screen end to end: a one-colour layer fills a content map, the screen and its pan and
// tilt sources read that map's root area, and the drawn pixels are read back and compared with
// sizes worked out on the CPU. Call makeContent first, then attach, then render, since attach uses
// the map and render uses the cache that makeContent sets up. Pixels are read while the target is
// still open, and finishRender comes after. The shader test needs no content and draws its own
// quad.
class MagicPanelLedScreenGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        setupTestSupport::ensureSetupLibrary();
        stagetest::ensureStageTestClasses();
    }

    /** A set-up whose content map of width × height pixels shows one colour, rendered once. */
    void makeContent (int width, int height, glm::vec4 colour)
    {
        setupHeld.emplace (new vimor::Setup());
        auto* setup = setupHeld->as<vimor::Setup>();
        map = new vimor::ContentMap();
        map->rasterizer.resolution.setSize (width, height, true);
        setup->contentMaps.append (map, true);
        map->bindToEngine (frames.engine);
        layerHeld.emplace (compoTestSupport::makeColorLayer (colour));
        auto* layer = layerHeld->as<vimor::Layer>();
        layer->bindToEngine (frames.engine);
        // The layer is aimed at the same area that attach later gives the screen as source, so the
        // layer's colour is the value that pan and tilt read.
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&map->rootArea);
        cache = std::make_unique<vimor::VideoRasterizerCache> (context.get(), layer);
        map->updateAreas();
        frames.next();
    }

    void TearDown() override
    {
        // The cache is null in a test that never called makeContent or that already cleaned up.
        // Otherwise it must release what it holds before it is destroyed, and before the base
        // class tears down.
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        setupHeld.reset();
        layerHeld.reset();
        renderertest::RendererGLTest::TearDown();
    }

    /** A 4 × 3 grid of 0.36 m panels 0.3 m apart (2.34 m × 1.68 m) driven by the map. */
    void attach (vimor::MagicPanelLedScreen& screen, glm::ivec2 content)
    {
        // Four panels and three gaps give 4 × 0.36 + 3 × 0.3 = 2.34 m, three panels and two gaps 3
        // × 0.36 + 2 × 0.3 = 1.68 m.
        screen.numPanels.setValue (4, 3);
        // All three displays share one area, so a single-colour map gives pan and tilt the same
        // raw value. The casts give the list one element type.
        for (auto* display : { (vimor::StageDisplay*) &screen, (vimor::StageDisplay*) &screen.panSource, (vimor::StageDisplay*) &screen.tiltSource })
            display->source.set (&map->rootArea, false);
        screen.resolution.setResolution (content);
        screen.preload();
    }

    /** Draws the screen seen head-on over 3 m × 2.4 m (the grid and its turned panels) at 100 pixels per metre. */
    vimor::GraphicsRenderer& render (vimor::MagicPanelLedScreen& screen)
    {
        // The target stays open on return: the caller reads its pixels and then calls
        // target->finishRender (1).
        auto& renderer = beginTarget (false, width, height);
        // The view matrix is the identity, so stage x and y map straight to pixels. The width of 3
        // m must stay in step with 300 pixels and the height of 2.4 m with 240, or the corner
        // arithmetic in the tests no longer holds.
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-1.5f, 1.5f, -1.2f, 1.2f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        vimor::StageRenderingOptions options;
        const vimor::StageRenderingParameters parameters { .options = &options, .contentCache = cache.get() };
        screen.renderStageHelpers (renderer, parameters);
        renderer.exitCamera();
        return renderer;
    }

    // Follows the pan source's texture through its decorators to the sampler underneath. Gives
    // null when the chain ends, or reaches a texture that is neither a sampler nor a decorator.
    vimor::Sampler2dTexture* panSampler (vimor::MagicPanelLedScreen& screen)
    {
        for (vimor::Texture* t = screen.panSource.getSourceTexture (*cache, false); t != nullptr;)
        {
            if (auto* sampler = qel::dynamicCast<vimor::Sampler2dTexture> (t))
                return sampler;
            auto* decorator = qel::dynamicCast<vimor::DecoratorTexture> (t);
            t = decorator != nullptr ? decorator->texture.get() : nullptr;
        }
        return nullptr;
    }

    static constexpr int width = 300, height = 240;
    compoTestSupport::FrameEngine frames;
    // Optional, so that one test can build and drop several contents in turn.
    std::optional<vimortest::Held> setupHeld, layerHeld;
    // Points at the map appended to the held set-up; makeContent gives it a new value each time.
    vimor::ContentMap* map = nullptr;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
};

TEST_F (MagicPanelLedScreenGLTest, AfterARenderThePanAndTiltSamplersHaveTheirIgnoreGammaBack)
{
    makeContent (4, 3, { 0.5f, 0.5f, 0.5f, 1.0f });
    layer3dtest::Held<vimor::MagicPanelLedScreen> screen ("MagicPanelLedScreen");
    attach (*screen, { 4, 3 });
    auto* sampler = panSampler (*screen);
    ASSERT_NE (sampler, nullptr);
    // Both starting values are tried, because a render that simply left the flag at one fixed
    // value would pass with the other untested.
    for (const bool before : { false, true })
    {
        sampler->ignoreGamma.setValue (before, false);
        render (*screen);
        target->finishRender (1);
        // An empty status shows that the render was not stopped early, so the flag check below
        // covers a full render.
        EXPECT_EQ (screen->getStatusText(), "");
        EXPECT_EQ (sampler->ignoreGamma.getValue(), before);
    }
}

// Compares the bounding box of each panel's lit pixels with the box of its four corners, computed
// here from the screen's own centre, size, scale and offset variables.
TEST_F (MagicPanelLedScreenGLTest, EachPanelsCornersLandWhereItsCentrePanAndTiltPlaceThem)
{
    // Raw values k / 255 read back exactly; each row turns the panels differently.
    for (const int k : { 128, 100, 150 })
    {
        const float v = (float) k / 255.0f;
        makeContent (4, 3, { v, v, v, 1.0f });
        layer3dtest::Held<vimor::MagicPanelLedScreen> screen ("MagicPanelLedScreen");
        attach (*screen, { 4, 3 });
        render (*screen);
        // One flag per pixel, set where alpha is above zero. The whole image is copied before
        // finishRender, so the loops below no longer need the target.
        std::vector<bool> lit ((size_t) (width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                lit[(size_t) (y * width + x)] = readPixel (x, y)[3] > 0;
        target->finishRender (1);
        ASSERT_EQ (screen->getStatusText(), "");

        // The same v serves both angles, as both sources read the same map.
        const float pan = v * (float) screen->panScale.getValue() + (float) screen->panOffset.getValue();
        const float tilt = v * (float) screen->tiltScale.getValue() + (float) screen->tiltOffset.getValue();
        // The product applies from right to left: the panel is first tilted about x, then panned
        // about z. Swapping the factors would give other corners.
        const glm::mat3 turn (glm::rotate (glm::mat4 (1.0f), pan, { 0, 0, 1 }) * glm::rotate (glm::mat4 (1.0f), tilt, { 1, 0, 0 }));
        const glm::vec2 size (screen->getPanelSize());
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
            {
                // The corners in pixels (100 per metre, origin at the bottom left of the view).
                const glm::vec2 centre (screen->getPanelCenter (column, row));
                // The limits start inverted, so the first corner replaces both.
                glm::vec2 low (1e9f), high (-1e9f);
                for (const auto& corner : { glm::vec2 (-0.5f, -0.5f), glm::vec2 (0.5f, -0.5f), glm::vec2 (-0.5f, 0.5f), glm::vec2 (0.5f, 0.5f) })
                {
                    // An unturned panel lies in the x-z plane, hence the zero y; the tilt is what
                    // brings its height into view.
                    const glm::vec3 p = turn * glm::vec3 (corner.x * size.x, 0.0f, corner.y * size.y) + glm::vec3 (centre, 0.0f);
                    // Dropping z is the head-on projection. A point at x = -0.99 m lands at (-0.99
                    // + 1.5) × 100 = pixel 51.
                    const glm::vec2 pixel = (glm::vec2 (p) + glm::vec2 (1.5f, 1.2f)) * 100.0f;
                    low = glm::min (low, pixel);
                    high = glm::max (high, pixel);
                }
                // The lit pixels of the panel's cell (panels are 0.66 m apart, at most 0.51 m wide).
                const glm::ivec2 cell = glm::ivec2 ((centre + glm::vec2 (1.5f, 1.2f)) * 100.0f);
                // litHigh stays at -1 when the cell holds no lit pixel, which is what the
                // assertion below looks for.
                glm::ivec2 litLow (width, height), litHigh (-1);
                // Half of the 66 pixel spacing on each side keeps neighbouring windows apart, and
                // the clamps keep the index inside the image.
                for (int y = std::max (0, cell.y - 33); y < std::min (height, cell.y + 33); ++y)
                    for (int x = std::max (0, cell.x - 33); x < std::min (width, cell.x + 33); ++x)
                        if (lit[(size_t) (y * width + x)])
                        {
                            litLow = glm::min (litLow, glm::ivec2 (x, y));
                            // The upper bound is the far edge of the pixel, so that it compares
                            // with a corner position: lit pixels 40 to 59 give 40 and 60.
                            litHigh = glm::max (litHigh, glm::ivec2 (x + 1, y + 1));
                        }
                const auto where = "value " + std::to_string (k) + " panel " + std::to_string (column) + "," + std::to_string (row);
                ASSERT_GE (litHigh.x, 0) << where << ": nothing drawn";
                // One pixel of tolerance covers edges that fall between pixel centres.
                EXPECT_NEAR (litLow.x, low.x, 1.0) << where;
                EXPECT_NEAR (litLow.y, low.y, 1.0) << where;
                EXPECT_NEAR (litHigh.x, high.x, 1.0) << where;
                EXPECT_NEAR (litHigh.y, high.y, 1.0) << where;
            }
        // The next value builds a new content, so the old one is released here in the same order
        // as in TearDown.
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        setupHeld.reset();
        layerHeld.reset();
    }
}

TEST_F (MagicPanelLedScreenGLTest, APanAreaOfTheWrongSizeDrawsNothingAndSaysWhy)
{
    // Four rows of content for three rows of panels: only the height is wrong.
    makeContent (4, 4, { 0.5f, 0.5f, 0.5f, 1.0f });
    layer3dtest::Held<vimor::MagicPanelLedScreen> screen ("MagicPanelLedScreen");
    attach (*screen, { 4, 4 });
    auto* sampler = panSampler (*screen);
    ASSERT_NE (sampler, nullptr);
    sampler->ignoreGamma.setValue (false, false);
    render (*screen);
    // The text is compared whole, so any change to the screen's wording must be made here and in
    // the validity check below.
    EXPECT_EQ (screen->getStatusText(), "Invalid Pan source resolution (excepted 4x3 got 4x4) !");
    // The flag must also hold its value when the render stops early.
    EXPECT_FALSE (sampler->ignoreGamma.getValue());
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            lit += readPixel (x, y)[3] > 0;
    target->finishRender (1);
    EXPECT_EQ (lit, 0);
    // The validity check reports the same problem as an error, with the same text as the render.
    qel::SuccessStatus status;
    EXPECT_FALSE (screen->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Invalid Pan source resolution (excepted 4x3 got 4x4) !");
}

// Draws with the volumetric fragment shader alone, without a screen, and compares the colour at
// two positions along the beam.
TEST_F (MagicPanelLedScreenGLTest, TheVolumetricColourFadesFromSeventyPercentAtTheLed)
{
    // A quad whose vertices all carry one colour and one texture coordinate fills the target.
    const glm::vec4 colour { 1.0f, 0.6f, 0.2f, 1.0f };
    // Both pairs fit 0.7 × sqrt (1 - v). The second rules out a straight fade, which would give
    // 0.7 × 0.25 = 0.175 instead of 0.35.
    for (const auto& [v, k] : { std::pair { 0.0f, 0.7f }, std::pair { 0.75f, 0.35f } })
    {
        vimor::OwnedBufferArrayGeometry quad;
        quad.addPrimitive ("quad", graphics::PrimitiveType::triangleStrip, 4);
        // This corner order makes the strip's two triangles cover the whole square from -1 to 1.
        for (const auto& p : { glm::vec2 (-1, -1), glm::vec2 (1, -1), glm::vec2 (-1, 1), glm::vec2 (1, 1) })
        {
            // With the same v at every corner, interpolation leaves it constant, so any pixel can
            // be read.
            quad.addVertexWithAllAttributes ({ p, 0.0f }, { 0, 0, 1 }, { 0.0f, v }, { 1, 0, 0 }, { 0, 1, 0 }, colour);
            quad.addIndex (quad.getNumVertices() - 1);
        }
        vimor::MagicPanelLedScreenVolumetricFragmentShader shader;
        auto& renderer = beginTarget (false, 4, 4);
        // Replacing keeps the target's earlier content out of the result; a blended pixel would
        // not match the expected product.
        renderer.pushBlendingMode (vimor::BlendingMode::replace);
        juce::String message;
        ASSERT_TRUE (quad.prepareRender (renderer, vimor::GeometryProperty::triangles, true, message)) << message;
        ASSERT_TRUE (renderer.setFragmentColorShader (&shader, nullptr));
        quad.render (renderer, vimor::GeometryProperty::triangles, 1);
        renderer.endFragmentColorShader();
        renderer.popBlendingMode();
        const auto pixel = readPixel (1, 1);
        target->finishRender (1);
        // For green at v = 0, 0.6 × 0.7 × 255 = 107.1 gives 107. Alpha is not compared.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR (pixel[(size_t) i], std::round (colour[i] * k * 255.0f), 1.0) << "at " << v << " component " << i;
    }
}
} // namespace magicPanelLedScreenGLTest
