// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Device/DeviceTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

namespace engineDevicesTest
{
using namespace deviceTestSupport;

/** The factory the audio settings name by default: it stands for no device. */
class NullAudioDeviceFactory : public vimor::DeviceFactory
{
    QEL_OBJECT (NullAudioDeviceFactory, vimor::DeviceFactory)

public:
    // The attribute tells the engine that this factory stands for no device, so createDevice
    // should not be reached. If it is, the test fails there.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("producesNullDevice", "True"); }
    vimor::Device* createDevice (const vimor::DeviceIdentifier*) override
    {
        // ADD_FAILURE is non-fatal: the test is marked as failed but runs on, so the function
        // still has to return a value.
        ADD_FAILURE() << "the null factory is asked for a device";
        return nullptr;
    }
};

/** Opens a MIDI-files control device for any identifier but "Broken"; counts what it opens. */
class EngineTestControlDeviceFactory : public vimor::DeviceFactory
{
    QEL_OBJECT (EngineTestControlDeviceFactory, vimor::DeviceFactory)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("deviceBaseClass", "ControlDevice"); }
    vimor::Device* createDevice (const vimor::DeviceIdentifier* id) override
    {
        // The null check comes first because toString() needs an object. "Broken" gives the tests
        // a factory that is found yet yields nothing; it leaves before the counter, so created
        // counts opened devices and not requests.
        if (id == nullptr || id->toString() == "Broken")
            return nullptr;
        auto* device = make<vimor::MidiFilesControlDevice>();
        // The device gets an identifier of its own, built from the factory and text of the
        // request. The tests look devices up by this pair, such as "Engine Test Control" and "A".
        device->identifier.set (new vimor::StringDeviceIdentifier (id->factory.getValue(), id->toString()), false);
        ++created;
        return device;
    }
    // Static, so the count is shared by all instances of the factory and outlives a test; SetUp
    // sets it back to zero.
    static inline int created = 0;
};

/** An output that keeps nothing. */
class EngineTestVideoOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (EngineTestVideoOutput, vimor::VideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer&, vimor::Texture&) override {}
};

/** Opens a discarding video output for any identifier. */
class EngineTestVideoOutputDeviceFactory : public vimor::DeviceFactory
{
    QEL_OBJECT (EngineTestVideoOutputDeviceFactory, vimor::DeviceFactory)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("deviceBaseClass", "VideoOutputDevice"); }
    vimor::Device* createDevice (const vimor::DeviceIdentifier* id) override
    {
        // Null is the one request refused here; no identifier text makes this factory fail.
        if (id == nullptr)
            return nullptr;
        auto* device = make<EngineTestVideoOutput>();
        device->identifier.set (new vimor::StringDeviceIdentifier (id->factory.getValue(), id->toString()), false);
        return device;
    }
};

// Makes the test classes known to the class look-up while the suite runs. Configurations name a
// factory by its class name in separate words and without the suffix:
// "EngineTestControlDeviceFactory" is asked for as "Engine Test Control", "NullAudioDeviceFactory"
// as "Null Audio".
class EngineDevicesTestLibrary : public qel::Library
{
public:
    EngineDevicesTestLibrary()
    {
        qel::declareClass<EngineTestVideoOutput> (*this, "EngineTestVideoOutput", "VideoOutputDevice");
        qel::declareClass<EngineTestVideoOutputDeviceFactory> (*this, "EngineTestVideoOutputDeviceFactory", "DeviceFactory");
        qel::declareClass<NullAudioDeviceFactory> (*this, "NullAudioDeviceFactory", "DeviceFactory");
        qel::declareClass<EngineTestControlDeviceFactory> (*this, "EngineTestControlDeviceFactory", "DeviceFactory");
    }
    // The suite set-up and tear-down find and remove the library by this text, so the three places
    // have to agree.
    juce::String getName() const override { return "EngineDevicesTests"; }
};

// Adds the device test library around the suite and empties the engine's device list after each
// test, so that a test starts without the devices of the one before.
class EngineDevices : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        // The look-up keeps a second library of the same name from being added if the suite is set
        // up while one is still registered.
        if (qel::getTopLevelLibrary().findChildLibrary ("EngineDevicesTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new EngineDevicesTestLibrary());
    }

    /** Its factories would answer the device look-ups of later suites. */
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("EngineDevicesTests");
        RenderingFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        RenderingFixture::SetUp();
        // The tests compare the counter with exact numbers, so what earlier tests opened must not
        // be included.
        EngineTestControlDeviceFactory::created = 0;
    }

    void TearDown() override
    {
        // Runs before the base tear-down, in the reverse order of SetUp, while the fixture's
        // engine can still be used.
        engine->clearDevices();
        RenderingFixture::TearDown();
    }

    /** A control device configuration whose identifier names the test factory and value. */
    vimor::ControlDeviceConfiguration* addControl (const juce::String& value, const juce::String& factory = "Engine Test Control")
    {
        // This changes the configuration only. No device is opened until the test calls
        // synchronizeDevices(), which lets a test add several configurations and then see them
        // handled in one pass.
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier (factory, value), false);
        engine->configuration.controlDevices.append (configuration, true);
        return configuration;
    }

    // Gives the names in list order, which the reordering test relies on. The array is built anew
    // at each call, so it does not follow later changes of the device list.
    juce::StringArray deviceNames() const
    {
        juce::StringArray names;
        for (int i = 0; i < engine->devices.size(); ++i)
            names.add (engine->devices.get (i)->getFriendlyName());
        return names;
    }
};

TEST_F (EngineDevices, AnEmptyConfigurationGetsNullAudioAndOpensNoAudioDevice)
{
    engine->initializeDevices();
    // The casts give both settings one common pointer type, without which the braced list could
    // not be deduced.
    for (auto* audio : { (vimor::DeviceConfiguration*) &engine->configuration.audioInput, (vimor::DeviceConfiguration*) &engine->configuration.audioOutput })
    {
        auto* id = audio->deviceIdentifier.get();
        // A fatal check, since the next lines dereference the identifier.
        ASSERT_NE (id, nullptr);
        EXPECT_EQ (id->factory.getValue(), "Null Audio");
        EXPECT_EQ (id->toString(), "Null Audio");
    }
    // The list may hold devices of other families; the test rules out audio devices, not an
    // otherwise filled list.
    for (int i = 0; i < engine->devices.size(); ++i)
        EXPECT_EQ (dynamic_cast<vimor::AudioDevice*> (engine->devices.get (i)), nullptr);
    EXPECT_EQ (engine->configuration.getAudioInputDevice(), nullptr);
    EXPECT_TRUE (service.reports.contains ("Section: Initialize Devices"));
    // The errors are joined into one text so that "Null Audio" is found anywhere inside a message;
    // contains() on the array itself would match whole entries only.
    EXPECT_FALSE (service.reported ("Error: ").joinIntoString ("\n").contains ("Null Audio"));
}

// Each of the three configurations fails at a different stage: no factory named, a factory name
// that matches nothing, and a factory that is found but returns null.
TEST_F (EngineDevices, DevicesThatCannotBeCreatedAreReportedAndRetriedAtTheNextSynchronisation)
{
    engine->initializeDevices();
    addControl ("Speakers", "");
    addControl ("Speakers", "Nowhere");
    addControl ("Broken");
    // Drops the reports of the initialisation, because the next check compares the whole list of
    // errors. That list also follows the order in which the configurations were added.
    service.reports.clear();
    engine->synchronizeDevices();
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ({ "Cannot create device Speakers: unspecified factory", "Devices of type Nowhere are unavailable",
                                                                  "Could not create device Engine Test Control" }));
    EXPECT_TRUE (service.reports.contains ("Section: Creating device Broken"));
    service.reports.clear();
    engine->synchronizeDevices();
    // Three errors again, although nothing was changed in between: a failed configuration is tried
    // anew at every pass rather than being marked as done.
    EXPECT_EQ (service.reported ("Error: ").size(), 3);
}

TEST_F (EngineDevices, RemovingAControlConfigurationDeletesOnlyItsDevice)
{
    engine->initializeDevices();
    addControl ("A");
    auto* second = addControl ("B");
    engine->synchronizeDevices();
    ASSERT_TRUE (deviceNames().contains ("A") && deviceNames().contains ("B"));
    // The look-up compares identifiers by content, so a temporary one with equal factory and text
    // finds the device.
    auto* kept = engine->findDevice (vimor::StringDeviceIdentifier ("Engine Test Control", "A"));
    ASSERT_NE (kept, nullptr);
    EXPECT_TRUE (kept->isDeviceInitialized());

    engine->configuration.controlDevices.remove (second, true);
    service.reports.clear();
    engine->synchronizeDevices();
    EXPECT_TRUE (service.reports.contains ("Section: Deleting device B")) << service.reports.joinIntoString ("\n");
    EXPECT_FALSE (deviceNames().contains ("B"));
    // The same pointer as before shows that A was left alone. The count of 2 below confirms it:
    // closing and reopening A would have made it 3.
    EXPECT_EQ (engine->findDevice (vimor::StringDeviceIdentifier ("Engine Test Control", "A")), kept);
    EXPECT_EQ (EngineTestControlDeviceFactory::created, 2);
}

TEST_F (EngineDevices, EqualIdentifiersOpenOneDeviceLinkedToTheFirstConfiguration)
{
    engine->initializeDevices();
    auto* first = addControl ("Same");
    addControl ("Same");
    engine->synchronizeDevices();
    // Two configurations but one call that opened something: the second "Same" is matched to the
    // device that already exists.
    EXPECT_EQ (EngineTestControlDeviceFactory::created, 1);
    int count = 0;
    for (auto& name : deviceNames())
        count += name == "Same" ? 1 : 0;
    EXPECT_EQ (count, 1);
    // The link is checked for the first configuration; what the second one points to is left open
    // here.
    EXPECT_EQ (first->devicePointer.get(), engine->findDevice (vimor::StringDeviceIdentifier ("Engine Test Control", "Same")));
}

// The list grows from A, to Screen and A, to Screen, A and B. A link kept as a position would
// point to Screen after the second step, so the links have to follow the device itself.
TEST_F (EngineDevices, ConfigurationsKeepTheirDevicesWhenLaterDevicesReorderTheList)
{
    engine->initializeDevices();
    auto* control = addControl ("A");
    engine->synchronizeDevices();
    auto* output = make<vimor::VideoOutputDeviceConfiguration>();
    output->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Engine Test Video Output", "Screen"), false);
    engine->configuration.additionalVideoOutputs.append (output, true);
    engine->synchronizeDevices();
    addControl ("B");
    engine->synchronizeDevices();

    // video outputs sort before control devices, so both additions moved the list around
    ASSERT_EQ (deviceNames().size(), 3) << deviceNames().joinIntoString (", ");
    EXPECT_EQ (deviceNames()[0], "Screen");
    auto* screen = engine->findDevice (vimor::StringDeviceIdentifier ("Engine Test Video Output", "Screen"));
    ASSERT_NE (screen, nullptr);
    EXPECT_EQ (output->devicePointer.get(), screen);
    EXPECT_EQ (control->devicePointer.get(), engine->findDevice (vimor::StringDeviceIdentifier ("Engine Test Control", "A")));
    // Needed beside the line above, which would also pass if the link and the look-up were both
    // null.
    EXPECT_NE (control->devicePointer.get(), nullptr);
    EXPECT_TRUE (screen->isDeviceInitialized());
}

} // namespace engineDevicesTest
