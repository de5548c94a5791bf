// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The test pattern drawn on Mesa: the JUCE picture uploaded and read at texel centres, with a
// moving bar and the opacity applied by its texture node.
#include "../_2dLayersTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Standard/2dLayers/Generator/TestPatternLayerGenerator.h"

namespace testPatternLayerGeneratorGLTest
{
/** The rendering service as elements find it: its name and its graphics context. */
class TestPatternRenderingStandIn : public qel::Service
{
    QEL_OBJECT (TestPatternRenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestPatternRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    TestPatternRenderingStandIn() : qel::Service ("rendering")
    {
        // The fixture creates this service as a member and not through its meta-class, so the
        // class is attached by hand. It has been registered by then, because SetUpTestSuite runs
        // before any fixture is constructed.
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The GL base fixture owns the context, so this pointer lets go of it instead of deleting it.
    ~TestPatternRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

/** Draws what it is given over its whole target. */
class TestPatternTargetOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (TestPatternTargetOutput, vimor::VideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer& renderer, vimor::Texture& texture) override
    {
        const auto [width, height] = renderer.getTargetResolution();
        const glm::vec2 size ((float) width, (float) height);
        // Starting at the origin with the size of the whole target leaves no pixel uncovered, so a
        // test may read any pixel to see the device's picture.
        drawTextureInRectangle (renderer, texture, { 0.0f, 0.0f }, size, size, 1.0f);
    }
};

/** The stand-in service, and the test pattern classes where the generator library does not
    (yet) declare them. */
class TestPatternGLClasses : public qel::Library
{
public:
    TestPatternGLClasses()
    {
        qel::declareClass<TestPatternRenderingStandIn> (*this, "TestPatternRenderingStandIn", "Service");
        // Declares the pattern classes only when the lookup finds none, which avoids a second
        // class of the same name. The 2d layers library therefore has to be in place before this
        // object is constructed.
        if (qel::findClassByName ("TestPatternLayerGenerator") == nullptr)
            vimor::declareTestPatternClasses (*this);
    }
    ~TestPatternGLClasses() override
    {
        // A copy of the list, so that removing classes does not disturb the iteration. Going
        // backwards removes later declarations first, before the classes they may build on.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "TestPatternGLClasses"; }
};

// Draws the test pattern in two ways: through its own texture node with render(), and through a
// video output device that shows it as its monitor picture. Both rely on SetUp having made this
// thread the rendering service with a graphics context.
class TestPatternGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        // Has to come before TestPatternGLClasses is created, because its constructor checks
        // whether the generator class already exists.
        _2dLayersTestSupport::ensure2dLayersLibrary();
        serviceTestSupport::ensureServiceClasses();
        // The library stays registered after the suite has ended, so a repeated run finds it by
        // name and adds nothing.
        if (qel::getTopLevelLibrary().findChildLibrary ("TestPatternGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new TestPatternGLClasses());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // The base SetUp can skip the test or fail without ending this function; the context must
        // not be used then.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        rendering.recordThreadId();
        // Set before the engine is made and any pattern is bound, since a bound pattern finds its
        // graphics context through this service.
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // The generator is bound to the engine and may hold GL resources, so it goes while engine
        // and context still exist. The context is then only released, as the base fixture still
        // owns it.
        generator.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** A new generator with only its background, blue. */
    static vimor::TestPatternLayerGenerator* makeBlueGenerator()
    {
        auto* pattern = static_cast<vimor::TestPatternLayerGenerator*> (qel::findClassByName ("TestPatternLayerGenerator")->createObject (nullptr));
        // The background is a solid colour only when nothing is drawn over it, so the listed
        // components are switched off one by one. The moving bars are not in this list.
        for (auto* component : std::initializer_list<vimor::TestPatternComponent*> { &pattern->grid, &pattern->cornerCircles, &pattern->centeredCircles,
                                                                                     &pattern->diagonals, &pattern->edges, &pattern->corners, &pattern->labelText })
            component->enabled.setValue (false);
        pattern->background.setRGBA (0.0, 0.0, 1.0, 1.0);
        return pattern;
    }

    /** Draws the generator's texture over a width × height straight-alpha RGBA8 target at gamma 1
        and reads it back as top-down RGBA bytes. */
    std::vector<std::array<std::uint8_t, 4>> render (vimor::LayerGenerator& layer, int width, int height)
    {
        auto* node = layer.getRawTexture();
        EXPECT_NE (node, nullptr);
        // EXPECT does not leave the function, so a missing node needs its own return before it is
        // dereferenced below. The caller then fails on the number of pixels.
        if (node == nullptr)
            return {};
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // The 8-bit target stores each component in 255 steps, so an opacity of 0.5 comes back as
        // 127 or 128. Straight alpha keeps the colour itself undimmed.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (*node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("rror")) << recorder.lines.joinIntoString ("\n");
        std::vector<std::array<std::uint8_t, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // Reading uses the read binding, which bind() for drawing need not have set, so the same
        // buffer is attached there explicitly.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<std::array<std::uint8_t, 4>> pixels (rows.size());
        // Here y counts rows of the result: with height 8, the top row 0 is taken from row 7 as
        // read, because GL starts at the bottom.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    TestPatternRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::TestPatternLayerGenerator> generator;
};

TEST_F (TestPatternGLTest, TheBarCoversTheTexelsWithinHalfItsThicknessOverTheDrawnPicture)
{
    generator.reset (static_cast<vimor::TestPatternLayerGenerator*> (qel::findClassByName ("TestPatternLayerGenerator")->createObject (nullptr)));
    auto& pattern = *generator;
    for (auto* component : std::initializer_list<vimor::TestPatternComponent*> { &pattern.grid, &pattern.cornerCircles, &pattern.centeredCircles,
                                                                                 &pattern.diagonals, &pattern.edges, &pattern.corners, &pattern.labelText })
        component->enabled.setValue (false);
    pattern.background.setRGBA (1.0, 0.0, 0.0, 1.0);
    pattern.horizontalBar.enabled.setValue (true);
    pattern.horizontalBar.thickness.setValue (2.0);
    pattern.horizontalBar.color.setRGBA (0.0, 1.0, 0.0, 1.0);
    // A period of zero keeps the bar standing still, which makes its position in the picture
    // predictable.
    pattern.movingBarsPeriod.setValue (0.0);
    pattern.opacity.setValue (0.5);
    // The same size as the target in the render call below, so each pixel falls on the centre of
    // one texel and the edges of the bar stay sharp.
    pattern.resolution.setResolution ({ 16, 8 });
    pattern.bindToEngine (engine.get());
    ASSERT_EQ (pattern.getGraphicsContext(), context.get());
    ASSERT_TRUE (pattern.preload());

    //  rows 0-2   red        the bar sits at 0.5 of the height: texel centres 3.5 and 4.5 lie
    //  rows 3-4   green      within one pixel of row 4.0; every pixel at half alpha
    //  rows 5-7   red
    const auto pixels = render (pattern, 16, 8);
    ASSERT_EQ (pixels.size(), 128u);
    for (int y = 0; y < 8; ++y)
    {
        const bool bar = y == 3 || y == 4;
        // Opacity shows in alpha alone: the red and green stay at 255 and are not halved. The
        // value 128 is 0.5 * 255 = 127.5 rounded up, and the tolerance of 1 also accepts 127.
        const std::array<std::uint8_t, 4> expected { (std::uint8_t) (bar ? 0 : 255), (std::uint8_t) (bar ? 255 : 0), 0, 128 };
        // Steps of 5 visit columns 0, 5, 10 and 15, which include both edges of the picture.
        for (int x = 0; x < 16; x += 5)
        {
            const auto& p = pixels[(size_t) (y * 16 + x)];
            for (size_t c = 0; c < 4; ++c)
                EXPECT_NEAR (p[c], expected[c], 1) << "pixel (" << x << ", " << y << ") component " << c;
        }
    }
    // Unloads while the context and the engine are still there, before TearDown starts to take
    // them apart.
    pattern.unload();
}
TEST_F (TestPatternGLTest, AVideoOutputInTestPatternModeShowsItsMonitorsGenerator)
{
    auto* output = new TestPatternTargetOutput();
    // The engine's device list takes the output, as the monitor's pointer takes the pattern below,
    // so the test keeps plain pointers and deletes neither.
    engine->devices.append (output, true);
    output->resolution.width.setValue (8);
    output->resolution.height.setValue (4);
    output->signalMonitor.signalMode.setValue (vimor::VideoSignalMode::testPattern);
    auto* pattern = makeBlueGenerator();
    output->signalMonitor.testPattern.set (pattern, true);

    auto& renderer = beginTarget (false, 8, 4);
    // No texture is passed in, so any picture has to come from the monitor's own generator, which
    // test pattern mode selects.
    output->outputContent (renderer, nullptr, { 8, 4 });
    // Read from the middle of the 8 by 4 target before finishRender closes the pass. The checks
    // follow afterwards, so a mismatch does not leave the pass open.
    const auto pixel = readPixel (4, 2);
    target->finishRender (1);
    EXPECT_EQ (pixel, (std::array<std::uint8_t, 4> { 0, 0, 255, 255 }));
    EXPECT_TRUE (pattern->isActive()); // bound on first use and updated once
    // The label is taken from the friendly name of the monitor's variable. It is filled in even
    // though makeBlueGenerator has switched off the component that would draw it.
    EXPECT_EQ (pattern->displayedLabel.getValue(), output->signalMonitor.testPattern.getFriendlyName());

    // Deinitialising the output must also deactivate the generator it had bound. The pattern
    // object itself still exists, held by the monitor, so it can be asked afterwards.
    output->deinitialize();
    EXPECT_FALSE (pattern->isActive());
}
} // namespace testPatternLayerGeneratorGLTest
