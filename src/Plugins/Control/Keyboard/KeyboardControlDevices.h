// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"

#include <array>
#include <atomic>
#include <memory>

namespace vimor
{
/** The rows of the key table: letters, digits, editing and cursor keys, F1 to F12, the keypad. */
struct KeyTable
{
    /** The number of rows. */
    static constexpr int numKeys = 79;
    /** The key's description ("A", "spacebar", "F5", "numpad ."); empty out of range. */
    static const char* getDescription (int row) noexcept;
    /** The X keysym name of the row's key ("a", "space", "F5", "KP_Decimal"); empty out of range. */
    static const char* getKeyName (int row) noexcept;
};

/** One key of the key table: keyCode is its row (0 to 78, shown one-based). Boolean values; its
    text is "key " and the key's description: "key F5". */
class KeyboardControllerIdentifier : public ControllerIdentifier
{
    /** Declares keyCode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (KeyboardControllerIdentifier, ControllerIdentifier);
    /** Row 0 (A). */
    KeyboardControllerIdentifier();
    /** Boolean. */
    qel::Class* getValueClass() const override;
    /** "key " and the description. */
    juce::String toString() const override;

    /** The key table's row. */
    qel::PositiveInteger keyCode;
};

/** The kind of keyboard devices. */
class KeyboardControlDevice : public ControlDevice
{
    QEL_OBJECT (KeyboardControlDevice, ControlDevice)

public:
    KeyboardControlDevice() = default;
    ~KeyboardControlDevice() override = 0;
};

/**
    The computer keyboard as a control device: a thread ("Keyboard") reads the X server's key map
    every 20 ms, whichever window has the focus, and queues one Boolean event for each key of the
    table whose state changed. A key counts as pressed while it is down and none of Shift, Ctrl
    and Alt is held.

    Threads: only the keyboard thread writes the key state; initialize and deinitialize run on the
    engine's thread. No message loop is needed.
*/
class JuceKeyboardControlDevice : public KeyboardControlDevice
{
    QEL_OBJECT (JuceKeyboardControlDevice, KeyboardControlDevice)

public:
    /** All keys released, no thread. */
    JuceKeyboardControlDevice();
    /** Stops the thread still held. */
    ~JuceKeyboardControlDevice() override;

    /** Starts the keyboard thread; status "Initialized"; true. The thread reports a display it
        cannot reach as the device's error status. */
    bool initialize() override;
    /** Stops the thread (200 ms at most), then the control device's deinitialisation. */
    void deinitialize() override;

    /** Whether the thread sees key row as pressed. Any thread. */
    bool isKeyPressed (int row) const noexcept;

private:
    class KeyboardThread;
    friend class KeyboardThread;

    std::array<std::atomic<bool>, KeyTable::numKeys> keyState {};
    std::unique_ptr<KeyboardThread> keyboardThread;
};

/** Lists the one keyboard, "Keyboard". */
class JuceKeyboardControlDeviceFactory : public SingleDeviceFactory
{
    QEL_OBJECT (JuceKeyboardControlDeviceFactory, SingleDeviceFactory)

public:
};

/** What a mouse event reports. */
class MouseValueType : public qel::Enumeration
{
    QEL_OBJECT (MouseValueType, qel::Enumeration)

public:
    /** The values, in order. */
    enum Value
    {
        x = 0,
        y,
        relativeX,
        relativeY,
        buttonPressed
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** x. */
    MouseValueType() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/** One value of the mouse; Real values for the positions, Boolean for buttonPressed. Its text is
    the value's name: "relativeX". */
class MouseControllerIdentifier : public ControllerIdentifier
{
    /** Declares type. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MouseControllerIdentifier, ControllerIdentifier);
    /** x. */
    MouseControllerIdentifier();
    /** Real, or Boolean for buttonPressed. */
    qel::Class* getValueClass() const override;
    /** The type's name. */
    juce::String toString() const override;

    /** Which value. */
    MouseValueType type;
};

/** The kind of mouse devices (a meta-class only). */
class MouseControlDevice : public ControlDevice
{
    QEL_OBJECT (MouseControlDevice, ControlDevice)

public:
    MouseControlDevice() = default;
    ~MouseControlDevice() override = 0;
};

/**
    The mouse as a control device, itself its polling thread ("Mouse Thread"): every 20 ms it
    reads the pointer's desktop position and whether a button is held, and queues what changed:
    relativeX then x, relativeY then y, buttonPressed. Relative values are (x − left) / width over
    the bounds of all monitors, read at initialisation; a desktop of zero width or height queues
    no relative value.

    Threads: the last values are written by the thread and reset by deinitialize once it has
    stopped. No message loop is needed.
*/
class JuceMouseControlDevice : public MouseControlDevice, private juce::Thread
{
    QEL_OBJECT (JuceMouseControlDevice, MouseControlDevice)

public:
    /** Nothing reported yet, no bounds. */
    JuceMouseControlDevice();
    /** Stops the thread. */
    ~JuceMouseControlDevice() override;

    /** Reads the desktop bounds, then starts polling; true. The status is left as it was. */
    bool initialize() override;
    /** Stops polling (2000 ms at most, else the error "Mouse thread killed by force"), then
        forgets the last values, so that the next poll reports the position afresh. The status
        is left as it was. */
    void deinitialize() override;

    /** Uses these desktop bounds in place of the monitors' (for a desktop the display
        environment cannot read). */
    void setDesktopBounds (float left, float top, float width, float height) noexcept;

    /** One poll with a pointer at (x, y) and the button state: queues what changed. */
    void poll (float x, float y, bool buttons);

private:
    void run() override;

    float lastX = -1.0f, lastY = -1.0f;
    bool lastButtons = false;
    float desktopLeft = 0.0f, desktopTop = 0.0f, desktopWidth = 0.0f, desktopHeight = 0.0f;
    bool boundsGiven = false;
};

/** Lists the one mouse, "Mouse". */
class MouseControlDeviceFactory : public SingleDeviceFactory
{
    QEL_OBJECT (MouseControlDeviceFactory, SingleDeviceFactory)

public:
};

} // namespace vimor
