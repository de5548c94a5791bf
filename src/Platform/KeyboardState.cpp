// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/KeyboardState.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>

namespace platform
{
namespace keyboardState
{
bool isCodeDown (const unsigned char* keys, unsigned char code) noexcept
{
    return code != 0 && (keys[code / 8] & (1u << (code % 8))) != 0;
}
} // namespace keyboardState

KeyboardState::KeyboardState() = default;

KeyboardState::~KeyboardState()
{
    close();
}

bool KeyboardState::open (const std::string& displayName, std::string& error)
{
    close();
    auto* connection = XOpenDisplay (displayName.empty() ? nullptr : displayName.c_str());
    if (connection == nullptr)
    {
        const char* named = displayName.empty() ? std::getenv ("DISPLAY") : displayName.c_str();
        error = "Cannot connect to the X server " + std::string (named != nullptr ? named : "(no DISPLAY)");
        return false;
    }
    display = connection;
    codes[0] = (unsigned char) XKeysymToKeycode (connection, XK_Escape);
    codes[1] = (unsigned char) XKeysymToKeycode (connection, XK_F4);
    codes[2] = (unsigned char) XKeysymToKeycode (connection, XK_Alt_L);
    codes[3] = (unsigned char) XKeysymToKeycode (connection, XK_Alt_R);
    std::memset (keys, 0, sizeof (keys));
    return true;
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
    XQueryKeymap (static_cast<Display*> (display), state);
    std::memcpy (keys, state, sizeof (keys));
    return true;
}

bool KeyboardState::isDown (Key key) const noexcept
{
    using keyboardState::isCodeDown;
    switch (key)
    {
        case Key::escape:
            return isCodeDown (keys, codes[0]);
        case Key::f4:
            return isCodeDown (keys, codes[1]);
        case Key::alt:
            return isCodeDown (keys, codes[2]) || isCodeDown (keys, codes[3]);
    }
    return false;
}

void KeyboardState::close()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
    display = nullptr;
    std::memset (keys, 0, sizeof (keys));
}

} // namespace platform
