// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/X11Display.h"

#include "Platform/Implementation/X11ErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{
namespace
{
// Wraps one Xlib connection: open() connects, insists on GLX 1.3 and records which optional
// extensions the server has, and later calls consult that record. Configuration and refresh-rate
// queries made while closed return null or zeros. Screen saver requests from several windows are
// counted under a mutex, so that only the first suspension and the last resumption reach the
// server. The connection-loss handler stands apart: it belongs to the process, not to one
// connection.
bool listsWord (const char* list, const char* word)
{
    if (list == nullptr || word == nullptr || *word == 0)
        return false;
    const size_t length = std::strlen (word);
    // Stepping on by the word's length after a rejected match passes over longer names. Looking
    // for GLX_EXT_swap_control in "GLX_EXT_swap_control_tear GLX_EXT_swap_control", the first hit
    // is followed by an underscore and rejected; the second ends the list and counts.
    for (const char* p = list; (p = std::strstr (p, word)) != nullptr; p += length)
    {
        // The p == list test must come first, since p[-1] would then lie before the string.
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == 0;
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// Divides the pixel clock by the pixels of a whole frame, blanking included: 148500000 / (2200 *
// 1125) gives 60 Hz. A zero in one of these fields gives 0, meaning unknown, instead of a division
// by zero.
double refreshRateOf (const XRRModeInfo& mode)
{
    if (mode.dotClock == 0 || mode.hTotal == 0 || mode.vTotal == 0)
        return 0.0;
    double verticalTotal = mode.vTotal;
    // Double scan sends each line twice, which halves the rate. Interlacing sends half the lines
    // per field, so the result is the field rate: 74250000 / (2200 * 562.5) gives 60.
    if ((mode.modeFlags & RR_DoubleScan) != 0)
        verticalTotal *= 2.0;
    if ((mode.modeFlags & RR_Interlace) != 0)
        verticalTotal /= 2.0;
    return (double) mode.dotClock / ((double) mode.hTotal * verticalTotal);
}
// Atomic because one thread may set the handler while Xlib reports a lost connection on another.
std::atomic<X11Display::ConnectionLossHandler> connectionLossHandler { nullptr };

// Adapts Xlib's callback, which gets a Display, to a handler that takes the display's name. The
// handler is loaded once, so a change to null cannot slip in between the test and the call.
int onConnectionLoss (Display* display)
{
    if (auto handler = connectionLossHandler.load())
        handler (DisplayString (display));
    return 0;
}
} // namespace

// State of one connection, kept here so that the header needs no Xlib types. A null display means
// closed.
struct X11Display::Implementation
{
    Display* display = nullptr;
    int screen = 0;
    int randrEventBase = -1;
    bool hasScreenSaverExtension = false;
    // Guards screenSaverSuspensions while windows suspend and resume.
    std::mutex screenSaverMutex;
    int screenSaverSuspensions = 0;
};

X11Display::X11Display() : implementation (std::make_unique<Implementation>())
{
}

X11Display::~X11Display()
{
    close();
}

bool X11Display::open (const std::string& displayName, std::string& error)
{
    // An earlier connection is given up first, even if the new one then fails.
    close();
    auto& d = *implementation;
    const char* name = displayName.empty() ? std::getenv ("DISPLAY") : displayName.c_str();
    if (name == nullptr || *name == 0)
    {
        error = "No X display is named (DISPLAY is not set)";
        return false;
    }
    // Pooled contexts are made current on other threads through this same connection.
    XInitThreads();
    // A busy server now and then drops a new connection at once: retry a few times.
    for (int attempt = 0; attempt < 4 && d.display == nullptr; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (25));
        // Four attempts have three pauses between them, so a server that never answers adds about
        // 75 ms of sleep.
        d.display = XOpenDisplay (name);
    }
    if (d.display == nullptr)
    {
        error = std::string ("Cannot connect to the X display ") + name;
        return false;
    }
    d.screen = DefaultScreen (d.display);

    int errorBase = 0, eventBase = 0, major = 0, minor = 0;
    // GLXFBConfig and GLXWindow, which the window code relies on, came with GLX 1.3. Version 1.2
    // is refused; a major version above 1 passes.
    if (! glXQueryExtension (d.display, &errorBase, &eventBase) || ! glXQueryVersion (d.display, &major, &minor) || (major == 1 && minor < 3))
    {
        error = std::string ("The X display ") + name + " offers no GLX 1.3";
        close();
        return false;
    }
    // RandR is optional: without it randrEventBase stays -1 and getRefreshRateAt() returns 0.
    if (XRRQueryExtension (d.display, &eventBase, &errorBase))
        d.randrEventBase = eventBase;
    d.hasScreenSaverExtension = XScreenSaverQueryExtension (d.display, &eventBase, &errorBase);
    return true;
}

void X11Display::close()
{
    auto& d = *implementation;
    if (d.display == nullptr)
        return;
    XCloseDisplay (d.display);
    d.display = nullptr;
    d.randrEventBase = -1;
    d.hasScreenSaverExtension = false;
    // The server drops the suspension with the connection, so the count restarts at 0 and a late
    // resumeScreenSaver() finds nothing to undo.
    d.screenSaverSuspensions = 0;
}

bool X11Display::isOpen() const noexcept
{
    return implementation->display != nullptr;
}

void* X11Display::getNativeDisplay() const noexcept
{
    return implementation->display;
}

int X11Display::getScreen() const noexcept
{
    return implementation->screen;
}

std::uint64_t X11Display::getRootWindow() const noexcept
{
    auto& d = *implementation;
    return d.display != nullptr ? (std::uint64_t) RootWindow (d.display, d.screen) : 0;
}

int X11Display::getRandrEventBase() const noexcept
{
    return implementation->randrEventBase;
}

bool X11Display::hasGLXExtension (const char* name) const
{
    auto& d = *implementation;
    return d.display != nullptr && listsWord (glXQueryExtensionsString (d.display, d.screen), name);
}

void* X11Display::chooseFramebufferConfig (const FramebufferRequest& request) const
{
    auto& d = *implementation;
    if (d.display == nullptr)
        return nullptr;
    // A request for 0 or 1 sample asks for no sample buffer and leaves GLX_SAMPLES out.
    const bool multisampled = request.samples >= 2;
    std::vector<int> attributes {
        GLX_X_RENDERABLE, True,
        GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
        GLX_RENDER_TYPE, request.floatingPoint ? GLX_RGBA_FLOAT_BIT_ARB : GLX_RGBA_BIT,
        GLX_DOUBLEBUFFER, True,
        GLX_RED_SIZE, request.redBits,
        GLX_GREEN_SIZE, request.greenBits,
        GLX_BLUE_SIZE, request.blueBits,
        GLX_ALPHA_SIZE, request.alphaBits,
        GLX_DEPTH_SIZE, request.depthBits,
        GLX_STENCIL_SIZE, 0,
        GLX_ACCUM_RED_SIZE, 0,
        GLX_ACCUM_GREEN_SIZE, 0,
        GLX_ACCUM_BLUE_SIZE, 0,
        GLX_ACCUM_ALPHA_SIZE, 0,
        GLX_SAMPLE_BUFFERS, multisampled ? 1 : 0
    };
    if (multisampled)
        attributes.insert (attributes.end(), { GLX_SAMPLES, request.samples });
    // Marks where the optional swap method starts, so that a retry can cut it off and the loop can
    // tell whether it was there.
    const size_t withoutSwapMethod = attributes.size();
    if (hasGLXExtension ("GLX_OML_swap_method"))
        attributes.insert (attributes.end(), { GLX_SWAP_METHOD_OML, request.swapExchange ? GLX_SWAP_EXCHANGE_OML : GLX_SWAP_COPY_OML });

    X11ErrorTrap trap (d.display);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // The terminator goes on a copy, so attributes can still be shortened for the second
        // attempt.
        std::vector<int> list (attributes);
        list.push_back (None);
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig (d.display, d.screen, list.data(), &count);
        if (configs != nullptr && count > 0)
        {
            // The best match comes first; pooled contexts draw into pbuffers of the same
            // configuration, so the first one that also serves pbuffers wins.
            GLXFBConfig chosen = configs[0];
            for (int i = 0; i < count; ++i)
            {
                int drawableTypes = 0;
                glXGetFBConfigAttrib (d.display, configs[i], GLX_DRAWABLE_TYPE, &drawableTypes);
                if ((drawableTypes & GLX_PBUFFER_BIT) != 0)
                {
                    chosen = configs[i];
                    break;
                }
            }
            // Frees the returned array only, not the configurations its handles refer to.
            XFree (configs);
            return chosen;
        }
        if (configs != nullptr)
            XFree (configs);
        // At this size the swap method was never added or has already been dropped, so another
        // attempt would repeat the same question.
        if (attributes.size() == withoutSwapMethod)
            break;
        attributes.resize (withoutSwapMethod);
    }
    return nullptr;
}

FramebufferDescription X11Display::describeFramebufferConfig (void* config) const
{
    FramebufferDescription description;
    auto& d = *implementation;
    if (d.display == nullptr || config == nullptr)
        return description;
    // A failed query reads as 0, so the description shows the property as absent.
    auto read = [&] (int attribute) {
        int value = 0;
        return glXGetFBConfigAttrib (d.display, (GLXFBConfig) config, attribute, &value) == Success ? value : 0;
    };
    description.doubleBuffered = read (GLX_DOUBLEBUFFER) != 0 ? 1 : 0;
    description.stereo = read (GLX_STEREO) != 0 ? 1 : 0;
    description.redBits = read (GLX_RED_SIZE);
    description.greenBits = read (GLX_GREEN_SIZE);
    description.blueBits = read (GLX_BLUE_SIZE);
    description.alphaBits = read (GLX_ALPHA_SIZE);
    // GLX_BUFFER_SIZE counts alpha too; the description's colour bits do not.
    description.colorBits = description.redBits + description.greenBits + description.blueBits;
    description.depthBits = read (GLX_DEPTH_SIZE);
    description.stencilBits = read (GLX_STENCIL_SIZE);
    description.auxBuffers = read (GLX_AUX_BUFFERS);
    description.samples = read (GLX_SAMPLE_BUFFERS) != 0 ? read (GLX_SAMPLES) : 0;
    return description;
}

double X11Display::getRefreshRateAt (int x, int y) const
{
    auto& d = *implementation;
    if (d.display == nullptr || d.randrEventBase < 0)
        return 0.0;
    X11ErrorTrap trap (d.display);
    // The "Current" call returns what the server already knows instead of probing the outputs,
    // which can be slow.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent (d.display, RootWindow (d.display, d.screen));
    if (resources == nullptr)
        return 0.0;
    double containing = 0.0, first = 0.0;
    bool found = false;
    for (int c = 0; c < resources->ncrtc && ! found; ++c)
    {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo (d.display, resources, resources->crtcs[c]);
        if (crtc == nullptr)
            continue;
        if (crtc->mode != None)
        {
            double rate = 0.0;
            for (int m = 0; m < resources->nmode; ++m)
                if (resources->modes[m].id == crtc->mode)
                    rate = refreshRateOf (resources->modes[m]);
            // Keeps the first known rate as the fallback for a point that no output shows.
            if (first == 0.0)
                first = rate;
            // Right and bottom edges are exclusive: with two 1920-wide outputs side by side, x =
            // 1920 belongs to the second only.
            if (x >= crtc->x && y >= crtc->y && x < crtc->x + (int) crtc->width && y < crtc->y + (int) crtc->height)
            {
                containing = rate;
                found = true;
            }
        }
        XRRFreeCrtcInfo (crtc);
    }
    XRRFreeScreenResources (resources);
    // The output showing the point wins even if its rate is unknown; the 0 returned then makes
    // SwapPacer use its default.
    return found ? containing : first;
}

void X11Display::suspendScreenSaver()
{
    auto& d = *implementation;
    std::lock_guard<std::mutex> lock (d.screenSaverMutex);
    // The order of the tests matters: the count rises even without the extension, but not while
    // closed. Going from 0 to 1 continues to the server; going from 1 to 2 returns here.
    if (d.display == nullptr || d.screenSaverSuspensions++ > 0 || ! d.hasScreenSaverExtension)
        return;
    // The server stops both the screen saver's and the display power-off's timers while any
    // client holds a suspension, and drops the suspension with the client's connection.
    XScreenSaverSuspend (d.display, True);
    // Xlib buffers requests, so without the flush the suspension could wait for some later call.
    XFlush (d.display);
}

void X11Display::resumeScreenSaver()
{
    auto& d = *implementation;
    std::lock_guard<std::mutex> lock (d.screenSaverMutex);
    // A count of 0 is left alone, so a surplus call cannot make it negative. After two suspensions
    // the first call goes from 2 to 1 and returns; the second reaches 0 and resumes.
    if (d.display == nullptr || d.screenSaverSuspensions == 0 || --d.screenSaverSuspensions > 0 || ! d.hasScreenSaverExtension)
        return;
    XScreenSaverSuspend (d.display, False);
    XFlush (d.display);
}

void X11Display::flush()
{
    if (implementation->display != nullptr)
        XFlush (implementation->display);
}

void X11Display::setConnectionLossHandler (ConnectionLossHandler handler) noexcept
{
    // Stored before the callback is installed, so that a connection lost right afterwards finds
    // the new handler. Null brings back Xlib's default handler.
    connectionLossHandler.store (handler);
    XSetIOErrorHandler (handler != nullptr ? &onConnectionLoss : nullptr);
}

} // namespace platform
