// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "PrivateXServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <thread>

namespace privateXServer
{
// A busy Xvfb now and then drops a new connection at once; retry before giving up.
Display* openDisplay (const std::string& name)
{
    // Ten attempts with a 25 ms pause after each failed one, so a display that never answers costs
    // at least 250 ms before the null result.
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        if (Display* display = XOpenDisplay (name.c_str()))
            return display;
        std::this_thread::sleep_for (std::chrono::milliseconds (25));
    }
    return nullptr;
}

PrivateXServer::~PrivateXServer() = default;

bool PrivateXServer::start (int width, int height)
{
    // The new server is started before the assignment destroys one held from an earlier call, so
    // the two overlap for a moment.
    server = vimor::test::PrivateXServer::start (width, height);
    // A failed start empties the name, so a name from an earlier start does not outlive its
    // server.
    displayName = server != nullptr ? server->getName() : std::string();
    return server != nullptr;
}

bool readScreenSize (const std::string& displayName, int& width, int& height)
{
    // On failure width and height are left as the caller set them.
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
        // The search ends at the first output whose name matches.
        for (int i = 0; i < resources->noutput && ! done; ++i)
        {
            XRROutputInfo* info = XRRGetOutputInfo (display, resources, resources->outputs[i]);
            if (info != nullptr && outputName == info->name)
            {
                // False lets the server create the atom when no client has used the name yet.
                const Atom edid = XInternAtom (display, "EDID", False);
                // Format 8 makes the element count a count of bytes, and PropModeReplace discards
                // any earlier value.
                XRRChangeOutputProperty (display, resources->outputs[i], edid, XA_INTEGER, 8, PropModeReplace, bytes.data(), (int) bytes.size());
                // Waits until the server has handled the request, so another connection sees the
                // new property once this function returns.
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
