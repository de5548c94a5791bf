// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

namespace vimor
{
// Turns MIDI messages into pairs of a MidiControllerIdentifier and a value and queues them as
// device events. queueMidiMessageEvents selects the branch for the message type and passes each
// pair to queueSingle or queueLast, which both end in queueEvent. Only queueLast also publishes
// the pair as status text, so a message that yields two events sets the status once, from the
// second. MidiFilesControlDevice feeds the same path from injectMidiMessage, after its listeners
// have seen the message.
void MidiControlDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MidiControlDevice::interpretNoteOnVelocity0AsAnOff, "Boolean", "interpretNoteOnVelocity0AsAnOff", { { "default", "True" } });
}

MidiControlDevice::MidiControlDevice()
{
    qel::parentDeclaredMembers (*this);
    // The same value as the default in declareVariables; change the two together.
    interpretNoteOnVelocity0AsAnOff.setValue (true, false);
}

// Leaves the status untouched, for the first event of a message that queues two.
void MidiControlDevice::queueSingle (MidiMessageKind::Value kind, int channel, int controller, const qel::Object& value)
{
    MidiControllerIdentifier id (kind, channel, controller);
    id.setClass (qel::classOf<MidiControllerIdentifier>());
    queueEvent (&id, &value);
}

void MidiControlDevice::queueLast (MidiMessageKind::Value kind, int channel, int controller, const qel::Object& value)
{
    MidiControllerIdentifier id (kind, channel, controller);
    id.setClass (qel::classOf<MidiControllerIdentifier>());
    setStatusFromDeviceThread (qel::SuccessStatus::success, id.toString() + " = " + value.toString());
    queueEvent (&id, &value);
}

// The first matching test wins, and a message that matches none queues nothing. Kinds without a
// controller number use 0, and system messages use channel 0 as well. Pitch bend keeps its full
// 14-bit value, 0 to 16383 with 8192 at rest, while the other data values are masked to 0 to 127.
void MidiControlDevice::queueMidiMessageEvents (const juce::MidiMessage& message)
{
    auto bits7 = [] (int v) { return qel::PositiveInteger7Bits (v & 0x7f); };
    const int channel = message.getChannel();

    if (message.isNoteOnOrOff())
    {
        // JUCE's argument says whether velocity 0 still counts as a note-on, hence the negation.
        // With the setting on, a note-on for note 60 at velocity 0 queues note = false, then
        // noteOff = 0; with it off, note = true, then noteOn = 0.
        const bool on = message.isNoteOn (! interpretNoteOnVelocity0AsAnOff.getValue());
        const int note = message.getNoteNumber();
        queueSingle (MidiMessageKind::note, channel, note, qel::Boolean (on));
        // The velocity is read from the raw third byte, so a note-off reports its release velocity
        // too.
        queueLast (on ? MidiMessageKind::noteOn : MidiMessageKind::noteOff, channel, note, bits7 (message.getRawData()[2]));
    }
    else if (message.isController())
        queueLast (MidiMessageKind::controlChange, channel, message.getControllerNumber(), bits7 (message.getControllerValue()));
    else if (message.isAftertouch())
        queueLast (MidiMessageKind::aftertouch, channel, message.getNoteNumber(), bits7 (message.getAfterTouchValue()));
    else if (message.isPitchWheel())
        queueLast (MidiMessageKind::pitchBend, channel, 0, qel::PositiveInteger14Bits (message.getPitchWheelValue()));
    else if (message.isProgramChange())
        queueLast (MidiMessageKind::programChange, channel, 0, bits7 (message.getProgramChangeNumber()));
    else if (message.isChannelPressure())
        queueLast (MidiMessageKind::channelPressure, channel, 0, bits7 (message.getChannelPressureValue()));
    else if (message.isActiveSense())
    {
        MidiRealTimeMessageKind value;
        value.setValue (MidiRealTimeMessageKind::activeSense);
        queueLast (MidiMessageKind::realTime, 0, 0, value);
    }
    else if (message.isMidiStart() || message.isMidiContinue() || message.isMidiStop())
    {
        const auto kind = message.isMidiStart() ? MidiMessageKind::realTimeStart : message.isMidiContinue() ? MidiMessageKind::realTimeContinue
                                                                                                            : MidiMessageKind::realTimeStop;
        const auto realTime = message.isMidiStart() ? MidiRealTimeMessageKind::start : message.isMidiContinue() ? MidiRealTimeMessageKind::continueMessage
                                                                                                                : MidiRealTimeMessageKind::stop;
        // These messages are queued twice: a trigger under their own kind, then a value under the
        // shared realTime kind. A start message gives realTimeStart, then realTime = start, so a
        // consumer can use either.
        queueSingle (kind, 0, 0, qel::Trigger());
        MidiRealTimeMessageKind value;
        value.setValue (realTime);
        queueLast (MidiMessageKind::realTime, 0, 0, value);
    }
    else if (message.isMidiClock())
    {
        MidiRealTimeMessageKind value;
        value.setValue (MidiRealTimeMessageKind::clock);
        queueLast (MidiMessageKind::realTime, 0, 0, value);
    }
    else if (message.isSysEx() && message.getRawDataSize() > 5)
    {
        // The raw data includes the leading 0xF0. A command such as F0 7F 7F 06 01 F7 has six
        // bytes, which is why the size must exceed 5 before data[4] is read. Byte 2, the target
        // device, is not compared, so commands for other device numbers are taken as well.
        const auto* data = message.getRawData();
        if (data[1] != 0x7f || data[3] != 0x06)
            return;
        MidiMachineControlCommand value;
        switch (data[4])
        {
            case 1: value.setValue (MidiMachineControlCommand::stop); break;
            case 3: value.setValue (MidiMachineControlCommand::deferredPlay); break;
            case 4: value.setValue (MidiMachineControlCommand::fastforward); break;
            case 5: value.setValue (MidiMachineControlCommand::rewind); break;
            case 6: value.setValue (MidiMachineControlCommand::recordStart); break;
            case 7: value.setValue (MidiMachineControlCommand::recordStop); break;
            case 9: value.setValue (MidiMachineControlCommand::pause); break;
            default: value.setValue (MidiMachineControlCommand::play); break;
        }
        queueLast (MidiMessageKind::machineControlCommand, 0, 0, value);
    }
}

//==============================================================================
void MidiFilesControlDevice::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("secret", "True");
}

void MidiFilesControlDevice::sendMidiMessage (const juce::MidiMessage&) {}

// The set holds a listener once however often it is added, so it gets each message once. The
// pointer is not owned.
void MidiFilesControlDevice::addMidiListener (juce::MidiInputCallback* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.insert (listener);
}

// Waits for an injection running on another thread, so once this returns the listener is no longer
// called. Removing one that was not added does nothing.
void MidiFilesControlDevice::removeMidiListener (juce::MidiInputCallback* listener)
{
    const juce::ScopedLock lock (listenerLock);
    listeners.erase (listener);
}

void MidiFilesControlDevice::injectMidiMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (listenerLock);
    // Listeners get a null input because no MIDI port is the source, so they must not dereference
    // it. They run with the lock held, and since JUCE's lock is re-entrant it does not stop a
    // callback from changing the set during this loop; callbacks must not add or remove listeners.
    for (auto* listener : listeners)
        listener->handleIncomingMidiMessage (nullptr, message);
    queueMidiMessageEvents (message);
}

MidiFilesControlDevice* MidiFilesControlDevice::find (const qel::Object* object)
{
    auto* engine = findEngine (object);
    if (engine == nullptr)
        return nullptr;
    // A null entry or a device of another class fails the cast and is passed over.
    for (int i = 0; i < engine->devices.size(); ++i)
        if (auto* device = dynamic_cast<MidiFilesControlDevice*> (engine->devices.get (i)))
            return device;
    return nullptr;
}

//==============================================================================
void MidiFilesControlDeviceFactory::declareAttributes (qel::DeclarationContext& c)
{
    // Classes are named here as text, so the compiler will not catch a rename.
    c.attribute ("deviceBaseClass", "MidiControlDevice");
    c.attribute ("deviceClass", "MidiFilesControlDevice");
    c.attribute ("deviceIdentifier", "\"Midi Files\"");
    c.attribute ("secret", "True");
}

} // namespace vimor
