// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DisplayServer.h"

#include "Platform/Implementation/X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace platform
{
namespace
{
// Divides the pixel clock by the pixels in a whole frame, blanking included: 148500000 / (2200 *
// 1125) gives 60 Hz. A zero in any of the three timings returns 0 instead of dividing by it.
float modeRefreshRate (const XRRModeInfo& mode)
{
    if (mode.dotClock == 0 || mode.hTotal == 0 || mode.vTotal == 0)
        return 0.0f;
    // Kept as a double so that halving an odd total loses nothing: an interlaced 1125 becomes
    // 562.5 lines, and the result is then the field rate rather than the frame rate.
    double verticalTotal = mode.vTotal;
    if ((mode.modeFlags & RR_DoubleScan) != 0)
        verticalTotal *= 2.0;
    if ((mode.modeFlags & RR_Interlace) != 0)
        verticalTotal /= 2.0;
    return (float) ((double) mode.dotClock / ((double) mode.hTotal * verticalTotal));
}

// The extension string is checked before the functions are looked up, because glXGetProcAddressARB
// can return a non-null pointer even for a function the driver does not support. Whatever cannot
// be queried leaves its field of screen at the default.
void describeRenderer (Display* display, DisplayScreenDescription& screen)
{
    const char* extensions = glXQueryExtensionsString (display, screen.screen);
    if (extensions == nullptr || std::strstr (extensions, "GLX_MESA_query_renderer") == nullptr)
        return;
    const auto queryString = (PFNGLXQUERYRENDERERSTRINGMESAPROC) glXGetProcAddressARB ((const GLubyte*) "glXQueryRendererStringMESA");
    const auto queryInteger = (PFNGLXQUERYRENDERERINTEGERMESAPROC) glXGetProcAddressARB ((const GLubyte*) "glXQueryRendererIntegerMESA");
    if (queryString != nullptr)
        if (const char* device = queryString (display, screen.screen, 0, GLX_RENDERER_DEVICE_ID_MESA); device != nullptr)
            screen.rendererName = device;
    if (queryInteger != nullptr)
    {
        unsigned int value = 0;
        // The extension reports megabytes. Widening to 64 bits before multiplying matters: 4096 MB
        // is 2^32 bytes, which would wrap to 0 in 32-bit arithmetic.
        if (queryInteger (display, screen.screen, 0, GLX_RENDERER_VIDEO_MEMORY_MESA, &value))
            screen.videoMemory = (uint64_t) value * 1024 * 1024;
        value = 0;
        if (queryInteger (display, screen.screen, 0, GLX_RENDERER_UNIFIED_MEMORY_ARCHITECTURE_MESA, &value))
            screen.unifiedMemory = value != 0;
    }
}

void describeProvider (Display* display, Window root, DisplayScreenDescription& screen, XRRScreenResources* resources)
{
    XRRProviderResources* providers = XRRGetProviderResources (display, root);
    if (providers == nullptr)
        return;
    if (providers->nproviders > 0)
    {
        if (XRRProviderInfo* info = XRRGetProviderInfo (display, resources, providers->providers[0]); info != nullptr)
        {
            // The length is clamped at 0 because a negative int cast to size_t would become a huge
            // count.
            if (info->name != nullptr)
                screen.providerName.assign (info->name, (size_t) std::max (info->nameLen, 0));
            XRRFreeProviderInfo (info);
        }
    }
    XRRFreeProviderResources (providers);
}

// Appends outputs in the order of the resource list. One whose information cannot be fetched is
// skipped, so the result can be shorter than noutput; one without a CRTC is still added, with zero
// position, size and rate.
void describeOutputs (Display* display, XRRScreenResources* resources, DisplayScreenDescription& screen)
{
    for (int i = 0; i < resources->noutput; ++i)
    {
        XRROutputInfo* info = XRRGetOutputInfo (display, resources, resources->outputs[i]);
        if (info == nullptr)
            continue;
        DisplayOutputDescription output;
        output.id = resources->outputs[i];
        if (info->name != nullptr)
            output.name.assign (info->name, (size_t) std::max (info->nameLen, 0));
        output.connected = info->connection == RR_Connected;
        if (info->crtc != 0)
        {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo (display, resources, info->crtc); crtc != nullptr)
            {
                output.driven = crtc->mode != 0;
                output.x = crtc->x;
                output.y = crtc->y;
                output.width = crtc->width;
                output.height = crtc->height;
                // The CRTC holds just the mode's id; the timings are in the screen's resource
                // list. A CRTC that is off has mode 0, which matches no entry, so the rate stays
                // 0.
                for (int m = 0; m < resources->nmode; ++m)
                    if (resources->modes[m].id == crtc->mode)
                        output.refreshRate = modeRefreshRate (resources->modes[m]);
                XRRFreeCrtcInfo (crtc);
            }
        }
        XRRFreeOutputInfo (info);
        screen.outputs.push_back (std::move (output));
    }
}
} // namespace

struct DisplayServerConnection::Implementation
{
    Display* display = nullptr;
    bool hasRandr = false;
    int randrMajor = 0, randrMinor = 0;
};

DisplayServerConnection::DisplayServerConnection()
    : implementation (std::make_unique<Implementation>())
{
}

DisplayServerConnection::~DisplayServerConnection()
{
    close();
}

bool DisplayServerConnection::open (const std::string& displayName)
{
    // Dropping the previous connection first lets open be called repeatedly without leaking a
    // display; a failed open therefore leaves the object closed.
    close();
    auto& d = *implementation;
    const char* name = displayName.empty() ? std::getenv ("DISPLAY") : displayName.c_str();
    if (name == nullptr || *name == 0)
        return false;
    // A busy server now and then drops a new connection at once (seen with Xvfb under load):
    // a few quick retries tell that from a server that is not there.
    for (int attempt = 0; attempt < 4 && d.display == nullptr; ++attempt)
    {
        // The first attempt runs at once, so a server that never answers costs at most three
        // pauses, 75 ms, on top of the connection attempts themselves.
        if (attempt > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (25));
        d.display = XOpenDisplay (name);
    }
    if (d.display == nullptr)
        return false;
    int eventBase = 0, errorBase = 0;
    // Outputs and CRTCs exist from RandR 1.2 on, so 1.1 counts as having none while 1.2 and 2.0
    // pass. The version is asked for only once the extension is known to be present.
    d.hasRandr = XRRQueryExtension (d.display, &eventBase, &errorBase) && XRRQueryVersion (d.display, &d.randrMajor, &d.randrMinor) && (d.randrMajor > 1 || (d.randrMajor == 1 && d.randrMinor >= 2));
    return true;
}

void DisplayServerConnection::close()
{
    if (implementation->display != nullptr)
        XCloseDisplay (implementation->display);
    // Clearing the pointer makes a second close, including the destructor's, do nothing.
    implementation->display = nullptr;
    implementation->hasRandr = false;
}

bool DisplayServerConnection::isOpen() const noexcept
{
    return implementation->display != nullptr;
}

std::vector<DisplayScreenDescription> DisplayServerConnection::describeScreens()
{
    std::vector<DisplayScreenDescription> screens;
    auto& d = *implementation;
    if (d.display == nullptr)
        return screens;
    // An output can disappear between being listed and being queried, and Xlib's default handler
    // ends the process on a protocol error, so the trap is in place before the first request.
    X11ErrorTrap trap (d.display);
    for (int s = 0; s < ScreenCount (d.display); ++s)
    {
        DisplayScreenDescription screen;
        screen.screen = s;
        describeRenderer (d.display, screen);
        if (d.hasRandr)
        {
            const Window root = RootWindow (d.display, s);
            // The "Current" variant returns the configuration the server already knows, without
            // making it probe the hardware for monitors, which can be slow.
            if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent (d.display, root); resources != nullptr)
            {
                // Provider requests came with RandR 1.4. hasRandr already guarantees at least 1.2,
                // so testing the minor number alone is enough for major version 1; under 1.3
                // providerName stays empty.
                if (d.randrMajor > 1 || d.randrMinor >= 4)
                    describeProvider (d.display, root, screen, resources);
                describeOutputs (d.display, resources, screen);
                XRRFreeScreenResources (resources);
            }
        }
        screens.push_back (std::move (screen));
    }
    return screens;
}

bool DisplayServerConnection::readOutputEdid (uint64_t outputId, std::vector<uint8_t>& bytes, size_t maxBytes)
{
    auto& d = *implementation;
    if (d.display == nullptr || ! d.hasRandr)
        return false;
    X11ErrorTrap trap (d.display);
    // True means the atom is looked up but not created, so None tells that no property of that
    // name can exist on this server.
    const Atom edidAtom = XInternAtom (d.display, "EDID", True);
    if (edidAtom == None)
        return false;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* value = nullptr;
    // The request counts 32-bit units, rounded up: 32768 bytes make 8192 units, but 130 bytes make
    // 33 units, or 132 bytes. That is why count is compared with maxBytes again below.
    const long lengthInLongs = (long) ((maxBytes + 3) / 4);
    const int status = XRRGetOutputProperty (d.display, (RROutput) outputId, edidAtom, 0, lengthInLongs, False, False,
                                             AnyPropertyType, &actualType, &actualFormat, &count, &remaining, &value);
    bool found = false;
    // A non-zero remaining means the property was longer than requested, and a truncated block is
    // rejected rather than returned. Format 8 is required because count is in items, which equal
    // bytes only in that format.
    if (status == Success && ! trap.hadError() && value != nullptr && actualFormat == 8 && count > 0 && count <= maxBytes && remaining == 0)
    {
        bytes.assign (value, value + count);
        found = true;
    }
    // Xlib can allocate a value even when the checks above reject it, so it is freed on both
    // paths.
    if (value != nullptr)
        XFree (value);
    return found;
}

// Scans for the line starting with "MemTotal:", whose 9 characters are cut off before the number
// is parsed. The value is in kilobytes: 16384 becomes 16777216 bytes.
uint64_t getTotalSystemMemory()
{
    std::ifstream file ("/proc/meminfo");
    std::string line;
    while (std::getline (file, line))
    {
        if (line.rfind ("MemTotal:", 0) != 0)
            continue;
        std::istringstream fields (line.substr (9));
        uint64_t kilobytes = 0;
        if (fields >> kilobytes)
            return kilobytes * 1024;
        return 0;
    }
    return 0;
}

} // namespace platform
