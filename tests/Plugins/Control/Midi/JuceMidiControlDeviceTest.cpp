// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The MIDI port device through test ports: listing, opening, controller vectors and events,
// listeners, sending, and a controller driving a link end to end.
#include "MidiFixture.h"

#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"
#include "Plugins/Standard/Tool/Link/Source/SinglePrecisionDeviceLinkSource.h"

namespace juceMidiControlDeviceTest
{
using namespace midiTestSupport;

// Runs MIDI port devices against in-memory ports, and in the last two tests against the ports of
// the machine. The fixture opens one device on "in-1" and "out-1". A test feeds it with deliver(),
// which queues messages on the input port's own thread and waits until the device's callback has
// returned. What follows from a message shows up only after postEvents(), which turns the device's
// events into control messages for the recorder and the link banks. MIDI listeners and sending
// need no such step, so those checks read their results directly.
class MidiPortDevices : public MidiFixture
{
};

/** Records the messages it sees. */
class CountingListener : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override { seen.add (message.getDescription()); }
    juce::StringArray seen;
};

TEST_F (MidiPortDevices, TheFactoryListsOnePairPerPortNameAndAnswersToBothNames)
{
    // With the fixture's "Port A/B" this gives one name with both directions, one with only an
    // input and one with only an output.
    ports.inputs.add ({ "Keys", "in-2" });
    ports.outputs.add ({ "Synth", "out-3" });
    elementTestSupport::Holder<vimor::JuceMidiControlDeviceFactory> factory;
    EXPECT_EQ (factory->getDeviceTypeName(), "Midi");
    EXPECT_TRUE (factory->matchesFactoryName ("Midi"));
    EXPECT_TRUE (factory->matchesFactoryName ("Juce Midi Control"));
    EXPECT_FALSE (factory->matchesFactoryName ("midi"));
    EXPECT_TRUE (factory->canEnumerateIdentifiers());

    std::vector<vimor::DeviceIdentifier*> found;
    juce::String error;
    ASSERT_TRUE (factory->collectIdentifiers (engine, found, error));
    EXPECT_TRUE (error.isEmpty());
    juce::StringArray texts;
    for (auto* id : found)
    {
        auto* port = dynamic_cast<vimor::JuceMidiControlDeviceIdentifier*> (id);
        EXPECT_EQ (port->factory.getValue(), "Midi");
        texts.add (port->toString() + " " + port->inName.getValue() + "|" + port->outName.getValue());
        // The test holds a reference to each collected identifier and gives it back here; port is
        // the same object, so nothing may use it after this line.
        id->releaseReference();
    }
    // The slash of "Port A/B" reads as a dash in the identifier's text, and a missing direction
    // leaves its side of the bar empty.
    EXPECT_EQ (texts.joinIntoString (", "), "Port A-B in-1|out-1, Keys in-2|, Synth |out-3");

    // The factory name matches, but the identifier is of another class and names no ports, so no
    // device is made.
    vimor::StringDeviceIdentifier other ("Midi", "x");
    EXPECT_EQ (factory->createDevice (&other), nullptr);
}

TEST_F (MidiPortDevices, TheStatusSaysWhichPortsOpened)
{
    struct Case
    {
        const char* in;
        const char* out;
        bool opened;
        const char* status;
    };
    // One open direction is enough for success. An identifier that no port has counts like an
    // empty one: "in-1" with "gone" still reports "Input started".
    const Case cases[] = {
        { "in-1", "out-1", true, "I/O started" },
        { "in-1", "", true, "Input started" },
        { "", "out-1", true, "Output started" },
        { "in-1", "gone", true, "Input started" },
        { "gone", "", false, "no i/o" },
        { "", "", false, "no i/o" },
    };
    for (const auto& c : cases)
    {
        elementTestSupport::Holder<vimor::JuceMidiControlDevice> device;
        auto* id = make<vimor::JuceMidiControlDeviceIdentifier>();
        id->inName.setValue (c.in, false);
        id->outName.setValue (c.out, false);
        device->identifier.set (id, false);
        EXPECT_EQ (device->initialize(), c.opened) << c.in << " " << c.out;
        EXPECT_EQ (device->status.getMessage(), c.status) << c.in << " " << c.out;
        EXPECT_EQ (device->status.getState(), c.opened ? qel::SuccessStatus::success : qel::SuccessStatus::error);
        // Opening an unlisted input leaves lastInput at the port of an earlier case, so it is read
        // only when this case opened one, and before deinitialize(), because the device owns the
        // port.
        if (juce::String (c.in) == "in-1")
        {
            EXPECT_TRUE (ports.lastInput->isStarted());
        }
        device->deinitialize();
        EXPECT_EQ (device->status.getMessage(), "Deinitialized");
    }
    // The fixture's own device shares the port identifiers and must keep its state while the
    // others open and close.
    EXPECT_EQ (midi->status.getMessage(), "I/O started");
}

TEST_F (MidiPortDevices, ControllersFillTheirChannelsVectorAndQueueItBeforeTheControllerEvent)
{
    struct Case
    {
        juce::MidiMessage message;
        // The channel counts from 1. The size is that of the channel's vector after the message,
        // and an index of -1 means there is no element to compare.
        int channel, size, index, stored;
        const char* events;
    };
    // The cases build on each other: controller 64 grows the vector of channel 2 to 64 elements,
    // and controllers 1 and 3 then find it at that size. Controller n lies at index n - 1, so
    // controller 0 has no element and queues no vector. Values are spread from 0..127 to 0..255
    // and cut to whole numbers: 64 * 255 / 127 = 128.5 is stored as 128. The universe in the event
    // is the channel less one.
    const Case cases[] = {
        { juce::MidiMessage::controllerEvent (16, 7, 127), 16, 7, 6, 255,
          "ControllerVectorIdentifier 15 = 7 bytes; MidiControllerIdentifier Channel 16 - controlChange 7 = 127" },
        { juce::MidiMessage::controllerEvent (1, 0, 99), 1, 0, -1, 0, "MidiControllerIdentifier Channel 1 - controlChange 0 = 99" },
        { juce::MidiMessage::controllerEvent (2, 64, 64), 2, 64, 63, 128,
          "ControllerVectorIdentifier 1 = 64 bytes; MidiControllerIdentifier Channel 2 - controlChange 64 = 64" },
        { juce::MidiMessage::controllerEvent (2, 1, 1), 2, 64, 0, 2, "ControllerVectorIdentifier 1 = 64 bytes; MidiControllerIdentifier Channel 2 - controlChange 1 = 1" },
        { juce::MidiMessage::controllerEvent (2, 3, 63), 2, 64, 2, 126, "ControllerVectorIdentifier 1 = 64 bytes; MidiControllerIdentifier Channel 2 - controlChange 3 = 63" },
        { juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100), 3, 0, -1, 0,
          "MidiControllerIdentifier Channel 3 - note 60 = True; MidiControllerIdentifier Channel 3 - noteOn 60 = 100" },
    };
    for (const auto& c : cases)
    {
        recorder.events.clear();
        deliver ({ c.message });
        postEvents();
        EXPECT_EQ (recorder.events.joinIntoString ("; "), c.events) << c.message.getDescription();
        const auto vector = midi->getControllerVector (c.channel);
        EXPECT_EQ ((int) vector.size(), c.size) << c.message.getDescription();
        // The bound keeps a vector of the wrong size a reported failure instead of a read past its
        // end.
        if (c.index >= 0 && c.index < (int) vector.size())
        {
            EXPECT_EQ (vector[(size_t) c.index], c.stored) << c.message.getDescription();
        }
    }
    // The 64-element vector kept 63 zeros besides the values stored since.
    const auto channel2 = midi->getControllerVector (2);
    // Controllers 64, 1 and 3 filled indices 63, 0 and 2, which leaves 64 - 3 = 61 zeros.
    EXPECT_EQ (std::count (channel2.begin(), channel2.end(), 0), 61);
}

TEST_F (MidiPortDevices, ListenersSeeEveryMessageOnceAndOutputsSendByteForByte)
{
    CountingListener listener;
    midi->addMidiListener (&listener);
    // The second registration must not double the count: two messages are expected to give two
    // entries, not four.
    midi->addMidiListener (&listener);
    deliver ({ juce::MidiMessage::controllerEvent (1, 7, 1), juce::MidiMessage::quarterFrame (1, 2) });
    EXPECT_EQ (listener.seen.size(), 2);
    // The listener lives on the stack, so it has to be detached before the test ends. Removing it
    // a second time must do nothing.
    midi->removeMidiListener (&listener);
    midi->removeMidiListener (&listener);
    deliver ({ juce::MidiMessage::controllerEvent (1, 7, 2) });
    EXPECT_EQ (listener.seen.size(), 2);

    // Only the payload; createSysExMessage() adds the start and end bytes, so these 8 bytes go out
    // as 10.
    const juce::uint8 sysex[] = { 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04 };
    const std::vector<juce::MidiMessage> sent { juce::MidiMessage::noteOn (2, 61, (juce::uint8) 90), juce::MidiMessage::pitchWheel (5, 8000),
                                                juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)) };
    std::vector<juce::uint8> expected;
    for (const auto& message : sent)
    {
        midi->sendMidiMessage (message);
        expected.insert (expected.end(), message.getRawData(), message.getRawData() + message.getRawDataSize());
    }
    EXPECT_EQ (ports.sent, expected);

    // Without an output nothing is sent.
    auto* inputOnly = addPortDevice ("Input only", "in-1", "");
    ASSERT_NE (inputOnly, nullptr);
    inputOnly->sendMidiMessage (sent[0]);
    // The record is shared by all outputs of the test ports, so an unchanged record shows that no
    // port sent anything.
    EXPECT_EQ (ports.sent, expected);
}

TEST_F (MidiPortDevices, AMidoControllerDrivesARealThroughToPercentage)
{
    std::vector<juce::MidiMessage> messages;
    juce::String why;
    if (! midoMessages ("put (mido.Message ('control_change', channel=0, control=7, value=64))", messages, why))
        GTEST_SKIP() << why;
    ASSERT_EQ (messages.size(), 1u);

    auto* link = addLink (linkTestSupport::real (0.0));
    auto* source = create<vimor::SinglePrecisionDeviceLinkSource> ("SinglePrecisionDeviceLinkSource");
    source->device.selectDevice (midi);
    // Mido counts channels from 0 and JUCE from 1, so channel=0 in the script is channel 1 here.
    source->controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7), false);
    auto* toPercentage = create<vimor::ToPercentageLinkModifier> ("ToPercentageLinkModifier");
    // With 127 as the maximum, the controller value 64 becomes 64 / 127, about 0.504.
    toPercentage->maximum.setValue (127.0);
    source->modifiers.append (toPercentage, true);
    link->source.set (source, false);
    owner->initializeForRendering (engine, true);

    deliver (messages);
    postEvents();
    step();
    EXPECT_NEAR (linkTestSupport::realOf (*link->targets.get (0)), 64.0 / 127.0, 1e-12);
    owner->deinitializeForRendering();
}

TEST_F (MidiPortDevices, WithoutASequencerTheListIsEmptyAndPortsDoNotOpen)
{
    if (juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has an ALSA sequencer: the virtual-port test covers it";
    // The call returns the ports installed before, which are put back at the end. The checks in
    // between are EXPECTs because a failing ASSERT would return and skip that.
    auto* testPorts = vimor::MidiPorts::install (nullptr); // JUCE's ports
    auto& machine = vimor::MidiPorts::get();
    EXPECT_EQ (machine.getInputs().size(), 0);
    EXPECT_EQ (machine.getOutputs().size(), 0);
    EXPECT_EQ (machine.openOutput ("128:0"), nullptr);

    elementTestSupport::Holder<vimor::JuceMidiControlDeviceFactory> factory;
    std::vector<vimor::DeviceIdentifier*> found;
    juce::String error;
    // Having no ports is a success with an empty list, not an error, and no engine is needed to
    // find that out.
    EXPECT_TRUE (factory->collectIdentifiers (nullptr, found, error));
    EXPECT_TRUE (found.empty());
    EXPECT_TRUE (error.isEmpty()) << error;

    elementTestSupport::Holder<vimor::JuceMidiControlDevice> device;
    auto* id = make<vimor::JuceMidiControlDeviceIdentifier>();
    id->inName.setValue ("128:0", false);
    id->outName.setValue ("128:0", false);
    device->identifier.set (id, false);
    EXPECT_FALSE (device->initialize());
    EXPECT_EQ (device->status.getMessage(), "no i/o");
    vimor::MidiPorts::install (testPorts);
}

// Uses no fixture, so no test ports are installed and MidiPorts::get() reaches the machine's own.
TEST (MidiPortsOfTheMachine, AVirtualPortReachesTheDeviceThroughTheSequencer)
{
    if (! juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "no ALSA sequencer (/dev/snd/seq is absent): JUCE cannot make virtual MIDI ports here";
    auto virtualOutput = juce::MidiOutput::createNewDevice ("Vimor test port");
    ASSERT_NE (virtualOutput, nullptr);
    juce::String identifier;
    for (const auto& port : vimor::MidiPorts::get().getInputs())
        if (port.name.contains ("Vimor test port"))
            identifier = port.identifier;
    ASSERT_TRUE (identifier.isNotEmpty());

    struct Collector : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            if (message.isController())
                received.signal();
        }
        juce::WaitableEvent received;
    } collector;
    // The collector is declared before the input and so outlives it, as the input's thread calls
    // into it.
    auto input = vimor::MidiPorts::get().openInput (identifier, collector);
    ASSERT_NE (input, nullptr);
    input->start();
    virtualOutput->sendMessageNow (juce::MidiMessage::controllerEvent (16, 7, 127));
    // The message arrives on another thread; the wait ends at the signal and gives up after 2000
    // ms.
    EXPECT_TRUE (collector.received.wait (2000));
    input->stop();
}

} // namespace juceMidiControlDeviceTest
