// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceServer.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/RemoteDevicePredicates.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "../../File/FileTestSupport.h"

namespace deviceSelectorTest
{
/** A clock that does nothing. */
class SelectorClock : public vimor::ClockDevice
{
    QEL_OBJECT (SelectorClock, vimor::ClockDevice)
};

/** The server companion of the clock, publishing it as a clock device. */
class SelectorClockServer : public vimor::DeviceServer
{
    QEL_OBJECT (SelectorClockServer, vimor::DeviceServer)

public:
    // The attribute holds a registered class name. The publishing test expects the clock to be
    // published as this class and not as SelectorClock.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("deviceBaseClass", "ClockDevice"); }
    // The callbacks are empty because the tests rely on the class being declared, not on a running
    // server.
    void onFirstClient (vimor::Device*) override {}
    void onLastClientGone (vimor::Device*) override {}
    void updateServer (vimor::Device*, vimor::FrameInformation&) override {}
    void forwardEvent (vimor::Device*, qel::Object*) override {}
};

/** A MIDI device producing MIDI controller identifiers. */
class SelectorMidi : public vimor::MidiFilesControlDevice
{
    QEL_OBJECT (SelectorMidi, vimor::MidiFilesControlDevice)

public:
    // A control device selector whose parent is a controller identifier compares against this
    // class. That is why this device is accepted under a MidiControllerIdentifier and SelectorOsc,
    // which names another class, is refused.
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
        qel::declareClass<SelectorClockServer> (*this, "SelectorClockServer", "DeviceServer");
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
        // The library stays in the top-level library between suites, so it is added just when no
        // child of that name exists.
        if (top.findChildLibrary ("SelectorTests") == nullptr)
            top.addChildLibrary (new SelectorTestLibrary());
    }

    void TearDown() override
    {
        // The authenticator is shared by all selectors and outlives a test. One of the tests
        // installs a lambda that refers to a local counter, so it has to be cleared before
        // anything else can call it.
        vimor::DeviceSelector::getPeerAuthenticator() = nullptr;
        // This gives back the reference taken in makeSelector. It happens before the base teardown
        // because the selectors have the engine as their parent.
        for (auto* selector : selectors)
            selector->releaseReference();
        selectors.clear();
        RenderingFixture::TearDown();
    }

    /** A new selector of class T under the engine. */
    template <class T>
    T& makeSelector()
    {
        // The object is created without a parent and starts unowned. The fixture takes a reference
        // of its own, so the returned reference stays valid until TearDown, even if a test moves
        // the selector to another parent.
        auto* selector = static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
        selector->addReference();
        // The parent is how the selector finds its engine, so it is set before a test changes any
        // of the variables.
        selector->setParent (engine);
        selectors.push_back (selector);
        return *selector;
    }

    /** A device of class T named by a new configuration of that name, created when asked. */
    template <class T>
    vimor::DeviceConfiguration& configure (const juce::String& name, bool create)
    {
        // The configuration is a clock input whatever T is. This lets a test list a device of the
        // wrong kind among the clocks and see it passed over.
        auto* configuration = deviceTestSupport::make<vimor::ClockInputConfiguration>();
        configuration->setName (name);
        // Configuration and device get separate identifier objects with equal strings, so they are
        // matched by content.
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Selector Test", name), false);
        engine->configuration.clockInputs.append (configuration, true);
        // Without a device the configuration stands alone, which is the state of a clock that is
        // configured but has not been created.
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
        // The status is new for each call, and its message is returned only on refusal. A usable
        // selection therefore yields an empty text, whatever the status may hold.
        qel::SuccessStatus status;
        const bool usable = selector.checkDevice (engine, status, reportEmpty);
        return { usable, usable ? juce::String() : status.getMessage() };
    }

    std::vector<vimor::DeviceSelector*> selectors;
};

TEST_F (DeviceSelectors, CheckDeviceExplainsEveryUnusableSelection)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    // The expected messages are built from the class's friendly name, so they follow a change of
    // that name.
    const auto kind = qel::classOf<vimor::ClockDevice>()->getFriendlyName();
    EXPECT_EQ (check (clock, engine), std::make_pair (false, "No selected " + kind));
    // Whether an empty selection is an error is up to the caller. With reportEmpty false the same
    // selector passes.
    EXPECT_EQ (check (clock, engine, false), std::make_pair (true, juce::String()));

    // A name is selected but no clock is configured at all, which gives a different message from a
    // name that is missing among existing clocks.
    clock.deviceName.setValue ("MTC", true);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, "No " + kind + " configured. Check your preferences"));

    configure<SelectorClock> ("Wall", true);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("Could not find device MTC")));
    configure<SelectorClock> ("MTC", false); // configured, not created yet
    // There is no device to return yet, but the check below still passes: for a local clock, a
    // configuration of the right name is enough.
    EXPECT_EQ (clock.getDevice(), nullptr);
    EXPECT_EQ (check (clock, engine), std::make_pair (true, juce::String()));

    // Naming another machine changes the question. The local configuration called "MTC" no longer
    // counts, and the peer is checked first.
    clock.machine.setMachine (qel::HostIdentifier ("stage"), qel::NetworkPort (5186));
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("stage:5186 is not an authenticated peer")));
    // Networking and an accepting authenticator remove the previous obstacle. What is left is that
    // no device stands for the remote clock.
    engine->configuration.network.enableVimorNet.setValue (true, true);
    vimor::DeviceSelector::getPeerAuthenticator() = [] (vimor::Engine&, const vimor::RemoteMachineSelector&) { return true; };
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("Remote device not created")));
}

class DeviceSelectorsWithoutEngine : public elementTestSupport::ElementSuite
{
};

// This suite uses a fixture without an engine. The selector has a name, so the refusal comes from
// the missing engine and not from an empty selection.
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
    // configure has just appended the device as the first one, so it is at index 0.
    auto* device = engine->devices.get (0);
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    clock.deviceName.setValue ("Wall", true);
    EXPECT_EQ (clock.getDevice(), device);
    // The lookup is repeated on purpose: asking again must give the same device.
    EXPECT_EQ (clock.getDevice(), device);
    EXPECT_EQ (clock.toString(), "Wall");

    // The selection holds a name and not a link to the configuration, so renaming the
    // configuration loses the device until the new name is selected.
    wall.setName ("Renamed");
    EXPECT_EQ (clock.getDevice(), nullptr);
    clock.deviceName.setValue ("Renamed", true);
    // The device's own identifier still says "Wall". The lookup goes from the selected name to the
    // configuration "Renamed", and from its identifier to the device.
    EXPECT_EQ (clock.getDevice(), device);

    // A null identifier is a valid argument and empties the selection.
    clock.selectIdentifier (nullptr);
    EXPECT_TRUE (clock.deviceName.getValue().isEmpty());
    clock.selectDevice (device);
    // Selecting a device stores the name of its configuration, "Renamed", and not the "Wall" in
    // the device's identifier.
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
    // With the engine as its parent, the selector accepts control devices regardless of the
    // controller identifier they declare.
    EXPECT_TRUE (control.acceptsDevice (*midi));
    EXPECT_TRUE (control.acceptsDevice (*osc));
    vimor::MidiControllerIdentifier holder;
    // The parent now narrows the choice to devices that declare the same kind of controller
    // identifier.
    control.setParent (&holder);
    EXPECT_TRUE (control.acceptsDevice (*midi));
    EXPECT_FALSE (control.acceptsDevice (*osc));
    // The holder is a local object, while the selector lives until TearDown. The parent is put
    // back so that the selector does not point to a destroyed object.
    control.setParent (engine);

    auto& midiOnly = makeSelector<vimor::MidiControlDeviceSelector>();
    EXPECT_TRUE (midiOnly.acceptsDevice (*midi));
    EXPECT_FALSE (midiOnly.acceptsDevice (*osc));

    auto& dmxSelector = makeSelector<vimor::DmxControlDeviceSelector>();
    EXPECT_TRUE (dmxSelector.acceptsDevice (*dmx));
    EXPECT_FALSE (dmxSelector.acceptsDevice (*midi));

    auto& video = makeSelector<vimor::VideoOutputDeviceSelector>();
    EXPECT_FALSE (video.acceptsDevice (*midi));
    // This selector derives directly from DeviceSelector and not from ControlDeviceSelector, so a
    // cast to the latter would not find it.
    EXPECT_EQ (qel::findClassByName ("MidiControlDeviceSelector")->getBaseClass(), qel::findClassByName ("DeviceSelector"));
    EXPECT_TRUE (qel::findClassByName ("VideoInputDevice")->isAbstract());
}

TEST_F (DeviceSelectors, SelectFirstAcceptedDeviceTakesTheFirstConfiguredDeviceOfItsKind)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    // With nothing configured the name stays empty, but the factory name is filled in all the
    // same.
    clock.selectFirstAcceptedDevice();
    EXPECT_TRUE (clock.deviceName.getValue().isEmpty());
    EXPECT_EQ (clock.factory.getValue(), "Remote Clock");

    // "Missing" is passed over because it has no device, and "Control" because its device is no
    // clock. "First" is the first that fits, so "Second" is not reached.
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
    // An untouched machine has no host and port 1, and the text leaves out an empty host, so just
    // "1" remains.
    EXPECT_EQ (machine.toString(), "1");
    machine.port.setValue (5186, true);
    // A port alone is enough to make the machine count as remote, even with an empty host.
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
    // The factory name is part of the comparison: host, port and device name are still the same in
    // both.
    EXPECT_FALSE (a.equals (b));

    juce::String errors;
    // The context writes to the errors string, so the string is declared first and outlives it.
    // The assertions below print it when loading fails.
    qel::ToStringExecutionContext context (&errors);
    // A bare string after the class name is loaded as the device name. The machine is not
    // mentioned in the text and stays local.
    vimortest::Held loaded (qel::createObjectFromState (context, qel::State::parse (context, "'ClockDeviceSelector \"MTC\"", "old"), 0, nullptr));
    auto* selector = loaded.as<vimor::ClockDeviceSelector>();
    ASSERT_NE (selector, nullptr) << errors;
    EXPECT_EQ (selector->deviceName.getValue(), "MTC");
    EXPECT_TRUE (selector->machine.isLocalMachine());
    vimortest::Held host (qel::createObjectFromState (context, qel::State::parse (context, "'RemoteMachineSelector \"stage\"", "old"), 0, nullptr));
    ASSERT_NE (host.as<vimor::RemoteMachineSelector>(), nullptr) << errors;
    // Here the bare string becomes the host, and the port keeps its default of 1.
    EXPECT_EQ (host.as<vimor::RemoteMachineSelector>()->toString(), "stage:1");

    qel::IgnoreVariableDependenciesDeclarator ignore;
    // The factory name is maintained by the selector and hidden from the user, while the device
    // name is shown.
    EXPECT_FALSE (selector->isVariableVisible (&selector->factory, ignore));
    EXPECT_TRUE (selector->isVariableVisible (&selector->deviceName, ignore));
}

TEST_F (DeviceSelectors, ARemoteSelectionIsHonouredOnlyForAnAuthenticatedPeerAndLooksUpOnceUntilTheDevicesChange)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    // The factory name is filled in before the text is saved and the selector is cloned, so both
    // include it.
    clock.updateFactoryName();
    clock.machine.setMachine (qel::HostIdentifier ("127.0.0.1"), qel::NetworkPort (5186));
    clock.deviceName.setValue ("Wall", true);
    // This text is compared again after a refused lookup, to show that the refusal leaves the
    // selection as it was.
    const auto saved = qel::toText (*qel::saveObjectToState (clock, false));

    // A device standing for the remote clock, as the engine makes it: its identifier is a copy of the selector.
    auto* proxy = deviceTestSupport::make<SelectorClock>();
    proxy->identifier.set (clock.clone (nullptr), false);
    engine->devices.append (proxy, true);

    int lookups = 0;
    // The lambda counts its calls through a reference to the local counter, and accepts just the
    // loopback host.
    vimor::DeviceSelector::getPeerAuthenticator() = [&lookups] (vimor::Engine&, const vimor::RemoteMachineSelector& m) {
        ++lookups;
        return m.hostName.getValue() == "127.0.0.1";
    };

    // Networking off: nothing is reached, the selection is kept.
    EXPECT_EQ (clock.getDevice(), nullptr);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("127.0.0.1:5186 is not an authenticated peer")));
    EXPECT_EQ (qel::toText (*qel::saveObjectToState (clock, false)), saved);
    // With networking off the lookup stops before the authenticator, so the count is still 0 after
    // both getDevice and checkDevice.
    EXPECT_EQ (lookups, 0);

    engine->configuration.network.enableVimorNet.setValue (true, true);
    EXPECT_EQ (clock.getDevice(), proxy);
    EXPECT_EQ (clock.getDevice(), proxy);
    // Two calls to getDevice needed one authentication, so the result of the first is kept.
    EXPECT_EQ (lookups, 1);
    EXPECT_EQ (check (clock, engine), std::make_pair (true, juce::String()));

    // The new device has nothing to do with the selection, but any change to the list drops the
    // kept result. The next lookup authenticates again, which takes the count from 1 to 2.
    auto* other = deviceTestSupport::make<SelectorClock>();
    engine->devices.append (other, true);
    EXPECT_EQ (clock.getDevice(), proxy);
    EXPECT_EQ (lookups, 2);

    clock.machine.hostName.setValue ("10.0.0.9", true);
    // Changing the host drops the kept device too. The authenticator refuses the new host, and the
    // proxy's identifier still names the old one.
    EXPECT_EQ (clock.getDevice(), nullptr);
}

TEST_F (DeviceSelectors, OnlySelectorsOfAuthenticatedPeersRegisterWithTheEngineAndAreOpenedBySynchronisation)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    clock.deviceName.setValue ("Wall", true);

    // Networking off: the selection is kept and reported, but the engine is not asked for a device.
    clock.machine.setMachine (qel::HostIdentifier ("stage"), qel::NetworkPort (5186));
    EXPECT_EQ (engine->remoteDeviceIdentifiers.size(), 0);
    // The factory name is set even though the peer is refused, so the selection is complete if the
    // peer is accepted later.
    EXPECT_EQ (clock.factory.getValue(), "Remote Clock");
    // Earlier reports are removed, so the checks below see just what this synchronisation says.
    service.reports.clear();
    engine->synchronizeDevices();
    EXPECT_FALSE (service.reports.joinIntoString ("\n").contains ("Remote Clock")) << service.reports.joinIntoString ("\n");
    EXPECT_FALSE (service.reports.joinIntoString ("\n").contains ("Creating device"));
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("stage:5186 is not an authenticated peer")));

    // An authenticated member of the session registers, once.
    engine->configuration.network.enableVimorNet.setValue (true, true);
    vimor::DeviceSelector::getPeerAuthenticator() = [] (vimor::Engine&, const vimor::RemoteMachineSelector& m) { return m.hostName.getValue().startsWith ("stage"); };
    // Changing the host name is what makes the selector register. It was set before networking and
    // the authenticator were in place, so a new value is needed here.
    clock.machine.hostName.setValue ("stage-1", true);
    ASSERT_EQ (engine->remoteDeviceIdentifiers.size(), 1);
    EXPECT_EQ (engine->remoteDeviceIdentifiers.get (0), &clock);
    clock.machine.hostName.setValue ("stage-2", true);
    // "stage-2" is accepted like "stage-1", so the selector stays in the list and must not be
    // added a second time.
    EXPECT_EQ (engine->remoteDeviceIdentifiers.size(), 1); // no duplicate

    // The remote clock is wanted (its factory is missing here).
    service.reports.clear();
    engine->synchronizeDevices();
    // The error shows that the engine tried to create the device. It is the expected outcome, as
    // there is no factory of that name.
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ({ "Devices of type Remote Clock are unavailable" }));

    // Without networking a registered selection gets no device.
    engine->configuration.network.enableVimorNet.setValue (false, true);
    service.reports.clear();
    engine->synchronizeDevices();
    // The selector was registered a moment ago, but with networking off synchronisation does not
    // try to create its device, so the error from before does not return.
    EXPECT_TRUE (service.reported ("Error: ").isEmpty()) << service.reports.joinIntoString ("\n");
    engine->configuration.network.enableVimorNet.setValue (true, true);

    // A selector inside a device is not registered.
    auto* device = deviceTestSupport::make<SelectorClock>();
    engine->devices.append (device, true);
    // This selector is made by hand because makeSelector would put it under the engine, and the
    // point here is a parent that is itself a device.
    auto* inner = static_cast<vimor::ClockDeviceSelector*> (qel::classOf<vimor::ClockDeviceSelector>()->createObject (nullptr));
    inner->setParent (device);
    inner->machine.setMachine (qel::HostIdentifier ("stage"), qel::NetworkPort (5186));
    // The host would be accepted by the authenticator, so it is the parent alone that keeps the
    // count at 1.
    EXPECT_EQ (engine->remoteDeviceIdentifiers.size(), 1);
    // The selector is detached first. Taking and giving back a reference then brings the count to
    // one and down again, which deletes it.
    inner->setParent (nullptr);
    inner->addReference();
    inner->releaseReference();

    // A machine that is no authenticated peer leaves the engine's selection.
    clock.machine.hostName.setValue ("10.0.0.9", true);
    // The change of host name alone removes the entry, without a synchronisation.
    EXPECT_EQ (engine->remoteDeviceIdentifiers.size(), 0);
}

TEST_F (DeviceSelectors, PublishingFollowsTheSharingModeTheServerCompanionAndTheNetwork)
{
    auto& wall = configure<SelectorClock> ("Wall", true);
    auto& device = *engine->devices.get (0);
    auto* osc = deviceTestSupport::make<SelectorOsc>();
    engine->devices.append (osc, true);
    // The result is the base class named by the server companion. SelectorOsc has no companion, so
    // there is none for it.
    EXPECT_EQ (vimor::findPublishedDeviceClass (device), qel::classOf<vimor::ClockDevice>());
    EXPECT_EQ (vimor::findPublishedDeviceClass (*osc), nullptr);

    struct Case
    {
        // The first two fields are the input of a case, the last two the expected results of the
        // two functions called in the loop.
        vimor::DeviceNetworkSharingMode::Value mode;
        bool network, published, visible;
    };
    // Sharing with the session does not depend on the networking switch, but sharing with the full
    // network is published only while it is on. Visibility follows the mode alone, so the third
    // case is visible without being published.
    for (auto c : { Case { vimor::DeviceNetworkSharingMode::none, true, false, false },
                    Case { vimor::DeviceNetworkSharingMode::currentSession, false, true, false },
                    Case { vimor::DeviceNetworkSharingMode::fullNetwork, false, false, true },
                    Case { vimor::DeviceNetworkSharingMode::fullNetwork, true, true, true } })
    {
        wall.networkSharing.setValue (c.mode);
        engine->configuration.network.enableVimorNet.setValue (c.network, true);
        EXPECT_EQ (vimor::isPublishedDevice (*engine, wall, device), c.published) << (int) c.mode << c.network;
        EXPECT_EQ (vimor::isVisibleInFullNetwork (wall), c.visible) << (int) c.mode;
    }
    // The last case left full sharing and networking on, so the refusal is due to the device
    // itself, which has no server companion.
    EXPECT_FALSE (vimor::isPublishedDevice (*engine, wall, *osc));
}

TEST_F (DeviceSelectors, OnlyAuthenticatedRemoteSelectionsWithAKnownFactoryWantADevice)
{
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    // The factory name is filled in at the start, so none of the refusals below comes from an
    // empty name. The steps then remove one obstacle at a time.
    clock.updateFactoryName();
    EXPECT_FALSE (vimor::wantsRemoteDevice (*engine, clock)); // the local machine
    clock.machine.setMachine (qel::HostIdentifier ("127.0.0.1"), qel::NetworkPort (5186));
    EXPECT_FALSE (vimor::wantsRemoteDevice (*engine, clock)); // networking off
    engine->configuration.network.enableVimorNet.setValue (true, true);
    EXPECT_FALSE (vimor::wantsRemoteDevice (*engine, clock)); // no authenticated peer
    vimor::DeviceSelector::getPeerAuthenticator() = [] (vimor::Engine&, const vimor::RemoteMachineSelector&) { return true; };
    EXPECT_FALSE (vimor::wantsRemoteDevice (*engine, clock)); // no factory named "Remote Clock"

    struct Case
    {
        const char* host;
        int port;
        bool expected;
    };
    // The program's own host and port are "stage" and 5186. An empty host with port 1 is the
    // default local machine and matches, but an empty host with 5186 does not. Otherwise both
    // parts must agree.
    for (auto c : { Case { "", 1, true }, Case { "", 5186, false }, Case { "stage", 5186, true }, Case { "stage", 5187, false }, Case { "other", 5186, false } })
        EXPECT_EQ (vimor::isThisProgram (c.host, c.port, "stage", 5186), c.expected) << c.host << ":" << c.port;
}

TEST_F (DeviceSelectors, AnAuthenticatedSessionMemberOnLoopbackRegistersAndTheSessionExplainsItsDevices)
{
    // The file and session classes must be registered before objects of them are created through
    // their class below.
    fileTestSupport::ensureFileClasses();
    auto& root = adopt (static_cast<vimor::DataRootDirectory*> (qel::classOf<vimor::DataRootDirectory>()->createObject (nullptr)));
    auto* session = static_cast<vimor::Session*> (qel::classOf<vimor::Session>()->createObject (nullptr));
    session->label.setValue ("Night", false);
    auto* member = static_cast<vimor::SessionServer*> (qel::classOf<vimor::SessionServer>()->createObject (nullptr));
    member->hostName.setValue ("127.0.0.1", false);
    member->address.host.setValue ("127.0.0.1", false);
    // The member is known by host and port together, so the selectors below have to name this port
    // to be recognised.
    member->address.port.setValue (5187, false);
    // This entry is the member's account of its devices. The check compares the selected name with
    // it, and no real device is involved.
    auto* clockEntry = static_cast<vimor::VimorServerDeviceInformation*> (qel::classOf<vimor::VimorServerDeviceInformation>()->createObject (nullptr));
    clockEntry->setName ("Wall");
    clockEntry->deviceClass.setValue (qel::classOf<vimor::ClockDevice>(), false);
    member->devices.append (clockEntry, false);
    session->addServer (member);
    // The session is attached once its member and device entry are complete.
    root.session.set (session, true);
    auto security = std::make_shared<qel::NetworkSecurity>();
    // The second argument is the length of the key: its 25 characters without the terminating
    // null.
    security->setKey ("a session key long enough", 25);
    vimor::setSessionSecurity (security);
    engine->configuration.network.enableVimorNet.setValue (true, true);

    // The session is reached through the data root directory, so this has to hold before the later
    // messages can mean anything.
    ASSERT_EQ (vimor::findDataRootDirectory (engine), &root);
    auto& clock = makeSelector<vimor::ClockDeviceSelector>();
    clock.deviceName.setValue ("Wall", true);
    // Registration follows the host name: the port comes first.
    clock.machine.port.setValue (5187, true);
    clock.machine.hostName.setValue ("127.0.0.1", true);
    // No authenticator is installed in this test. Membership in the session together with the
    // network key is what makes the peer acceptable.
    EXPECT_TRUE (vimor::DeviceSelector::authenticatePeer (*engine, clock.machine));
    ASSERT_EQ (engine->remoteDeviceIdentifiers.size(), 1) << "a member registers without any other authenticator";
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("Remote device not created")));

    clock.deviceName.setValue ("Tower", true);
    // The peer is still accepted, but its list has no such name, which gives a message of its own.
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("127.0.0.1:5187 has no device called Tower")));

    auto& output = makeSelector<vimor::VideoOutputDeviceSelector>();
    output.deviceName.setValue ("Screen", true);
    // The host is that of the member, but the port is 5188 instead of 5187, so this machine is not
    // part of the session.
    output.machine.setMachine (qel::HostIdentifier ("127.0.0.1"), qel::NetworkPort (5188));
    EXPECT_EQ (check (output, engine), std::make_pair (false, juce::String ("127.0.0.1:5188 is not part of session Night")));

    // Without the network key nobody is authenticated, members included.
    vimor::setSessionSecurity (nullptr);
    // Registration is decided when the host name changes. The name is changed and put back, so
    // that the decision is made again without the key.
    clock.machine.hostName.setValue ("localhost", true);
    clock.machine.hostName.setValue ("127.0.0.1", true);
    EXPECT_EQ (engine->remoteDeviceIdentifiers.size(), 0);
    // The name is one the member does list, so the refusal below comes from authentication and not
    // from an unknown device.
    clock.deviceName.setValue ("Wall", true);
    EXPECT_EQ (check (clock, engine), std::make_pair (false, juce::String ("127.0.0.1:5187 is not an authenticated peer")));
}

} // namespace deviceSelectorTest
