// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace deviceSelectorTest
{
/** A clock that does nothing. */
class SelectorClock : public vimor::ClockDevice
{
    QEL_OBJECT (SelectorClock, vimor::ClockDevice)
};

/** A MIDI device producing MIDI controller identifiers. */
class SelectorMidi : public vimor::MidiFilesControlDevice
{
    QEL_OBJECT (SelectorMidi, vimor::MidiFilesControlDevice)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("controllerIdentifier", "MidiControllerIdentifier"); }
};

/** Another kind of control device, producing DMX controller identifiers. */
class SelectorOsc : public vimor::ControlDevice
{
    QEL_OBJECT (SelectorOsc, vimor::ControlDevice)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("controllerIdentifier", "DmxControllerIdentifier"); }
};

/** A DMX device. */
class SelectorDmx : public vimor::DmxControlDevice
{
    QEL_OBJECT (SelectorDmx, vimor::DmxControlDevice)
};

class SelectorTestLibrary : public qel::Library
{
public:
    SelectorTestLibrary()
    {
        qel::declareClass<SelectorClock> (*this, "SelectorClock", "ClockDevice");
        qel::declareClass<SelectorMidi> (*this, "SelectorMidi", "MidiFilesControlDevice");
        qel::declareClass<SelectorOsc> (*this, "SelectorOsc", "ControlDevice");
        qel::declareClass<SelectorDmx> (*this, "SelectorDmx", "DmxControlDevice");
    }
    juce::String getName() const override { return "SelectorTests"; }
};

class DeviceSelectors : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        elementTestSupport::RenderingFixture::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("SelectorTests") == nullptr)
            top.addChildLibrary (new SelectorTestLibrary());
    }

    void TearDown() override
    {
        vimor::DeviceSelector::getPeerAuthenticator() = nullptr;
        for (auto* selector : selectors)
            selector->releaseReference();
        selectors.clear();
        RenderingFixture::TearDown();
    }

    /** A new selector of class T under the engine. */
    template <class T>
    T& makeSelector()
    {
        auto* selector = static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
        selector->addReference();
        selector->setParent (engine);
        selectors.push_back (selector);
        return *selector;
    }

    /** A device of class T named by a new configuration of that name, created when asked. */
    template <class T>
    vimor::DeviceConfiguration& configure (const juce::String& name, bool create)
    {
        auto* configuration = deviceTestSupport::make<vimor::ClockInputConfiguration>();
        configuration->setName (name);
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Selector Test", name), false);
        engine->configuration.clockInputs.append (configuration, true);
        if (create)
        {
            auto* device = deviceTestSupport::make<T>();
            device->identifier.set (new vimor::StringDeviceIdentifier ("Selector Test", name), false);
            engine->devices.append (device, true);
        }
        return *configuration;
    }

    /** The selector's verdict and message. */
    static std::pair<bool, juce::String> check (vimor::DeviceSelector& selector, vimor::Engine* engine, bool reportEmpty = true)
    {
        qel::SuccessStatus status;
        const bool usable = selector.checkDevice (engine, status, reportEmpty);
        return { usable, usable ? juce::String() : status.getMessage() };
    }

    std::vector<vimor::DeviceSelector*> selectors;
};

TEST_F (DeviceSelectors, CheckDeviceExplainsEveryUnusableSelection)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    const auto kind = qel::classOf<vimor::ClockDevice>()->getFriendlyName();
    EXPECT_EQ (check (clock, engine), std::make_pair (false, "No selected " + kind));
    EXPECT_EQ (check (clock, engine, false), std::make_pair (true, juce::String()));

    clock.deviceName.setValue ("MTC", true);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, "No " + kind + " configured. Check your preferences"));

    configure<SelectorClock> ("Wall", true);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("Could not find device MTC")));
    configure<SelectorClock> ("MTC", false); // configured, not created yet
    EXPECT_EQ (clock.getDevice(), nullptr);
    EXPECT_EQ (check (clock, engine), std::make_pair (true, juce::String()));

    clock.machine.setMachine (qel::HostIdentifier ("stage"), qel::NetworkPort (5186));
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("stage:5186 is not an authenticated peer")));
    engine->configuration.network.enableVimorNet.setValue (true, true);
    vimor::DeviceSelector::getPeerAuthenticator() = [] (vimor::Engine&, const vimor::RemoteMachineSelector&) { return true; };
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("Remote device not created")));
}

class DeviceSelectorsWithoutEngine : public elementTestSupport::ElementSuite
{
};

TEST_F (DeviceSelectorsWithoutEngine, ASelectionNeedsAnEngine)
{
    vimor::ClockDeviceSelector orphan;
    orphan.deviceName.setValue ("MTC", false);
    qel::SuccessStatus status;
    EXPECT_FALSE (orphan.checkDevice (nullptr, status, true));
    EXPECT_EQ (status.getMessage(), "No Engine");
    EXPECT_EQ (orphan.getDevice(), nullptr);
}

TEST_F (DeviceSelectors, ALocalSelectionFollowsItsConfigurationByName)
{
    auto& wall = configure<SelectorClock> ("Wall", true);
    auto* device = engine->devices.get (0);
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    clock.deviceName.setValue ("Wall", true);
    EXPECT_EQ (clock.getDevice(), device);
    EXPECT_EQ (clock.getDevice(), device);
    EXPECT_EQ (clock.toString(), "Wall");

    wall.setName ("Renamed");
    EXPECT_EQ (clock.getDevice(), nullptr);
    clock.deviceName.setValue ("Renamed", true);
    EXPECT_EQ (clock.getDevice(), device);

    clock.selectIdentifier (nullptr);
    EXPECT_TRUE (clock.deviceName.getValue().isEmpty());
    clock.selectDevice (device);
    EXPECT_EQ (clock.deviceName.getValue(), "Renamed");
    EXPECT_TRUE (clock.machine.isLocalMachine());
}

TEST_F (DeviceSelectors, TypedSelectorsAcceptTheirFamilies)
{
    auto* midi = deviceTestSupport::make<SelectorMidi>();
    auto* osc = deviceTestSupport::make<SelectorOsc>();
    auto* dmx = deviceTestSupport::make<SelectorDmx>();
    ASSERT_TRUE (midi != nullptr && osc != nullptr && dmx != nullptr);
    for (auto* device : std::initializer_list<vimor::Device*> { midi, osc, dmx })
        engine->devices.append (device, true);

    auto& control = makeSelector<vimor::ControlDeviceSelector>();
    EXPECT_TRUE (control.acceptsDevice (*midi));
    EXPECT_TRUE (control.acceptsDevice (*osc));
    vimor::MidiControllerIdentifier holder;
    control.setParent (&holder);
    EXPECT_TRUE (control.acceptsDevice (*midi));
    EXPECT_FALSE (control.acceptsDevice (*osc));
    control.setParent (engine);

    auto& midiOnly = makeSelector<vimor::MidiControlDeviceSelector>();
    EXPECT_TRUE (midiOnly.acceptsDevice (*midi));
    EXPECT_FALSE (midiOnly.acceptsDevice (*osc));

    auto& dmxSelector = makeSelector<vimor::DmxControlDeviceSelector>();
    EXPECT_TRUE (dmxSelector.acceptsDevice (*dmx));
    EXPECT_FALSE (dmxSelector.acceptsDevice (*midi));

    auto& video = makeSelector<vimor::VideoOutputDeviceSelector>();
    EXPECT_FALSE (video.acceptsDevice (*midi));
    EXPECT_EQ (qel::findClassByName ("MidiControlDeviceSelector")->getBaseClass(), qel::findClassByName ("DeviceSelector"));
    EXPECT_TRUE (qel::findClassByName ("VideoInputDevice")->isAbstract());
}

TEST_F (DeviceSelectors, SelectFirstAcceptedDeviceTakesTheFirstConfiguredDeviceOfItsKind)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    clock.selectFirstAcceptedDevice();
    EXPECT_TRUE (clock.deviceName.getValue().isEmpty());
    EXPECT_EQ (clock.factory.getValue(), "Remote Clock");

    configure<SelectorClock> ("Missing", false);
    configure<SelectorOsc> ("Control", true);
    configure<SelectorClock> ("First", true);
    configure<SelectorClock> ("Second", true);
    clock.selectFirstAcceptedDevice();
    EXPECT_EQ (clock.deviceName.getValue(), "First");
}

TEST_F (DeviceSelectors, TextsAndLoadingOfSelectionsAndMachines)
{
    vimor::RemoteMachineSelector machine;
    EXPECT_TRUE (machine.isLocalMachine());
    EXPECT_EQ (machine.toString(), "1");
    machine.port.setValue (5186, true);
    EXPECT_FALSE (machine.isLocalMachine());
    EXPECT_EQ (machine.toString(), "5186");

    vimor::RemoteDeviceIdentifier a, b;
    a.machine.setMachine (qel::HostIdentifier ("host"), qel::NetworkPort (5186));
    a.deviceName.setValue ("name", true);
    EXPECT_EQ (a.toString(), "host:5186 - name");
    EXPECT_EQ (a.getFriendlyName(), "host:5186 - name");
    a.copyTo (b);
    EXPECT_TRUE (a.equals (b));
    b.factory.setValue ("Remote Clock", true);
    EXPECT_FALSE (a.equals (b));

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    vimortest::Held loaded (qel::createObjectFromState (context, qel::State::parse (context, "'ClockDeviceSelector \"MTC\"", "old"), 0, nullptr));
    auto* selector = loaded.as<vimor::ClockDeviceSelector>();
    ASSERT_NE (selector, nullptr) << errors;
    EXPECT_EQ (selector->deviceName.getValue(), "MTC");
    EXPECT_TRUE (selector->machine.isLocalMachine());
    vimortest::Held host (qel::createObjectFromState (context, qel::State::parse (context, "'RemoteMachineSelector \"stage\"", "old"), 0, nullptr));
    ASSERT_NE (host.as<vimor::RemoteMachineSelector>(), nullptr) << errors;
    EXPECT_EQ (host.as<vimor::RemoteMachineSelector>()->toString(), "stage:1");

    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_FALSE (selector->isVariableVisible (&selector->factory, ignore));
    EXPECT_TRUE (selector->isVariableVisible (&selector->deviceName, ignore));
}

TEST_F (DeviceSelectors, ARemoteSelectionIsHonouredOnlyForAnAuthenticatedPeerAndLooksUpOnceUntilTheDevicesChange)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    clock.updateFactoryName();
    clock.machine.setMachine (qel::HostIdentifier ("127.0.0.1"), qel::NetworkPort (5186));
    clock.deviceName.setValue ("Wall", true);
    const auto saved = qel::toText (*qel::saveObjectToState (clock, false));

    // A device standing for the remote clock, as the engine makes it: its identifier is a copy of the selector.
    auto* proxy = deviceTestSupport::make<SelectorClock>();
    proxy->identifier.set (clock.clone (nullptr), false);
    engine->devices.append (proxy, true);

    int lookups = 0;
    vimor::DeviceSelector::getPeerAuthenticator() = [&lookups] (vimor::Engine&, const vimor::RemoteMachineSelector& m) {
        ++lookups;
        return m.hostName.getValue() == "127.0.0.1";
    };

    // Networking off: nothing is reached, the selection is kept.
    EXPECT_EQ (clock.getDevice(), nullptr);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("127.0.0.1:5186 is not an authenticated peer")));
    EXPECT_EQ (qel::toText (*qel::saveObjectToState (clock, false)), saved);
    EXPECT_EQ (lookups, 0);

    engine->configuration.network.enableVimorNet.setValue (true, true);
    EXPECT_EQ (clock.getDevice(), proxy);
    EXPECT_EQ (clock.getDevice(), proxy);
    EXPECT_EQ (lookups, 1);
    EXPECT_EQ (check (clock, engine), std::make_pair (true, juce::String()));

    auto* other = deviceTestSupport::make<SelectorClock>();
    engine->devices.append (other, true);
    EXPECT_EQ (clock.getDevice(), proxy);
    EXPECT_EQ (lookups, 2);

    clock.machine.hostName.setValue ("10.0.0.9", true);
    EXPECT_EQ (clock.getDevice(), nullptr);
}

} // namespace deviceSelectorTest
