// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Scenes drawn on Mesa: straight into the target with pass-through blending or in a pure 3D
// pass, else off screen at the pass rasterizer's resolution, modified and blended.
#include "2d/CompoTestSupport.h"

#include "../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"

namespace sceneGLTest
{
using compoTestSupport::make;

/** Rasterizes the cache's renderable in a composition pass for itself. */
class PassRasterizer : public vimor::VideoRasterizer
{
    QEL_OBJECT (PassRasterizer, vimor::VideoRasterizer)

public:
    PassRasterizer() = default;
    bool rasterize (vimor::VideoRasterizerCache& cache, vimor::GraphicsRenderer& renderer) override
    {
        // Counting here lets a test tell a fresh rendering from a reused frame buffer.
        ++rasterizations;
        // The pass names this rasterizer as its own, so the children are drawn as they would be in
        // a composition pass for it.
        cache.getSourceRenderable()->render (renderer, vimor::CompoLayerInterpreter (this, true));
        return true;
    }
    int rasterizations = 0;
};

/** Halves the alpha of its input, and records what it saw. */
class HalfAlphaModifier : public vimor::LayerModifier
{
    QEL_OBJECT (HalfAlphaModifier, vimor::LayerModifier)

public:
    HalfAlphaModifier() = default;
    vimor::Texture* modify (const vimor::LayerModifierInput& input) override
    {
        seenCanvas = input.canvas;
        ++calls;
        // No pixel is touched: the input texture is passed on with an opacity of 0.5. The wrapper
        // is a member because the returned pointer must stay valid after the call.
        output.setTexture (input.texture, 0.5, false);
        return &output;
    }
    vimor::HelpersTextureWithOpacity output;
    vimor::Canvas* seenCanvas = nullptr;
    int calls = 0;
};

/** A scene target that accepts every pass. */
class AnyTarget : public vimor::Element, public vimor::SceneTarget
{
    QEL_OBJECT (AnyTarget, vimor::Element)

public:
    AnyTarget() = default;
    glm::vec2 getSize() const override { return { 0.0f, 0.0f }; }
    glm::vec2 getResolution() const override { return { 8.0f, 8.0f }; }
    juce::String& getTargetName (juce::String& out) override { return out = "Any"; }
    const graphics::GammaValue& getRenderingGamma() override { return gamma; }
    // The answer is the same for every element, so a layer aimed at this target is not held back
    // by the pass it is drawn in.
    bool isTargetOf (vimor::Element*) override { return true; }
    void collectTargetedElements (std::set<vimor::Element*>&) override {}
    bool renderInto (vimor::GraphicsRenderer&, vimor::Element*, vimor::SingleLayerRenderer&, vimor::Texture*, double, vimor::DepthMap*) override { return false; }
    graphics::GammaValue gamma { 2.2 };
};

/** Counts its draws. */
class CountingRenderable : public vimor::Renderable
{
    QEL_OBJECT (CountingRenderable, vimor::Renderable)

public:
    CountingRenderable() = default;
    void render (vimor::GraphicsRenderer&, const vimor::LayerInterpreter&) override { ++draws; }
    int draws = 0;
};

// Makes the test classes known by name, so that the fixture can create them through make, and
// removes them in reverse order when it is destroyed.
class SceneGLTestLibrary : public qel::Library
{
public:
    SceneGLTestLibrary()
    {
        qel::declareClass<PassRasterizer> (*this, "SceneGLTestRasterizer", "VideoRasterizer");
        qel::declareClass<HalfAlphaModifier> (*this, "SceneGLTestHalfAlphaModifier", "LayerModifier");
        qel::declareClass<AnyTarget> (*this, "SceneGLTestAnyTarget", "Element");
        qel::declareClass<CountingRenderable> (*this, "SceneGLTestCountingRenderable", "Renderable");
    }
    ~SceneGLTestLibrary() override
    {
        // A copy, since removeClass changes the library's own list during the loop.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "SceneGLTests"; }
};

// Gives each test a preloaded scene with one opaque red layer and one modifier, plus a rasterizer
// to name in the pass. The blending mode is left at its default, pass-through, and tests that need
// another set it themselves.
class SceneGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        compoTestSupport::ensureCompoLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("SceneGLTests") == nullptr)
        {
            auto* library = new SceneGLTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test classes derive from SDK classes, so their library goes before the composition
        // libraries are unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("SceneGLTests");
        compoTestSupport::unloadCompoLibraries();
    }

    void SetUp() override
    {
        renderertest::RendererGLTest::SetUp();
        scene = make<vimor::Scene> ("Scene");
        // The fixture keeps a reference of its own to the scene, the target and the rasterizer,
        // each given back in TearDown. The layer and the modifier belong to the scene's lists and
        // need none.
        scene->addReference();
        scene->bindToEngine (frames.engine);
        anyTarget = make<AnyTarget> ("SceneGLTestAnyTarget");
        anyTarget->addReference();
        auto* layer = compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 });
        scene->renderables.append (layer, true);
        layer->setSceneTarget (anyTarget);
        modifier = make<HalfAlphaModifier> ("SceneGLTestHalfAlphaModifier");
        // The modifier's code does not read this value; the half in the expected pixels comes from
        // the constant in modify.
        modifier->intensity.setValue (0.5);
        scene->modifiers.append (modifier, true);
        rasterizer = make<PassRasterizer> ("SceneGLTestRasterizer");
        rasterizer->addReference();
        // Neither square nor the size of the 8 × 8 target, so the off-screen resolution cannot be
        // mistaken for the target's.
        rasterizer->resolution.setSize (16, 8, true);
        rasterizer->setActivation (qel::ActivationState::active);
        // The cache exists only between preload and unload, so this has to succeed before the
        // graphics context can be handed to it.
        ASSERT_TRUE (scene->preload());
        scene->getCache()->setGraphicsContext (context.get(), scene);
    }

    void TearDown() override
    {
        // Unloading comes before the references are dropped and before the base class tears down
        // its part, while the scene and the graphics context are both still there.
        scene->unload();
        scene->releaseReference();
        rasterizer->releaseReference();
        anyTarget->releaseReference();
        renderertest::RendererGLTest::TearDown();
    }

    /** Draws what draw draws into a cleared 8 × 8 straight-alpha target and reads the centre. */
    template <class Draw>
    std::array<int, 4> drawn (Draw&& draw)
    {
        // Each call is a frame of its own, so two calls in one test show what is kept from one
        // frame to the next.
        frames.next();
        // An unloaded scene has no cache, which the last test relies on.
        if (auto* cache = scene->getCache())
            cache->releaseUnusedFrameBuffers (frames.frame().getNumber());
        auto& renderer = beginTarget (false, 8, 8);
        draw (renderer);
        // The pixel is read while the target is still being rendered to, before finishRender.
        const auto p = readPixel (4, 4);
        target->finishRender (1);
        return { p[0], p[1], p[2], p[3] };
    }

    compoTestSupport::FrameEngine frames;
    vimor::Scene* scene = nullptr;
    AnyTarget* anyTarget = nullptr;
    HalfAlphaModifier* modifier = nullptr;
    PassRasterizer* rasterizer = nullptr;
};

TEST_F (SceneGLTest, PassThroughWarnsAboutItsModifiersAndDrawsTheChildrenStraight)
{
    qel::SuccessStatus status;
    // The warning is reported through a false result together with a message, though the scene can
    // still be drawn.
    EXPECT_FALSE (scene->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Modifiers are ignored with pass-through blending");

    // The first draw goes to the list of children, the second to the scene around it. With
    // pass-through both must give the same pixel, and the counters below show that neither the
    // modifier nor the rasterizer took part.
    const auto straight = drawn ([&] (vimor::GraphicsRenderer& r) { scene->scene.render (r, vimor::CompoLayerInterpreter (rasterizer, true)); });
    const auto throughScene = drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, vimor::CompoLayerInterpreter (rasterizer, true)); });
    EXPECT_EQ (straight, (std::array<int, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ (throughScene, straight);
    EXPECT_EQ (modifier->calls, 0);
    EXPECT_EQ (rasterizer->rasterizations, 0);
}

TEST_F (SceneGLTest, OtherModesRenderOffScreenAtTheRasterizersResolutionThenModifyAndBlend)
{
    // Leaving pass-through is what sends the scene off screen, and it also makes the modifiers
    // count, so the warning is gone.
    scene->blendingMode.setValue (vimor::BlendingMode::normal);
    // Combined with the modifier's half, 255 × 0.5 × 0.5 is 63.75, hence the 64 expected below,
    // with a tolerance of one step for rounding.
    scene->opacity.setValue (0.5);
    qel::SuccessStatus status;
    EXPECT_TRUE (scene->checkValidity (status));

    const auto pixel = drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, vimor::CompoLayerInterpreter (rasterizer, true)); });
    EXPECT_EQ (rasterizer->rasterizations, 1);
    EXPECT_EQ (modifier->calls, 1);
    EXPECT_EQ (modifier->seenCanvas, rasterizer);
    // The cache keeps its buffers per rasterizer, so the lookup takes the one named in the pass.
    auto& offScreen = scene->getCache()->getInfo (*rasterizer).frameBufferRenderer;
    EXPECT_EQ (offScreen.getResolution(), std::make_pair (16, 8));
    // Red at the modifier's half alpha, then the scene's half opacity, over the transparent
    // target (which keeps premultiplied colour).
    EXPECT_NEAR (pixel[0], 64, 1);
    EXPECT_NEAR (pixel[1], 0, 1);
    // Red and alpha are equal because the colour is stored multiplied by its alpha.
    EXPECT_NEAR (pixel[3], 64, 1);

    // Nothing changed: the next frame draws again without rendering the children again.
    drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, vimor::CompoLayerInterpreter (rasterizer, true)); });
    EXPECT_EQ (rasterizer->rasterizations, 1);
    // Only the children's image is reused; the modifier runs again on every draw.
    EXPECT_EQ (modifier->calls, 2);
}

TEST_F (SceneGLTest, APure3dPassOrAPassWithoutRasterizerDrawsTheChildrenStraight)
{
    // In this mode a pass with a rasterizer would go off screen, so the straight drawing below is
    // down to the pass.
    scene->blendingMode.setValue (vimor::BlendingMode::normal);
    auto* counter = make<CountingRenderable> ("SceneGLTestCountingRenderable");
    scene->renderables.append (counter, true);
    drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, vimor::Pure3dLayerInterpreter (false, true)); });
    EXPECT_EQ (counter->draws, 1);
    const auto withoutRasterizer = drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, vimor::CompoLayerInterpreter (nullptr, true)); });
    EXPECT_EQ (counter->draws, 2);
    EXPECT_EQ (withoutRasterizer, (std::array<int, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ (rasterizer->rasterizations, 0);
    EXPECT_EQ (modifier->calls, 0);
    // Without a rasterizer to render for, the cache does not get an entry either.
    EXPECT_EQ (scene->getCache()->size(), 0);
}

TEST_F (SceneGLTest, BeforePreloadANonPassThroughSceneDrawsNothing)
{
    // Undoes the preload from SetUp, which leaves the scene without a cache and so with nowhere to
    // render off screen.
    scene->unload();
    scene->blendingMode.setValue (vimor::BlendingMode::normal);
    EXPECT_EQ (scene->getCache(), nullptr);
    const auto pixel = drawn ([&] (vimor::GraphicsRenderer& r) { scene->render (r, vimor::CompoLayerInterpreter (rasterizer, true)); });
    // All zeros is the cleared target: the scene neither draws nor falls back to drawing its
    // children straight.
    EXPECT_EQ (pixel, (std::array<int, 4> { 0, 0, 0, 0 }));
    // Brings back the state that SetUp made, so that the unload in TearDown has its counterpart.
    ASSERT_TRUE (scene->preload());
    scene->getCache()->setGraphicsContext (context.get(), scene);
}

} // namespace sceneGLTest
