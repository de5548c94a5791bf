// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The standard video output drawing into a real window of the test command's X server, read back
// from the server.
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"
#include "../../../Libraries/Graphics/Output/OutputTestSupport.h"
#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Libraries/Graphics/Output/GraphicsOutputCallback.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"
#include "Support/X11TestSupport.h"

#include <functional>
#include <utility>
#include <vector>

namespace standardVideoOutputDeviceGLTest
{
using elementTestSupport::Holder;

/** What the engine's window callback does: reset the render state, clear to opaque black unless
    an output is about to replace every pixel, and hand the content to every initialised, unmuted
    video output of the engine. */
class FeedOutputs : public graphics::GraphicsOutputCallback
{
public:
    // Both are borrowed: the engine and the texture have to outlive the callback, or be replaced
    // before they go.
    FeedOutputs (vimor::Engine& e, vimor::Texture* c) : engine (e), content (c) {}
    ~FeedOutputs() override
    {
        // Gives back the reference taken in render(); the pointer is still null if the window was
        // never rendered.
        if (renderer != nullptr)
            renderer->releaseReference();
    }

    void render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output) override
    {
        context.resetRenderState();
        const auto size = output.getSize();
        context.setViewport ({ 0, 0, size.x, size.y });
        // The renderer needs a graphics context, which is first at hand here. It is kept for later
        // frames, so the callback has to stay with the context of its first frame.
        if (renderer == nullptr)
        {
            renderer = vimor::ConcreteGraphicsRenderer::create (&context);
            renderer->addReference();
        }
        // One output covering the window is enough, so the search stops there. paintsAllOf() has
        // to be false for an output that will not draw, such as a muted one; otherwise the clear
        // is skipped and an old picture stays in the window.
        bool painted = false;
        for (int i = 0; i < engine.devices.size() && ! painted; ++i)
            if (auto* device = dynamic_cast<vimor::VideoOutputDevice*> (engine.devices.get (i)))
                painted = device->paintsAllOf (output);
        if (! painted)
            context.clearColorAndDepth (0.0f, 0.0f, 0.0f, 1.0f);
        // Outputs draw in the order of the engine's list, so where two overlap the later one ends
        // on top.
        for (int i = 0; i < engine.devices.size(); ++i)
            if (auto* device = dynamic_cast<vimor::VideoOutputDevice*> (engine.devices.get (i));
                device != nullptr && device->isDeviceInitialized() && ! device->mute.getValue())
            {
                // Set again for each output, so that one starts from 2.2 whatever the output
                // before it did to the renderer.
                renderer->setRenderingGamma (graphics::GammaValue (2.2));
                device->outputContent (*renderer, content, contentSize);
            }
    }

    vimor::Engine& engine;
    vimor::Texture* content;
    // Differs from the 64 × 48 output on purpose of the tests: content of this size has to be
    // stretched and is drawn. Setting it to 64 × 48 makes the output copy instead.
    glm::vec2 contentSize { 64.0f, 64.0f };
    // Null until the first frame. Tests that pass it on must render once before.
    vimor::ConcreteGraphicsRenderer* renderer = nullptr;
};

/** A 64 × 48 window "Window" at (0, 0) of the engine, with the engine's GL context on it, on an X
    server of the suite's own: windows of tests running beside it would cover it on a shared one. */
class StandardVideoOutputDeviceGLTest : public elementTestSupport::ServiceFixture
{
protected:
    StandardVideoOutputDeviceGLTest() : ServiceFixture ("rendering") {}

    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("OpenGL") == nullptr)
            top.addChildLibrary (new graphics::GraphicsOpenGLLibrary());
        renderertest::ensureRendererLibrary();
        if (top.findChildLibrary ("VideoOutput") == nullptr)
            top.addChildLibrary (new vimor::ControlVideoOutputLibrary());
        // One server serves the whole suite. It may be null, and SetUp then skips the test.
        server = vimor::test::PrivateXServer::start (320, 240);
    }
    static void TearDownTestSuite()
    {
        server.reset();
        renderertest::unloadGraphicsLibrary();
    }

    // Leaves a window that is open, known to the engine and fed by FeedOutputs, with its GL
    // context current but no output yet; tests add theirs with addOutput().
    void SetUp() override
    {
        ServiceFixture::SetUp();
        if (server == nullptr)
            VIMOR_SKIP_WITHOUT_X ("no Xvfb starts");
        displayName = server->getName();
        device = std::make_unique<graphics::X11GraphicsDevice> (poolSize, false, displayName);
        window = device->createWindow();
        ASSERT_NE (window, nullptr);
        window->configuration.setName ("Window");
        qel::PixelRectangle (0, 0, 64, 48).copyTo (window->configuration.bounds);
        window->configuration.enableOutput.setValue (true, true);
        ASSERT_TRUE (window->ensureOpen (&initialisation)) << initialisation.lines.joinIntoString ("\n");
        // An output looks for its window by name among these, so the window has to be in the list
        // before an output can draw.
        engine->graphicsWindows.append (window, true);

        // Creating the GL context object calls OpenGL, which needs a current context. The scope is
        // a member so that the context stays current until TearDown.
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*device->getNativeContextManager(), window->getNativeContext());
        ASSERT_TRUE (scope->isMadeCurrent());
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        content.color.setRGBA (1.0, 0.0, 0.0, 1.0);
        // The callback gets a pointer to the fixture's texture, so changing the colour in a test
        // shows in the next frame without setting the callback again.
        window->callback.set (new FeedOutputs (*engine, &content), true);
    }

    // Runs after a skipped or half-finished SetUp too, hence the check on the window. Outputs go
    // first, as they draw into the window.
    void TearDown() override
    {
        engine->clearDevices();
        if (window != nullptr)
        {
            // The callback goes while the GL context still exists, because its destructor gives
            // back a renderer created with that context.
            window->callback.set (nullptr, true);
            window->ensureClosed (&initialisation);
            // Has to come before the list is cleared, which may end the window's life.
            device->forgetWindow (window);
            engine->graphicsWindows.clear (true);
        }
        // Reverse order of creation; the device outlives the context and the scope built on it.
        context.reset();
        scope.reset();
        device.reset();
        ServiceFixture::TearDown();
    }

    /** A standard output of the window at (x, y) of the given size, fitting the content by stretching. */
    vimor::StandardVideoOutputDevice* addOutput (int x, int y, int width, int height)
    {
        auto* id = static_cast<vimor::StandardVideoOutputDeviceIdentifier*> (
            qel::classOf<vimor::StandardVideoOutputDeviceIdentifier>()->createObject (nullptr));
        id->graphicsWindow.setValue ("Window");
        id->outputIndex.setValue (1);
        Holder<vimor::StandardVideoOutputDeviceFactory> factory;
        auto* output = static_cast<vimor::StandardVideoOutputDevice*> (factory->createDevice (id));
        // Leaves the count as createDevice left it; an identifier that nothing kept is freed here.
        id->addReference();
        id->releaseReference();
        engine->devices.append (output, true);
        // The window sits at (0, 0) of the screen, so window and screen positions are the same
        // numbers.
        output->setPosition (x, y, true);
        output->resolution.width.setValue (width);
        output->resolution.height.setValue (height);
        output->fitMode.setValue (vimor::FitMode::stretch);
        EXPECT_TRUE (output->initializeIfNeeded());
        return output;
    }

    /** Renders the window once, shows it, and reads the pixel at (x, y) from the X server. */
    std::int64_t frame (int x = 32, int y = 24)
    {
        window->render (*context);
        // Rendering goes to the back buffer; without the swap the server would still show the
        // frame before.
        window->getNativeContext()->swapBuffers();
        return vimor::test::readX11WindowPixel (displayName, window->getNativeWindowHandle(), x, y);
    }

    static inline std::unique_ptr<vimor::test::PrivateXServer> server;
    renderertest::ScopedResources resources;
    std::string displayName;
    qel::PositiveInteger poolSize { 0 };
    graphics::GraphicsContextConfiguration configuration;
    outputtest::RecordingContext initialisation;
    std::unique_ptr<graphics::X11GraphicsDevice> device;
    graphics::GraphicsWindow* window = nullptr;
    std::unique_ptr<graphics::ScopedNativeGraphicsContext> scope;
    std::unique_ptr<graphics::GLGraphicsContext> context;
    vimor::UniformTexture content;
};

TEST_F (StandardVideoOutputDeviceGLTest, DrawsTheContentIntoItsWindowUnlessMuted)
{
    EXPECT_EQ (frame(), 0x000000); // no output: the cleared window
    auto* output = addOutput (0, 0, 64, 48);
    EXPECT_EQ (frame(), 0xff0000);
    output->mute.setValue (true, true);
    EXPECT_EQ (frame(), 0x000000);
    output->mute.setValue (false, true);
    // Changes the texture in place, so the blue pixel also shows that the output keeps no picture
    // from before it was muted.
    content.color.setRGBA (0.0, 0.0, 1.0, 1.0);
    EXPECT_EQ (frame(), 0x0000ff);
}

TEST_F (StandardVideoOutputDeviceGLTest, DrawsAtItsPositionInTheWindowWithItsSizeAndLevel)
{
    //   (0,0) ┌────────────┬────────────┐
    //         │   output   │            │
    //         ├────────────┘            │ 64 × 48
    //         │                         │
    //         └─────────────────────────┘
    addOutput (0, 0, 32, 24);
    // The output covers columns 0 to 31 and rows 0 to 23. The three points lie inside, to its
    // right and below it; drawn upside down, it would cover (8, 30) instead of (8, 6).
    EXPECT_EQ (frame (8, 6), 0xff0000);
    EXPECT_EQ (frame (40, 6), 0x000000);
    EXPECT_EQ (frame (8, 30), 0x000000);

    auto* output = static_cast<vimor::StandardVideoOutputDevice*> (engine->devices.get (0));
    output->setPosition (32, 24, true); // the lower right quarter
    // The old quarter turns black because an output smaller than the window makes the callback
    // clear first.
    EXPECT_EQ (frame (8, 6), 0x000000);
    EXPECT_EQ (frame (40, 30), 0xff0000);

    output->level.setValue (0.5, true);
    const auto half = frame (40, 30);
    // Half of 255 is 127.5, so red should be near 128. The level thus scales the stored value:
    // halving the light at gamma 2.2 would give about 186.
    EXPECT_NEAR ((half >> 16) & 0xff, 128, 2);
    EXPECT_EQ (half & 0xffff, 0);
}

TEST_F (StandardVideoOutputDeviceGLTest, PaintsAllOfItsWindowOnlyWhenItsRectangleHoldsItAndNothingStopsIt)
{
    struct Case
    {
        int x, y, width, height;
        bool paints;
    };
    // The output has to contain the window, not match it: from (-8, -4), 80 × 56 reaches (72, 52)
    // and covers 64 × 48. From (-1, 0), 64 × 48 ends at 63 and misses the last column. The other
    // false cases miss a single row or column as well.
    const Case cases[] = {
        { 0, 0, 64, 48, true },
        { -8, -4, 80, 56, true },
        { 0, 0, 200, 100, true },
        { 1, 0, 64, 48, false },
        { 0, 1, 64, 48, false },
        { -1, 0, 64, 48, false },
        { 0, 0, 63, 48, false },
        { 0, 0, 64, 47, false },
    };
    auto* output = addOutput (0, 0, 64, 48);
    for (const auto& c : cases)
    {
        output->setPosition (c.x, c.y, true);
        output->resolution.width.setValue (c.width);
        output->resolution.height.setValue (c.height);
        EXPECT_EQ (output->paintsAllOf (*window), c.paints) << c.x << ", " << c.y << ", " << c.width << " x " << c.height;
    }

    output->setPosition (0, 0, true);
    output->resolution.width.setValue (64);
    output->resolution.height.setValue (48);
    // The starting point for the checks below: each changes one thing and restores it, so a false
    // result has a single cause.
    ASSERT_TRUE (output->paintsAllOf (*window));
    output->mute.setValue (true, true);
    EXPECT_FALSE (output->paintsAllOf (*window));
    output->mute.setValue (false, true);
    output->signalMonitor.freeze.setValue (true, true); // a frozen picture may be missing
    EXPECT_FALSE (output->paintsAllOf (*window));
    output->signalMonitor.freeze.setValue (false, true);
    auto* id = static_cast<vimor::StandardVideoOutputDeviceIdentifier*> (output->identifier.get());
    // The name is looked up at the time of the call: putting it back is enough to make the output
    // cover the window again, with no new initialisation.
    id->graphicsWindow.setValue ("Elsewhere");
    EXPECT_FALSE (output->paintsAllOf (*window));
    id->graphicsWindow.setValue ("Window");
    EXPECT_TRUE (output->paintsAllOf (*window));
    // Comes last because nothing initialises the output again afterwards.
    output->deinitializeIfNeeded();
    EXPECT_FALSE (output->paintsAllOf (*window));
}

TEST_F (StandardVideoOutputDeviceGLTest, AWindowItsOutputNoLongerCoversIsClearedAgain)
{
    // Covered whole, the window is not cleared; once the output shrinks, what it left is black
    // again, not the last picture.
    auto* output = addOutput (0, 0, 64, 48);
    EXPECT_EQ (frame (48, 36), 0xff0000);
    // A second red frame, so that with two swapped buffers both hold red and the black expected
    // next can only come from a clear.
    EXPECT_EQ (frame (48, 36), 0xff0000);
    output->resolution.width.setValue (32);
    output->resolution.height.setValue (24);
    // (48, 36) lies outside the 32 × 24 output, (8, 6) inside it.
    EXPECT_EQ (frame (48, 36), 0x000000);
    EXPECT_EQ (frame (8, 6), 0xff0000);
    output->resolution.width.setValue (64);
    output->resolution.height.setValue (48);
    output->setPosition (0, 8, true);   // whole size, moved down: the top rows are no longer covered
    EXPECT_EQ (frame (8, 2), 0x000000); // red in the last frame
    EXPECT_EQ (frame (32, 40), 0xff0000);
}

TEST_F (StandardVideoOutputDeviceGLTest, ContentOfItsSizeIsCopiedIntoTheWindowWithThePixelsTheDrawingGives)
{
    // An opaque 64 × 48 picture whose red grows along x and green along y: a flip or an offset
    // of the copy moves every sampled pixel.
    vimor::FrameBufferRenderer picture;
    // The render target is described before initialize(), and the size and gamma are set before
    // the first rendering.
    picture.getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped8Bits,
                                                  false, true, graphics::CubeFace::positiveX);
    picture.initialize (context.get(), nullptr, "Picture", false);
    picture.setResolution (64, 48);
    picture.setGamma (graphics::GammaValue (2.2));
    vimor::UVTexture uv;
    // The texture belongs to the local renderer, so the callback may use it just as long as
    // "picture" lives.
    auto* copied = picture.renderWith (uv);
    ASSERT_NE (copied, nullptr);
    // The cast holds because SetUp installed a FeedOutputs on this window.
    auto& feed = static_cast<FeedOutputs&> (*window->callback.get());
    feed.content = copied;

    auto* output = addOutput (0, 0, 64, 48);
    // The corner points are one pixel in and mirror each other: 1 and 62 across 64 columns, 1 and
    // 46 across 48 rows. A flipped copy would therefore swap their colours.
    const std::pair<int, int> points[] = { { 1, 1 }, { 62, 1 }, { 1, 46 }, { 62, 46 }, { 20, 30 } };
    const auto sample = [&] {
        std::vector<std::int64_t> pixels;
        for (auto [x, y] : points)
            pixels.push_back (frame (x, y));
        return pixels;
    };
    // Stretched from another size, the content is drawn; from the output's own size, copied.
    const auto drawn = sample();
    // The texture stays the same; just the stated size changes from 64 × 64 to the output's own,
    // which moves the output from drawing to copying.
    feed.contentSize = { 64.0f, 48.0f };
    const auto copiedPixels = sample();
    // Compared without tolerance: switching between the two ways must not change a pixel.
    EXPECT_EQ (copiedPixels, drawn);
    EXPECT_NE (drawn.front(), drawn.back()); // the picture is no plain colour
    // Asked directly, since equal pixels alone would not tell whether the copy was used. The
    // renderer exists by now because sample() has rendered.
    EXPECT_TRUE (output->canCopyTexture (*feed.renderer, *copied));
    EXPECT_TRUE (output->copyTexture (*feed.renderer, *copied)) << "the window takes copies";

    // Whatever asks more than moving pixels is drawn.
    struct Case
    {
        const char* name;
        std::function<void (bool)> change;
    };
    // Each change takes true to apply and false to restore the value that allows a copy, so the
    // cases do not add up.
    const Case cases[] = {
        { "a lower level", [&] (bool on) { output->level.setValue (on ? 0.5 : 1.0, true); } },
        { "another gamma", [&] (bool on) { output->gammaValue.setValue (on ? 1.0 : 2.2, true); } },
        { "an offset", [&] (bool on) { output->setPosition (on ? 1 : 0, 0, true); } },
        { "another size", [&] (bool on) { output->resolution.width.setValue (on ? 63 : 64); } },
    };
    for (const auto& c : cases)
    {
        c.change (true);
        EXPECT_FALSE (output->canCopyTexture (*feed.renderer, *copied)) << c.name;
        // The copy itself has to refuse too, not just the question before it.
        EXPECT_FALSE (output->copyTexture (*feed.renderer, *copied)) << c.name;
        c.change (false);
    }
    // "picture" and its texture end with this test, before TearDown removes the callback, so the
    // callback goes back to the fixture's own texture.
    feed.content = &content;
}

TEST_F (StandardVideoOutputDeviceGLTest, DrawsNothingWithoutItsWindow)
{
    auto* output = addOutput (0, 0, 64, 48);
    EXPECT_EQ (frame(), 0xff0000);
    auto* id = static_cast<vimor::StandardVideoOutputDeviceIdentifier*> (output->identifier.get());
    // With no window of that name the output neither draws nor claims to cover the window, so the
    // callback clears it and the red of the last frame is gone.
    id->graphicsWindow.setValue ("Elsewhere");
    EXPECT_EQ (frame(), 0x000000);
}

} // namespace standardVideoOutputDeviceGLTest
