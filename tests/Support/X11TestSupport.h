// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vimor::test
{
/**
    An Xvfb of its own for a test that changes the X server's state (pointer, screen saver,
    RandR), stopped on destruction. The server chooses a free display number itself
    (`-displayfd`), so tests starting servers at the same moment never share one.

    @code
    auto server = PrivateXServer::start();
    if (server == nullptr)
        VIMOR_SKIP_WITHOUT_X ("no Xvfb");
    graphics::X11GraphicsDevice device (poolSize, false, server->getName());
    @endcode
*/
class PrivateXServer
{
public:
    /** Starts the server with one screen of the size; null when none answers within 10 s. */
    static std::unique_ptr<PrivateXServer> start (int width = 1024, int height = 768);
    /** Stops the server. */
    ~PrivateXServer();

    /** The display name, such as ":137". */
    const std::string& getName() const noexcept { return name; }

private:
    PrivateXServer() = default;
    struct Process;
    std::unique_ptr<Process> process;
    std::string name;
};

/** The display of the test command's X server ($DISPLAY), or empty when none is set or it does
    not open. */
std::string getTestDisplayName();

/** Whether a window test without its X server fails rather than skips: true when the
    environment variable CI is set, where a skipped window test would pass unnoticed. */
bool isXServerRequired();

/** What the X server says about a window, over a connection of its own. */
struct X11WindowState
{
    /** The window exists. */
    bool exists = false;
    /** Position relative to the parent, and size. */
    int x = 0, y = 0, width = 0, height = 0;
    /** The window is mapped. */
    bool mapped = false;
    /** WM_NAME. */
    std::string title;
};

/** Asks the server of displayName about window. */
X11WindowState inspectX11Window (const std::string& displayName, std::uint64_t window);

/** The colour (0xRRGGBB) of the window's pixel at (x, y) as the server holds it; -1 when it cannot
    be read (unmapped window, say). */
std::int64_t readX11WindowPixel (const std::string& displayName, std::uint64_t window, int x, int y);

/** Sends window a synthetic RandR screen-change event from a connection of its own. */
bool sendX11ScreenChangeEvent (const std::string& displayName, std::uint64_t window);

/** Moves the pointer to a root position. */
void warpX11Pointer (const std::string& displayName, int x, int y);
/** The pointer's root position. */
std::pair<int, int> queryX11Pointer (const std::string& displayName);

/** Sets the screen saver's timeout (0 turns it off). */
void setX11ScreenSaverTimeout (const std::string& displayName, int seconds);
/** Whether the screen saver is on now. */
bool isX11ScreenSaverOn (const std::string& displayName);

} // namespace vimor::test

/** Ends a window test that has no X server: a failure under CI, a skip elsewhere. */
#define VIMOR_SKIP_WITHOUT_X(reason)                    \
    do                                                  \
    {                                                   \
        if (::vimor::test::isXServerRequired())         \
            GTEST_FAIL() << (reason) << " (CI is set)"; \
        else                                            \
            GTEST_SKIP() << (reason);                   \
    } while (false)
