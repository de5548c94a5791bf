// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Keyboard/KeyboardControlDevices.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Platform/KeyboardState.h"
#include "Plugins/Control/VideoOutput/DisplayAreas.h"

#include <algorithm>

namespace vimor
{
namespace keyboardControlDevices
{
// Turns the state of the keyboard and the mouse into control events by polling every 20 ms. The
// key table maps a row to a description for people and a key name for the display; the keyboard
// thread resolves the names to key codes once, then compares the key map with the stored state and
// queues the differences. The mouse device is its own thread and passes the pointer to poll, which
// does the same against the last values. Both threads open their own display connection and must
// have stopped before their device goes away.
struct KeyRow
{
    const char* description;
    const char* keyName;
};

/** Rows 36 to 78; rows 0 to 35 (letters and digits) are computed. */
constexpr KeyRow namedKeys[] = {
    { "spacebar", "space" },
    { "escape", "Escape" },
    { "return", "Return" },
    { "tab", "Tab" },
    { "delete", "Delete" },
    { "backspace", "BackSpace" },
    { "insert", "Insert" },
    { "cursor up", "Up" },
    { "cursor down", "Down" },
    { "cursor left", "Left" },
    { "cursor right", "Right" },
    { "page up", "Prior" },
    { "page down", "Next" },
    { "home", "Home" },
    { "end", "End" },
    { "F1", "F1" },
    { "F2", "F2" },
    { "F3", "F3" },
    { "F4", "F4" },
    { "F5", "F5" },
    { "F6", "F6" },
    { "F7", "F7" },
    { "F8", "F8" },
    { "F9", "F9" },
    { "F10", "F10" },
    { "F11", "F11" },
    { "F12", "F12" },
    { "numpad 0", "KP_0" },
    { "numpad 1", "KP_1" },
    { "numpad 2", "KP_2" },
    { "numpad 3", "KP_3" },
    { "numpad 4", "KP_4" },
    { "numpad 5", "KP_5" },
    { "numpad 6", "KP_6" },
    { "numpad 7", "KP_7" },
    { "numpad 8", "KP_8" },
    { "numpad 9", "KP_9" },
    { "numpad +", "KP_Add" },
    { "numpad -", "KP_Subtract" },
    { "numpad *", "KP_Multiply" },
    { "numpad /", "KP_Divide" },
    { "numpad separator", "KP_Separator" },
    { "numpad .", "KP_Decimal" },
};
// 26 letters, 10 digits and these 43 rows make the 79 of KeyTable::numKeys; a row added here needs
// numKeys raised too, or the range checks below will not let it through.
static_assert (std::size (namedKeys) == 43);

constexpr const char* letters[] = { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z" };
// The key names use lower case while the descriptions use capitals, since keysym names distinguish
// "a" from "A".
constexpr const char* lowerLetters[] = { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                         "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z" };
constexpr const char* digits[] = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };

/** Waits at most timeOut for the thread to end after asking it to; whether it ended. */
bool stopWithin (juce::Thread& thread, int timeOutMs)
{
    thread.signalThreadShouldExit();
    // Wakes the thread from its 20 ms wait, so that it sees the exit request at once.
    thread.notify();
    return thread.stopThread (timeOutMs);
}
} // namespace keyboardControlDevices

const char* KeyTable::getDescription (int row) noexcept
{
    using namespace keyboardControlDevices;
    if (row < 0 || row >= numKeys)
        return "";
    if (row < 26)
        return letters[row];
    if (row < 36)
        return digits[row - 26];
    // Row 55 gives index 19, "F5"; the last row, 78, gives index 42, "numpad .".
    return namedKeys[row - 36].description;
}

const char* KeyTable::getKeyName (int row) noexcept
{
    using namespace keyboardControlDevices;
    if (row < 0 || row >= numKeys)
        return "";
    if (row < 26)
        return lowerLetters[row];
    if (row < 36)
        return digits[row - 26];
    return namedKeys[row - 36].keyName;
}

//==============================================================================
void KeyboardControllerIdentifier::declareVariables (qel::DeclarationContext& c)
{
    // The maximum is text and equals KeyTable::numKeys - 1; it has to be kept in step by hand.
    c.variable (&KeyboardControllerIdentifier::keyCode, "PositiveInteger", "keyCode", { { "oneBased", "True" }, { "maximum", "78" } });
}

KeyboardControllerIdentifier::KeyboardControllerIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* KeyboardControllerIdentifier::getValueClass() const
{
    return qel::classOf<qel::Boolean>();
}

juce::String KeyboardControllerIdentifier::toString() const
{
    return "key " + juce::String (KeyTable::getDescription (keyCode.getValue()));
}

// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
KeyboardControlDevice::~KeyboardControlDevice() = default;
MouseControlDevice::~MouseControlDevice() = default;

//==============================================================================
/** Reads the key map every 20 ms on a connection of its own. */
class JuceKeyboardControlDevice::KeyboardThread : public juce::Thread
{
public:
    explicit KeyboardThread (JuceKeyboardControlDevice& owner) : juce::Thread ("Keyboard"), device (owner) {}

    void run() override
    {
        platform::KeyboardState keys;
        std::string error;
        // initialize does not wait for this, so a display that cannot be opened shows up later as
        // the device's status and not as a failed initialize.
        if (! keys.open ("", error))
        {
            device.setStatusFromDeviceThread (qel::SuccessStatus::error, error);
            return;
        }
        std::array<unsigned char, KeyTable::numKeys> codes {};
        for (int row = 0; row < KeyTable::numKeys; ++row)
            codes[(size_t) row] = keys.keyCodeOf (KeyTable::getKeyName (row));
        std::vector<unsigned char> modifiers;
        // Code 0 means that the keyboard has no key of that name; such a modifier is left out.
        for (const char* name : { "Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R" })
            if (const auto code = keys.keyCodeOf (name); code != 0)
                modifiers.push_back (code);

        // One identifier and one value serve the whole loop and are overwritten before each event.
        KeyboardControllerIdentifier id;
        id.setClass (qel::classOf<KeyboardControllerIdentifier>());
        qel::Boolean value;
        value.setClass (qel::classOf<qel::Boolean>());
        while (! threadShouldExit())
        {
            keys.refresh();
            const bool modified = std::any_of (modifiers.begin(), modifiers.end(), [&] (unsigned char code) { return keys.isCodeDown (code); });
            for (int row = 0; row < KeyTable::numKeys; ++row)
            {
                // A held modifier makes every row count as released: pressing Shift while F5 is
                // down queues a release of F5, and letting go of Shift with F5 still down queues a
                // press.
                const bool pressed = ! modified && keys.isCodeDown (codes[(size_t) row]);
                auto& bit = device.keyState[(size_t) row];
                // Relaxed order is enough because this thread is the only writer and each flag is
                // read on its own.
                if (bit.load (std::memory_order_relaxed) == pressed)
                    continue;
                // Stored before the event is queued, so that isKeyPressed does not lag behind it.
                bit.store (pressed, std::memory_order_relaxed);
                id.keyCode.setValue (row, false);
                value.setValue (pressed, false);
                device.queueEvent (&id, &value);
            }
            wait (20);
        }
    }

private:
    JuceKeyboardControlDevice& device;
};

JuceKeyboardControlDevice::JuceKeyboardControlDevice() = default;

JuceKeyboardControlDevice::~JuceKeyboardControlDevice()
{
    // The thread writes keyState and queues events through this device, so it has to end before
    // the members are destroyed. After deinitialize the pointer is null and nothing is left to
    // stop.
    if (keyboardThread != nullptr)
        keyboardControlDevices::stopWithin (*keyboardThread, 200);
}

bool JuceKeyboardControlDevice::initialize()
{
    keyboardThread = std::make_unique<KeyboardThread> (*this);
    keyboardThread->startThread();
    return Device::initialize();
}

void JuceKeyboardControlDevice::deinitialize()
{
    // The test lets deinitialize run without a preceding initialize, or twice.
    if (keyboardThread != nullptr)
    {
        keyboardControlDevices::stopWithin (*keyboardThread, 200);
        keyboardThread.reset();
    }
    ControlDevice::deinitialize();
}

bool JuceKeyboardControlDevice::isKeyPressed (int row) const noexcept
{
    // The range is tested first, so that any number may be passed; a row outside the table counts
    // as not pressed.
    return row >= 0 && row < KeyTable::numKeys && keyState[(size_t) row].load (std::memory_order_relaxed);
}

//==============================================================================
void MouseValueType::addValues (qel::EnumerationClass& cls)
{
    // The numbers follow from the position in the list, so its order must match that of enum
    // Value: x is 0, buttonPressed is 4.
    int value = 0;
    for (const char* name : { "x", "y", "relativeX", "relativeY", "buttonPressed" })
        cls.addValue (name, value++);
}

void MouseControllerIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MouseControllerIdentifier::type, "MouseValueType", "type");
}

MouseControllerIdentifier::MouseControllerIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* MouseControllerIdentifier::getValueClass() const
{
    return type.getValue() == MouseValueType::buttonPressed ? qel::classOf<qel::Boolean>() : qel::classOf<qel::Real>();
}

juce::String MouseControllerIdentifier::toString() const
{
    return type.toString();
}

JuceMouseControlDevice::JuceMouseControlDevice() : juce::Thread ("Mouse Thread") {}

JuceMouseControlDevice::~JuceMouseControlDevice()
{
    // The object is its own thread, and run uses its members, so it must be stopped before they
    // are destroyed.
    keyboardControlDevices::stopWithin (*this, 2000);
}

// Call it before initialize: boundsGiven makes initialize skip the monitors, and the polling
// thread reads the bounds without a lock.
void JuceMouseControlDevice::setDesktopBounds (float left, float top, float width, float height) noexcept
{
    desktopLeft = left;
    desktopTop = top;
    desktopWidth = width;
    desktopHeight = height;
    boundsGiven = true;
}

bool JuceMouseControlDevice::initialize()
{
    if (! boundsGiven)
    {
        // The bounding rectangle of all monitors (whole areas, not work areas).
        const auto areas = readDisplayAreas();
        int left = 0, top = 0, right = 0, bottom = 0;
        // The first area sets the rectangle instead of being merged with the zeros. Monitors at x
        // = 1920 and x = 3840, each 1920 wide, give left 1920 and width 3840; starting from 0
        // would give width 5760. Without any area the size stays 0, and poll then queues no
        // relative values.
        for (size_t i = 0; i < areas.size(); ++i)
        {
            const auto& a = areas[i];
            left = i == 0 ? a.x : std::min (left, a.x);
            top = i == 0 ? a.y : std::min (top, a.y);
            right = i == 0 ? a.x + a.width : std::max (right, a.x + a.width);
            bottom = i == 0 ? a.y + a.height : std::max (bottom, a.y + a.height);
        }
        desktopLeft = (float) left;
        desktopTop = (float) top;
        desktopWidth = (float) (right - left);
        desktopHeight = (float) (bottom - top);
    }
    // Started last, so that the bounds are complete before poll reads them.
    startThread();
    return true;
}

void JuceMouseControlDevice::deinitialize()
{
    if (! keyboardControlDevices::stopWithin (*this, 2000))
        if (auto* context = qel::getExecutionContext())
            context->error ("Mouse thread killed by force");
    // Reset once the thread has stopped, so that it cannot write them back.
    lastX = -1.0f;
    lastY = -1.0f;
    lastButtons = false;
}

void JuceMouseControlDevice::poll (float x, float y, bool buttons)
{
    MouseControllerIdentifier id;
    id.setClass (qel::classOf<MouseControllerIdentifier>());
    qel::Real real;
    real.setClass (qel::classOf<qel::Real>());
    const auto queueReal = [&] (MouseValueType::Value type, float value) {
        id.type.setValue (type);
        real.setValue ((double) value, false);
        queueEvent (&id, &real);
    };
    // NaN on either side counts as a change.
    if (! (x == lastX))
    {
        lastX = x;
        // Guards the division; x itself is still queued below. With left 1920 and width 3840, a
        // pointer at 2880 gives 0.25.
        if (desktopWidth > 0.0f)
            queueReal (MouseValueType::relativeX, (x - desktopLeft) / desktopWidth);
        queueReal (MouseValueType::x, x);
    }
    if (! (y == lastY))
    {
        lastY = y;
        if (desktopHeight > 0.0f)
            queueReal (MouseValueType::relativeY, (y - desktopTop) / desktopHeight);
        queueReal (MouseValueType::y, y);
    }
    if (buttons != lastButtons)
    {
        lastButtons = buttons;
        // The button needs a Boolean of its own, in keeping with what
        // MouseControllerIdentifier::getValueClass answers for buttonPressed.
        qel::Boolean pressed (buttons);
        pressed.setClass (qel::classOf<qel::Boolean>());
        id.type.setValue (MouseValueType::buttonPressed);
        queueEvent (&id, &pressed);
    }
}

void JuceMouseControlDevice::run()
{
    platform::KeyboardState display;
    std::string error;
    if (! display.open ("", error))
    {
        setStatusFromDeviceThread (qel::SuccessStatus::error, error);
        return;
    }
    while (! threadShouldExit())
    {
        int x = 0, y = 0;
        bool buttons = false;
        // When the query fails nothing is queued and the last values stay, so the next successful
        // poll reports the change since then.
        if (display.queryPointer (x, y, buttons))
            poll ((float) x, (float) y, buttons);
        wait (20);
    }
}

} // namespace vimor
