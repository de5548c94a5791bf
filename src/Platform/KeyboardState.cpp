// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/KeyboardState.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform
{
namespace keyboardState
{
// Polls the keyboard over a private X connection and answers from two 32-byte bitmaps with one bit
// per key code: code 38 is bit 6 of byte 4, and code 0 means no key. open() connects, looks up the
// watched codes and selects raw events. Each refresh() then replaces both bitmaps, the held keys
// from the server's keymap and the presses from the queued raw events. The key queries read only
// these copies, while queryPointer asks the server itself.
bool isCodeDown (const unsigned char* keys, unsigned char code) noexcept
{
    return code != 0 && (keys[code / 8] & (1u << (code % 8))) != 0;
}
} // namespace keyboardState

namespace
{
/** Held while a connection is opened or closed: libXi keeps the connections it knows in a list
    of its own that threads must not change at once (keyboard and mouse devices open theirs on
    their own threads at the same moment). */
std::mutex& connectionLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

KeyboardState::KeyboardState() = default;

KeyboardState::~KeyboardState()
{
    close();
}

bool KeyboardState::open (const std::string& displayName, std::string& error)
{
    // close() takes connectionLock() itself, and that mutex is not recursive, so it has to finish
    // before the guard below is taken.
    close();
    const std::lock_guard<std::mutex> guard (connectionLock());
    auto* connection = XOpenDisplay (displayName.empty() ? nullptr : displayName.c_str());
    if (connection == nullptr)
    {
        // Given null, Xlib reads DISPLAY, so the message shows that variable's value for an empty
        // name.
        const char* named = displayName.empty() ? std::getenv ("DISPLAY") : displayName.c_str();
        error = "Cannot connect to the X server " + std::string (named != nullptr ? named : "(no DISPLAY)");
        return false;
    }
    display = connection;
    // A keysym the keyboard lacks gives code 0, which isCodeDown reports as not held, so a missing
    // right Alt needs no special case.
    codes[0] = (unsigned char) XKeysymToKeycode (connection, XK_Escape);
    codes[1] = (unsigned char) XKeysymToKeycode (connection, XK_F4);
    codes[2] = (unsigned char) XKeysymToKeycode (connection, XK_Alt_L);
    codes[3] = (unsigned char) XKeysymToKeycode (connection, XK_Alt_R);
    std::memset (keys, 0, sizeof (keys));
    std::memset (pressed, 0, sizeof (pressed));
    selectRawKeyEvents();
    return true;
}

// Failure here does not fail open(): each early return leaves rawEventsOpcode at -1, and the
// instance then reports held keys only.
void KeyboardState::selectRawKeyEvents()
{
    auto* connection = static_cast<Display*> (display);
    int opcode = 0, event = 0, error = 0;
    if (! XQueryExtension (connection, "XInputExtension", &opcode, &event, &error))
        return;
    // From XInput 2.1 on, raw events arrive whether or not another client grabs the keyboard.
    int major = 2, minor = 2;
    // The call announces 2.2 and overwrites major and minor with the server's answer.
    if (XIQueryVersion (connection, &major, &minor) != Success || major < 2)
        return;
    unsigned char mask[XIMaskLen (XI_LASTEVENT)] {};
    XISetMask (mask, XI_RawKeyPress);
    XIEventMask selection { XIAllMasterDevices, (int) sizeof (mask), mask };
    if (XISelectEvents (connection, DefaultRootWindow (connection), &selection, 1) != Success)
        return;
    // Set last, because refresh() takes a value of 0 or more to mean that raw events were
    // selected.
    rawEventsOpcode = opcode;
}

void KeyboardState::readRawKeyEvents()
{
    auto* connection = static_cast<Display*> (display);
    // Only what the last round trip brought in: events read later count at the next refresh.
    while (XEventsQueued (connection, QueuedAlready) > 0)
    {
        XEvent event;
        XNextEvent (connection, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        // XGetEventData comes last in the test because it fetches data that XFreeEventData must
        // release; an event skipped here has nothing to free.
        if (cookie->type != GenericEvent || cookie->extension != rawEventsOpcode || ! XGetEventData (connection, cookie))
            continue;
        if (cookie->evtype == XI_RawKeyPress)
        {
            const int code = static_cast<XIRawEvent*> (cookie->data)->detail;
            // The bitmap covers codes up to 255, so a larger one would write past its 32 bytes.
            // Code 9 sets bit 1 of byte 1.
            if (code > 0 && code < 256)
                pressed[code / 8] |= (unsigned char) (1u << (code % 8));
        }
        XFreeEventData (connection, cookie);
    }
}

bool KeyboardState::isOpen() const noexcept
{
    return display != nullptr;
}

bool KeyboardState::refresh()
{
    if (display == nullptr)
        return false;
    char state[32] {};
    // The reply comes after every event the server sent before it: those are queued now.
    XQueryKeymap (static_cast<Display*> (display), state);
    std::memcpy (keys, state, sizeof (keys));
    // Cleared each time, so a press is reported by the one refresh that collected it.
    std::memset (pressed, 0, sizeof (pressed));
    if (rawEventsOpcode >= 0)
        readRawKeyEvents();
    return true;
}

bool KeyboardState::isDown (Key key) const noexcept
{
    return isAnyDown (keys, key);
}

bool KeyboardState::wasPressed (Key key) const noexcept
{
    return isAnyDown (pressed, key);
}

unsigned char KeyboardState::keyCodeOf (const char* keyName) const
{
    if (display == nullptr || keyName == nullptr)
        return 0;
    const KeySym keysym = XStringToKeysym (keyName);
    if (keysym == NoSymbol)
        return 0;
    return (unsigned char) XKeysymToKeycode (static_cast<Display*> (display), keysym);
}

bool KeyboardState::isCodeDown (unsigned char code) const noexcept
{
    return keyboardState::isCodeDown (keys, code);
}

bool KeyboardState::queryPointer (int& x, int& y, bool& anyButton) const
{
    if (display == nullptr)
        return false;
    auto* connection = static_cast<Display*> (display);
    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer (connection, DefaultRootWindow (connection), &root, &child, &x, &y, &windowX, &windowY, &mask);
    // Buttons 4 and 5, which X uses for the wheel, are left out, so scrolling does not count as a
    // held button.
    anyButton = (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
    return true;
}

// Takes the bitmap as a parameter so that isDown and wasPressed share one mapping from Key to the
// slots filled by open().
bool KeyboardState::isAnyDown (const unsigned char* state, Key key) const noexcept
{
    using keyboardState::isCodeDown;
    switch (key)
    {
        case Key::escape:
            return isCodeDown (state, codes[0]);
        case Key::f4:
            return isCodeDown (state, codes[1]);
        case Key::alt:
            return isCodeDown (state, codes[2]) || isCodeDown (state, codes[3]);
    }
    return false;
}

void KeyboardState::close()
{
    if (display != nullptr)
    {
        const std::lock_guard<std::mutex> guard (connectionLock());
        XCloseDisplay (static_cast<Display*> (display));
    }
    display = nullptr;
    // A later open() may meet a server without XInput 2 and must not inherit the old opcode. With
    // the bitmaps zeroed, key queries on a closed instance answer false.
    rawEventsOpcode = -1;
    std::memset (keys, 0, sizeof (keys));
    std::memset (pressed, 0, sizeof (pressed));
}

} // namespace platform
