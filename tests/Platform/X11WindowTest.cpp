// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/GLXRenderingContext.h"
#include "Platform/X11Display.h"
#include "Platform/X11Window.h"
#include "Support/X11TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace x11WindowTest
{
using vimor::test::getTestDisplayName;

/** A display connection of the test command's X server, and a window configuration on it. */
class X11WindowTest : public ::testing::Test
{
protected:
    // The private-server fixture below replaces this step and calls openOn with a server of its
    // own.
    void SetUp() override { openOn (getTestDisplayName()); }

    // Opens the connection and chooses a configuration with at least 24 depth bits. No stencil is
    // asked for, which a later test relies on.
    void openOn (const std::string& name)
    {
        displayName = name;
        if (displayName.empty())
            VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");
        std::string error;
        ASSERT_TRUE (display.open (displayName, error)) << error;
        config = display.chooseFramebufferConfig ({ .depthBits = 24 });
        ASSERT_NE (config, nullptr);
    }

    // Declared first, so that the server outlives the connection to it.
    std::unique_ptr<vimor::test::PrivateXServer> server;
    // Kept beside the connection because the test helpers take the display by name.
    std::string displayName;
    platform::X11Display display;
    // Null until openOn has chosen one.
    void* config = nullptr;
};

TEST_F (X11WindowTest, OpensUnmappedAtItsPlaceWithItsTitle)
{
    platform::X11Window window (display);
    platform::X11Window::Failure failure {};
    ASSERT_TRUE (window.create (config, { .title = "Output 1", .x = 100, .y = 50, .width = 320, .height = 240 }, failure));
    EXPECT_NE (window.getDrawable(), 0u);
    // The helper gets only the display's name and the window's handle, so its answer does not come
    // from the fields of the window object.
    auto state = vimor::test::inspectX11Window (displayName, window.getHandle());
    EXPECT_EQ (state.x, 100);
    EXPECT_EQ (state.y, 50);
    EXPECT_EQ (state.width, 320);
    EXPECT_EQ (state.height, 240);
    // Creating a window does not show it; setVisible maps it further down.
    EXPECT_FALSE (state.mapped);
    EXPECT_EQ (state.title, "Output 1");

    window.setVisible (true);
    window.place (10, 20, 0, 30, true);
    window.setTitle ("Renamed");
    state = vimor::test::inspectX11Window (displayName, window.getHandle());
    EXPECT_TRUE (state.mapped);
    EXPECT_EQ (state.x, 10);
    EXPECT_EQ (state.width, 1); // sizes below 1 become 1
    EXPECT_EQ (state.title, "Renamed");

    // The handle is taken before destroy so that the server can still be asked about that window
    // afterwards.
    const auto handle = window.getHandle();
    window.destroy();
    // Destroying twice is allowed: the second call finds nothing left to do.
    window.destroy();
    EXPECT_FALSE (vimor::test::inspectX11Window (displayName, handle).exists);
}

TEST_F (X11WindowTest, ChildWindowSitsInsideItsParent)
{
    platform::X11Window parent (display), child (display);
    platform::X11Window::Failure failure {};
    ASSERT_TRUE (parent.create (config, { .title = {}, .x = 200, .y = 200, .width = 100, .height = 100 }, failure));
    ASSERT_TRUE (child.create (config, { .title = {}, .x = 5, .y = 6, .width = 10, .height = 10, .parent = parent.getHandle() }, failure));
    // The position is relative to the parent: 5 and 6, not the 205 and 206 it has on the screen.
    const auto state = vimor::test::inspectX11Window (displayName, child.getHandle());
    EXPECT_EQ (state.x, 5);
    EXPECT_EQ (state.y, 6);
}

TEST_F (X11WindowTest, DescribesTheChosenFramebuffer)
{
    const auto description = display.describeFramebufferConfig (config);
    EXPECT_EQ (description.doubleBuffered, 1);
    // The colour bits are the sum of red, green and blue; alpha is not counted in.
    EXPECT_EQ (description.colorBits, description.redBits + description.greenBits + description.blueBits);
    EXPECT_GE (description.redBits, 8);
    EXPECT_GE (description.depthBits, 24);
    EXPECT_EQ (description.stencilBits, 0);
    // A null configuration gives a description that reads as not double buffered, not a crash.
    EXPECT_EQ (display.describeFramebufferConfig (nullptr).doubleBuffered, 0);
}

TEST_F (X11WindowTest, GLXContextDrawsIntoItsPbufferAndDropsARefusedDebugFlagOnly)
{
    platform::GLXRenderingContext context (display);
    std::string error;
    ASSERT_TRUE (context.create (config, nullptr, { .debug = true }, true, error)) << error;
    EXPECT_TRUE (context.isDebug());
    EXPECT_NE (context.getPbuffer(), 0u);
    int errorCode = 0;
    // Drawable 0 stands for the context's own pbuffer, as the draw drawable of the binding shows
    // below.
    ASSERT_TRUE (context.makeCurrent (0, errorCode)) << errorCode;
    // The binding is read while the context is current, because after releaseCurrent there would
    // be nothing left to restore.
    const auto binding = platform::GLXRenderingContext::getCurrentBinding();
    EXPECT_EQ (binding.context, context.getHandle());
    EXPECT_EQ (binding.drawDrawable, context.getPbuffer());
    EXPECT_TRUE (platform::GLXRenderingContext::releaseCurrent (display, errorCode));
    EXPECT_EQ (platform::GLXRenderingContext::getCurrentBinding().context, nullptr);
    EXPECT_TRUE (platform::GLXRenderingContext::restoreBinding (binding));
    EXPECT_EQ (platform::GLXRenderingContext::getCurrentBinding().context, context.getHandle());
    // Released again so that the context is not current on this thread when it is destroyed at the
    // end of the test.
    EXPECT_TRUE (platform::GLXRenderingContext::releaseCurrent (display, errorCode));
}

TEST_F (X11WindowTest, RefusedContextIsAnErrorNotAnExit)
{
    platform::GLXRenderingContext context (display);
    std::string error;
    // No OpenGL 9.9 exists, so the request has to be refused. The refusal must come back as a
    // false result with a text, where Xlib's default error handler would end the process.
    EXPECT_FALSE (context.create (config, nullptr, { .majorVersion = 9, .minorVersion = 9 }, false, error));
    // A search from position 0 only is a test for the beginning; what follows it in the message is
    // left open.
    EXPECT_EQ (error.rfind ("The X server refused an OpenGL 9.9 context", 0), 0u) << error;
    EXPECT_EQ (context.getHandle(), nullptr);
}

TEST_F (X11WindowTest, SwapIntervalFallsToThePacerWithoutDriverSwapControl)
{
    platform::X11Window window (display);
    platform::X11Window::Failure failure {};
    ASSERT_TRUE (window.create (config, { .title = {}, .width = 8, .height = 8 }, failure));
    // The expectations below hold for the fallback only, so a driver with its own swap control
    // skips them.
    if (window.hasDriverSwapControl())
        GTEST_SKIP() << "the driver controls the swap interval here";
    // The fallback accepts negative intervals as well, so adaptive control counts as available.
    // The interval starts at 1, and 0 and -1 are read back as they were set.
    EXPECT_TRUE (window.hasAdaptiveSwapControl());
    EXPECT_EQ (window.getSwapInterval(), 1);
    EXPECT_TRUE (window.setSwapInterval (0));
    EXPECT_EQ (window.getSwapInterval(), 0);
    EXPECT_TRUE (window.setSwapInterval (-1));
    EXPECT_EQ (window.getSwapInterval(), -1);
}

TEST (X11Display, WithoutServerTellsWhy)
{
    platform::X11Display display;
    std::string error;
    EXPECT_FALSE (display.open (":1999", error));
    EXPECT_EQ (error, "Cannot connect to the X display :1999");
    EXPECT_FALSE (display.isOpen());
    // With no connection the later calls fail in their own way: the choice gives null and the
    // window is not created.
    EXPECT_EQ (display.chooseFramebufferConfig ({}), nullptr);
    platform::X11Window window (display);
    platform::X11Window::Failure failure {};
    EXPECT_FALSE (window.create (nullptr, {}, failure));
}

//==============================================================================
// The server's state changes here: each test has an Xvfb of its own.
class X11WindowPrivateServerTest : public X11WindowTest
{
protected:
    // The server has to run before openOn connects to it. The inherited SetUp is not called, as it
    // would open the test command's display instead.
    void SetUp() override
    {
        server = vimor::test::PrivateXServer::start();
        if (server == nullptr)
            VIMOR_SKIP_WITHOUT_X ("Xvfb did not start");
        openOn (server->getName());
    }
};

TEST_F (X11WindowPrivateServerTest, ScreenChangeEventsAreCountedAndOtherEventsDrained)
{
    // Both windows use one connection, so their events arrive together and draining one window
    // must not swallow what belongs to the other.
    platform::X11Window window (display), other (display);
    platform::X11Window::Failure failure {};
    ASSERT_TRUE (window.create (config, { .title = {}, .width = 64, .height = 64 }, failure));
    ASSERT_TRUE (other.create (config, { .title = {}, .x = 100, .width = 64, .height = 64 }, failure));
    window.setVisible (true);
    ASSERT_TRUE (vimor::test::sendX11ScreenChangeEvent (displayName, window.getHandle()));
    ASSERT_TRUE (vimor::test::sendX11ScreenChangeEvent (displayName, other.getHandle()));
    // The events are sent by helpers that know only the display's name; the pause gives them time
    // to arrive here.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const auto events = window.drainEvents();
    EXPECT_EQ (events.screenChanges, 1);
    // The first drain took the event, so a second one finds none.
    EXPECT_EQ (window.drainEvents().screenChanges, 0);
    EXPECT_EQ (other.drainEvents().screenChanges, 1); // left for the other window
}

TEST_F (X11WindowPrivateServerTest, PointerInsideIsPushedOutThroughTheNearestEdge)
{
    platform::X11Window window (display);
    platform::X11Window::Failure failure {};
    ASSERT_TRUE (window.create (config, { .title = {}, .x = 100, .y = 50, .width = 320, .height = 240 }, failure));
    EXPECT_FALSE (window.ejectPointer()); // unmapped windows leave the pointer alone
    window.setVisible (true);

    //   (100,50) +------------------+
    //            |  *(120,200)      |   nearest edge: left, 20 px away
    //            +------------------+ (420,290)
    vimor::test::warpX11Pointer (displayName, 120, 200);
    // From (120,200) the edges are 20 px to the left, 300 to the right, 150 up and 90 down. The
    // pointer leaves to the left and keeps its y.
    EXPECT_TRUE (window.ejectPointer());
    const auto [x, y] = vimor::test::queryX11Pointer (displayName);
    EXPECT_EQ (y, 200);
    EXPECT_LT (x, 100);
    EXPECT_FALSE (window.ejectPointer()); // outside now

    // At (300,280) the bottom edge is 10 px away and the right one 120. The window ends at 50 +
    // 240 = 290, so that is the first row outside.
    vimor::test::warpX11Pointer (displayName, 300, 280); // bottom edge nearest
    EXPECT_TRUE (window.ejectPointer());
    EXPECT_GE (vimor::test::queryX11Pointer (displayName).second, 290);
}

TEST_F (X11WindowPrivateServerTest, PointerIsLeftWhereNoEdgeLeadsOntoTheScreen)
{
    platform::X11Window window (display);
    platform::X11Window::Failure failure {};
    // The test needs a window that covers the whole screen: a point beyond any edge is then off
    // the screen, and the pointer must stay exactly where it is.
    ASSERT_TRUE (window.create (config, { .title = {}, .width = 1024, .height = 768 }, failure));
    window.setVisible (true);
    vimor::test::warpX11Pointer (displayName, 500, 400);
    EXPECT_FALSE (window.ejectPointer());
    EXPECT_EQ (vimor::test::queryX11Pointer (displayName), std::make_pair (500, 400));
}

TEST_F (X11WindowPrivateServerTest, SuspendedScreenSaverStaysOffUntilResumed)
{
    // Suspensions are counted: two suspends and one resume leave one in force, and only the second
    // resume lets the saver work again.
    display.suspendScreenSaver();
    display.suspendScreenSaver();
    display.resumeScreenSaver(); // one window is still open
    vimor::test::setX11ScreenSaverTimeout (displayName, 1);
    // The wait is longer than the timeout of one second, so a saver that was not suspended would
    // have come on by now.
    std::this_thread::sleep_for (std::chrono::milliseconds (1600));
    EXPECT_FALSE (vimor::test::isX11ScreenSaverOn (displayName));
    display.resumeScreenSaver();
    // The same idle time again, now with no suspension left.
    std::this_thread::sleep_for (std::chrono::milliseconds (1600));
    EXPECT_TRUE (vimor::test::isX11ScreenSaverOn (displayName));
}

} // namespace x11WindowTest
