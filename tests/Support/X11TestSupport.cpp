// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Support/X11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>

#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs a private Xvfb for a test and looks at or changes an X server from outside the connection
// under test. PrivateXServer::start spawns the server, reads its display number from a pipe,
// proves it with a connection and only then hands pid and name to the object, whose destructor
// stops the process. The functions that take a display name each open a short-lived connection, do
// one thing and close it, so they share no state of their own. The two that read windows swap
// Xlib's process-wide error handler meanwhile, so other threads should not depend on that handler
// at the same time.
extern char** environ;

namespace vimor::test
{
namespace
{
// Opens a connection for one question and closes it again.
struct Connection
{
    // XOpenDisplay gives null when no server answers, so users of this type test display before
    // their first request.
    explicit Connection (const std::string& name) : display (XOpenDisplay (name.c_str())) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    Display* display;
};

// Xlib's default handler ends the process on an error such as BadWindow. With this one the failing
// call just returns its failure value, which the callers test.
int ignoreErrors (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

// The header only declares this type, so the destructor of PrivateXServer has to stay in this
// file, where unique_ptr sees the complete type it deletes.
struct PrivateXServer::Process
{
    pid_t pid = 0;
};

std::unique_ptr<PrivateXServer> PrivateXServer::start (int width, int height)
{
    // Xvfb picks a free display itself and writes its number to the pipe once it listens: no
    // guessed number, so servers started at the same moment by parallel tests never collide.
    int pipeEnds[2] = { -1, -1 };
    // Close-on-exec keeps both ends out of every program this process starts; the server gets just
    // the copy made for it below.
    if (pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return nullptr;
    constexpr int childEnd = 3; // the child's copy of the pipe's write end
    const std::string descriptor = std::to_string (childEnd);
    const std::string screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    // The probe at the end of start connects and disconnects at once. Without -noreset the server
    // would reset itself when that last client leaves.
    const char* arguments[] = { "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset", nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
    // dup2 onto another number clears close-on-exec on the copy only.
    if (pipeEnds[1] == childEnd)
    {
        // If the write end already is number 3, a dup2 onto itself would change nothing and leave
        // close-on-exec set, so the server would lose its pipe. The end therefore moves to a free
        // number from 4 upwards first.
        const int moved = fcntl (pipeEnds[1], F_DUPFD_CLOEXEC, childEnd + 1);
        close (pipeEnds[1]);
        pipeEnds[1] = moved;
    }
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], childEnd);
    pid_t pid = 0;
    // The p variant searches PATH. Where no Xvfb is installed this reports an error, and start
    // returns null so that the caller can skip.
    const int spawned = posix_spawnp (&pid, "Xvfb", &actions, nullptr, const_cast<char* const*> (arguments), environ);
    posix_spawn_file_actions_destroy (&actions);
    // The parent must drop its write end: while it stayed open, the read below would never see the
    // pipe close when the server dies.
    close (pipeEnds[1]);
    if (spawned != 0)
    {
        close (pipeEnds[0]);
        return nullptr;
    }

    // A server that cannot start ends at once (the read sees the pipe close); one that starts on a
    // loaded machine can take many seconds to compile its keymap before it listens.
    std::string number;
    // Fixed once, before the loop, so a number that arrives in pieces does not extend the total
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    // The newline marks the number as complete: "13" followed by "7\n" must give 137, not display
    // 13.
    while (number.empty() || number.back() != '\n')
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        pollfd reading { pipeEnds[0], POLLIN, 0 };
        if (left <= 0 || poll (&reading, 1, (int) left) <= 0)
            break;
        char buffer[16];
        const ssize_t got = read (pipeEnds[0], buffer, sizeof (buffer));
        if (got <= 0)
            break; // the server ended before it listened
        number.append (buffer, (size_t) got);
    }
    close (pipeEnds[0]);

    if (! number.empty() && number.back() == '\n')
    {
        number.pop_back();
        const std::string name = ":" + number;
        Display* display = nullptr;
        // Up to 20 attempts with 19 pauses of 50 ms between them, so about one second of waiting
        // at most besides the connection attempts themselves.
        for (int attempt = 0; attempt < 20 && display == nullptr; ++attempt)
        {
            // A busy new server now and then drops its first connections.
            if (attempt > 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            display = XOpenDisplay (name.c_str());
        }
        if (display != nullptr)
        {
            XCloseDisplay (display);
            std::unique_ptr<PrivateXServer> server (new PrivateXServer());
            server->process = std::make_unique<Process>();
            server->process->pid = pid;
            server->name = name;
            return server;
        }
    }
    // Reached after a timeout, an early end of the server or a display that never opened. The
    // child has not been waited for yet, so pid still belongs to it; waitpid then keeps it from
    // staying as a zombie.
    kill (pid, SIGKILL);
    waitpid (pid, nullptr, 0);
    return nullptr;
}

PrivateXServer::~PrivateXServer()
{
    // The test for a positive pid matters because kill treats 0 and negative numbers as process
    // groups, which could hit the test run itself.
    if (process != nullptr && process->pid > 0)
    {
        // SIGTERM lets the server remove its socket and lock file. The wait blocks until it has
        // ended.
        kill (process->pid, SIGTERM);
        waitpid (process->pid, nullptr, 0);
    }
}

std::string getTestDisplayName()
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        return {};
    // A DISPLAY whose server does not answer is no display: the tests skip instead of failing.
    Connection connection (display);
    return connection.display != nullptr ? std::string (display) : std::string();
}

// Any non-empty value of CI counts, even "0" or "false".
bool isXServerRequired()
{
    const char* ci = std::getenv ("CI");
    return ci != nullptr && *ci != 0;
}

X11WindowState inspectX11Window (const std::string& displayName, std::uint64_t window)
{
    X11WindowState state;
    Connection connection (displayName);
    if (connection.display == nullptr || window == 0)
        return state;
    // The window may vanish at any moment, so errors are expected here. The old handler goes back
    // in only after the XSync below has brought in any late ones.
    auto previous = XSetErrorHandler (ignoreErrors);
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (connection.display, (Window) window, &attributes))
    {
        state.exists = true;
        state.x = attributes.x;
        state.y = attributes.y;
        state.width = attributes.width;
        state.height = attributes.height;
        // A window that is mapped inside an unmapped parent (IsUnviewable) counts as mapped too.
        state.mapped = attributes.map_state != IsUnmapped;
        char* title = nullptr;
        if (XFetchName (connection.display, (Window) window, &title) && title != nullptr)
        {
            state.title = title;
            XFree (title);
        }
    }
    XSync (connection.display, False);
    XSetErrorHandler (previous);
    return state;
}

std::int64_t readX11WindowPixel (const std::string& displayName, std::uint64_t window, int x, int y)
{
    Connection connection (displayName);
    if (connection.display == nullptr)
        return -1;
    auto previous = XSetErrorHandler (ignoreErrors);
    std::int64_t colour = -1;
    if (XImage* image = XGetImage (connection.display, (Window) window, x, y, 1, 1, AllPlanes, ZPixmap))
    {
        const unsigned long pixel = XGetPixel (image, 0, 0);
        // Moves a channel down to bit 0 by its mask: for pixel 0x123456 and mask 0x00ff00 the
        // shift is 8, the mask becomes 0xff and the result is 0x34. A zero mask skips the loop and
        // gives 0.
        const auto channel = [&pixel] (unsigned long mask) {
            int shift = 0;
            while (mask != 0 && (mask & 1) == 0)
            {
                mask >>= 1;
                ++shift;
            }
            return (std::int64_t) ((pixel >> shift) & mask);
        };
        colour = (channel (image->red_mask) << 16) | (channel (image->green_mask) << 8) | channel (image->blue_mask);
        XDestroyImage (image);
    }
    XSync (connection.display, False);
    XSetErrorHandler (previous);
    return colour;
}

bool sendX11ScreenChangeEvent (const std::string& displayName, std::uint64_t window)
{
    Connection connection (displayName);
    int eventBase = 0, errorBase = 0;
    if (connection.display == nullptr || ! XRRQueryExtension (connection.display, &eventBase, &errorBase))
        return false;
    XRRScreenChangeNotifyEvent event {};
    // The server assigns extension event numbers at run time, so the type is an offset from the
    // base just queried.
    event.type = eventBase + RRScreenChangeNotify;
    event.display = connection.display;
    event.window = (Window) window;
    event.root = DefaultRootWindow (connection.display);
    event.width = DisplayWidth (connection.display, DefaultScreen (connection.display));
    event.height = DisplayHeight (connection.display, DefaultScreen (connection.display));
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever that client selected. The status only tells that the event could be encoded
    // and sent, not that it was handled.
    const Status sent = XSendEvent (connection.display, (Window) window, False, 0, reinterpret_cast<XEvent*> (&event));
    XSync (connection.display, False);
    return sent != 0;
}

void warpX11Pointer (const std::string& displayName, int x, int y)
{
    Connection connection (displayName);
    if (connection.display == nullptr)
        return;
    // No source window makes the move unconditional, and the root as destination makes x and y
    // absolute. The XSync waits until the server has done it, so a later query sees the new place.
    XWarpPointer (connection.display, None, DefaultRootWindow (connection.display), 0, 0, 0, 0, x, y);
    XSync (connection.display, False);
}

std::pair<int, int> queryX11Pointer (const std::string& displayName)
{
    Connection connection (displayName);
    if (connection.display == nullptr)
        return { -1, -1 };
    Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer (connection.display, DefaultRootWindow (connection.display), &root, &child, &x, &y, &windowX, &windowY, &mask);
    return { x, y };
}

void setX11ScreenSaverTimeout (const std::string& displayName, int seconds)
{
    Connection connection (displayName);
    if (connection.display == nullptr)
        return;
    // The 0 after the timeout turns off the periodic change of the saver's pattern.
    XSetScreenSaver (connection.display, seconds, 0, DontPreferBlanking, AllowExposures);
    XSync (connection.display, False);
}

bool isX11ScreenSaverOn (const std::string& displayName)
{
    Connection connection (displayName);
    if (connection.display == nullptr)
        return false;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    bool on = false;
    // The query fails on a server without the screen saver extension; the answer then stays false.
    if (XScreenSaverQueryInfo (connection.display, DefaultRootWindow (connection.display), info))
        on = info->state == ScreenSaverOn;
    XFree (info);
    return on;
}

} // namespace vimor::test
