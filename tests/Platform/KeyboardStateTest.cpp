// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/KeyboardState.h"
#include "Support/X11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace keyboardStateTest
{
using Key = platform::KeyboardState::Key;

/** Presses (or releases) the key of keysym on the display, through the XTest extension. */
void sendKey (Display* display, KeySym keysym, bool down)
{
    // XTest takes a keycode, so the keysym goes through the server's current mapping first.
    // CurrentTime asks for no delay.
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, keysym), down ? True : False, CurrentTime);
    // XSync returns once the server has handled the request. Without it the event could wait in
    // this connection's buffer, and a refresh on another connection would miss it.
    XSync (display, False);
}

// A state that failed to open can still be asked: refresh reports failure and no key counts as
// down.
TEST (KeyboardState, WithoutAServerNothingIsDownAndTheReasonIsGiven)
{
    platform::KeyboardState keys;
    std::string error;
    EXPECT_FALSE (keys.open (":987", error));
    EXPECT_EQ (error, "Cannot connect to the X server :987");
    EXPECT_FALSE (keys.refresh());
    EXPECT_FALSE (keys.isDown (Key::escape));
}

TEST (KeyboardState, ReadsTheKeysHeldNowFromTheServer)
{
    // Keys pressed here must not reach the windows of other tests: a server of its own. Parallel
    // tests may race for a display number, so a server that stops answering is started again.
    std::unique_ptr<vimor::test::PrivateXServer> server;
    // The keys are sent over a connection separate from the one KeyboardState opens, so what it
    // sees has to come from the server.
    Display* sender = nullptr;
    // The loop ends at the first connection. On a retry the new server starts before the
    // assignment destroys the old one.
    for (int attempt = 0; attempt < 3 && sender == nullptr; ++attempt)
    {
        server = vimor::test::PrivateXServer::start();
        if (server == nullptr)
            VIMOR_SKIP_WITHOUT_X ("no Xvfb");
        sender = XOpenDisplay (server->getName().c_str());
    }
    ASSERT_NE (sender, nullptr);
    const auto& name = server->getName();
    platform::KeyboardState keys;
    std::string error;
    ASSERT_TRUE (keys.open (name, error)) << error;

    ASSERT_TRUE (keys.refresh());
    EXPECT_FALSE (keys.isDown (Key::escape));
    sendKey (sender, XK_F4, true);
    ASSERT_TRUE (keys.refresh());
    EXPECT_TRUE (keys.isDown (Key::f4));
    EXPECT_FALSE (keys.isDown (Key::alt));
    // The left Alt is used here and the right one in the next test; both have to count as
    // Key::alt.
    sendKey (sender, XK_Alt_L, true);
    sendKey (sender, XK_Escape, true);
    ASSERT_TRUE (keys.refresh());
    EXPECT_TRUE (keys.isDown (Key::alt));
    EXPECT_TRUE (keys.isDown (Key::escape));
    for (KeySym key : { XK_Escape, XK_Alt_L, XK_F4 })
        sendKey (sender, key, false);
    ASSERT_TRUE (keys.refresh());
    EXPECT_FALSE (keys.isDown (Key::escape) || keys.isDown (Key::alt) || keys.isDown (Key::f4));
    XCloseDisplay (sender);
}

// Press and release both reach the server before the refresh, so the held state alone reads as up
// and only the recorded press tells of the tap.
TEST (KeyboardState, ATapBetweenTwoRefreshesIsCountedOnceThoughNeverHeldAtOne)
{
    auto server = vimor::test::PrivateXServer::start();
    if (server == nullptr)
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    Display* sender = XOpenDisplay (server->getName().c_str());
    ASSERT_NE (sender, nullptr);
    platform::KeyboardState keys;
    std::string error;
    ASSERT_TRUE (keys.open (server->getName(), error)) << error;
    ASSERT_TRUE (keys.seesPressesBetweenRefreshes()) << "Xvfb has XInput 2";

    ASSERT_TRUE (keys.refresh());
    // The refresh before this sets the starting point: no press has been sent yet, so none may be
    // reported.
    EXPECT_FALSE (keys.wasPressed (Key::escape));
    sendKey (sender, XK_Escape, true);
    sendKey (sender, XK_Escape, false);
    ASSERT_TRUE (keys.refresh());
    EXPECT_FALSE (keys.isDown (Key::escape));
    EXPECT_TRUE (keys.wasPressed (Key::escape));
    EXPECT_FALSE (keys.wasPressed (Key::f4) || keys.wasPressed (Key::alt));
    // Nothing is sent before this refresh, so the press already reported has to be gone.
    ASSERT_TRUE (keys.refresh());
    EXPECT_FALSE (keys.wasPressed (Key::escape)) << "a tap counts at one refresh only";

    // A key held across refreshes was pressed once, at the refresh after its press.
    sendKey (sender, XK_Alt_R, true);
    ASSERT_TRUE (keys.refresh());
    EXPECT_TRUE (keys.isDown (Key::alt) && keys.wasPressed (Key::alt));
    ASSERT_TRUE (keys.refresh());
    EXPECT_TRUE (keys.isDown (Key::alt));
    EXPECT_FALSE (keys.wasPressed (Key::alt));
    sendKey (sender, XK_Alt_R, false);
    XCloseDisplay (sender);
}

// Each thread opens and destroys twelve states in turn while the others do the same. The threads
// only count; the checks run after the joins.
TEST (KeyboardState, StatesOpenedOnSeveralThreadsAtOnceEachSeeKeyTaps)
{
    // The keyboard and mouse devices open theirs on threads of their own at the same moment.
    auto server = vimor::test::PrivateXServer::start();
    if (server == nullptr)
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    constexpr int threads = 8, opensPerThread = 12;
    // waiting starts at 8, and each thread takes one off and spins until it reads 0, so the first
    // opens fall as close together as possible.
    std::atomic<int> waiting { threads }, opened { 0 }, seeing { 0 };
    std::vector<std::thread> openers;
    for (int t = 0; t < threads; ++t)
        openers.emplace_back ([&] {
            waiting.fetch_sub (1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            for (int i = 0; i < opensPerThread; ++i)
            {
                // A new object each round, closed at the end of the round, so that opening also
                // meets closing on other threads.
                platform::KeyboardState keys;
                std::string error;
                if (keys.open (server->getName(), error) && keys.refresh())
                    opened.fetch_add (1);
                if (keys.seesPressesBetweenRefreshes())
                    seeing.fetch_add (1);
            }
        });
    for (auto& opener : openers)
        opener.join();
    // With 8 threads and 12 opens each, both counters have to reach 96; a single failed open or
    // lost press detection shows as a lower number.
    EXPECT_EQ (opened.load(), threads * opensPerThread);
    EXPECT_EQ (seeing.load(), threads * opensPerThread);
}

} // namespace keyboardStateTest
