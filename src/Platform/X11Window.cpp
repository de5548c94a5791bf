// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/X11Window.h"

#include "Platform/Implementation/X11ErrorTrap.h"
#include "Platform/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>

namespace platform
{
namespace
{
// Runs one X window, with a GLX window made on it, as a drawing output: create() builds both, and
// the other calls act on them until destroy(). The flags for mapping, stacking and cursor record
// what was last requested, so repeated requests can be skipped. create() also settles whether the
// driver or SwapPacer paces the swaps, and the swap methods follow that choice. The pacer's period
// comes from the output under the window's centre and is read again by place().
Display* nativeOf (X11Display& display)
{
    return (Display*) display.getNativeDisplay();
}

// False here means that an unknown name is created rather than answered with None.
Atom atom (Display* x, const char* name)
{
    return XInternAtom (x, name, False);
}

// Predicate for XCheckIfEvent; the window id travels in the pointer argument itself. Xlib runs it
// with the display locked, so it must not call Xlib functions.
Bool isForWindow (Display*, XEvent* event, XPointer window)
{
    return event->xany.window == (Window) window ? True : False;
}

void setSizeHints (Display* x, Window window, int left, int top, int width, int height)
{
    XSizeHints hints {};
    // The user-specified flags stand beside the program-specified ones because window managers
    // tend to keep a position the user chose and may replace one a program chose.
    hints.flags = USPosition | USSize | PPosition | PSize;
    hints.x = left;
    hints.y = top;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints (x, window, &hints);
}
} // namespace

X11Window::X11Window (X11Display& d) noexcept : display (d)
{
}

X11Window::~X11Window()
{
    destroy();
}

bool X11Window::create (void* newConfig, const X11WindowOptions& options, Failure& failure)
{
    // A second create() replaces the window instead of leaking the first.
    destroy();
    failure = Failure::none;
    Display* x = nativeOf (display);
    if (x == nullptr || newConfig == nullptr)
    {
        failure = newConfig == nullptr ? Failure::noVisual : Failure::window;
        return false;
    }
    XVisualInfo* visual = glXGetVisualFromFBConfig (x, (GLXFBConfig) newConfig);
    if (visual == nullptr)
    {
        failure = Failure::noVisual;
        return false;
    }

    // Xlib's default handler ends the process on an X error, so a refused request has to be caught
    // to become a failure value.
    X11ErrorTrap trap (x);
    const Window root = RootWindow (x, visual->screen);
    const Window parent = options.parent != 0 ? (Window) options.parent : root;
    XSetWindowAttributes attributes {};
    // The visual may differ from the parent's. In that case XCreateWindow needs a colormap of this
    // visual and an explicit border pixel; inherited ones would make it fail with BadMatch.
    attributes.colormap = XCreateColormap (x, root, visual->visual, AllocNone);
    attributes.background_pixmap = None; // nothing is erased: the output draws every pixel
    attributes.border_pixel = 0;
    attributes.event_mask = ExposureMask | PointerMotionMask | StructureNotifyMask;
    // X refuses a window with a zero side, so both are raised to at least 1.
    width = std::max (options.width, 1);
    height = std::max (options.height, 1);
    // The local Display pointer x hides the member of the same name, hence this->.
    this->x = options.x;
    y = options.y;
    topMost = options.topMost;
    const Window made = XCreateWindow (x, parent, options.x, options.y, (unsigned) width, (unsigned) height, 0, visual->depth, InputOutput, visual->visual,
                                       CWColormap | CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
    XFree (visual);
    // XCreateWindow returns an id chosen on the client side before the server has answered, so a
    // non-zero id alone does not prove that the window exists.
    if (made == None || trap.hadError())
    {
        if (made != None)
            XDestroyWindow (x, made);
        XFreeColormap (x, attributes.colormap);
        failure = Failure::window;
        return false;
    }
    window = made;
    colormap = attributes.colormap;
    config = newConfig;

    // A show output: no decorations, no focus, no task-bar entry; the window manager's close
    // requests arrive as messages that are ignored rather than as a killed connection.
    XClassHint classHint {};
    char resourceName[] = "vimor", resourceClass[] = "OpenGL";
    classHint.res_name = resourceName;
    classHint.res_class = resourceClass;
    XSetClassHint (x, made, &classHint);
    XWMHints wmHints {};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = False;
    wmHints.initial_state = NormalState;
    XSetWMHints (x, made, &wmHints);
    setSizeHints (x, made, options.x, options.y, width, height);
    Atom deleteWindow = atom (x, "WM_DELETE_WINDOW");
    XSetWMProtocols (x, made, &deleteWindow, 1);
    // Xlib takes format 32 data as an array of long even where long has 64 bits; 32-bit elements
    // would be misread there.
    const long motifHints[5] = { 2 /* decorations field is valid */, 0, 0 /* no decorations */, 0, 0 };
    const Atom motif = atom (x, "_MOTIF_WM_HINTS");
    XChangeProperty (x, made, motif, motif, 32, PropModeReplace, (const unsigned char*) motifHints, 5);
    const long userTime = 0; // "never focus on map" in the window manager's terms
    XChangeProperty (x, made, atom (x, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace, (const unsigned char*) &userTime, 1);
    // The window is not mapped yet, so this writes the state property directly, and the window
    // manager finds it when the window appears.
    setAboveState (topMost);
    setTitle (options.title);
    if (display.getRandrEventBase() >= 0)
        XRRSelectInput (x, made, RRScreenChangeNotifyMask);

    const GLXWindow glxWindow = glXCreateWindow (x, (GLXFBConfig) newConfig, made, nullptr);
    if (glxWindow == None || trap.hadError())
    {
        if (glxWindow != None)
            glXDestroyWindow (x, glxWindow);
        // No GLX window is left to destroy, so destroy() only has to release the X window and the
        // colormap stored above.
        drawable = 0;
        destroy();
        failure = Failure::drawable;
        return false;
    }
    drawable = glxWindow;
    driverSwapControl = display.hasGLXExtension ("GLX_EXT_swap_control");
    // The pacer takes negative intervals itself, so without driver control adaptive counts as
    // available. With driver control it needs the tear extension.
    adaptiveSwapControl = ! driverSwapControl || display.hasGLXExtension ("GLX_EXT_swap_control_tear");
    updateRefreshRate();
    XFlush (x);
    return true;
}

void X11Window::destroy()
{
    Display* x = nativeOf (display);
    if (x != nullptr && window != 0)
    {
        X11ErrorTrap trap (x);
        // The GLX window goes before the X window it was made on.
        if (drawable != 0)
            glXDestroyWindow (x, (GLXWindow) drawable);
        XDestroyWindow (x, (Window) window);
        if (blankCursor != 0)
            XFreeCursor (x, (Cursor) blankCursor);
        if (colormap != 0)
            XFreeColormap (x, (Colormap) colormap);
        // Events still queued for the window would otherwise stay in the queue for good.
        XEvent event;
        // The empty body is enough: XCheckIfEvent removes each match itself and returns False,
        // without blocking, when none is left.
        while (XCheckIfEvent (x, &event, isForWindow, (XPointer) window))
        {
        }
    }
    // Also runs when the connection is gone, since the server freed these ids with it. A second
    // call then finds nothing to release.
    window = drawable = colormap = blankCursor = 0;
    driverSwapControl = adaptiveSwapControl = false;
    config = nullptr;
    mapped = cursorBlank = false;
}

void X11Window::setTitle (const std::string& title)
{
    Display* x = nativeOf (display);
    if (x == nullptr || window == 0)
        return;
    XStoreName (x, (Window) window, title.c_str());
    // XStoreName sets the older WM_NAME; this property carries the title as UTF-8. Format 8 counts
    // bytes, so title.size() also fits text beyond ASCII.
    XChangeProperty (x, (Window) window, atom (x, "_NET_WM_NAME"), atom (x, "UTF8_STRING"), 8, PropModeReplace, (const unsigned char*) title.data(), (int) title.size());
    XFlush (x);
}

void X11Window::place (int newX, int newY, int newWidth, int newHeight, bool newTopMost)
{
    Display* x = nativeOf (display);
    if (x == nullptr || window == 0)
        return;
    this->x = newX;
    y = newY;
    width = std::max (newWidth, 1);
    height = std::max (newHeight, 1);
    setSizeHints (x, (Window) window, newX, newY, width, height);
    XMoveResizeWindow (x, (Window) window, newX, newY, (unsigned) width, (unsigned) height);
    if (newTopMost != topMost)
        setAboveState (newTopMost);
    topMost = newTopMost;
    // Raised at each placement, not only when the flag changes, because another window may have
    // come on top since.
    if (topMost && mapped)
        XRaiseWindow (x, (Window) window);
    updateRefreshRate();
    XFlush (x);
}

void X11Window::setVisible (bool visible)
{
    Display* x = nativeOf (display);
    // mapped follows the requests made here, not the server's MapNotify, so asking twice for the
    // same state does nothing.
    if (x == nullptr || window == 0 || visible == mapped)
        return;
    if (visible)
    {
        XMapWindow (x, (Window) window);
        if (topMost)
            XRaiseWindow (x, (Window) window);
    }
    else
    {
        XUnmapWindow (x, (Window) window);
    }
    mapped = visible;
    XFlush (x);
}

void X11Window::raise()
{
    Display* x = nativeOf (display);
    if (x == nullptr || window == 0)
        return;
    XRaiseWindow (x, (Window) window);
    XFlush (x);
}

void X11Window::setAboveState (bool above)
{
    Display* x = nativeOf (display);
    const Atom state = atom (x, "_NET_WM_STATE");
    const Atom aboveAtom = atom (x, "_NET_WM_STATE_ABOVE");
    if (mapped)
    {
        // A mapped window's state belongs to the window manager: ask it.
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = (Window) window;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = above ? 1 /* add */ : 0 /* remove */;
        event.xclient.data.l[1] = (long) aboveAtom;
        event.xclient.data.l[3] = 1; // from a normal application
        // Sent to the root window with these two masks, because that is where the window manager
        // listens for such requests.
        XSendEvent (x, RootWindow (x, display.getScreen()), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        return;
    }
    // The above atom stands last so that a count of 2 leaves it out; the two skip entries are
    // written either way.
    Atom states[3] = { atom (x, "_NET_WM_STATE_SKIP_TASKBAR"), atom (x, "_NET_WM_STATE_SKIP_PAGER"), aboveAtom };
    XChangeProperty (x, (Window) window, state, XA_ATOM, 32, PropModeReplace, (const unsigned char*) states, above ? 3 : 2);
}

void X11Window::updateRefreshRate()
{
    // The centre decides which output counts: x = 1800 and width 400 give 2000, which is on the
    // second of two 1920-wide outputs side by side.
    pacer.setRefreshRate (display.getRefreshRateAt (x + width / 2, y + height / 2));
}

X11WindowEvents X11Window::drainEvents()
{
    X11WindowEvents events;
    Display* x = nativeOf (display);
    if (x == nullptr || window == 0)
        return events;
    // RandR's event numbers are assigned at run time, hence base plus offset. Without RandR, -1
    // matches no event type.
    const int screenChangeEvent = display.getRandrEventBase() >= 0 ? display.getRandrEventBase() + RRScreenChangeNotify : -1;
    XEvent event;
    while (XCheckIfEvent (x, &event, isForWindow, (XPointer) window))
    {
        if (event.type == screenChangeEvent)
        {
            // Updates the screen size cached by Xlib, which ejectPointer() reads through
            // DisplayWidth and DisplayHeight.
            XRRUpdateConfiguration (&event);
            ++events.screenChanges;
        }
        else if (event.type == MotionNotify)
        {
            events.pointerMoved = true;
        }
        // Expose needs nothing (the output redraws every frame); the window manager's close
        // requests (ClientMessage WM_DELETE_WINDOW) are ignored.
    }
    return events;
}

bool X11Window::ejectPointer()
{
    Display* x = nativeOf (display);
    if (x == nullptr || window == 0 || ! mapped)
        return false;
    const Window root = RootWindow (x, display.getScreen());
    Window rootReturn = 0, child = 0;
    int pointerX = 0, pointerY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (! XQueryPointer (x, root, &rootReturn, &child, &pointerX, &pointerY, &windowX, &windowY, &mask))
        return false; // the pointer is on another screen
    int left = 0, top = 0;
    // Asks the server where the window lies on the root. The stored x and y are relative to the
    // parent and can differ from that, for example inside a window manager's frame.
    if (! XTranslateCoordinates (x, (Window) window, root, 0, 0, &left, &top, &child))
        return false;
    const int right = left + width, bottom = top + height;
    if (pointerX < left || pointerX >= right || pointerY < top || pointerY >= bottom)
        return false;

    // Out through the nearest edge whose far side is still on the screen, a little past it.
    constexpr int margin = 20;
    const int screenWidth = DisplayWidth (x, display.getScreen()), screenHeight = DisplayHeight (x, display.getScreen());
    struct Candidate
    {
        int distance, targetX, targetY;
    };
    // Each entry pairs the distance to one edge with a target past it, keeping the other
    // coordinate. For a 1920x1080 window at 0,0 on a 3840x1080 screen and the pointer at 1900,500,
    // only the right-hand target 1939,500 is on the screen.
    const Candidate candidates[] = {
        { pointerX - left, left - margin, pointerY },
        { right - pointerX, right - 1 + margin, pointerY },
        { pointerY - top, pointerX, top - margin },
        { bottom - pointerY, pointerX, bottom - 1 + margin },
    };
    const Candidate* best = nullptr;
    for (const auto& candidate : candidates)
    {
        const bool onScreen = candidate.targetX >= 0 && candidate.targetY >= 0 && candidate.targetX < screenWidth && candidate.targetY < screenHeight;
        // The strict comparison lets the earlier entry win a tie, in the order left, right, top,
        // bottom.
        if (onScreen && (best == nullptr || candidate.distance < best->distance))
            best = &candidate;
    }
    // A window that fills the screen leaves no target, and the pointer stays where it is.
    if (best == nullptr)
        return false;
    XWarpPointer (x, None, root, 0, 0, 0, 0, best->targetX, best->targetY);
    XFlush (x);
    return true;
}

void X11Window::setBlankCursor (bool blank)
{
    Display* x = nativeOf (display);
    if (x == nullptr || window == 0 || blank == cursorBlank)
        return;
    // Made at first use and kept for later calls until destroy() frees it.
    if (blank && blankCursor == 0)
    {
        // The same empty bitmap serves as shape and mask. A mask bit of 0 draws nothing, so the
        // cursor is invisible whatever its colours.
        const char bits[1] = { 0 };
        const Pixmap pixmap = XCreateBitmapFromData (x, (Window) window, bits, 1, 1);
        XColor black {};
        blankCursor = XCreatePixmapCursor (x, pixmap, pixmap, &black, &black, 0, 0);
        XFreePixmap (x, pixmap);
    }
    if (blank)
        XDefineCursor (x, (Window) window, (Cursor) blankCursor);
    else
        XUndefineCursor (x, (Window) window);
    cursorBlank = blank;
    XFlush (x);
}

bool X11Window::setSwapInterval (int interval)
{
    Display* x = nativeOf (display);
    if (x == nullptr || drawable == 0)
        return false;
    if (interval < 0 && ! adaptiveSwapControl)
        return false;
    // Only a listed GLX_EXT_swap_control is touched: Mesa's Xvfb path lacks it, and asking it
    // for the interval there crashes.
    if (! driverSwapControl)
    {
        pacer.setInterval (interval);
        return true;
    }
    // glXGetProcAddressARB may return a pointer even for a function the driver does not support,
    // so the extension test above decides; a null check alone would not do.
    const auto swapInterval = (PFNGLXSWAPINTERVALEXTPROC) glXGetProcAddressARB ((const GLubyte*) "glXSwapIntervalEXT");
    if (swapInterval == nullptr)
        return false;
    X11ErrorTrap trap (x);
    swapInterval (x, (GLXDrawable) drawable, interval);
    return ! trap.hadError();
}

int X11Window::getSwapInterval() const
{
    Display* x = nativeOf (display);
    // The pacer holds the interval when it does the pacing, and it also answers while there is no
    // drawable.
    if (x == nullptr || drawable == 0 || ! driverSwapControl)
        return pacer.getInterval();
    unsigned int value = 1;
    X11ErrorTrap trap (x);
    glXQueryDrawable (x, (GLXDrawable) drawable, GLX_SWAP_INTERVAL_EXT, &value);
    if (trap.hadError())
        return 1;
    // An adaptive interval reads back as its magnitude with GLX_LATE_SWAPS_TEAR_EXT set.
    if (adaptiveSwapControl)
    {
        unsigned int lateSwapsTear = 0;
        glXQueryDrawable (x, (GLXDrawable) drawable, GLX_LATE_SWAPS_TEAR_EXT, &lateSwapsTear);
        // With the tear flag set, a magnitude of 1 is returned as -1, the value that
        // setSwapInterval() was given.
        if (lateSwapsTear != 0)
            return -(int) value;
    }
    return (int) value;
}

namespace
{
// One count for the windows of the whole process, atomic because they may swap on different
// threads.
std::atomic<std::uint64_t> totalSwapCount { 0 };
} // namespace

std::uint64_t X11Window::getTotalSwapCount() noexcept
{
    return totalSwapCount.load();
}

void X11Window::swapBuffers()
{
    Display* x = nativeOf (display);
    if (x == nullptr || drawable == 0)
        return;
    glXSwapBuffers (x, (GLXDrawable) drawable);
    ++totalSwapCount;
    // With driver control the driver applies the interval itself, and waiting here as well would
    // pace the loop twice.
    if (! driverSwapControl)
        pacer.afterSwap();
}

} // namespace platform
