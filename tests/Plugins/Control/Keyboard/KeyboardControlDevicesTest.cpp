// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The keyboard and mouse devices on a private X server of 1920 by 1080, keys, pointer and buttons
// driven through XTest. This process runs no message loop.
#include "../../../Libraries/DisplayEnvironment/X11/PrivateXServer.h"
#include "../Osc/OscTestSupport.h"

#include "Plugins/Control/Keyboard/KeyboardControlDevices.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace keyboardControlDevicesTest
{
using oscTestSupport::make;

/** Presses and releases keys, moves the pointer and its buttons on a display through XTest. */
class FakeInput
{
public:
    // XOpenDisplay gives null when it cannot connect, so `isOpen` must be checked before any input
    // is sent. The other methods use the display unchecked.
    explicit FakeInput (const std::string& name) : display (XOpenDisplay (name.c_str())) {}
    ~FakeInput()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    bool isOpen() const noexcept { return display != nullptr; }

    // Takes an X keysym name such as "Shift_L" or "KP_Decimal" and looks up the keycode the server
    // maps it to, so "a" presses the physical key whatever modifiers are down.
    void key (const char* name, bool down)
    {
        XTestFakeKeyEvent (display, XKeysymToKeycode (display, XStringToKeysym (name)), down ? True : False, CurrentTime);
        // XSync sends the buffered request and waits until the server has handled it. Without it
        // the event could sit in this connection's buffer while the device polls over its own.
        // False keeps queued events.
        XSync (display, False);
    }
    void moveTo (int x, int y)
    {
        // The position is absolute, in pixels on screen 0.
        XTestFakeMotionEvent (display, 0, x, y, CurrentTime);
        XSync (display, False);
    }
    void button (unsigned int number, bool down)
    {
        XTestFakeButtonEvent (display, number, down ? True : False, CurrentTime);
        XSync (display, False);
    }

private:
    Display* display;
};

/** Lets the devices' threads poll a few times (each polls every 20 ms). */
void settle()
{
    // 120 ms spans about six polls of 20 ms. That suits checks that nothing was posted, and
    // intermediate states a poll should see; where an event is expected, `posted` waits for it
    // instead.
    std::this_thread::sleep_for (std::chrono::milliseconds (120));
}

class KeyboardAndMouse : public oscTestSupport::OscFixture
{
protected:
    static void SetUpTestSuite()
    {
        OscFixture::SetUpTestSuite();
        server = new privateXServer::PrivateXServer();
        const char* display = std::getenv ("DISPLAY");
        // Copied into a string before `setenv` runs, as the pointer from `getenv` may no longer
        // hold the old value afterwards. An empty optional records that the variable was not set
        // at all, which differs from set but empty.
        previousDisplay = display != nullptr ? std::optional<std::string> (display) : std::nullopt;
        // DISPLAY changes before any test opens a device, so the devices connect to the private
        // server. If the server does not start, the variable keeps its value.
        if (server->start (1920, 1080))
            setenv ("DISPLAY", server->getDisplayName().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        // The suites after this one in the same process meet the display they started with.
        if (previousDisplay)
            setenv ("DISPLAY", previousDisplay->c_str(), 1);
        else
            unsetenv ("DISPLAY");
        OscFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        OscFixture::SetUp();
        // Skipping here returns from SetUp and keeps the test body from running, so no test meets
        // a null `input`.
        if (server->getDisplayName().empty())
            GTEST_SKIP() << "no Xvfb";
        input = std::make_unique<FakeInput> (server->getDisplayName());
        ASSERT_TRUE (input->isOpen());
    }

    /** The engine's one device of the named single-device factory, initialised. */
    vimor::ControlDevice* openSingle (const juce::String& factoryName)
    {
        auto* factory = engine->findDeviceFactory (factoryName);
        if (factory == nullptr)
            return nullptr;
        // The identifiers are read only after this refresh. A factory offering none, or more than
        // one, gives null, which the tests catch with their own assertions.
        factory->refreshIdentifiers (engine);
        if (factory->identifiers.size() != 1)
            return nullptr;
        // The configuration gets its own clone, leaving the factory's list untouched. The same
        // clone then serves as the key for finding the device.
        auto* id = static_cast<vimor::DeviceIdentifier*> (factory->identifiers.get (0)->clone (nullptr));
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->setName (factoryName);
        configuration->deviceIdentifier.set (id, false);
        engine->configuration.controlDevices.append (configuration, true);
        // Has to follow the append: the engine brings its devices in line with the configuration
        // list, and the lookup below depends on that.
        engine->synchronizeDevices();
        auto* device = dynamic_cast<vimor::ControlDevice*> (engine->findDevice (*id));
        if (device != nullptr)
            recorder.attachTo (device, false);
        return device;
    }

    /** The events posted since the last call. */
    juce::String take (vimor::ControlDevice& device)
    {
        // Clearing first makes the result cover this call alone. `post` then delivers the device's
        // queued events to the recorder.
        recorder.events.clear();
        post (device);
        return recorder.events.joinIntoString ("\n");
    }

    /** Whether the events posted from now read `expected` within 10 s: the devices' threads poll
        late on a loaded machine, so a fixed wait can end before they have seen an input. */
    testing::AssertionResult posted (vimor::ControlDevice& device, const juce::String& expected)
    {
        // Text gathers over many calls, because two inputs may be seen by one poll or by two. F5
        // and the numpad key then join to the same two lines either way. As nothing is dropped, a
        // wrong event cannot be masked by later ones and the wait runs to its deadline.
        juce::StringArray seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (seen.joinIntoString ("\n") != expected && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            const auto events = take (device);
            // Most rounds find nothing new, and an empty entry would add a stray line break to the
            // joined text.
            if (events.isNotEmpty())
                seen.add (events);
        }
        // Success comes at the first match, so an event arriving just after it is not seen here.
        // It stays queued and turns up in the next `take` or `posted`.
        if (seen.joinIntoString ("\n") == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "posted \"" << seen.joinIntoString ("\n") << "\", expected \"" << expected << "\"";
    }

    // One server serves the whole suite, so keys and buttons left down by one test would still be
    // down in the next. The input connection is made anew for each test.
    static privateXServer::PrivateXServer* server;
    static std::optional<std::string> previousDisplay;
    std::unique_ptr<FakeInput> input;
};

privateXServer::PrivateXServer* KeyboardAndMouse::server = nullptr;
std::optional<std::string> KeyboardAndMouse::previousDisplay;

TEST_F (KeyboardAndMouse, AKeyHeldWithShiftCountsOnlyOnceShiftIsReleased)
{
    auto* keyboard = openSingle ("Juce Keyboard Control");
    ASSERT_NE (keyboard, nullptr);
    ASSERT_EQ (keyboard->getClassName(), "JuceKeyboardControlDevice");
    EXPECT_EQ (keyboard->identifier.get()->toString(), "Keyboard");
    settle();
    // Drops whatever the first polls queued, so the checks below start from nothing.
    take (*keyboard);

    input->key ("Shift_L", true);
    input->key ("a", true);
    settle();
    EXPECT_EQ (take (*keyboard), "");
    input->key ("Shift_L", false);
    EXPECT_TRUE (posted (*keyboard, "KeyboardControllerIdentifier key A = Boolean True"));
    // Pressing Shift again while A is still held ends the key press as far as the device is
    // concerned, so False is posted before A is let go.
    input->key ("Shift_L", true);
    EXPECT_TRUE (posted (*keyboard, "KeyboardControllerIdentifier key A = Boolean False"));
    // A is released before Shift. The other way round, a poll between the two could find A held
    // without Shift and post True again.
    input->key ("a", false);
    input->key ("Shift_L", false);
    settle();
    EXPECT_EQ (take (*keyboard), "");

    // F5 goes down first, matching the order of the expected lines should a poll fall between the
    // two presses.
    input->key ("F5", true);
    input->key ("KP_Decimal", true);
    EXPECT_TRUE (posted (*keyboard, "KeyboardControllerIdentifier key F5 = Boolean True\n"
                                    "KeyboardControllerIdentifier key numpad . = Boolean True"));
    input->key ("F5", false);
    input->key ("KP_Decimal", false);
    settle();
    // The releases are discarded unchecked; they are here to leave the shared server with no key
    // down.
    take (*keyboard);
}

TEST_F (KeyboardAndMouse, KeyRowsKeepTheirNumbersAndDescriptions)
{
    auto* id = make<vimor::KeyboardControllerIdentifier>();
    // The rows sit at the ends of runs, where a shift in numbering would show: A to Z fill 0 to
    // 25, so the digits start at 26, and F5 at 55 with F12 at 62 leaves one row for each function
    // key between.
    const struct
    {
        int row;
        const char* text;
    } rows[] = { { 0, "key A" }, { 25, "key Z" }, { 26, "key 0" }, { 36, "key spacebar" }, { 47, "key page up" }, { 55, "key F5" }, { 62, "key F12" }, { 63, "key numpad 0" }, { 77, "key numpad separator" }, { 78, "key numpad ." } };
    for (const auto& r : rows)
    {
        id->keyCode.setValue (r.row, false);
        EXPECT_EQ (id->toString(), r.text);
    }
    EXPECT_EQ (id->getValueClass()->getName(), "Boolean");
    auto* mouse = make<vimor::MouseControllerIdentifier>();
    mouse->type.setValue (vimor::MouseValueType::relativeX);
    EXPECT_EQ (mouse->toString(), "relativeX");
    EXPECT_EQ (mouse->getValueClass()->getName(), "Real");
    mouse->type.setValue (vimor::MouseValueType::buttonPressed);
    EXPECT_EQ (mouse->getValueClass()->getName(), "Boolean");
}

TEST_F (KeyboardAndMouse, TheMouseQueuesWhatMovedAndOneButtonStateForTwoButtons)
{
    // The pointer is placed before the device opens, so its first poll already finds a known
    // position and posts all four values.
    input->moveTo (100, 200);
    auto* mouse = openSingle ("Mouse Control");
    ASSERT_NE (mouse, nullptr);
    // The expected fractions, about 0.052 and 0.185, are computed in float and turned into text by
    // juce::String, so their digits need no hand rounding.
    EXPECT_TRUE (posted (*mouse, "MouseControllerIdentifier relativeX = Real " + juce::String (100.0f / 1920.0f) + "\n" + "MouseControllerIdentifier x = Real 100\n" + "MouseControllerIdentifier relativeY = Real " + juce::String (200.0f / 1080.0f) + "\n" + "MouseControllerIdentifier y = Real 200"));

    input->moveTo (960, 200);
    // 960 of 1920 pixels is 0.5. The pointer kept its height, so neither y value is posted again.
    EXPECT_TRUE (posted (*mouse, "MouseControllerIdentifier relativeX = Real 0.5\nMouseControllerIdentifier x = Real 960"));

    input->button (1, true);
    // The pause lets a poll see button 1 down alone before button 3 joins it, so the device meets
    // both states.
    settle();
    input->button (3, true);
    // One True covers both buttons. A second True, posted late for button 3, would stay queued and
    // make the False check below fail, as that one compares all text since this call.
    EXPECT_TRUE (posted (*mouse, "MouseControllerIdentifier buttonPressed = Boolean True"));
    input->button (1, false);
    // With button 1 up and button 3 still down, the shared state remains pressed. False is due
    // once the last button is released.
    settle();
    input->button (3, false);
    EXPECT_TRUE (posted (*mouse, "MouseControllerIdentifier buttonPressed = Boolean False"));
}

TEST_F (KeyboardAndMouse, RelativePositionsStartAtTheDesktopsLeftEdge)
{
    auto* device = openSingle ("Mouse Control");
    ASSERT_NE (device, nullptr);
    // Stopping the device's thread first keeps its own polls from mixing real pointer positions
    // into the ones given by hand. The `take` after it throws away what the thread had queued.
    device->deinitializeIfNeeded(); // the test polls by hand from here
    take (*device);
    auto& mouse = dynamic_cast<vimor::JuceMouseControlDevice&> (*device);

    // A desktop of two monitors, the first left of the origin: x = 0 is its middle.
    mouse.setDesktopBounds (-1920.0f, 0.0f, 3840.0f, 1080.0f);
    mouse.poll (0.0f, 540.0f, false);
    EXPECT_EQ (take (mouse), "MouseControllerIdentifier relativeX = Real 0.5\nMouseControllerIdentifier x = Real 0\n"
                             "MouseControllerIdentifier relativeY = Real 0.5\nMouseControllerIdentifier y = Real 540");

    // A desktop of no size gives positions only.
    mouse.setDesktopBounds (0.0f, 0.0f, 0.0f, 0.0f);
    mouse.poll (5.0f, 6.0f, false);
    EXPECT_EQ (take (mouse), "MouseControllerIdentifier x = Real 5\nMouseControllerIdentifier y = Real 6");
    // Polling the same position twice posts nothing, so a resting pointer queues no events.
    mouse.poll (5.0f, 6.0f, false);
    EXPECT_EQ (take (mouse), "");
}

TEST_F (KeyboardAndMouse, DeinitialisingStopsBothThreadsWithoutAMessageLoop)
{
    auto* keyboard = openSingle ("Juce Keyboard Control");
    auto* mouse = openSingle ("Mouse Control");
    ASSERT_NE (keyboard, nullptr);
    ASSERT_NE (mouse, nullptr);
    // Both threads must be seen running first, otherwise the zero counts at the end could mean
    // they had not started yet.
    EXPECT_TRUE (oscTestSupport::threadsNamedBecome ("Keyboard", 1));
    EXPECT_TRUE (oscTestSupport::threadsNamedBecome ("Mouse Thread", 1));
    const auto start = std::chrono::steady_clock::now();
    keyboard->deinitializeIfNeeded();
    mouse->deinitializeIfNeeded();
    const double elapsed = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    // The limit covers both devices together and is ten polls of 20 ms, so stopping may wait for a
    // poll to finish but not for a long timeout.
    EXPECT_LT (elapsed, 200.0);
    EXPECT_EQ (oscTestSupport::countThreadsNamed ("Keyboard"), 0);
    EXPECT_EQ (oscTestSupport::countThreadsNamed ("Mouse Thread"), 0);
    EXPECT_EQ (keyboard->status.getMessage(), "Deinitialized");
}

} // namespace keyboardControlDevicesTest
