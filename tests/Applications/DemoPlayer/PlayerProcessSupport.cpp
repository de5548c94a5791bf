// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "PlayerProcessSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Drives a program from outside as a user would: it reads pixels and sends keys over X, and
// starts, watches and ends the process. Each screen or key call opens and closes its own display
// connection, so these calls share nothing. ChildProcess keeps its state in pid, where 0 means
// there is no process to wait for, and in exitCode, which waitForExit fills when it collects the
// ended child. POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace playerProcessSupport
{
// Xlib's default handler ends the whole program on a protocol error. With this one, a failed
// XGetImage simply returns null.
int ignoreErrors (Display*, XErrorEvent*)
{
    return 0;
}

std::vector<std::int64_t> readScreen (const std::string& display, int x, int y, int width, int height)
{
    Display* connection = XOpenDisplay (display.c_str());
    if (connection == nullptr)
        return {};
    // The handler is global to the process, so the previous one is put back below.
    auto previous = XSetErrorHandler (ignoreErrors);
    std::vector<std::int64_t> colours;
    if (XImage* image = XGetImage (connection, DefaultRootWindow (connection), x, y, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap))
    {
        // Counts the zero bits below a channel's mask: 0xff0000 gives 16. The test for zero keeps
        // an empty mask from looping forever.
        const auto shiftOf = [] (unsigned long mask) {
            int shift = 0;
            while (mask != 0 && (mask & 1) == 0)
            {
                mask >>= 1;
                ++shift;
            }
            return shift;
        };
        const int shifts[] = { shiftOf (image->red_mask), shiftOf (image->green_mask), shiftOf (image->blue_mask) };
        const unsigned long masks[] = { image->red_mask >> shifts[0], image->green_mask >> shifts[1], image->blue_mask >> shifts[2] };
        colours.reserve ((size_t) width * (size_t) height);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const unsigned long pixel = XGetPixel (image, column, row);
                std::int64_t colour = 0;
                // Appends red, green and blue in turn, each eight bits wide: 255, 128, 0 becomes
                // 0xff8000 whatever the channel order of the screen.
                for (int c = 0; c < 3; ++c)
                    colour = (colour << 8) | (std::int64_t) ((pixel >> shifts[c]) & masks[c]);
                colours.push_back (colour);
            }
        XDestroyImage (image);
    }
    // Errors arrive asynchronously; syncing first delivers them while they are still ignored.
    XSync (connection, False);
    XSetErrorHandler (previous);
    XCloseDisplay (connection);
    return colours;
}

std::int64_t readScreenPixel (const std::string& display, int x, int y)
{
    const auto colours = readScreen (display, x, y, 1, 1);
    // Colours are never negative, so -1 cannot be mistaken for one.
    return colours.empty() ? -1 : colours[0];
}

bool setKey (const std::string& display, const char* keysymName, bool down)
{
    Display* connection = XOpenDisplay (display.c_str());
    if (connection == nullptr)
        return false;
    const KeySym keysym = XStringToKeysym (keysymName);
    // Key code 0 means that no key of this keyboard produces the symbol; nothing is sent then.
    const KeyCode code = keysym != NoSymbol ? XKeysymToKeycode (connection, keysym) : 0;
    if (code != 0)
        XTestFakeKeyEvent (connection, code, down ? True : False, CurrentTime);
    // Makes the server process the event before the connection closes.
    XSync (connection, False);
    XCloseDisplay (connection);
    return code != 0;
}

bool tapKey (const std::string& display, const char* keysymName, int milliseconds)
{
    Display* connection = XOpenDisplay (display.c_str());
    if (connection == nullptr)
        return false;
    const KeySym keysym = XStringToKeysym (keysymName);
    const KeyCode code = keysym != NoSymbol ? XKeysymToKeycode (connection, keysym) : 0;
    if (code != 0)
    {
        XTestFakeKeyEvent (connection, code, True, CurrentTime);
        // Without this the press could stay in the output buffer during the sleep and reach the
        // server together with the release.
        XSync (connection, False);
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
        XTestFakeKeyEvent (connection, code, False, CurrentTime);
    }
    XSync (connection, False);
    XCloseDisplay (connection);
    return code != 0;
}

ChildProcess::~ChildProcess()
{
    kill();
}

bool ChildProcess::start (const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::string& errorFile)
{
    std::vector<std::string> variables (environment);
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text (*entry);
        // The name keeps its equals sign, so a given "HOME=" does not replace an inherited
        // "HOMEPAGE=".
        const auto name = text.substr (0, text.find ('=') + 1);
        bool replaced = false;
        for (auto& given : environment)
            replaced = replaced || given.rfind (name, 0) == 0;
        if (! replaced)
            variables.push_back (text);
    }
    // Both arrays point into the strings above, which must not change or move until the spawn is
    // done.
    std::vector<char*> argv, envp;
    for (auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));
    argv.push_back (nullptr);
    for (auto& variable : variables)
        envp.push_back (const_cast<char*> (variable.c_str()));
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 2, errorFile.empty() ? "/dev/null" : errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The program is taken as a path; posix_spawn does not search PATH.
    const int result = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy (&actions);
    if (result != 0)
        pid = 0;
    exitCode = -1;
    return result == 0;
}

bool ChildProcess::isRunning()
{
    // The wait comes first because it clears pid when the child has ended. The pid check is needed
    // too, as exitCode is also -1 before a start.
    return waitForExit (0) == -1 && pid != 0;
}

int ChildProcess::waitForExit (int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    while (pid != 0)
    {
        int status = 0;
        const int ended = waitpid (pid, &status, WNOHANG);
        if (ended == pid)
        {
            // Exit statuses lie between 0 and 255, which leaves negative results free: a child
            // that exits with -1 is seen as 255.
            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -2;
            pid = 0;
            break;
        }
        // Checked after waitpid, so a limit of 0 still polls once.
        if (ended < 0 || std::chrono::steady_clock::now() >= until)
            return ended < 0 ? -2 : -1;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    // The child can be collected only once; later calls get the stored code.
    return exitCode;
}

double ChildProcess::getProcessorSeconds() const
{
    if (pid == 0)
        return -1.0;
    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string text;
    std::getline (stat, text);
    // The command name, in parentheses, may hold spaces: the fields are counted after it.
    const auto nameEnd = text.rfind (')');
    if (nameEnd == std::string::npos)
        return -1.0;
    // Skips the parenthesis and the space after it, so that the first field read is the state.
    std::istringstream fields (text.substr (nameEnd + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // State is field 3 of the line; user and system time are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index)
    {
        if (index == 14)
            user = std::stoull (field);
        else if (index == 15)
            system = std::stoull (field);
    }
    // The times are in clock ticks: 150 user and 50 system ticks at 100 per second make 2.0 s.
    return (double) (user + system) / (double) sysconf (_SC_CLK_TCK);
}

void ChildProcess::kill()
{
    // Signalling pid 0 would hit the caller's own process group.
    if (pid == 0)
        return;
    ::kill (pid, SIGKILL);
    int status = 0;
    // Collects the killed child so that it does not stay behind as a zombie.
    waitpid (pid, &status, 0);
    pid = 0;
}

} // namespace playerProcessSupport
