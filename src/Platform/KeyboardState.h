// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>

namespace platform
{
/**
    The keyboard's current state, read from the X server on a connection of its own: which keys
    are held now, whatever window has the focus and whether or not window messages are pumped.
    A tap that began and ended between two refreshes is not held at either; where the server has
    XInput 2, the raw key events of the root window (which need no focus) tell it: wasPressed.

    @code
    platform::KeyboardState keys;
    std::string error;
    if (keys.open ("", error) && keys.refresh() && (keys.isDown (Key::escape) || keys.wasPressed (Key::escape)))
        quit();
    @endcode

    One thread uses an instance at a time.
*/
class KeyboardState
{
public:
    /** The keys the player watches. */
    enum class Key
    {
        escape,
        f4,
        alt
    };

    KeyboardState();
    /** Closes the connection. */
    ~KeyboardState();
    KeyboardState (const KeyboardState&) = delete;
    KeyboardState& operator= (const KeyboardState&) = delete;

    /** Connects to the named display, or to $DISPLAY when the name is empty; false, with the
        reason in error, when no server answers. */
    bool open (const std::string& displayName, std::string& error);
    /** Whether a connection is open. */
    bool isOpen() const noexcept;
    /** Reads the state of every key and the key presses since the previous refresh (one round
        trip to the server); false when closed. */
    bool refresh();
    /** Whether the key was held at the last refresh (either Alt key for alt). */
    bool isDown (Key key) const noexcept;
    /** Whether the key went down between the previous refresh and the last one, held still or
        released again (either Alt key for alt); always false without XInput 2. */
    bool wasPressed (Key key) const noexcept;
    /** The key code of the X key named keyName ("a", "F5", "KP_Decimal", "Shift_L") on the open
        display; 0 when closed, for an unknown name or when no key of the keyboard gives it. */
    unsigned char keyCodeOf (const char* keyName) const;
    /** Whether the key of that code was held at the last refresh; false for code 0. */
    bool isCodeDown (unsigned char code) const noexcept;
    /** The pointer's position on the root window and whether its left, middle or right button
        is held (one round trip to the server); false when closed. */
    bool queryPointer (int& x, int& y, bool& anyButton) const;
    /** Whether key presses between refreshes are seen (the server has XInput 2). */
    bool seesPressesBetweenRefreshes() const noexcept { return rawEventsOpcode >= 0; }

private:
    void close();
    void selectRawKeyEvents();
    void readRawKeyEvents();
    bool isAnyDown (const unsigned char* state, Key key) const noexcept;

    void* display = nullptr;
    int rawEventsOpcode = -1;
    unsigned char keys[32] {};
    unsigned char pressed[32] {};
    unsigned char codes[4] {};
};

} // namespace platform
