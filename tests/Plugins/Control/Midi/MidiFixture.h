// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The link fixture with the tool plugin, the clock and MIDI libraries and test MIDI ports: a MIDI
// port device of the engine opened on an input "in-1" and an output "out-1", named "Port A/B".
#pragma once

#include "../../Standard/Tool/Link/ToolLinkTestSupport.h"
#include "MidiTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerUniverse.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Control/Clock/ControlClockLibrary.h"
#include "Plugins/Control/Midi/ControlMidiLibrary.h"
#include "Plugins/Control/Midi/JuceMidiControlDevice.h"

namespace midiTestSupport
{
using linkTestSupport::make;

/** Records each control event of its device as "class universe-or-text = value". */
class EventRecorder : public vimor::ControlDeviceView
{
public:
    void messageReceived (vimor::ControlEventMessage& message) override
    {
        auto* id = message.controllerIdentifier.get();
        auto* value = message.value.get();
        juce::String text = id != nullptr ? id->getClassName() + " " : juce::String ("nil ");
        if (auto* vector = dynamic_cast<vimor::ControllerVectorIdentifier*> (id))
            text << vector->universe.getValue();
        else if (id != nullptr)
            text << id->toString();
        if (auto* bytes = dynamic_cast<qel::UInt8Buffer*> (value))
            text << " = " << (int) bytes->getNumElements() << " bytes";
        else
            text << " = " << (value != nullptr ? value->toString() : juce::String ("nil"));
        events.add (text);
    }
    juce::StringArray events;
};

class MidiFixture : public toolLinkTestSupport::ToolLinkFixture
{
protected:
    static void SetUpTestSuite()
    {
        ToolLinkFixture::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("Midi") == nullptr)
            top.addChildLibrary (new vimor::ControlMidiLibrary());
        if (top.findChildLibrary ("Clock") == nullptr)
            top.addChildLibrary (new vimor::ControlClockLibrary());
    }
    static void TearDownTestSuite()
    {
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("Clock");
        top.removeChildLibrary ("Midi");
        ToolLinkFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        ports.inputs.add ({ "Port A/B", "in-1" });
        ports.outputs.add ({ "Port A/B", "out-1" });
        engine->initializeDevices();
        midi = addPortDevice ("Port A-B", "in-1", "out-1");
        ASSERT_NE (midi, nullptr);
        recorder.attachTo (midi, false);
    }

    void TearDown() override
    {
        recorder.detachFromAll();
        ToolLinkFixture::TearDown();
    }

    /** A MIDI port device of the engine's configuration, entry name, for those ports. */
    vimor::JuceMidiControlDevice* addPortDevice (const juce::String& name, const juce::String& in, const juce::String& out)
    {
        auto* id = make<vimor::JuceMidiControlDeviceIdentifier>();
        id->inName.setValue (in, false);
        id->outName.setValue (out, false);
        id->name.setValue (name, false);
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->setName (name);
        configuration->deviceIdentifier.set (id, false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        return dynamic_cast<vimor::JuceMidiControlDevice*> (engine->findDevice (*id));
    }

    /** Sends the messages through the device's input and waits until its thread handed them on. */
    void deliver (const std::vector<juce::MidiMessage>& messages)
    {
        ASSERT_NE (ports.lastInput, nullptr);
        for (const auto& message : messages)
            ports.lastInput->send (message);
        ASSERT_TRUE (ports.lastInput->waitUntilDelivered());
    }

    /** The devices' update (events become messages) and one service step (messages reach the
        views and link banks). */
    void postEvents()
    {
        engine->updateDevices (engine->renderingContext.frameInformation);
        service.step();
    }

    TestMidiPorts ports;
    vimor::JuceMidiControlDevice* midi = nullptr;
    EventRecorder recorder;
};

} // namespace midiTestSupport
