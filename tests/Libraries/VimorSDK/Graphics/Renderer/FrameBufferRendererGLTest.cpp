// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Frame-buffer renderers on Mesa: sizes, uses, preparation, release rules and published outputs.
#include "RendererTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

namespace frameBufferRendererGLTest
{
/** A GL context with the renderer component and fresh standard resources. */
class FrameBufferRendererGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    void TearDown() override
    {
        // The renderer goes first, while the context it was initialised on is still there to
        // release its frame buffer.
        target.reset();
        opengltest::OpenGLContextTest::TearDown();
    }

    /** A frame-buffer renderer of one premultiplied RGBA8 target, initialised on the context. */
    vimor::FrameBufferRenderer& makeTarget (int width, int height)
    {
        // Assigning here destroys the renderer of an earlier call, so a reference returned before
        // is no longer valid after the next call.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, true, true, graphics::CubeFace::positiveX);
        // Size and targets are set before initialisation, but no frame buffer exists until
        // prepareFrameBuffer succeeds. A zero width or height is accepted here and refused there.
        target->initialize (context.get(), nullptr, "Target", false);
        return *target;
    }

    renderertest::ScopedResources resources;
    // Declared after resources, so that it is destroyed before them if it is still held at that
    // point.
    std::unique_ptr<vimor::FrameBufferRenderer> target;
};

using FrameBufferRendererSizes = renderertest::RendererTest;

/** Records the flushes and frame-buffer bindings of a context's entry points while it exists. */
struct FlushAndBindCalls
{
    // The GL entry points are plain function pointers and carry no object, so the record and the
    // saved pointers have to be static. Only one recorder may exist at a time: a second would save
    // the hooks as the real functions, and they would then call themselves.
    static inline std::vector<std::string> calls;
    static inline decltype (graphics::GLEntryPoints::flush) realFlush = nullptr;
    static inline decltype (graphics::GLEntryPoints::bindFramebuffer) realBind = nullptr;
    // The call is passed on after being noted, so rendering behaves as it would without the
    // recorder.
    static void flush()
    {
        calls.push_back ("flush");
        realFlush();
    }
    static void bind (GLenum target, GLuint name)
    {
        calls.push_back ("bind");
        realBind (target, name);
    }

    // The record is emptied for each new recorder, and the real pointers are saved before they are
    // replaced, because the hooks forward through them.
    explicit FlushAndBindCalls (graphics::GLFunctions& f) : functions (f)
    {
        calls.clear();
        realFlush = f.gl.flush;
        realBind = f.gl.bindFramebuffer;
        f.gl.flush = &flush;
        f.gl.bindFramebuffer = &bind;
    }
    // Putting the pointers back ends the recording with the scope, so later GL calls go straight
    // to the real functions. The function table must therefore outlive the recorder.
    ~FlushAndBindCalls()
    {
        functions.gl.flush = realFlush;
        functions.gl.bindFramebuffer = realBind;
    }

    graphics::GLFunctions& functions;
};

TEST_F (FrameBufferRendererSizes, ConfigureRoundsTheScaledSizeAwayFromZeroAndKeepsAtLeastOnePixel)
{
    struct Case
    {
        float width;
        int factor;
        int expected;
    };
    // The width is divided by two to the power of the factor, then rounded: 100.5 / 2 = 50.25
    // gives 50, 101 / 2 = 50.5 gives 51, and 1280 / 4 gives 320. Results below one pixel, such as
    // 0.4 or -20, become 1, as does the height of 0.3 in every case.
    for (const auto& c : { Case { 0.4f, 0, 1 }, Case { 100.5f, 1, 50 }, Case { 101.0f, 1, 51 }, Case { -20.0f, 0, 1 }, Case { 1280.0f, 2, 320 } })
    {
        vimor::RenderingParameters rendering;
        rendering.downSampling.link.setValue (false);
        rendering.downSampling.width.setValue (c.factor);
        vimor::FrameBufferRenderer target;
        target.configure (rendering, { c.width, 0.3f }, true, false);
        EXPECT_EQ (target.getResolution(), (std::pair<int, int> { c.expected, 1 })) << c.width << " at factor " << c.factor;
    }
}

TEST_F (FrameBufferRendererSizes, ConfigureKeepsOneColourTargetAndAddsOrDropsTheDepthTarget)
{
    vimor::RenderingParameters rendering;
    vimor::FrameBufferRenderer target;
    // A reference to the live list, so each configure call below shows its effect here without
    // fetching the list again.
    auto& targets = target.getParameters().renderTargets;
    // The third argument chooses between colour with and without alpha, and the fourth asks for a
    // depth target, which goes after the colour target.
    target.configure (rendering, { 64, 64 }, false, true);
    ASSERT_EQ (targets.size(), 2);
    EXPECT_NE (dynamic_cast<graphics::ColorRenderTargetParameters*> (targets[0]), nullptr);
    EXPECT_NE (dynamic_cast<graphics::DepthRenderTargetParameters*> (targets[1]), nullptr);
    EXPECT_EQ (static_cast<graphics::ColorRenderTargetParameters*> (targets[0])->components.get(), graphics::PixelComponents::color);

    // The list is now colour, depth, colour. Configuring without depth has to bring it down to the
    // first colour target alone, and that one changes to components with alpha.
    target.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped8Bits,
                                                 true, true, graphics::CubeFace::positiveX);
    target.configure (rendering, { 64, 64 }, true, false);
    ASSERT_EQ (targets.size(), 1);
    EXPECT_EQ (static_cast<graphics::ColorRenderTargetParameters*> (targets[0])->components.get(), graphics::PixelComponents::colorWithAlpha);

    // This time the extra colour target directly follows the first one, with no depth target
    // between them. It survives the configure call, and the new depth target is appended at index
    // 2.
    target.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped8Bits,
                                                 true, true, graphics::CubeFace::positiveX);
    target.configure (rendering, { 64, 64 }, true, true);
    ASSERT_EQ (targets.size(), 3);
    EXPECT_NE (dynamic_cast<graphics::DepthRenderTargetParameters*> (targets[2]), nullptr);
}

TEST_F (FrameBufferRendererSizes, ACopyTakesTheParametersButStartsWithoutRendererOrFrameBuffer)
{
    vimor::FrameBufferRenderer a;
    a.setResolution (32, 16);
    EXPECT_EQ (a.getLastRenderStamp(), -1);
    vimor::FrameBufferRenderer copy (a);
    EXPECT_EQ (copy.getResolution(), (std::pair<int, int> { 32, 16 }));
    EXPECT_EQ (copy.getFrameBuffer(), nullptr);
    EXPECT_EQ (copy.getRenderer(), nullptr);
    // The copy has the size but was never initialised on a context, so it has nothing to create a
    // frame buffer with.
    EXPECT_FALSE (copy.prepareFrameBuffer());
}

TEST_F (FrameBufferRendererGLTest, UsesPreparationAndReleaseFollowTheFrameBuffer)
{
    auto& t = makeTarget (16, 8);
    // As long as there is no frame buffer, even a repeated request for the same frame answers
    // true, because there is no content yet that could be reused.
    EXPECT_TRUE (t.useInFrame (7));
    EXPECT_TRUE (t.useInFrame (7)); // no frame buffer yet
    bool created = false;
    ASSERT_TRUE (t.prepareFrameBuffer (&created));
    EXPECT_TRUE (created);
    // From a successful preparation until finishRender the renderer is in use, and a second
    // preparation is refused rather than nested.
    EXPECT_FALSE (t.prepareFrameBuffer()); // no nested preparation
    t.beginRender ({ 0, 0, 0, 0 }, false);
    t.finishRender (42);
    EXPECT_EQ (t.getLastRenderStamp(), 42);
    // With a frame buffer in place, frame 7 is already used and answers false, while the next
    // frame answers true once more.
    EXPECT_FALSE (t.useInFrame (7));
    EXPECT_TRUE (t.useInFrame (8));

    // After finishRender preparation works again. The existing frame buffer is reused, and created
    // is written as false rather than left at its earlier true.
    ASSERT_TRUE (t.prepareFrameBuffer (&created));
    EXPECT_FALSE (created);
    t.finishRender (43);

    // Invalidation reaches renderers that are not passed to it. It clears the stamp so that the
    // content counts as outdated, but the frame buffer itself stays, as the check after the first
    // releaseIfUnused call shows.
    vimor::FrameBufferRenderer::invalidateAll();
    EXPECT_EQ (t.getLastRenderStamp(), -1);

    // Last used in frame 69, the renderer has been idle for exactly 30 frames at frame 99 and is
    // kept. At frame 100 it is 31, more than the limit, so the frame buffer goes together with the
    // last use and the outputs.
    t.useInFrame (69);
    t.releaseIfUnused (99, 30);
    EXPECT_NE (t.getFrameBuffer(), nullptr);
    t.releaseIfUnused (100, 30);
    EXPECT_EQ (t.getFrameBuffer(), nullptr);
    EXPECT_EQ (t.getLastUseFrame(), -1);
    EXPECT_TRUE (t.getOutputs().empty());
}

TEST_F (FrameBufferRendererGLTest, AZeroSizeOrUnboundContextIsNotPrepared)
{
    auto& t = makeTarget (0, 8);
    // Initialised, but with a width of 0. The second renderer has a valid size and no context, so
    // each precondition fails on its own.
    EXPECT_FALSE (t.prepareFrameBuffer());
    vimor::FrameBufferRenderer unbound;
    unbound.setResolution (4, 4);
    EXPECT_FALSE (unbound.prepareFrameBuffer());
}

TEST_F (FrameBufferRendererGLTest, OutputsPublishTheColourTargetsWithTheRenderersGamma)
{
    auto& t = makeTarget (16, 8);
    t.setGamma (graphics::GammaValue (1.8));
    ASSERT_TRUE (t.prepareFrameBuffer());
    t.beginRender ({ 1, 0, 0, 0.5f }, false);
    // The clear colour is stored premultiplied: red is 1 × 0.5 and alpha 0.5, both 128 of 255. The
    // read comes before the render is finished, because finishing unbinds the frame buffer.
    EXPECT_EQ (readPixel (0, 0), (std::array<std::uint8_t, 4> { 128, 0, 0, 128 }));
    auto* output = t.finishRenderAndGetOutput (1);
    ASSERT_NE (output, nullptr);
    EXPECT_DOUBLE_EQ (output->gamma.getValue(), 1.8);
    // The output refers to the frame buffer's own pixel buffer, not to a copy, so it shows
    // whatever is rendered there next.
    EXPECT_EQ (output->sampler.getPixelBuffer(), t.getFrameBuffer()->getRenderTargetPixel2dBuffer (0));
    EXPECT_EQ (t.getRenderer()->getTargetResolution(), (std::pair<int, int> { 16, 8 }));
}

TEST_F (FrameBufferRendererGLTest, AMipmapLevelDividesTheTargetResolution)
{
    auto& t = makeTarget (1024, 512);
    // Set before preparation, so that the frame buffer is created with mipmap levels to select
    // from.
    t.getParameters().enableMipMapping.setValue (true);
    ASSERT_TRUE (t.prepareFrameBuffer());
    t.getFrameBuffer()->setMipmapLevel (2);
    t.getRenderer()->setFrameBufferRenderer (&t);
    // Each level halves both sides, so level 2 divides by four: 1024 by 512 becomes 256 by 128.
    EXPECT_EQ (t.getRenderer()->getTargetResolution(), (std::pair<int, int> { 256, 128 }));
    t.getFrameBuffer()->setMipmapLevel (0);
    // The stamp -1 is the value for no render, so this pass ends without marking any content as
    // current.
    t.finishRender (-1);
}

TEST_F (FrameBufferRendererGLTest, TheEnginesFlushStrategyFlushesJustBeforeOrJustAfterTheUnbind)
{
    auto* engineClass = qel::classOf<vimor::Engine>();
    ASSERT_NE (engineClass, nullptr);
    auto* engine = static_cast<vimor::Engine*> (engineClass->createObject (nullptr));
    ASSERT_NE (engine, nullptr);
    // The test holds its own reference for as long as the context points to the engine;
    // releaseReference at the end gives it back.
    engine->addReference();
    context->setParent (engine); // how the renderer finds the engine's configuration

    using F = vimor::FlushStrategy;
    // The bind in each list is the unbind done by finishRender. With beforeSwap the list equals
    // that of none, since finishing a frame buffer is not the moment for that flush.
    const std::pair<F::Value, std::vector<std::string>> cases[] = {
        { F::none, { "bind" } },
        { F::beforeFrameBufferRender, { "flush", "bind" } },
        { F::afterFrameBufferRender, { "bind", "flush" } },
        { F::beforeSwap, { "bind" } },
    };
    for (const auto& [strategy, expected] : cases)
    {
        engine->configuration.general.flushStrategy.setValue (strategy);
        auto& t = makeTarget (4, 4);
        ASSERT_TRUE (t.prepareFrameBuffer());
        // Recording starts only after preparation, so the binding done there is not in the list.
        // The recorder ends with the round, before the next makeTarget destroys this renderer.
        FlushAndBindCalls calls (*functions);
        t.finishRender (1);
        EXPECT_EQ (FlushAndBindCalls::calls, expected) << (int) strategy;
    }

    // The renderer goes first, then the context lets go of the engine, and only then is the
    // reference released. In another order the context could keep a parent that no longer exists.
    target.reset();
    context->setParent (nullptr);
    engine->releaseReference();
}

TEST_F (FrameBufferRendererGLTest, CubeMapTargetsArePublishedAsTheDirectionalMaps)
{
    auto& t = makeTarget (8, 8);
    auto& targets = t.getParameters();
    // makeTarget has already added the 2D target at index 0, so this cube becomes index 1 and the
    // depth cube index 2, the indices used to fetch the buffers below.
    targets.addColorRenderTarget (graphics::RenderTargetType::cubeMap, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits, true, true,
                                  graphics::CubeFace::positiveX);
    targets.addDepthRenderTarget (graphics::RenderTargetType::cubeMap, graphics::DepthPixelType::clamped24Bits, true, graphics::CubeFace::positiveX);
    t.setGamma (graphics::GammaValue (1.8));
    ASSERT_TRUE (t.prepareFrameBuffer());
    t.finishRender (1);

    auto* colourCube = t.getFrameBuffer()->getRenderTargetCubeMapBuffer (1);
    auto* depthCube = t.getFrameBuffer()->getRenderTargetCubeMapBuffer (2);
    ASSERT_NE (colourCube, nullptr);
    ASSERT_NE (depthCube, nullptr);
    EXPECT_EQ (t.getPublishedColorDirectionalMap().sampler.getPixelBuffer(), colourCube);
    EXPECT_EQ (t.getPublishedDepthDirectionalMap().sampler.getPixelBuffer(), depthCube);
    EXPECT_DOUBLE_EQ (t.getPublishedColorDirectionalMap().gamma.getValue(), 1.8);
    ASSERT_EQ (t.getOutputs().size(), 1u); // the 2D target alone is an output

    // Without the cube targets, and after release, the maps hold no texture of the frame buffer.
    while (targets.renderTargets.size() > 1)
        targets.renderTargets.removeLast (true);
    ASSERT_TRUE (t.prepareFrameBuffer());
    t.finishRender (2);
    // Finishing a render without cube targets has to empty both maps. Otherwise they would go on
    // referring to cubes that the frame buffer no longer has.
    EXPECT_EQ (t.getPublishedColorDirectionalMap().sampler.getPixelBuffer(), nullptr);
    EXPECT_EQ (t.getPublishedDepthDirectionalMap().sampler.getPixelBuffer(), nullptr);
}
} // namespace frameBufferRendererGLTest
