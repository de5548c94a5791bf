// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shape renderers drawn on Mesa into a 256 × 256 RGBA32F target at gamma 1, sampled along a
// radius of a disc whose distance is known in closed form, against the colorizers' formulas; and
// a shape layer faded by a timeline.
#include "../ShapeTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Tool/Animation/ElementTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PointLineShapes.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

namespace shapeRendererGLTest
{
using namespace vimor;

struct LayersPass : LayerInterpreter
{
    bool drawsSingleLayers() const override { return true; }
    bool isTarget (SceneTarget&) const override { return true; }
    bool renderLayer (GraphicsRenderer&, SingleLayerRenderer&, Texture*, double, DepthMap*) const override { return false; }
    qel::Object* getVideoRasterizer() const override { return nullptr; }
    bool drawsLayersIn3d() const override { return false; }
};

class ShapeRendererGLTest : public renderertest::RendererGLTest
{
protected:
    // The stroke's default functions and the gradient come from the function plugin, loaded
    // for this suite only; the prototypes made without it go before and after.
    static void SetUpTestSuite()
    {
        shapetest::ensureShapeTestLibrary();
        tool = createToolPluginLibrary();
        tool->initialize();
        qel::getTopLevelLibrary().addChildLibrary (tool);
        releasePrototypes();
        RendererGLTest::SetUpTestSuite();
    }

    static void TearDownTestSuite()
    {
        RendererGLTest::TearDownTestSuite();
        releasePrototypes();
        tool->deinitialize();
        qel::getTopLevelLibrary().removeChildLibrary (tool);
        tool = nullptr;
    }

    static void releasePrototypes()
    {
        for (const char* name : { "StrokeShapeRenderer", "GradientStrokeColorizer" })
            qel::findClassByName (name)->releaseDefaultObject();
    }

    static inline qel::Library* tool = nullptr;

    void TearDown() override
    {
        held.clear();
        RendererGLTest::TearDown();
    }

    /** A layer of one disc of radius r centred on (128.5, 128.5), a pixel centre, drawn by renderer (its default one when null). */
    ShapeLayer* makeLayer (float r, ShapeRenderer* renderer)
    {
        auto* layer = shapetest::make<ShapeLayer> (held, "ShapeLayer");
        auto* disc = static_cast<shapetest::TestDiscGenerator*> (qel::findClassByName ("TestDiscGenerator")->createObject (nullptr));
        disc->placement.set (nullptr, true);
        disc->disc.localCenter = glm::vec2 (centre) / size;
        disc->disc.localRadius = r / size.x;
        disc->activation.setValue (qel::ActivationState::active);
        layer->generator.set (disc, true);
        if (renderer == nullptr)
            renderer = layer->renderer.get();
        else
            layer->renderer.set (renderer, true);
        renderer->placement.set (nullptr, true);
        renderer->activation.setValue (qel::ActivationState::active);
        return layer;
    }

    template <class T>
    T* makeRenderer (const char* name)
    {
        return static_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
    }

    /** Draws the layer into a target of targetSize (the suite's size by default) and reads every pixel, rows from the top. */
    void draw (ShapeLayer& layer, glm::ivec2 targetSize = { 0, 0 })
    {
        drawn = targetSize.x > 0 ? targetSize : glm::ivec2 (size);
        const int w = drawn.x, h = drawn.y;
        target = std::make_unique<FrameBufferRenderer>();
        target->setResolution (w, h);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr32Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        ASSERT_TRUE (target->prepareFrameBuffer());
        target->beginRender ({ 0, 0, 0, 0 }, false);
        opengltest::ReportRecorder recorder;
        layer.render (*target->getRenderer(), LayersPass {});
        target->finishRender (-1);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<glm::vec4> rows ((size_t) (w * h));
        ASSERT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, w, h, GL_RGBA, GL_FLOAT, rows.data());
        target->getFrameBuffer()->unbind();
        pixels.assign ((size_t) (w * h), glm::vec4 (0.0f));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[(size_t) (y * w + x)] = rows[(size_t) ((h - 1 - y) * w + x)];
    }

    /** The pixel whose centre lies at signed distance sd from a disc of radius r, straight below
        its centre: a quarter of the outline from its start, where an uncut stroke ends. */
    glm::vec4 atDistance (float r, float sd) const { return at ((int) centre.x, (int) std::lround (centre.y + r + sd - 0.5f)); }
    /** The pixel whose centre is nearest to the outline point at edge position e of a disc of radius r, sd inside it. */
    glm::vec4 atEdgePosition (float r, float e, float sd = 0.0f) const
    {
        const float a = e / r;
        const glm::vec2 p = centre + (r + sd) * glm::vec2 (std::cos (a), std::sin (a));
        return at ((int) std::floor (p.x), (int) std::floor (p.y));
    }
    glm::vec4 at (int x, int y) const { return pixels[(size_t) (y * drawn.x + x)]; }

    static void expectNear (glm::vec4 actual, glm::vec4 expected, const char* what, float tolerance = 0.02f)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], tolerance) << what << " channel " << i;
    }

    const glm::vec2 size { 256.0f, 256.0f };
    const glm::vec2 centre { 128.5f, 128.5f };
    std::vector<vimortest::Held> held;
    std::vector<glm::vec4> pixels;
    glm::ivec2 drawn { 256, 256 };
};

TEST_F (ShapeRendererGLTest, TheSimpleRendererFillsGreyAndStrokesWhiteAcrossTheOutline)
{
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    draw (*layer);
    expectNear (atDistance (100.0f, -20.0f), { 0.5f, 0.5f, 0.5f, 1.0f }, "inside");
    expectNear (atDistance (100.0f, 0.0f), { 1.0f, 1.0f, 1.0f, 1.0f }, "on the outline");
    EXPECT_NEAR (atDistance (100.0f, 5.0f).a, 0.5f, 0.02f) << "outer border";
    expectNear (atDistance (100.0f, 7.0f), glm::vec4 (0.0f), "beyond the stroke");
    expectNear (atDistance (100.0f, -5.0f), { 0.75f, 0.75f, 0.75f, 1.0f }, "inner border over the fill");

    // A transparent stroke is no stroke: the fill fades over the outline.
    renderer->stroke.color.setRGBA (1.0, 1.0, 1.0, 0.0);
    draw (*layer);
    expectNear (atDistance (100.0f, -3.0f), { 0.5f, 0.5f, 0.5f, 1.0f }, "fill without stroke");
    EXPECT_NEAR (atDistance (100.0f, 0.0f).a, 0.5f, 0.02f) << "outline without stroke";
    EXPECT_EQ (atDistance (100.0f, 2.0f).a, 0.0f) << "outside without stroke";
}

TEST_F (ShapeRendererGLTest, TheRenderersOpacityScalesTheAlphaFromOneFrameToTheNext)
{
    // At 1 the colorizer's opacity leaves its program; away from 1 another program reads it.
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    for (float opacity : { 1.0f, 0.5f, 0.25f, 1.0f })
    {
        renderer->opacity.setValue (opacity);
        draw (*layer);
        EXPECT_NEAR (atDistance (100.0f, -20.0f).a, opacity, 0.02f) << "inside at opacity " << opacity;
        EXPECT_NEAR (atDistance (100.0f, 0.0f).a, opacity, 0.02f) << "on the outline at opacity " << opacity;
    }
}

TEST_F (ShapeRendererGLTest, TheDefaultColoursAndThicknessFollowEveryChangeAwayFromThemAndBack)
{
    // At their defaults the colours and the thickness are literals of the program; any other value
    // is read by another program, and a return to the default goes back to the first.
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    const glm::vec4 grey { 0.5f, 0.5f, 0.5f, 1.0f }, white { 1.0f }, red { 1.0f, 0.0f, 0.0f, 1.0f }, blue { 0.0f, 0.0f, 1.0f, 1.0f };
    struct Step
    {
        const char* what;
        glm::vec4 fill, stroke;
        float thickness;
    };
    const Step steps[] = {
        { "defaults", grey, white, 10.0f },
        { "red fill", red, white, 10.0f },
        { "blue stroke", grey, blue, 10.0f },
        { "thickness 20", grey, white, 20.0f },
        { "defaults again", grey, white, 10.0f },
        { "thickness 4", grey, white, 4.0f },
        { "all changed", red, blue, 16.0f },
        { "defaults at last", grey, white, 10.0f },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        renderer->fill.color.setRGBA (step.fill.r, step.fill.g, step.fill.b, step.fill.a);
        renderer->stroke.color.setRGBA (step.stroke.r, step.stroke.g, step.stroke.b, step.stroke.a);
        renderer->stroke.thickness.setValue (step.thickness);
        draw (*layer);
        const float half = step.thickness / 2.0f;
        expectNear (atDistance (100.0f, -half - 10.0f), step.fill, "inside");
        expectNear (atDistance (100.0f, 0.0f), step.stroke, "on the outline");
        expectNear (atDistance (100.0f, half - 2.0f), step.stroke, "inside the stroke's outer border");
        expectNear (atDistance (100.0f, half + 2.5f), glm::vec4 (0.0f), "beyond the stroke");
    }
    auto* colorizer = dynamic_cast<SimpleShapeColorizer*> (renderer->getColorizer());
    ASSERT_NE (colorizer, nullptr);
    EXPECT_TRUE (colorizer->defaultFillColor.getValue() && colorizer->defaultStrokeColor.getValue()) << "the literals' choices at the defaults";
}

TEST_F (ShapeRendererGLTest, TheDiscFollowsTheTargetsSizeFromOneDrawToTheNext)
{
    // The target's size is a literal of the colorizer's program: each size draws through its own,
    // and the disc, placed in the layer's unit square, scales with the target.
    auto* layer = makeLayer (100.0f, nullptr);
    for (const int side : { 256, 128, 192, 256 })
    {
        SCOPED_TRACE (testing::Message() << side << " pixels");
        draw (*layer, { side, side });
        const float scale = (float) side / size.x;
        const glm::vec2 c = centre * scale;
        const float r = 100.0f * scale;
        const auto below = [&] (float sd) { return at ((int) c.x, (int) std::floor (c.y + r + sd)); };
        expectNear (at ((int) c.x, (int) c.y), { 0.5f, 0.5f, 0.5f, 1.0f }, "centre");
        expectNear (below (-15.0f), { 0.5f, 0.5f, 0.5f, 1.0f }, "inside");
        expectNear (below (0.0f), { 1.0f, 1.0f, 1.0f, 1.0f }, "outline");
        expectNear (below (8.0f), glm::vec4 (0.0f), "beyond the stroke");
    }
}

TEST_F (ShapeRendererGLTest, EachKindOfFillAndStrokeBlendsTheStrokesInnerBorderOverTheFill)
{
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    struct Case
    {
        const char* what;
        glm::vec4 fill, stroke;
        glm::vec4 inside, innerBorder, outline;
    };
    // The colours drawn: the inner border is the stroke at half its alpha blended over the fill
    // (normal blending of straight colours); a fill of alpha 0 leaves nothing inside the stroke.
    // Drawn over transparent black, the target holds each colour times its alpha.
    const Case cases[] = {
        { "opaque fill and stroke", { 0.5f, 0.5f, 0.5f, 1.0f }, { 1, 1, 1, 1 }, { 0.5f, 0.5f, 0.5f, 1.0f }, { 0.75f, 0.75f, 0.75f, 1.0f }, { 1, 1, 1, 1 } },
        { "translucent fill", { 0.2f, 0.4f, 0.6f, 0.5f }, { 1, 0, 0, 1 }, { 0.2f, 0.4f, 0.6f, 0.5f }, { 0.55f / 0.75f, 0.1f / 0.75f, 0.15f / 0.75f, 0.75f }, { 1, 0, 0, 1 } },
        { "no fill", { 0.2f, 0.4f, 0.6f, 0.0f }, { 1, 0, 0, 1 }, { 0, 0, 0, 0 }, { 1.0f, 0.0f, 0.0f, 0.5f }, { 1, 0, 0, 1 } },
        { "translucent stroke", { 0.0f, 0.0f, 1.0f, 1.0f }, { 1, 0, 0, 0.5f }, { 0, 0, 1, 1 }, { 0.25f, 0.0f, 0.75f, 1.0f }, { 1, 0, 0, 0.5f } },
        { "opaque again", { 0.5f, 0.5f, 0.5f, 1.0f }, { 1, 1, 1, 1 }, { 0.5f, 0.5f, 0.5f, 1.0f }, { 0.75f, 0.75f, 0.75f, 1.0f }, { 1, 1, 1, 1 } },
    };
    for (const auto& c : cases)
    {
        renderer->fill.color.setRGBA (c.fill.r, c.fill.g, c.fill.b, c.fill.a);
        renderer->stroke.color.setRGBA (c.stroke.r, c.stroke.g, c.stroke.b, c.stroke.a);
        draw (*layer);
        const std::string what (c.what);
        const auto stored = [] (glm::vec4 colour) { return glm::vec4 (glm::vec3 (colour) * colour.a, colour.a); };
        expectNear (atDistance (100.0f, -20.0f), stored (c.inside), (what + ", inside").c_str());
        expectNear (atDistance (100.0f, -5.0f), stored (c.innerBorder), (what + ", inner border").c_str());
        expectNear (atDistance (100.0f, 0.0f), stored (c.outline), (what + ", on the outline").c_str());
    }
}

TEST_F (ShapeRendererGLTest, TheStrokeLiesOutsideOrInsideAsItsCentringSays)
{
    auto* renderer = makeRenderer<StrokeShapeRenderer> ("StrokeShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    renderer->getStrokeColorizer()->thickness.setValue (6.0);
    renderer->getStrokeColorizer()->centering.setValue (1.0);
    draw (*layer);
    expectNear (atDistance (100.0f, 3.0f), { 1.0f, 1.0f, 1.0f, 1.0f }, "outside stroke");
    EXPECT_EQ (atDistance (100.0f, -3.0f).a, 0.0f);
    EXPECT_EQ (atDistance (100.0f, 9.0f).a, 0.0f);
    renderer->getStrokeColorizer()->centering.setValue (-1.0);
    draw (*layer);
    expectNear (atDistance (100.0f, -3.0f), { 1.0f, 1.0f, 1.0f, 1.0f }, "inside stroke");
    EXPECT_EQ (atDistance (100.0f, 3.0f).a, 0.0f);
}

TEST_F (ShapeRendererGLTest, DashesAndALoopingTraceCutTheStrokeAlongTheOutline)
{
    auto* renderer = makeRenderer<StrokeShapeRenderer> ("StrokeShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    renderer->getStrokeColorizer()->thickness.setValue (6.0);
    renderer->dashes.enabled.setValue (true);
    draw (*layer);
    int transitions = 0;
    bool previous = atEdgePosition (100.0f, 2.0f).a > 0.5f;
    for (float e = 5.0f; e < 195.0f; e += 10.0f)
    {
        const bool lit = atEdgePosition (100.0f, e).a > 0.5f;
        EXPECT_EQ (lit, std::fmod (e, 20.0f) < 10.0f) << "edge position " << e;
        transitions += lit != previous ? 1 : 0;
        previous = lit;
    }
    EXPECT_EQ (transitions, 18);

    // A trace from 0.9 to 1.1 of an outline of 100 pixels wraps round its start.
    const float r = 100.0f / 6.2831853f;
    auto* small = makeLayer (r, makeRenderer<StrokeShapeRenderer> ("StrokeShapeRenderer"));
    auto* traced = static_cast<StrokeShapeRenderer*> (small->renderer.get());
    traced->getStrokeColorizer()->thickness.setValue (4.0);
    traced->trace.enabled.setValue (true);
    traced->trace.end.setValue (0.2);
    traced->trace.offset.setValue (0.9);
    draw (*small);
    for (float e : { 93.0f, 97.0f, 3.0f, 7.0f })
        EXPECT_GT (atEdgePosition (r, e).a, 0.5f) << "traced at " << e;
    for (float e : { 20.0f, 50.0f, 80.0f })
        EXPECT_EQ (atEdgePosition (r, e).a, 0.0f) << "not traced at " << e;
}

TEST_F (ShapeRendererGLTest, TheDefaultShapeLayerDrawsAGreyDiscWithAWhiteStroke)
{
    auto* layer = makeLayer (100.0f, nullptr);
    ASSERT_NE (dynamic_cast<SimpleShapeRenderer*> (layer->renderer.get()), nullptr);
    draw (*layer);
    expectNear (at ((int) centre.x, (int) centre.y), { 0.5f, 0.5f, 0.5f, 1.0f }, "centre");
    expectNear (atDistance (100.0f, 0.0f), { 1.0f, 1.0f, 1.0f, 1.0f }, "outline");
    EXPECT_EQ (atDistance (100.0f, 7.0f).a, 0.0f) << "background";
}

TEST_F (ShapeRendererGLTest, ATimelineFadesTheDefaultShapeLayerInStepByStep)
{
    auto* layer = makeLayer (100.0f, nullptr);
    auto* timeline = shapetest::make<TimelineCue> (held, "TimelineCue");
    auto* block = static_cast<ElementTrackBlock*> (qel::classOf<ElementTrackBlock>()->createObject (nullptr));
    block->length.setValue (40.0, false);
    block->footage.intensity.fadeIn.enabled.setValue (true, false);
    block->footage.intensity.fadeIn->length.setValue (20.0, false);
    timeline->getOrCreateElementTrack (*layer).blocks.append (block, true);

    // A linear fade over 20 s: the grey fill, drawn "normal" over transparent black, at a
    // quarter, half and three quarters of its full colour.
    for (const auto& [seconds, share] : { std::pair { 5.0f, 0.25f }, std::pair { 10.0f, 0.5f }, std::pair { 15.0f, 0.75f } })
    {
        SCOPED_TRACE (testing::Message() << "at " << seconds << " s");
        timeline->applyAtPosition (AnimationState::playing, seconds, 0);
        draw (*layer);
        expectNear (at ((int) centre.x, (int) centre.y), share * glm::vec4 (0.5f, 0.5f, 0.5f, 1.0f), "centre");
    }
}

} // namespace shapeRendererGLTest

namespace shapeRendererGLTest
{
TEST_F (ShapeRendererGLTest, TheDebugRendererShowsWhereTheOutlineStartsAndEndsOverTheWholeTarget)
{
    auto* renderer = makeRenderer<DebugShapeRenderer> ("DebugShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    dynamic_cast<qel::Enumeration&> (*renderer->findVariable ("mode")).setValue (DebugShapeColorizerMode::edgeGradient);
    EXPECT_EQ (dynamic_cast<DebugShapeColorizer*> (renderer->getColorizer())->mode.getValue(), DebugShapeColorizerMode::edgeGradient);
    draw (*layer);
    // Pixel centres one pixel either side of the outline's start, 120 pixels right of the centre.
    expectNear (at (248, 129), { 0.0f, 0.0f, 1.0f, 1.0f }, "start");
    expectNear (at (248, 127), { 1.0f, 0.0f, 0.0f, 1.0f }, "end");
    expectNear (at (128, 250), { 0.25f, 0.25f, 0.25f, 1.0f }, "a quarter along", 0.01f);
    expectNear (at (2, 2), glm::vec4 (at (2, 2).r, at (2, 2).r, at (2, 2).r, 1.0f), "far corner");
}
} // namespace shapeRendererGLTest

#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeModifiers.h"

namespace shapeRendererGLTest
{
TEST_F (ShapeRendererGLTest, ARenderersExpandAndAnnularModifiersGrowTheDiscAndRingItsOutline)
{
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    renderer->stroke.enabled.setValue (false);
    renderer->fill.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    auto* layer = makeLayer (50.0f, renderer);
    auto* expand = static_cast<ExpandShapeModifier*> (qel::findClassByName ("ExpandShapeModifier")->createObject (nullptr));
    expand->activation.setValue (qel::ActivationState::active);
    renderer->modifiers.append (expand, true);
    draw (*layer);
    // Distances from the disc of 50: the expanded one reaches 60.
    EXPECT_EQ (atDistance (50.0f, 8.0f).a, 1.0f);
    EXPECT_EQ (atDistance (50.0f, 12.0f).a, 0.0f);
    expand->expand.radius.setValue (-60.0);
    draw (*layer);
    EXPECT_EQ (at ((int) centre.x, (int) centre.y).a, 0.0f);

    renderer->modifiers.clear (true);
    auto* annular = static_cast<AnnularShapeModifier*> (qel::findClassByName ("AnnularShapeModifier")->createObject (nullptr));
    annular->activation.setValue (qel::ActivationState::active);
    annular->annular.radius.setValue (5.0);
    renderer->modifiers.append (annular, true);
    draw (*layer);
    for (float sd : { -3.0f, 0.0f, 3.0f })
        EXPECT_EQ (atDistance (50.0f, sd).a, 1.0f) << sd;
    for (float sd : { -7.0f, 7.0f, -30.0f })
        EXPECT_EQ (atDistance (50.0f, sd).a, 0.0f) << sd;
}
} // namespace shapeRendererGLTest

namespace shapeRendererGLTest
{
TEST_F (ShapeRendererGLTest, TheFillRendererFeathersItsTextureInsideTheOutline)
{
    auto* renderer = makeRenderer<FillShapeRenderer> ("FillShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    renderer->enableAntiAliasing.setValue (false);
    draw (*layer);
    expectNear (atDistance (100.0f, 0.0f), { 1.0f, 1.0f, 1.0f, 1.0f }, "on the outline without feather");
    EXPECT_EQ (atDistance (100.0f, 1.0f).a, 0.0f);

    renderer->feather.enabled.setValue (true);
    draw (*layer);
    EXPECT_NEAR (atDistance (100.0f, -5.0f).a, 0.25f, 0.01f);
    EXPECT_NEAR (atDistance (100.0f, -12.0f).a, 1.0f, 0.01f);
    EXPECT_EQ (atDistance (100.0f, 0.0f).a, 0.0f);
}
} // namespace shapeRendererGLTest

#include "Libraries/VimorSDK/Function/ColorFunction.h"

namespace shapeRendererGLTest
{
TEST_F (ShapeRendererGLTest, AGradientStrokeReadsItsColourAlongTheTraceOrAcrossTheQuad)
{
    auto* renderer = makeRenderer<StrokeShapeRenderer> ("StrokeShapeRenderer");
    auto* layer = makeLayer (100.0f, renderer);
    auto* gradient = makeRenderer<GradientStrokeColorizer> ("GradientStrokeColorizer");
    renderer->color.set (gradient, true);
    auto* colours = dynamic_cast<ColorFunction*> (gradient->gradient.get());
    ASSERT_NE (colours, nullptr);
    const auto reference = [&] (double k) {
        const auto c = colours->evaluateColor (k);
        return glm::vec4 (c[0], c[1], c[2], c[3]);
    };
    renderer->getStrokeColorizer()->thickness.setValue (6.0);

    // Across the quad: the disc's box grown by 3 + 6 + 1 + 1 pixels, from x = 17.5 to 239.5.
    gradient->mode.setValue (GradientStrokeMode::xAxis);
    draw (*layer);
    // Points of the outline left, below and right, away from its start (right of the centre).
    for (const auto p : { glm::ivec2 (28, 128), glm::ivec2 (128, 228), glm::ivec2 (208, 68) })
        expectNear (at (p.x, p.y), reference ((p.x + 0.5 - 17.5) / 222.0), ("x " + std::to_string (p.x)).c_str());

    // Along the trace from a quarter to three quarters of the outline.
    gradient->mode.setValue (GradientStrokeMode::followsInterval);
    renderer->trace.enabled.setValue (true);
    renderer->trace.loop.setValue (false);
    renderer->trace.end.setValue (0.5);
    renderer->trace.offset.setValue (0.25);
    draw (*layer);
    const float length = 6.2831853f * 100.0f;
    for (const double k : { 0.35, 0.5, 0.65 })
        expectNear (atEdgePosition (100.0f, (float) k * length), reference ((k - 0.25) / 0.5), ("along " + std::to_string (k)).c_str());
    EXPECT_EQ (atEdgePosition (100.0f, 0.1f * length).a, 0.0f) << "before the trace";
}

TEST_F (ShapeRendererGLTest, ExpandThenTraceCutsTheGrownOutlineAndTraceThenExpandGrowsTheCut)
{
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    renderer->stroke.enabled.setValue (false);
    renderer->fill.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    auto* layer = makeLayer (50.0f, renderer);
    const auto make = [] (const char* name) {
        auto* m = static_cast<ParallelShapeModifier*> (qel::findClassByName (name)->createObject (nullptr));
        m->activation.setValue (qel::ActivationState::active);
        return m;
    };
    // Half of the disc's outline of 2π·50, kept with 10 pixels of outline either side of the cut.
    const float half = 3.14159265f * 50.0f;
    const auto chain = [&] (bool expandFirst) {
        renderer->modifiers.clear (true);
        auto* expand = static_cast<ExpandShapeModifier*> (make ("ExpandShapeModifier"));
        auto* trace = static_cast<TraceShapeModifier*> (make ("TraceShapeModifier"));
        trace->end.setValue (0.5);
        renderer->modifiers.append (expandFirst ? (ShapeModifier*) expand : trace, true);
        renderer->modifiers.append (expandFirst ? (ShapeModifier*) trace : expand, true);
        draw (*layer);
    };
    // Lit where max (ρ − 60, |e − c| − h − 10) < 0 expanding first, and max (ρ − 50, |e − c| − h − 10) < 10
    // tracing first, e being the disc's own edge position (the expand keeps it).
    struct Sample
    {
        float e, radius;
        bool litExpandFirst, litTraceFirst;
    };
    const Sample samples[] = {
        { half / 2.0f, 55.0f, true, true },
        { half / 2.0f, 64.0f, false, false },
        { half + 5.0f, 55.0f, true, true },
        { half + 15.0f, 55.0f, false, true },
        { half + 25.0f, 55.0f, false, false },
        { 2.0f * half - 15.0f, 45.0f, false, true },
    };
    for (const bool expandFirst : { true, false })
    {
        chain (expandFirst);
        for (const auto& s : samples)
            EXPECT_EQ (atEdgePosition (50.0f, s.e, s.radius - 50.0f).a, (expandFirst ? s.litExpandFirst : s.litTraceFirst) ? 1.0f : 0.0f)
                << (expandFirst ? "expand then trace" : "trace then expand") << " at edge " << s.e << ", radius " << s.radius;
    }
}
} // namespace shapeRendererGLTest

#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"

namespace shapeRendererGLTest
{
TEST_F (ShapeRendererGLTest, ElongatingACircleThroughARectangleDrawsARoundedBox)
{
    auto* renderer = makeRenderer<SimpleShapeRenderer> ("SimpleShapeRenderer");
    renderer->stroke.enabled.setValue (false);
    renderer->fill.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    auto* layer = makeLayer (30.0f, renderer);
    auto* elongate = static_cast<ElongateShapeModifier*> (qel::findClassByName ("ElongateShapeModifier")->createObject (nullptr));
    elongate->activation.setValue (qel::ActivationState::active);
    auto* rectangle = static_cast<Placement2d*> (qel::findClassByName ("Perspective2dPlacement")->createObject (nullptr));
    // 100 × 20 pixels about the circle's centre, in the canvas's unit square.
    const glm::vec2 extent = glm::vec2 (100.0f, 20.0f) / size;
    const glm::vec2 corner = centre / size - extent / 2.0f;
    rectangle->setFromMatrix (glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (corner, 0.0f)), glm::vec3 (extent, 1.0f)));
    renderer->modifiers.append (elongate, true);
    // Without a rectangle the circle is drawn as it is.
    draw (*layer);
    EXPECT_EQ (at ((int) centre.x + 26, (int) centre.y).a, 1.0f);
    EXPECT_EQ (at ((int) centre.x + 34, (int) centre.y).a, 0.0f);

    elongate->elongate.elongatePlacement.set (rectangle, true);
    draw (*layer);
    // A box of 160 × 80 whose corners are arcs of 30 about (±50, ±10).
    const struct
    {
        int dx, dy;
        bool lit;
    } samples[] = {
        { 76, 0, true },
        { 84, 0, false },
        { -76, 0, true },
        { -84, 0, false },
        { 0, 36, true },
        { 0, 44, false },
        { 0, -36, true },
        { 0, -44, false },
        { 67, 27, true },
        { -67, -27, true },
        { 74, 34, false },
        { -74, 34, false },
    };
    for (const auto& s : samples)
        EXPECT_EQ (at ((int) centre.x + s.dx, (int) centre.y + s.dy).a, s.lit ? 1.0f : 0.0f) << s.dx << ", " << s.dy;
}

//==============================================================================
// Caps: a horizontal line on a 256 × 256 canvas (which the cap generators need for their sizes in
// pixels), traced whole so that its ends carry the caps.
//
//      start (64.5, 128.5)                          end (192.5, 128.5)
//   [sq]( ===================== stroke 5 ===================== )[sq]
//   squareAnchor: side 10, centre 5 px beyond each end; round: diameter 5 on each end.
TEST_F (ShapeRendererGLTest, RoundAndSquareAnchorCapsSitOnTheEndsOfTheTrace)
{
    auto* holder = shapetest::make<shapetest::TestCanvasHolder> (held, "TestCanvasHolder");
    holder->resolution = size;
    auto* layer = shapetest::make<ShapeLayer> (held, "ShapeLayer");
    layer->setParent (holder);
    auto* line = static_cast<AtomicShapeGenerator*> (qel::findClassByName ("LineShapeGenerator")->createObject (nullptr));
    line->placement.set (nullptr, true);
    auto* segment = dynamic_cast<LineShape*> (line->getUpdatedShape());
    ASSERT_NE (segment, nullptr);
    segment->segment.begin.setVector (glm::vec2 (64.5f, 128.5f) / size);
    segment->segment.end.setVector (glm::vec2 (192.5f, 128.5f) / size);
    line->activation.setValue (qel::ActivationState::active);
    layer->generator.set (line, true);
    auto* renderer = makeRenderer<StrokeShapeRenderer> ("StrokeShapeRenderer");
    layer->renderer.set (renderer, true);
    renderer->placement.set (nullptr, true);
    renderer->activation.setValue (qel::ActivationState::active);
    renderer->trace.enabled.setValue (true);
    renderer->trace.loop.setValue (false);
    // A thickness change rebuilds both cap generators for the current styles ("round").
    renderer->getStrokeColorizer()->thickness.setValue (6.0);
    renderer->getStrokeColorizer()->thickness.setValue (5.0);

    // Alpha at pixel centres this far beyond the end (along the line) or the start.
    const auto beyondEnd = [&] (float dx, float dy) { return at ((int) std::floor (192.5f + dx), (int) std::floor (128.5f + dy)).a; };
    const auto beforeStart = [&] (float dx, float dy) { return at ((int) std::floor (64.5f - dx), (int) std::floor (128.5f + dy)).a; };

    // The cap generators hand out rasterised shapes: their frame-buffer renderers need the
    // context an engine would give them when they are loaded.
    const auto preloadCaps = [&] {
        for (auto* cap : { renderer->customStartCap.get(), renderer->customEndCap.get() })
            if (cap != nullptr)
            {
                cap->activation.setValue (qel::ActivationState::active);
                for (int i : { 0, 1 })
                    cap->getFrameBufferRenderer (i).initialize (context.get(), cap, {}, false);
            }
    };

    draw (*layer);
    EXPECT_EQ (beyondEnd (-10.0f, 0.0f), 1.0f) << "the stroke";
    // The trace stops at the end: a segment's own round end is cut there.
    EXPECT_LT (beyondEnd (2.0f, 0.0f), 0.6f) << "without caps";

    renderer->caps.enabled.setValue (true);
    preloadCaps();
    draw (*layer);
    for (float d : { 1.0f, -1.0f })
    {
        EXPECT_GT (beyondEnd (d, 0.0f), 0.99f) << "round end cap at " << d;
        EXPECT_GT (beforeStart (d, 0.0f), 0.99f) << "round start cap at " << d;
    }
    EXPECT_GT (beyondEnd (0.0f, 1.0f), 0.99f);
    for (const auto& [dx, dy] : { std::pair (4.0f, 0.0f), std::pair (0.0f, 4.0f), std::pair (3.0f, 3.0f) })
    {
        EXPECT_EQ (beyondEnd (dx, dy), 0.0f) << "outside the disc of diameter 5 at " << dx << ", " << dy;
        EXPECT_EQ (beforeStart (dx, dy), 0.0f) << "outside the disc of diameter 5 at " << dx << ", " << dy;
    }

    renderer->caps.startStyle.setValue (ShapeStrokeCapStyle::squareAnchor);
    renderer->caps.endStyle.setValue (ShapeStrokeCapStyle::squareAnchor);
    preloadCaps();
    draw (*layer);
    // Inside the square [0, 10] × [-5, 5] beyond each end, and outside it.
    for (const auto& [dx, dy] : { std::pair (8.0f, 3.0f), std::pair (8.0f, -3.0f), std::pair (2.0f, 3.0f), std::pair (5.0f, 0.0f) })
    {
        EXPECT_GT (beyondEnd (dx, dy), 0.99f) << "end square at " << dx << ", " << dy;
        EXPECT_GT (beforeStart (dx, dy), 0.99f) << "start square at " << dx << ", " << dy;
    }
    for (const auto& [dx, dy] : { std::pair (12.0f, 0.0f), std::pair (5.0f, 7.0f), std::pair (5.0f, -7.0f) })
    {
        EXPECT_EQ (beyondEnd (dx, dy), 0.0f) << "outside the end square at " << dx << ", " << dy;
        EXPECT_EQ (beforeStart (dx, dy), 0.0f) << "outside the start square at " << dx << ", " << dy;
    }
}
} // namespace shapeRendererGLTest
