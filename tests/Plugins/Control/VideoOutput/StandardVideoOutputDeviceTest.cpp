// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../../Libraries/DisplayEnvironment/X11/PrivateXServer.h"
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"
#include "Plugins/Control/VideoOutput/StandardVideoOutputDevice.h"

#include <cstdlib>

namespace standardVideoOutputDeviceTest
{
using elementTestSupport::Holder;

/** The screen of the X server the test command starts, or a skip. */
#define REQUIRE_SCREEN(width, height)                                        \
    const char* display = std::getenv ("DISPLAY");                           \
    if (display == nullptr || *display == 0)                                 \
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts"); \
    int width = 0, height = 0;                                               \
    ASSERT_TRUE (privateXServer::readScreenSize (display, width, height));

// Runs the standard video output device inside the engine of the service fixture and checks its
// status messages, position limits, monitor choices and identifiers. addOutput takes the whole
// path a configured output takes: an identifier names a window and an index, the factory turns it
// into a device, and the engine's device list receives that device. Tests that compare against the
// desktop read the real screen size first and are skipped without a display; the other two never
// ask for one.
class VideoOutputs : public elementTestSupport::ServiceFixture
{
protected:
    // The default argument gives the fixture the default constructor googletest needs, while a
    // derived fixture can pass another service name.
    explicit VideoOutputs (const juce::String& serviceName = "rendering") : ServiceFixture (serviceName) {}

    static void SetUpTestSuite()
    {
        // This static function hides the base one, and googletest calls only the most derived, so
        // the base set-up has to be called by hand.
        ServiceFixture::SetUpTestSuite();
        // Set-up runs once for each suite, and two suites in this program share this function;
        // without the check the second would add the library again.
        if (qel::getTopLevelLibrary().findChildLibrary ("VideoOutput") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new vimor::ControlVideoOutputLibrary());
    }

    /** A standard output "Window n" of the engine at (x, y) with the given size. */
    vimor::StandardVideoOutputDevice* addOutput (int n, int x, int y, int width, int height)
    {
        // The object is made through its registered class, so the library must already be in
        // place; the cast itself checks nothing.
        auto* id = static_cast<vimor::StandardVideoOutputDeviceIdentifier*> (
            qel::classOf<vimor::StandardVideoOutputDeviceIdentifier>()->createObject (nullptr));
        id->graphicsWindow.setValue ("Window");
        id->outputIndex.setValue (n);
        Holder<vimor::StandardVideoOutputDeviceFactory> factory;
        auto* device = static_cast<vimor::StandardVideoOutputDevice*> (factory->createDevice (id));
        // After this pair the identifier lives only by references that others hold, such as one
        // taken in createDevice, so id is not touched again below.
        id->addReference();
        id->releaseReference();
        // The device joins the engine before its geometry is set, so the changes below happen to a
        // device the engine already lists.
        engine->devices.append (device, true);
        device->setPosition (x, y, true);
        device->resolution.width.setValue (width);
        device->resolution.height.setValue (height);
        return device;
    }
};

// Runs the monitor choice test under the "userinterface" service. It is a suite of its own to
// googletest, so the inherited set-up runs again for it.
class VideoOutputsOnTheUserInterface : public VideoOutputs
{
protected:
    VideoOutputsOnTheUserInterface() : VideoOutputs ("userinterface") {}
};

TEST_F (VideoOutputs, TheMonitorChoicesAreCustomThenEveryDisplay)
{
    // The macro declares width and height as locals and may leave the test, so it stands directly
    // in the body, ahead of their first use.
    REQUIRE_SCREEN (width, height);
    Holder<vimor::StandardVideoOutputDevice> device;
    std::vector<juce::String> choices;
    device->monitor.getChoices (choices);
    // The vectors must match exactly, so the X server has to offer a single display. The numbers
    // are x, y, width and height: a 1280 by 720 screen gives "Fit to monitor 1: 0 0 1280 720".
    EXPECT_EQ (choices, (std::vector<juce::String> { "Custom size and position", "Fit to monitor 1: 0 0 " + juce::String (width) + " " + juce::String (height) }));
    EXPECT_EQ (device->monitor.getValue(), "Custom size and position");
}

TEST_F (VideoOutputs, TheStatusSaysWhereTheRectangleLies)
{
    REQUIRE_SCREEN (width, height);
    auto* first = addOutput (1, 0, 0, width, height);
    ASSERT_TRUE (first->initializeIfNeeded());
    EXPECT_TRUE (first->status.isSuccess());
    EXPECT_EQ (first->status.getMessage(), "");

    // The output is as wide as the screen, so at x = 100 its last 100 columns hang over the right
    // edge. The status must follow the move without another initialisation.
    first->setPosition (100, 0, true);
    EXPECT_EQ (first->status.toString(), "warning: Some pixels are outside the OS desktop, check position and resolution");
    // This lies wholly outside as long as the screen is at most 5000 pixels wide or at most 5000
    // high.
    first->setPosition (5000, 5000, true);
    EXPECT_EQ (first->status.toString(), "warning: All pixels are outside the OS desktop, check position and resolution");
    // Back onto the desktop, so that the second output, given the same rectangle, covers this one
    // completely. A full overlap is still reported as "Some pixels".
    first->setPosition (0, 0, true);

    auto* second = addOutput (2, 0, 0, width, height);
    ASSERT_TRUE (second->initializeIfNeeded());
    EXPECT_EQ (second->status.toString(), "warning: Some pixels overlap Video output \"Window 1\"");
}

TEST_F (VideoOutputs, PositionsAreClampedAndOldBoundsLoad)
{
    Holder<vimor::StandardVideoOutputDevice> device;
    // Each axis is clamped on its own to -16384..16384, both ends included: 20000 becomes 16384
    // and -20000 becomes -16384.
    device->setPosition (20000, -20000, true);
    EXPECT_EQ (device->position.getX(), 16384);
    EXPECT_EQ (device->position.getY(), -16384);

    qel::ToStringExecutionContext context;
    // The old form keeps one bounds object where the device now has position and resolution. Four
    // different numbers make a swapped field show up.
    auto state = qel::State::parse (context, "{bounds = {x = 10, y = 20, width = 800, height = 600}}", "test");
    ASSERT_NE (state, nullptr);
    qel::ObjectImporter importer (context, state);
    ASSERT_TRUE (importer.importObject (*device.object));
    EXPECT_EQ (device->position.getX(), 10);
    EXPECT_EQ (device->position.getY(), 20);
    EXPECT_EQ (device->resolution.width.getValue(), 800);
    EXPECT_EQ (device->resolution.height.getValue(), 600);
}

TEST_F (VideoOutputsOnTheUserInterface, ChoosingAMonitorPlacesTheOutputAndMovingItMakesItCustom)
{
    REQUIRE_SCREEN (width, height);
    // Starts away from the monitor's corner, so that the zero expected below can only come from
    // choosing the monitor.
    auto* device = addOutput (1, 10, 10, 640, 480);
    const auto text = "Fit to monitor 1: 0 0 " + juce::String (width) + " " + juce::String (height);
    device->monitor.setValue (text);
    EXPECT_EQ (device->position.getX(), 0);
    EXPECT_EQ (device->resolution.width.getValue(), width);
    EXPECT_EQ (device->resolution.height.getValue(), height);
    // One pixel off is enough to lose the match. The size stays that of the monitor, so moving
    // back to 0, 0 below restores the choice without anyone setting it.
    device->setPosition (1, 0, true);
    EXPECT_EQ (device->monitor.getValue(), "Custom size and position");
    device->setPosition (0, 0, true);
    EXPECT_EQ (device->monitor.getValue(), text);
}

TEST_F (VideoOutputs, IdentifierTextAndFactory)
{
    auto* device = addOutput (1, 0, 0, 10, 10);
    EXPECT_EQ (device->getFriendlyName(), "Window 1");
    Holder<vimor::StandardVideoOutputDeviceFactory> factory;
    EXPECT_EQ (factory->getDeviceTypeName(), "Standard Video Output");
    juce::String error;
    // Enumeration succeeds and yet finds nothing: an empty list is the normal result here, not an
    // error.
    EXPECT_TRUE (factory->enumerateIdentifiers (engine, error));
    EXPECT_EQ (factory->identifiers.size(), 0);
    Holder<vimor::DeviceIdentifier> made (factory->createDefaultIdentifier (nullptr));
    EXPECT_NE (dynamic_cast<vimor::StandardVideoOutputDeviceIdentifier*> (made.object), nullptr);
    // Without a configuration the window name is empty, so the text is just the separating space
    // and index 1.
    EXPECT_EQ (made->toString(), " 1");

    // For a configuration: its first window, one more than its additional outputs with identifiers.
    auto& configuration = engine->configuration;
    auto* window = static_cast<graphics::GraphicsWindowConfiguration*> (qel::classOf<graphics::GraphicsWindowConfiguration>()->createObject (nullptr));
    window->setName ("Main");
    configuration.graphicsWindows.clear (true);
    configuration.graphicsWindows.append (window, true);
    // One additional output has an identifier and one has none. Only the first counts, giving 1 +
    // 1 = 2; counting both would give "Main 3".
    for (bool withIdentifier : { true, false })
    {
        auto* output = static_cast<vimor::VideoOutputDeviceConfiguration*> (qel::classOf<vimor::VideoOutputDeviceConfiguration>()->createObject (nullptr));
        if (withIdentifier)
            output->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Elsewhere", "x"), false);
        configuration.additionalVideoOutputs.append (output, true);
    }
    Holder<vimor::DeviceIdentifier> second (factory->createDefaultIdentifier (&configuration));
    EXPECT_EQ (second->toString(), "Main 2");
    EXPECT_EQ (second->factory.getValue(), "Standard Video Output");
}

} // namespace standardVideoOutputDeviceTest
