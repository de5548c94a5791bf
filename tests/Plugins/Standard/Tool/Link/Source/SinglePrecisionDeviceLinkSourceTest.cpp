// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The device source in an engine with a link bank and the MIDI-files device: controller events
// injected into the device reach the source through the bank's device view.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace singlePrecisionDeviceLinkSourceTest
{
using namespace toolLinkTestSupport;
using linkTestSupport::realOf;

/** A link from controller 7 of channel 1 of the MIDI-files device to a test target, in a bank of
    the owner, running. */
class DeviceLinkSources : public ToolLinkFixture
{
protected:
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        engine->initializeDevices();
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (configuration, true);
        // The device is looked up only after the configuration has been appended and the devices
        // synchronized with it. The lookup uses a fresh identifier object with the same strings,
        // so it matches by content and not by pointer.
        engine->synchronizeDevices();
        // A missing device or one of another class leaves midi null; the first test asserts that
        // it is set before using it.
        midi = dynamic_cast<vimor::MidiFilesControlDevice*> (engine->findDevice (vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files")));

        link = addLink (linkTestSupport::real (0.0));
        source = create<vimor::SinglePrecisionDeviceLinkSource> ("SinglePrecisionDeviceLinkSource");
        source->device.selectDevice (midi);
        // The arguments are the message kind, the channel and the controller number, in that
        // order. Events that differ in one of them, such as controller 8 below, must not reach the
        // link.
        source->controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7), false);
        link->source.set (source, false);
        // Rendering starts once the source has its device and identifier and the link has its
        // source. Tests that change the link afterwards do so while it is running.
        owner->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        owner->deinitializeForRendering();
        ToolLinkFixture::TearDown();
    }

    /** Controller number = value on channel, posted by the device's update and processed by one service step. */
    void send (int channel, int number, int value)
    {
        // Injecting only queues the event. updateDevices posts it and the service step delivers
        // it, which flags the link; the target keeps its old value until the test calls step().
        midi->injectMidiMessage (juce::MidiMessage::controllerEvent (channel, number, value));
        engine->updateDevices (engine->renderingContext.frameInformation);
        service.step();
    }

    // Holds only while the first target is the Real test target from SetUp.
    double target() { return realOf (*link->targets.get (0)); }

    vimor::MidiFilesControlDevice* midi = nullptr;
    vimor::Link* link = nullptr;
    vimor::SinglePrecisionDeviceLinkSource* source = nullptr;
};

TEST_F (DeviceLinkSources, TheMatchingControllerReachesTheTargetInTheNextUpdate)
{
    ASSERT_NE (midi, nullptr);
    qel::SuccessStatus status;
    EXPECT_TRUE (source->checkValidity (status)) << status.getMessage();
    EXPECT_EQ (source->getFriendlyName(), "Channel 1 - controlChange 7");

    send (1, 7, 64);
    // Delivery has flagged the link but not evaluated it, which is why the target still reads 0 on
    // the next line.
    EXPECT_TRUE (link->isLinkChanged());
    EXPECT_EQ (target(), 0.0); // not before the update
    step();
    EXPECT_EQ (target(), 64.0);
    EXPECT_FALSE (link->isLinkChanged());

    // Another controller of the same device changes nothing.
    send (1, 8, 100);
    // The flag was cleared by the update before, so a false here shows that controller 8 did not
    // raise it again.
    EXPECT_FALSE (link->isLinkChanged());
    step();
    EXPECT_EQ (target(), 64.0);

    // Two values in one frame: the second wins, evaluated once.
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 7, 10));
    // The 10 is still queued when send adds the 20, so one updateDevices call posts both, in that
    // order, before the link is evaluated.
    send (1, 7, 20);
    step();
    EXPECT_EQ (target(), 20.0);
}

TEST_F (DeviceLinkSources, ModifiersOfTheSourceTransformTheControllersValue)
{
    auto* remap = create<vimor::RemapLinkModifier> ("RemapLinkModifier");
    // Only the input range is set: 127 lies at its end and so maps to the end of the output range,
    // which is 1 by default.
    remap->inputRange.setBeginEnd (0.0, 127.0);
    source->modifiers.append (remap, true);
    send (1, 7, 127);
    step();
    EXPECT_NEAR (target(), 1.0, 1e-12);
}

TEST_F (DeviceLinkSources, AControllerDrivesAnOpacityThroughToPercentageAndAParameterTarget)
{
    // Controller 64 -> ToPercentage (0 to 127) -> the opacity of a fading element.
    auto* faded = create<FadingElement> ("FadingElement");
    owner->children.append (faded, true);
    auto* toPercentage = create<vimor::ToPercentageLinkModifier> ("ToPercentageLinkModifier");
    // With 127 as the maximum, controller value 64 becomes 64 / 127, about 0.504, and 127 would
    // become exactly 1.
    toPercentage->maximum.setValue (127.0);
    source->modifiers.append (toPercentage, true);
    auto* opacity = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
    opacity->target.set (&faded->opacity, false);
    // The parameter target replaces the Real one from SetUp, so target() no longer applies and the
    // test reads the element's opacity itself.
    link->targets.clear (true);
    link->targets.append (opacity, true);
    qel::SuccessStatus status;
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();

    send (1, 7, 64);
    step();
    EXPECT_NEAR (faded->opacity.getValue(), 64.0 / 127.0, 1e-12);
}

TEST_F (DeviceLinkSources, TwoControllersCombineIntoOneInteger)
{
    // This source gets no device or identifiers. The test writes the last received values straight
    // into its fields and calls getValue, so no event or engine step is involved.
    auto* combined = create<vimor::DoublePrecisionDeviceLinkSource> ("DoublePrecisionDeviceLinkSource");
    link->source.set (combined, true);
    auto& frame = engine->renderingContext.frameInformation;
    // The class name is part of the text, so a result of the right number but the wrong class
    // fails as well.
    auto value = [&]() -> juce::String {
        auto* v = combined->getValue (frame);
        return v != nullptr ? v->getClassName() + " " + v->toString() : juce::String ("null");
    };
    EXPECT_EQ (value(), "null");
    combined->lastSetValue.set (new qel::Percentage (0.5), false);
    EXPECT_EQ (value(), "null"); // a first value that is not an Integer
    combined->lastSetValue.set (new qel::Integer (3), false);
    EXPECT_EQ (value(), "Integer 3"); // the second has sent nothing yet
    // 0x1ff is wider than a byte on purpose: as the low part it is cut to its lowest eight bits,
    // 0xFF, giving 768 + 255 = 1023.
    combined->lastSetValueSecond.set (new qel::Integer (0x1ff), false);
    EXPECT_EQ (value(), "Integer " + juce::String (0x3ff)); // 3 × 256 + 0xFF
    // The stored values stay as they are and only their roles swap. The high part is not cut to a
    // byte: 0x1ff × 256 + 3 = 0x1ff03, or 130819.
    combined->switchHighAndLowParts.setValue (true);
    EXPECT_EQ (value(), "Integer " + juce::String (0x1ff03));
}

TEST_F (DeviceLinkSources, ValidityTexts)
{
    qel::SuccessStatus status;
    // The device from SetUp stays selected, so the missing identifier is the only thing changed
    // before the check.
    source->controllerIdentifier.set (nullptr, false);
    EXPECT_FALSE (source->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Device rule source without controller identifier");
    EXPECT_EQ (source->getFriendlyName(), "<null>");
}

TEST_F (DeviceLinkSources, AnOlderDeviceChoiceInsideTheIdentifierLoadsIntoDevice)
{
    // Collects what parsing and importing report, so that a failed expectation can print the
    // cause.
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    // In this older form the device choice sits inside the controller identifier, while the source
    // now holds it in its own device field. The import has to move the name from one to the other.
    auto state = qel::State::parse (
        context, "'SinglePrecisionDeviceLinkSource {controllerIdentifier = => 'MidiControllerIdentifier {deviceChoice = {deviceName = \"Midi Files\"}, channel = 2, controller = 9}}",
        "legacy");
    ASSERT_NE (state, nullptr) << reports;
    auto* loaded = create<vimor::SinglePrecisionDeviceLinkSource> ("SinglePrecisionDeviceLinkSource");
    // The test holds its own reference during the import and the checks, and gives it back after
    // the last read of loaded.
    loaded->addReference();
    qel::ObjectImporter importer (context, state);
    EXPECT_TRUE (importer.importObject (*loaded)) << reports;
    auto* identifier = dynamic_cast<vimor::MidiControllerIdentifier*> (loaded->controllerIdentifier.get());
    ASSERT_NE (identifier, nullptr);
    // Channel 2 and controller 9 differ from the 1 and 7 used in SetUp, so they can't be mistaken
    // for the fixture's identifier.
    EXPECT_EQ (identifier->channel.getValue(), 2);
    EXPECT_EQ (identifier->controller.getValue(), 9);
    // The name was given only within the identifier's deviceChoice, so finding it here proves that
    // it was carried over to the source.
    EXPECT_EQ (loaded->device.deviceName.getValue(), "Midi Files") << reports;
    loaded->releaseReference();
}

} // namespace singlePrecisionDeviceLinkSourceTest
