// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shape layers drawn on Mesa into a 256 × 256 RGBA8 target with the test colorizer (white where
// the distance is negative) and read back; opacities and drawing orders as the renderers record them.
#include "ShapeTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace shapeLayerGLTest
{
using shapetest::TestDiscGenerator;
using shapetest::TestShapeRenderer;

/** A pass that draws layers and nothing in 3D. */
struct LayersPass : vimor::LayerInterpreter
{
    bool drawsSingleLayers() const override { return draws; }
    bool isTarget (vimor::SceneTarget&) const override { return true; }
    bool renderLayer (vimor::GraphicsRenderer&, vimor::SingleLayerRenderer&, vimor::Texture*, double, vimor::DepthMap*) const override { return false; }
    qel::Object* getVideoRasterizer() const override { return nullptr; }
    bool drawsLayersIn3d() const override { return false; }
    // On by default, so a draw that is given no pass of its own does draw the layer; the disc test
    // clears it and then expects an empty draw log.
    bool draws = true;
};

class ShapeLayerGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // makeLayer and makeRenderer look classes up by name and use the result unchecked, so the
        // test library has to be registered before any test body runs.
        RendererGLTest::SetUpTestSuite();
        shapetest::ensureShapeTestLibrary();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // The log is shared by all tests, which compare it as a whole, so an entry left by an
        // earlier test would fail the next comparison.
        shapetest::drawLog().clear();
    }

    void TearDown() override
    {
        // Fixture members live on after TearDown, so without this the layers would be let go only
        // after the base class has torn down its side.
        held.clear();
        RendererGLTest::TearDown();
    }

    /** A layer holding a generator of one disc per centre (a group when there are several) and renderer. */
    vimor::ShapeLayer* makeLayer (std::vector<glm::vec2> centres, float radius, vimor::ShapeRenderer* renderer)
    {
        auto* layer = shapetest::make<vimor::ShapeLayer> (held, "ShapeLayer");
        std::vector<TestDiscGenerator*> discs;
        for (auto centre : centres)
        {
            auto* disc = static_cast<TestDiscGenerator*> (qel::findClassByName ("TestDiscGenerator")->createObject (nullptr));
            disc->placement.set (nullptr, true);
            // Pixels become fractions of the target: centre (128, 120) on 256 × 256 gives (0.5,
            // 0.46875).
            disc->disc.localCenter = centre / size;
            // The width alone scales the radius, 50 / 256 = 0.1953125, which is enough only
            // because the target is square.
            disc->disc.localRadius = radius / size.x;
            disc->activation.setValue (qel::ActivationState::active);
            discs.push_back (disc);
        }
        // One centre makes the disc itself the layer's generator. Tests that cast getGenerator()
        // to GroupShapeGenerator must therefore pass at least two centres; an empty list would
        // also take the group branch, with no members.
        if (discs.size() == 1)
            layer->generator.set (discs[0], true);
        else
        {
            auto* group = static_cast<vimor::GroupShapeGenerator*> (qel::findClassByName ("GroupShapeGenerator")->createObject (nullptr));
            group->placement.set (nullptr, true);
            for (auto* disc : discs)
                group->shapes.append (disc, true);
            layer->generator.set (group, true);
        }
        layer->renderer.set (renderer, true);
        return layer;
    }

    // Returns a bare pointer that is not in held, so the caller has to hand it to a layer, a group
    // or held. The tag opens each log entry, which goes on with the x of the disc's centre in
    // pixels and the opacity that arrived: "r 128 0.5".
    static TestShapeRenderer* makeRenderer (const char* tag, double opacity = 1.0)
    {
        auto* renderer = static_cast<TestShapeRenderer*> (qel::findClassByName ("TestShapeRenderer")->createObject (nullptr));
        renderer->tag = tag;
        renderer->opacity.setValue (opacity);
        renderer->placement.set (nullptr, true);
        renderer->activation.setValue (qel::ActivationState::active);
        return renderer;
    }

    /** Draws the layer and reads the alpha of every pixel, rows from the top. */
    std::vector<std::uint8_t> draw (vimor::ShapeLayer& layer, const LayersPass& pass = {})
    {
        auto& renderer = beginTarget (false, (int) size.x, (int) size.y);
        // Has to exist before the layer renders, since it collects the reports made while drawing.
        opengltest::ReportRecorder recorder;
        layer.render (renderer, pass);
        target->finishRender (-1);
        // "rror" matches both "Error" and "error".
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        const int w = (int) size.x, h = (int) size.y;
        // Four bytes a pixel keep every row a multiple of four bytes, so the default pack
        // alignment adds no padding and the rows lie end to end.
        std::vector<std::array<std::uint8_t, 4>> rows ((size_t) (w * h));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // glReadPixels reads from the read frame buffer, so the one just bound for drawing is
        // bound for reading as well; otherwise the pixels could come from another one.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<std::uint8_t> alpha ((size_t) (w * h));
        // OpenGL returns the bottom row first. Row y from the top is therefore row h - 1 - y of
        // the data, so y = 0 takes row 255, and index 3 picks the alpha.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[(size_t) (y * w + x)] = rows[(size_t) ((h - 1 - y) * w + x)][3];
        return alpha;
    }

    /** Expects every pixel lit (255) where lit (x + 0.5, y + 0.5) says, else 0; undecided pixels
        (lit answers -1) are skipped. */
    void expectLit (const std::vector<std::uint8_t>& alpha, const std::function<int (double, double)>& lit, const char* what)
    {
        int failures = 0;
        const int w = (int) size.x;
        for (int y = 0; y < (int) size.y; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Coverage is decided at the pixel's centre, so pixel 78 is asked about at 78.5.
                const int expected = lit (x + 0.5, y + 0.5);
                if (expected < 0)
                    continue;
                const int actual = alpha[(size_t) (y * w + x)];
                // The counter goes up on mismatches alone, and only the first three are printed; a
                // wholly wrong picture would otherwise give 65536 messages.
                if (actual != (expected != 0 ? 255 : 0) && ++failures <= 3)
                    ADD_FAILURE() << what << " at pixel (" << x << ", " << y << "): alpha " << actual;
            }
    }

    const glm::vec2 size { 256.0f, 256.0f };
    std::vector<vimortest::Held> held;
};

TEST_F (ShapeLayerGLTest, ADiscLightsExactlyThePixelsWhoseCentresAreInside)
{
    // The centre lies 8 pixels above the middle, so an image turned upside down would put the disc
    // at y = 136 and fail.
    auto* layer = makeLayer ({ { 128.0f, 120.0f } }, 50.0f, makeRenderer ("r"));
    expectLit (
        draw (*layer), [] (double x, double y) {
        // Signed distance to the circle: pixel (177, 120) has its centre at (177.5, 120.5) and
        // gives about -0.498, lit, while pixel 178 of that row gives about 0.502, dark. Centres
        // within 0.001 of the edge are left undecided, as rounding may put them on either side.
        const double d = std::hypot (x - 128.0, y - 120.0) - 50.0;
        return std::abs (d) < 1e-3 ? -1 : d < 0.0 ? 1 : 0; }, "disc");
    EXPECT_EQ (shapetest::drawLog(), std::vector<std::string> ({ "r 128 1" }));

    // A pass that draws no layers draws nothing.
    LayersPass none;
    none.draws = false;
    shapetest::drawLog().clear();
    draw (*layer, none);
    EXPECT_TRUE (shapetest::drawLog().empty());
}

TEST_F (ShapeLayerGLTest, EachShapeIsOneQuadClippedToItsMatrixAndTheZeroMatrixCoversTheTarget)
{
    auto* renderer = makeRenderer ("r");
    auto* layer = makeLayer ({ { 128.0f, 128.0f } }, 50.0f, renderer);
    // Painting everywhere makes the extent of the quad itself visible, where the colorizer would
    // otherwise show only the disc inside it.
    static_cast<shapetest::TestWhiteColorizer*> (renderer->getColorizer())->paintEverywhere.setValue (true);
    // The quad spans 128 - 50 = 78 to 128 + 50 = 178 on both axes, which lights the 100 pixels
    // from 78 to 177 in each direction.
    expectLit (
        draw (*layer), [] (double x, double y) { return x > 78.0 && x < 178.0 && y > 78.0 && y < 178.0 ? 1 : 0; }, "quad");
    renderer->wholeTarget = true;
    expectLit (
        draw (*layer), [] (double, double) { return 1; }, "whole target");
}

TEST_F (ShapeLayerGLTest, OpacityReachesTheColorizerOnceThroughEveryLevel)
{
    auto* layer = makeLayer ({ { 128.0f, 128.0f } }, 50.0f, makeRenderer ("r", 0.5));
    draw (*layer);
    EXPECT_EQ (shapetest::drawLog(), std::vector<std::string> ({ "r 128 0.5" }));

    auto* group = static_cast<vimor::GroupShapeRenderer*> (qel::findClassByName ("GroupShapeRenderer")->createObject (nullptr));
    group->opacity.setValue (0.5);
    group->placement.set (nullptr, true);
    group->renderers.append (makeRenderer ("r", 0.5), true);
    layer->renderer.set (group, true);
    shapetest::drawLog().clear();
    draw (*layer);
    // 0.5 of the group times 0.5 of the member gives 0.25. Applying a level twice would give
    // 0.125, and dropping one would leave 0.5.
    EXPECT_EQ (shapetest::drawLog(), std::vector<std::string> ({ "r 128 0.25" }));
}

TEST_F (ShapeLayerGLTest, GroupMembersDrawShapeByShapeUnlessInterleaved)
{
    auto* group = static_cast<vimor::GroupShapeRenderer*> (qel::findClassByName ("GroupShapeRenderer")->createObject (nullptr));
    group->placement.set (nullptr, true);
    group->renderers.append (makeRenderer ("fill"), true);
    group->renderers.append (makeRenderer ("stroke"), true);
    auto* layer = makeLayer ({ { 60.0f, 128.0f }, { 190.0f, 128.0f } }, 40.0f, group);
    static_cast<vimor::GroupShapeGenerator*> (layer->getGenerator())->rasterizeShapes.setValue (false);
    draw (*layer);
    // By default the shapes are the outer loop and the renderers the inner one, so the second
    // disc's fill may cover the first disc's stroke where shapes overlap.
    EXPECT_EQ (shapetest::drawLog(), std::vector<std::string> ({ "fill 60 1", "stroke 60 1", "fill 190 1", "stroke 190 1" }));
    group->interleaveRenderers.setValue (true);
    shapetest::drawLog().clear();
    const auto alpha = draw (*layer);
    // Interleaving swaps the loops: each renderer goes over all the shapes before the next one
    // starts, so every stroke comes after every fill.
    EXPECT_EQ (shapetest::drawLog(), std::vector<std::string> ({ "fill 60 1", "fill 190 1", "stroke 60 1", "stroke 190 1" }));
    expectLit (
        alpha, [] (double x, double y) {
        // The smaller of the two distances is the distance to the pair. The discs cover x from 20
        // to 100 and from 150 to 230, so they never touch.
        const double d = std::min (std::hypot (x - 60.0, y - 128.0), std::hypot (x - 190.0, y - 128.0)) - 40.0;
        return std::abs (d) < 1e-3 ? -1 : d < 0.0 ? 1 : 0; }, "two discs");
}

TEST_F (ShapeLayerGLTest, ASkippedShapeStillCountsForTheNextEdgeOffsets)
{
    auto* renderer = makeRenderer ("r");
    renderer->skipFirst = true;
    auto* layer = makeLayer ({ { 40.0f, 40.0f }, { 128.0f, 40.0f }, { 210.0f, 40.0f } }, 20.0f, renderer);
    static_cast<vimor::GroupShapeGenerator*> (layer->getGenerator())->rasterizeShapes.setValue (false);
    draw (*layer);
    // The edge length of one disc in pixels, 2π · 20 ≈ 125.66. The offsets then run to about
    // 125.66 for the second disc and 251.33 for the third, of a total of about 376.99.
    const float circle = (float) (shapetest::twoPi * 20.0);
    // The skipped disc is recorded here too, although it is absent from the draw log; the
    // assertion also guards the indexing below.
    ASSERT_EQ (renderer->offsets.size(), 3u);
    EXPECT_FLOAT_EQ (renderer->offsets[1], circle);
    EXPECT_FLOAT_EQ (renderer->offsets[2], circle + circle);
    EXPECT_FLOAT_EQ (renderer->lastTotal, 3.0f * circle);
    EXPECT_EQ (shapetest::drawLog(), std::vector<std::string> ({ "r 128 1", "r 210 1" }));
}

TEST_F (ShapeLayerGLTest, AnAtomicRendererConvertsIntoAGroupHoldingIt)
{
    auto* atomic = makeRenderer ("r", 0.75);
    // The renderer already has a holder when it is converted, so the checks ask for the member's
    // type and opacity and not whether it is the same object.
    held.emplace_back (atomic);
    auto* group = shapetest::make<vimor::GroupShapeRenderer> (held, "GroupShapeRenderer");
    ASSERT_TRUE (group->canConvertFrom (*atomic));
    group->convertFrom (*atomic);
    ASSERT_EQ (group->renderers.size(), 1);
    auto* member = dynamic_cast<TestShapeRenderer*> (group->renderers.get (0));
    ASSERT_NE (member, nullptr);
    EXPECT_EQ (member->opacity.getValue(), 0.75);
}
} // namespace shapeLayerGLTest
