// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/MidiNote.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

namespace midiControlDeviceTest
{
using namespace deviceTestSupport;

using MidiDevice = DeviceFixture;

/** Records the messages a listener sees. */
struct RecordingListener : juce::MidiInputCallback
{
    // The source is kept beside the text because an injected message comes from no input, and the
    // pointer is then null.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override
    {
        sources.push_back (source);
        descriptions.add (message.getDescription());
    }
    std::vector<juce::MidiInput*> sources;
    juce::StringArray descriptions;
};

TEST_F (MidiDevice, AControllerReachesTheViewsAfterTheUpdateAndTheNextServiceStep)
{
    ASSERT_TRUE (midi->initializeIfNeeded());
    // Injection only queues the message. update() then drains the queue, sets the status texts and
    // posts the events, and the service step hands them to the views.
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 7, 64));
    EXPECT_TRUE (view.texts.isEmpty());

    midi->update (engine->renderingContext.frameInformation);
    EXPECT_TRUE (view.texts.isEmpty()); // posted, not yet processed
    EXPECT_EQ (midi->status.getMessage(), "Channel 1 - controlChange 7 = 64");
    EXPECT_EQ (midi->lastReceivedMessage.getValue(), "Channel 1 - controlChange 7 = 64");

    service.step();
    EXPECT_EQ (view.texts, juce::StringArray ({ "Channel 1 - controlChange 7 = 64" }));
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 1);

    // The queue was emptied by the first update, so another full frame must not deliver the event
    // again.
    frame();
    EXPECT_EQ (view.texts.size(), 1); // nothing new
}

TEST_F (MidiDevice, ANoteOnOfVelocityZeroQueuesTheNoteThenTheOffAsTwoArrivals)
{
    // With the default setting, velocity zero is treated as a release: the note becomes False and
    // a noteOff follows. One injected message therefore adds two to the arrival count.
    midi->injectMidiMessage (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 0));
    frame();
    EXPECT_EQ (view.texts, juce::StringArray ({ "Channel 2 - note 60 = False", "Channel 2 - noteOff 60 = 0" }));
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 2);

    midi->interpretNoteOnVelocity0AsAnOff.setValue (false);
    midi->injectMidiMessage (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 0));
    frame();
    // The view's texts accumulate over both frames, so the second pair sits at indices 2 and 3.
    // With the setting off, the same message counts as a press despite its zero velocity.
    EXPECT_EQ (view.texts[2], "Channel 2 - note 60 = True");
    EXPECT_EQ (view.texts[3], "Channel 2 - noteOn 60 = 0");
}

TEST_F (MidiDevice, MessagesBecomeTheirEventsInOrder)
{
    // The three arrays test the edges of command parsing: the second still yields an event, with
    // the value "play", while the third, one byte shorter, yields none.
    const juce::uint8 mmcRecordStop[] = { 0xf0, 0x7f, 0x7f, 0x06, 0x07, 0xf7 };
    const juce::uint8 mmcUnknown[] = { 0xf0, 0x7f, 0x00, 0x06, 0x08, 0xf7 };
    const juce::uint8 mmcShort[] = { 0xf0, 0x7f, 0x00, 0x06, 0xf7 };
    const struct
    {
        juce::MidiMessage message;
        // Order matters here. Note messages give the on/off state before the velocity, and start,
        // continue and stop give their own trigger before the general realTime event. An empty
        // list means the message must be ignored.
        juce::StringArray events;
    } cases[] = {
        { juce::MidiMessage::noteOff (3, 61, (juce::uint8) 40), { "Channel 3 - note 61 = False", "Channel 3 - noteOff 61 = 40" } },
        { juce::MidiMessage::noteOn (3, 61, (juce::uint8) 90), { "Channel 3 - note 61 = True", "Channel 3 - noteOn 61 = 90" } },
        { juce::MidiMessage::aftertouchChange (4, 62, 33), { "Channel 4 - aftertouch 62 = 33" } },
        { juce::MidiMessage::pitchWheel (5, 9000), { "Channel 5 - pitchBend 0 = 9000" } },
        { juce::MidiMessage::programChange (10, 5), { "Channel 10 - programChange = 5" } },
        { juce::MidiMessage::channelPressureChange (6, 70), { "Channel 6 - channelPressure 0 = 70" } },
        { juce::MidiMessage (0xfe), { "realTime = activeSense" } },
        { juce::MidiMessage::midiStart(), { "realTimeStart = 0", "realTime = start" } },
        { juce::MidiMessage::midiContinue(), { "realTimeContinue = 0", "realTime = continue" } },
        { juce::MidiMessage::midiStop(), { "realTimeStop = 0", "realTime = stop" } },
        { juce::MidiMessage::midiClock(), { "realTime = clock" } },
        { juce::MidiMessage (mmcRecordStop, (int) sizeof (mmcRecordStop)), { "machineControlCommand = recordStop" } },
        { juce::MidiMessage (mmcUnknown, (int) sizeof (mmcUnknown)), { "machineControlCommand = play" } },
        { juce::MidiMessage (mmcShort, (int) sizeof (mmcShort)), {} },
        { juce::MidiMessage (0xf6), {} },
    };
    for (const auto& c : cases)
    {
        // Clearing first lets each case compare just its own events, because the device and view
        // are shared by all cases.
        view.texts.clear();
        midi->injectMidiMessage (c.message);
        frame();
        EXPECT_EQ (view.texts, c.events) << c.message.getDescription();
    }
}

TEST_F (MidiDevice, AMutedDevicePostsNothingButCountsAndKeepsItsLastMessage)
{
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 1, 1));
    frame();
    // Muting affects what is posted, not what is counted: one message before and two after give a
    // count of 3, while the view and the last message stay at the first.
    midi->mute.setValue (true);
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 1, 2));
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 1, 3));
    frame();
    EXPECT_EQ (view.texts, juce::StringArray ({ "Channel 1 - controlChange 1 = 1" }));
    EXPECT_EQ (midi->lastReceivedMessage.getValue(), "Channel 1 - controlChange 1 = 1");
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 3);
    // Muted messages are discarded by the update, not held back, so unmuting later would not
    // release a burst of old events.
    EXPECT_EQ (midi->getNumPendingEvents(), 0);
}

TEST_F (MidiDevice, ListenersSeeEachInjectedMessageWithoutSource)
{
    RecordingListener listener;
    midi->addMidiListener (&listener);
    // Adding the same listener twice must have no further effect: it hears the first message once,
    // and a single removal is enough to silence it.
    midi->addMidiListener (&listener);
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 7, 64));
    // The listener is a local object and the device outlives it, so it has to be removed before
    // the test ends.
    midi->removeMidiListener (&listener);
    midi->injectMidiMessage (juce::MidiMessage::controllerEvent (1, 7, 65));
    ASSERT_EQ (listener.sources.size(), 1u);
    EXPECT_EQ (listener.sources[0], nullptr);
    // Listeners do not consume messages. Both remain queued because no update has run.
    EXPECT_EQ (midi->getNumPendingEvents(), 2);
}

TEST_F (MidiDevice, TheEngineFindsItsMidiFilesDevice)
{
    EXPECT_EQ (vimor::MidiFilesControlDevice::find (&engine->configuration), midi);
    // The search is confined to the engine that owns the given configuration, so a second engine
    // without devices finds nothing. A null argument is accepted and gives null.
    Holder<vimor::Engine> other;
    EXPECT_EQ (vimor::MidiFilesControlDevice::find (&other->configuration), nullptr);
    EXPECT_EQ (vimor::MidiFilesControlDevice::find (nullptr), nullptr);
}

TEST_F (MidiDevice, IdentifierTextsAndValueClassesFollowTheKind)
{
    using K = vimor::MidiMessageKind;
    // Channel and controller are set to the same values for each kind, so the expected texts show
    // which parts a kind leaves out: programChange drops the controller, and the real-time and
    // machine-control kinds drop the channel as well.
    const struct
    {
        K::Value kind;
        const char* text;
        const char* valueClass;
    } cases[] = {
        { K::controlChange, "Channel 1 - controlChange 7", "PositiveInteger7Bits" },
        { K::note, "Channel 1 - note 7", "Boolean" },
        { K::pitchBend, "Channel 1 - pitchBend 7", "PositiveInteger14Bits" },
        { K::programChange, "Channel 1 - programChange", "PositiveInteger7Bits" },
        { K::realTime, "realTime", "MidiRealTimeMessageKind" },
        { K::realTimeStop, "realTimeStop", "Trigger" },
        { K::machineControlCommand, "machineControlCommand", "MidiMachineControlCommand" },
    };
    for (const auto& c : cases)
    {
        Holder<vimor::MidiControllerIdentifier> id;
        id->kind.setValue (c.kind);
        id->channel.setValue (1);
        id->controller.setValue (7);
        EXPECT_EQ (id->toString(), c.text);
        EXPECT_EQ (id->getValueClass()->getName(), c.valueClass) << c.text;
    }
}

} // namespace midiControlDeviceTest

namespace midiControlDeviceTest
{
using MidiNotes = elementTestSupport::ElementSuite;

TEST_F (MidiNotes, NotesAreNamedWithSharpsAndMiddleCInOctave3)
{
    // The octave is note / 12 - 2 and the remainder picks the name. 60 / 12 = 5 gives octave 3
    // with remainder 0, C; 127 gives 10 - 2 = 8 with remainder 7, G; 21 gives 1 - 2 = -1 with
    // remainder 9, A.
    EXPECT_EQ (vimor::getMidiNoteName (60), "C3");
    EXPECT_EQ (vimor::getMidiNoteName (0), "C-2");
    EXPECT_EQ (vimor::getMidiNoteName (127), "G8");
    EXPECT_EQ (vimor::getMidiNoteName (21), "A-1");
    Holder<vimor::MidiNote> note;
    EXPECT_EQ (note->getChoiceList().size(), 128u);
}

TEST_F (MidiNotes, ARangeKeepsItsEndsChoicesInStep)
{
    Holder<vimor::MidiNoteRange> range;
    int from = 0, to = 0;
    range->getRange (from, to);
    EXPECT_EQ (from, 21);
    // Both ends are included in the count: 108 - 21 + 1 = 88.
    EXPECT_EQ (to, 21 + 87); // "C7" is the 88th choice from A-1
    EXPECT_EQ (range->getNoteCount(), 88);

    // Changing the lower end rebuilds the choices of the upper one to begin there. The selected
    // index of the upper end is thus relative to the lower note, not a note number.
    range->from.setValue ("C3");
    EXPECT_EQ (range->to.getChoiceList().front(), "C3");
    range->getRange (from, to);
    EXPECT_EQ (from, 60);
    EXPECT_EQ (to, 60 + range->to.getSelectedIndex());

    // A text that is not among the choices makes the range empty instead of raising an error.
    range->to.setValue ("not a note");
    EXPECT_EQ (range->getNoteCount(), 0);
}

TEST_F (MidiNotes, EnvelopeLevelsFollowTheirPhase)
{
    Holder<vimor::ADSREnvelope> envelope; // the declared defaults
    EXPECT_DOUBLE_EQ (envelope->attack.getValue(), 0.05);
    // Attack is elapsed time over attack time, 0.1 / 0.05 = 2, and is not capped at 1. Callers
    // must switch to decay when the attack time is over.
    EXPECT_FLOAT_EQ (envelope->computeLevel (vimor::ADSRState::attack, 0.1f, 0.0f), 2.0f);
    // Decay runs from full level to the sustain level, and 0.8 is halfway between 1 and 0.6.
    // Sustain then ignores the elapsed time.
    EXPECT_FLOAT_EQ (envelope->computeLevel (vimor::ADSRState::decay, 0.1f, 0.0f), 0.8f);
    EXPECT_FLOAT_EQ (envelope->computeLevel (vimor::ADSRState::sustain, 5.0f, 0.0f), 0.6f);
    // Release starts from the level passed as the last argument, not from the sustain level: here
    // 0.6 has fallen by half. A finished note is silent whatever that argument is.
    EXPECT_FLOAT_EQ (envelope->computeLevel (vimor::ADSRState::release, 0.15f, 0.6f), 0.3f);
    EXPECT_FLOAT_EQ (envelope->computeLevel (vimor::ADSRState::noteOff, 1.0f, 1.0f), 0.0f);
    // An envelope constructed directly has other defaults than one made through its class, so
    // attack is 0.1 here and 0.05 above.
    vimor::ADSREnvelope member;
    EXPECT_DOUBLE_EQ (member.attack.getValue(), 0.1);
    EXPECT_DOUBLE_EQ (member.sustainLevel.getValue(), 0.8);
}

} // namespace midiControlDeviceTest
