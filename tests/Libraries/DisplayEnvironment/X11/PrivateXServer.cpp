// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "PrivateXServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace privateXServer
{
// A busy Xvfb now and then drops a new connection at once; retry before giving up.
Display* openDisplay (const std::string& name)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        if (Display* display = XOpenDisplay (name.c_str()))
            return display;
        std::this_thread::sleep_for (std::chrono::milliseconds (25));
    }
    return nullptr;
}

PrivateXServer::~PrivateXServer()
{
    stop();
}

void PrivateXServer::stop()
{
    if (processId <= 0)
        return;
    ::kill (processId, SIGTERM);
    ::waitpid (processId, nullptr, 0);
    processId = -1;
}

bool PrivateXServer::start (int width, int height)
{
    for (int number = 130; number < 200; ++number)
    {
        const std::string n = std::to_string (number);
        if (std::filesystem::exists ("/tmp/.X" + n + "-lock") || std::filesystem::exists ("/tmp/.X11-unix/X" + n))
            continue;
        const std::string name = ":" + n;
        const std::string screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
        const pid_t child = ::fork();
        if (child < 0)
            return false;
        if (child == 0)
        {
            ::execlp ("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", (char*) nullptr);
            ::_exit (127);
        }
        processId = child;
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            int status = 0;
            if (::waitpid (child, &status, WNOHANG) == child)
            {
                processId = -1; // lost the race for this display number
                break;
            }
            if (Display* display = XOpenDisplay (name.c_str()))
            {
                XCloseDisplay (display);
                displayName = name;
                return true;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        stop();
    }
    return false;
}

bool readScreenSize (const std::string& displayName, int& width, int& height)
{
    Display* display = openDisplay (displayName);
    if (display == nullptr)
        return false;
    width = DisplayWidth (display, 0);
    height = DisplayHeight (display, 0);
    XCloseDisplay (display);
    return true;
}

bool setOutputEdid (const std::string& displayName, const std::string& outputName, const std::vector<uint8_t>& bytes)
{
    Display* display = openDisplay (displayName);
    if (display == nullptr)
        return false;
    bool done = false;
    if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent (display, DefaultRootWindow (display)))
    {
        for (int i = 0; i < resources->noutput && ! done; ++i)
        {
            XRROutputInfo* info = XRRGetOutputInfo (display, resources, resources->outputs[i]);
            if (info != nullptr && outputName == info->name)
            {
                const Atom edid = XInternAtom (display, "EDID", False);
                XRRChangeOutputProperty (display, resources->outputs[i], edid, XA_INTEGER, 8, PropModeReplace, bytes.data(), (int) bytes.size());
                XSync (display, False);
                done = true;
            }
            if (info != nullptr)
                XRRFreeOutputInfo (info);
        }
        XRRFreeScreenResources (resources);
    }
    XCloseDisplay (display);
    return done;
}

} // namespace privateXServer
