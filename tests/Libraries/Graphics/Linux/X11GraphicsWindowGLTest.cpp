// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Output/OutputTestSupport.h"
#include "../Context/NullGraphicsContext.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Linux/X11GraphicsWindow.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Support/X11TestSupport.h"

#include <cstdlib>
#include <thread>

namespace x11GraphicsWindowGLTest
{
using namespace graphics;
using Clock = std::chrono::steady_clock;

/** A context object for the callbacks (its operations are not used here). */
using NoContext = graphicstest::NullGraphicsContext;

/** Clears the output to red through the state cache of the output's native context. */
class ClearToRed : public GraphicsOutputCallback
{
public:
    void render (GraphicsContext&, GraphicsOutput& output) override
    {
        auto* window = dynamic_cast<GraphicsWindow*> (&output);
        auto& functions = *window->getNativeContext()->getFunctionTable();
        const auto size = output.getSize();
        functions.bindDrawFrameBuffer (0, "Window");
        functions.setViewport (0, 0, size.x, size.y);
        functions.setClearColor (1.0f, 0.0f, 0.0f, 1.0f);
        functions.gl.clear (GL_COLOR_BUFFER_BIT);
    }
};

/** Reads back a 1×1 texture through a frame buffer object of the current context. */
std::array<std::uint8_t, 4> readTexture (GLFunctions& functions, GLuint texture)
{
    GLuint framebuffer = 0;
    functions.gl.genFramebuffers (1, &framebuffer);
    functions.bindReadFrameBuffer (framebuffer);
    functions.gl.framebufferTexture2D (GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::array<std::uint8_t, 4> pixel {};
    functions.gl.readPixels (0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    functions.deleteFrameBuffers (1, &framebuffer);
    return pixel;
}

/** Makes a pooled context current on a thread of its own and fills a new 1×1 texture green. */
GLuint fillTextureOnWorkerThread (NativeGraphicsContextManager& manager)
{
    GLuint texture = 0;
    std::thread worker ([&] {
        auto* context = manager.takeOffscreenContext();
        if (context == nullptr || ! context->makeCurrent())
            return;
        manager.setCurrentContext (context);
        auto& functions = *manager.getCurrentContext()->getFunctionTable();
        const std::uint8_t green[4] = { 0, 255, 0, 255 };
        functions.gl.genTextures (1, &texture);
        functions.getTextureBindings (GL_TEXTURE_2D).bind (texture);
        functions.gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
        functions.gl.finish();
        context->doneCurrent();
        manager.setCurrentContext (nullptr);
    });
    worker.join();
    return texture;
}

/** A device on an X server and its window, bounds 320×240 at (100, 50), shown. */
class X11GraphicsWindowGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { outputtest::ensureOutputLibrary(); }

    void SetUp() override
    {
        if (displayName.empty())
            displayName = vimor::test::getTestDisplayName();
        if (displayName.empty())
            VIMOR_SKIP_WITHOUT_X ("no X display opens: needs the X server the test command starts");
        device = std::make_unique<X11GraphicsDevice> (poolSize, false, displayName);
        window.reset (dynamic_cast<X11GraphicsWindow*> (device->createWindow()));
        ASSERT_NE (window, nullptr);
        window->configuration.setName ("Output");
        outputtest::setBounds (window->configuration, 100, 50, 320, 240);
        window->configuration.enableOutput.setValue (true, true);
    }

    void TearDown() override
    {
        if (window != nullptr)
            window->ensureClosed (&context);
        window.reset();
        device.reset();
    }

    void openWindow()
    {
        ASSERT_TRUE (window->ensureOpen (&context)) << context.lines.joinIntoString ("\n");
    }

    GLXNativeGraphicsContextManager& manager() { return device->getGLXManager(); }

    std::unique_ptr<vimor::test::PrivateXServer> server; // outlives the device
    std::string displayName;
    qel::PositiveInteger poolSize { 0 };
    std::unique_ptr<X11GraphicsDevice> device;
    std::unique_ptr<X11GraphicsWindow> window;
    outputtest::RecordingContext context;
};

TEST_F (X11GraphicsWindowGLTest, OpensWithinItsSectionAtItsBoundsWithACoreContext)
{
    openWindow();
    EXPECT_EQ (context.lines, juce::StringArray ({ "[Create X11 OpenGL Window", "]" }));
    const auto state = vimor::test::inspectX11Window (displayName, window->getNativeWindowHandle());
    EXPECT_EQ (state.x, 100);
    EXPECT_EQ (state.y, 50);
    EXPECT_EQ (state.width, 320);
    EXPECT_EQ (state.height, 240);
    EXPECT_TRUE (state.mapped);
    EXPECT_EQ (state.title, "Output");
    EXPECT_EQ (window->getFramebufferDescription().doubleBuffered, 1);
    EXPECT_EQ (window->getClassName(), "GraphicsWindow");
    EXPECT_EQ (device->getMainWindow(), window.get());

    ScopedNativeGraphicsContext scope (manager(), window->getNativeContext());
    ASSERT_TRUE (scope.isMadeCurrent());
    GLint profile = 0;
    window->getNativeContext()->getFunctionTable()->gl.getIntegerv (GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE (profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
    EXPECT_TRUE (window->getNativeContext()->getFunctionTable()->hasContextAttributes());
}

TEST_F (X11GraphicsWindowGLTest, ClosingTwiceIsHarmless)
{
    openWindow();
    const auto handle = window->getNativeWindowHandle();
    window->ensureClosed (&context);
    window->close (context);
    window->ensureClosed (&context);
    EXPECT_EQ (context.lines, juce::StringArray ({ "[Create X11 OpenGL Window", "]", "[Destroy X11 OpenGL Window", "]" }));
    EXPECT_FALSE (vimor::test::inspectX11Window (displayName, handle).exists);
    EXPECT_EQ (window->getNativeContext(), nullptr);
    EXPECT_EQ (device->getMainWindow(), nullptr); // a closed window is forgotten as the main one
}

TEST_F (X11GraphicsWindowGLTest, SwapsArePacedAtIntervalOneAndNotAtZero)
{
    openWindow();
    NoContext graphicsContext;
    ScopedNativeGraphicsContext scope (manager(), window->getNativeContext());
    ASSERT_TRUE (scope.isMadeCurrent());
    auto timeFrames = [&] (VerticalSynchronizationInterval::Value value) {
        window->configuration.verticalSynchronization.setValue (value);
        const auto start = Clock::now();
        for (int frame = 0; frame < 30; ++frame)
        {
            window->render (graphicsContext);
            window->getNativeContext()->swapBuffers();
        }
        return std::chrono::duration<double> (Clock::now() - start).count();
    };
    EXPECT_GE (timeFrames (VerticalSynchronizationInterval::active), 29.0 / 60.0);
    EXPECT_EQ (window->getNativeContext()->getFunctionTable()->getSwapInterval(), 1);
    EXPECT_LT (timeFrames (VerticalSynchronizationInterval::none), 15.0 / 60.0);
    EXPECT_EQ (window->getNativeContext()->getFunctionTable()->getSwapInterval(), 0);
}

TEST_F (X11GraphicsWindowGLTest, ConfigurationChangesReachTheWindow)
{
    openWindow();
    const auto handle = window->getNativeWindowHandle();
    window->configuration.setName ("Renamed");
    outputtest::setInteger (window->configuration, { "bounds", "size", "width" }, 0);
    outputtest::setInteger (window->configuration, { "bounds", "position", "x" }, 30);
    auto state = vimor::test::inspectX11Window (displayName, handle);
    EXPECT_EQ (state.title, "Renamed");
    EXPECT_EQ (window->configuration.bounds.getSize().getWidth(), 1); // raised to 1 before placing
    EXPECT_EQ (state.width, 1);
    EXPECT_EQ (state.x, 30);

    window->configuration.enableOutput.setValue (false, true);
    EXPECT_FALSE (vimor::test::inspectX11Window (displayName, handle).mapped);
    window->configuration.enableOutput.setValue (true, true);
    EXPECT_TRUE (vimor::test::inspectX11Window (displayName, handle).mapped);
}

TEST_F (X11GraphicsWindowGLTest, HiddenWhileOutputIsDisabled)
{
    window->configuration.enableOutput.setValue (false, true);
    openWindow();
    EXPECT_FALSE (vimor::test::inspectX11Window (displayName, window->getNativeWindowHandle()).mapped);
}

TEST_F (X11GraphicsWindowGLTest, MemoryDescriptionFollowsTheActualFramebuffer)
{
    openWindow();
    const auto& f = window->getFramebufferDescription();
    qel::MemoryBlockDescription description;
    window->describeMemoryUsage (description);
    EXPECT_EQ (description.identifier.getValue(), "Output");
    ASSERT_EQ (description.properties.size(), 4);
    EXPECT_EQ (description.properties[3]->name.getValue(), "Color type");
    EXPECT_EQ (description.properties[3]->value.getValue(), juce::String (f.redBits) + "_" + juce::String (f.greenBits) + "_" + juce::String (f.blueBits) + "_" + juce::String (f.alphaBits));
    ASSERT_GE (description.subBlocks.size(), 2);
    EXPECT_EQ (description.subBlocks[0]->identifier.getValue(), "Front Buffer");
    EXPECT_EQ (description.subBlocks[1]->identifier.getValue(), "Back Buffer");
    EXPECT_EQ (description.subBlocks[0]->sizeInBytes.getValue(), 320u * 240 * (std::uint64_t) ((f.colorBits + 7) / 8));
    EXPECT_EQ (description.subBlocks[2]->identifier.getValue(), "Depth Buffer");
}

TEST_F (X11GraphicsWindowGLTest, WithoutXServerTheWindowSaysWhy)
{
    window.reset();
    device = std::make_unique<X11GraphicsDevice> (poolSize, false, ":1999");
    window.reset (dynamic_cast<X11GraphicsWindow*> (device->createWindow()));
    EXPECT_FALSE (window->ensureOpen (&context));
    EXPECT_EQ (context.lines, juce::StringArray ({ "[Create X11 OpenGL Window", "Error: Could not register window class", "Error: Cannot connect to the X display :1999", "]" }));
}

TEST (X11GraphicsWindowDisplay, ADisplayWhoseServerDoesNotAnswerCountsAsNone)
{
    const char* previous = std::getenv ("DISPLAY");
    const std::string saved = previous != nullptr ? previous : "";
    setenv ("DISPLAY", ":1999", 1);
    const auto name = vimor::test::getTestDisplayName();
    if (previous != nullptr)
        setenv ("DISPLAY", saved.c_str(), 1);
    else
        unsetenv ("DISPLAY");
    EXPECT_EQ (name, "");
}

//==============================================================================
class X11GraphicsWindowPoolGLTest : public X11GraphicsWindowGLTest
{
protected:
    void SetUp() override
    {
        poolSize.setValue (3, false);
        X11GraphicsWindowGLTest::SetUp();
    }
};

TEST_F (X11GraphicsWindowPoolGLTest, TakesReturnEntriesOneTwoZero)
{
    openWindow();
    auto& glx = manager();
    ASSERT_TRUE (glx.hasOffscreenContexts());
    ASSERT_EQ (glx.getPoolSize(), 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE (glx.getPooledContext (i), nullptr) << i;
    EXPECT_EQ (glx.takeOffscreenContext(), glx.getPooledContext (1));
    EXPECT_EQ (glx.takeOffscreenContext(), glx.getPooledContext (2));
    EXPECT_EQ (glx.takeOffscreenContext(), glx.getPooledContext (0));
    EXPECT_FALSE (glx.destroyOffscreenContext (glx.getPooledContext (0))); // pooled ones stay
    EXPECT_TRUE (glx.getPooledContext (0)->getFunctionTable()->hasContextAttributes());
    EXPECT_FALSE (glx.getPooledContext (0)->getFunctionTable()->hasSwapControl());
}

TEST_F (X11GraphicsWindowPoolGLTest, TextureFilledOnAWorkerThreadIsSeenByTheWindowContext)
{
    openWindow();
    const GLuint texture = fillTextureOnWorkerThread (manager());
    ASSERT_NE (texture, 0u);
    ScopedNativeGraphicsContext scope (manager(), window->getNativeContext());
    ASSERT_TRUE (scope.isMadeCurrent());
    auto& functions = *window->getNativeContext()->getFunctionTable();
    EXPECT_EQ (readTexture (functions, texture), (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }));
    functions.gl.deleteTextures (1, &texture);
}

TEST_F (X11GraphicsWindowPoolGLTest, OnDemandOffscreenContextsShareAndGoBack)
{
    openWindow();
    auto* extra = manager().createOffscreenContext();
    ASSERT_NE (extra, nullptr);
    EXPECT_TRUE (manager().containsContext (extra));
    {
        ScopedNativeGraphicsContext scope (manager(), extra);
        EXPECT_TRUE (scope.isMadeCurrent());
    }
    EXPECT_TRUE (manager().destroyOffscreenContext (extra));
    EXPECT_FALSE (manager().containsContext (extra));
}

TEST_F (X11GraphicsWindowPoolGLTest, ScopesRestoreThePreviousContext)
{
    openWindow();
    auto* second = device->createWindow();
    std::unique_ptr<GraphicsWindow> secondWindow (second);
    outputtest::setBounds (second->configuration, 0, 0, 32, 32);
    ASSERT_TRUE (second->ensureOpen (&context));
    auto* first = window->getNativeContext();
    {
        ScopedNativeGraphicsContext outer (manager(), first);
        ASSERT_TRUE (outer.isMadeCurrent());
        {
            ScopedNativeGraphicsContext inner (manager(), second->getNativeContext());
            EXPECT_EQ (manager().getCurrentContext(), second->getNativeContext());
            ScopedNativeGraphicsContext same (manager(), second->getNativeContext()); // already current: nothing
        }
        EXPECT_EQ (manager().getCurrentContext(), first);
        // OpenGL agrees: the first window's context is current again.
        GLint viewport[4] = {};
        first->getFunctionTable()->gl.getIntegerv (GL_VIEWPORT, viewport);
        EXPECT_EQ (viewport[2], 320);
    }
    EXPECT_EQ (manager().getCurrentContext(), nullptr);
    second->ensureClosed (&context);
}

//==============================================================================
/** An owner declaring the trigger a window pulls when the desktop changes. */
class RestartOwner : public qel::Object
{
    QEL_OBJECT (RestartOwner, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&RestartOwner::shouldRestart, "Trigger", "shouldRestart"); }
    RestartOwner() : Object (staticMetaClass) { shouldRestart.setParent (this); }
    qel::Trigger shouldRestart;
};

class RestartOwnerLibrary : public qel::Library
{
public:
    RestartOwnerLibrary() { qel::declareClass<RestartOwner> (*this, "X11GraphicsWindowGLTestRestartOwner", "Object"); }
    juce::String getName() const override { return "X11GraphicsWindowGLTest"; }
};

/** The same window on an X server of its own: these tests read pixels back from the server, move
    the pointer, turn the screen saver on and send RandR events. */
class X11GraphicsWindowPrivateServerGLTest : public X11GraphicsWindowGLTest
{
protected:
    void SetUp() override
    {
        server = vimor::test::PrivateXServer::start();
        if (server == nullptr)
            VIMOR_SKIP_WITHOUT_X ("Xvfb did not start");
        displayName = server->getName();
        X11GraphicsWindowGLTest::SetUp();
    }
};

// The read-back asks the server, which holds what is on screen: on the shared server another
// test's window could cover this one.
TEST_F (X11GraphicsWindowPrivateServerGLTest, CallbackClearsTheWindowRedThroughTheStateCache)
{
    openWindow();
    window->callback.set (new ClearToRed(), true);
    NoContext graphicsContext;
    {
        ScopedNativeGraphicsContext scope (manager(), window->getNativeContext());
        ASSERT_TRUE (scope.isMadeCurrent());
        window->render (graphicsContext);
        window->getNativeContext()->swapBuffers();
        window->getNativeContext()->getFunctionTable()->gl.finish();
    }
    EXPECT_EQ (vimor::test::readX11WindowPixel (displayName, window->getNativeWindowHandle(), 160, 120), 0xFF0000);
}

TEST_F (X11GraphicsWindowPrivateServerGLTest, ScreenChangeTriggersTheOwnersRestartOnce)
{
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("X11GraphicsWindowGLTest") == nullptr)
        top.addChildLibrary (new RestartOwnerLibrary());
    RestartOwner owner;
    window->setParent (&owner);
    openWindow();
    ASSERT_TRUE (vimor::test::sendX11ScreenChangeEvent (displayName, window->getNativeWindowHandle()));
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    window->handleEvents();
    window->handleEvents();
    EXPECT_EQ (owner.shouldRestart.getCount(), 1u);
    window->ensureClosed (&context);
    window->setParent (nullptr);
}

TEST_F (X11GraphicsWindowPrivateServerGLTest, EjectingWindowPushesThePointerOut)
{
    window->configuration.ejectMouseCursor.setValue (true, true);
    openWindow();
    EXPECT_TRUE (window->isEjectingMouseCursor());
    vimor::test::warpX11Pointer (displayName, 200, 60);
    window->handleEvents();
    const auto [x, y] = vimor::test::queryX11Pointer (displayName);
    EXPECT_FALSE (x >= 100 && x < 420 && y >= 50 && y < 290) << x << ", " << y;

    // Only the main window of its device ejects, and only while its output is on.
    window->configuration.enableOutput.setValue (false, true);
    EXPECT_FALSE (window->isEjectingMouseCursor());
}

TEST_F (X11GraphicsWindowPrivateServerGLTest, ScreenSaverStaysAwayWhileTheWindowIsOpen)
{
    openWindow();
    vimor::test::setX11ScreenSaverTimeout (displayName, 1);
    std::this_thread::sleep_for (std::chrono::milliseconds (1600));
    EXPECT_FALSE (vimor::test::isX11ScreenSaverOn (displayName));
}

} // namespace x11GraphicsWindowGLTest
