// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The device target in an engine with the MIDI-files device.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Plugins/Standard/Tool/Link/Target/SinglePrecisionDeviceLinkTarget.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace singlePrecisionDeviceLinkTargetTest
{
using namespace toolLinkTestSupport;

/** A device target on controller 7 of channel 1 of the MIDI-files device, on a link of the owner. */
class DeviceLinkTargets : public ToolLinkFixture
{
protected:
    // The order matters: the configuration has to be in the engine before synchronizeDevices(),
    // and the device can be looked up after that. The target gets its device and controller before
    // the owner is initialised for rendering.
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        engine->initializeDevices();
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        // The result is null if the engine has no such device or it is of another class, so a test
        // that relies on the device checks it first.
        midi = dynamic_cast<vimor::MidiFilesControlDevice*> (engine->findDevice (vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files")));

        link = addLink (linkTestSupport::real (0.0));
        target = create<vimor::SinglePrecisionDeviceLinkTarget> ("SinglePrecisionDeviceLinkTarget");
        target->device.selectDevice (midi);
        target->controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7), false);
        link->targets.append (target, true);
        owner->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        // The owner leaves rendering before the base fixture is torn down, the reverse of SetUp.
        owner->deinitializeForRendering();
        ToolLinkFixture::TearDown();
    }

    // Class name and text together, so that a check also notices a value of the right number but
    // the wrong class. Before the first value it gives "null".
    juce::String last()
    {
        auto* v = target->getValue();
        return v != nullptr ? v->getClassName() + " " + v->toString() : juce::String ("null");
    }

    vimor::MidiFilesControlDevice* midi = nullptr;
    vimor::Link* link = nullptr;
    vimor::SinglePrecisionDeviceLinkTarget* target = nullptr;
};

TEST_F (DeviceLinkTargets, KeepsWhatItSendsAndWhatItsControllerReceives)
{
    ASSERT_NE (midi, nullptr);
    qel::SuccessStatus status;
    // The name is built from the identifier: channel, message kind and controller number.
    EXPECT_EQ (target->getFriendlyName(), "Channel 1 - controlChange 7");
    EXPECT_EQ (last(), "null");
    // Device and controller are both set at this point; the missing value alone makes the check
    // fail.
    EXPECT_FALSE (target->checkValidity (status)); // no value yet
    EXPECT_EQ (status.getMessage(), "Missing target");

    target->setValue (qel::Integer (12));
    EXPECT_EQ (last(), "Integer 12");
    EXPECT_TRUE (target->checkValidity (status)) << status.getMessage();

    // A message of its controller is kept without flagging the link; another controller's is not.
    vimor::ControlEventMessage message;
    // The message names the same device and an equal but separate identifier object, so the match
    // has to compare contents and not pointers.
    message.device.set (midi, false);
    message.controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7), false);
    message.value.set (new qel::Integer (99), false);
    EXPECT_TRUE (target->matchesMessage (message));
    // Called directly, without a device delivering the message. The received 99 replaces the 12
    // that was sent, so the target holds whichever value came last.
    target->processMessage (message);
    EXPECT_EQ (last(), "Integer 99");
    EXPECT_FALSE (link->isLinkChanged());
    // Device, channel and kind stay the same, so the controller number 8 by itself has to prevent
    // the match.
    message.controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 8), true);
    EXPECT_FALSE (target->matchesMessage (message));

    // Without a device nothing is sent, and the value is kept all the same.
    target->device.selectDevice (nullptr);
    target->setValue (qel::Integer (5));
    EXPECT_EQ (last(), "Integer 5");
    // A value is present now, so the failure comes from the missing device.
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected Control");

    // The device is still missing as well, yet the message names the identifier: that check comes
    // before the one for the device.
    target->controllerIdentifier.set (nullptr, true);
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Device rule target without controller identifier");
    EXPECT_EQ (target->getFriendlyName(), "<null>");
    // The value class depends on the identifier and not on the kept value, which is still an
    // Integer.
    EXPECT_EQ (target->getValueClass(), nullptr);
}

TEST_F (DeviceLinkTargets, AnOlderDeviceChoiceInsideTheIdentifierLoadsIntoDevice)
{
    // Collects what the parser and the importer report, and is added to the failure messages
    // below. It has to outlive the context, which is given a pointer to it.
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    // In this text the device choice is nested in the identifier, whereas the target now has a
    // device member of its own.
    auto state = qel::State::parse (
        context, "'SinglePrecisionDeviceLinkTarget {controllerIdentifier = => 'MidiControllerIdentifier {deviceChoice = {deviceName = \"Midi Files\"}, channel = 2, controller = 9}}",
        "legacy");
    ASSERT_NE (state, nullptr) << reports;
    auto* loaded = create<vimor::SinglePrecisionDeviceLinkTarget> ("SinglePrecisionDeviceLinkTarget");
    // This target is not attached to an owner, so the test holds a reference itself until the
    // release at the end.
    loaded->addReference();
    qel::ObjectImporter importer (context, state);
    EXPECT_TRUE (importer.importObject (*loaded)) << reports;
    // The importer creates the identifier from the class name in the text, so its class is checked
    // before its members are read.
    auto* identifier = dynamic_cast<vimor::MidiControllerIdentifier*> (loaded->controllerIdentifier.get());
    ASSERT_NE (identifier, nullptr);
    EXPECT_EQ (identifier->controller.getValue(), 9);
    // The name written under deviceChoice arrives in the target's own device, so the older text
    // keeps its device.
    EXPECT_EQ (loaded->device.deviceName.getValue(), "Midi Files") << reports;
    loaded->releaseReference();
}

} // namespace singlePrecisionDeviceLinkTargetTest
