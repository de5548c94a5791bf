// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"

#include <set>

namespace juce
{
class MidiMessage;
class MidiInputCallback;
} // namespace juce

namespace vimor
{
/**
    A control device fed by MIDI messages: each message becomes one or two (controller, value)
    events on the device's queue.

    @code
    device.queueMidiMessageEvents (juce::MidiMessage::controllerEvent (1, 7, 64));
    // queues (controlChange, 1, 7) = 64; status "Channel 1 - controlChange 7 = 64"
    @endcode
*/
class MidiControlDevice : public ControlDevice
{
    QEL_OBJECT (MidiControlDevice, ControlDevice)

public:
    /** Declares interpretNoteOnVelocity0AsAnOff, default True. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Note-on messages of velocity 0 count as note-offs. */
    MidiControlDevice();

    /** Sends a message to the device's MIDI output. */
    virtual void sendMidiMessage (const juce::MidiMessage& message) = 0;
    /** Registers a callback that sees every incoming message before it becomes events. */
    virtual void addMidiListener (juce::MidiInputCallback* listener) = 0;
    /** Unregisters it. */
    virtual void removeMidiListener (juce::MidiInputCallback* listener) = 0;

    /** The receiving thread: converts the message into events, queues them and publishes the
        message as the device's pending status. */
    void queueMidiMessageEvents (const juce::MidiMessage& message);

    /** Whether a note-on of velocity 0 is taken as a note-off. */
    qel::Boolean interpretNoteOnVelocity0AsAnOff;

private:
    void queueSingle (MidiMessageKind::Value kind, int channel, int controller, const qel::Object& value);
    void queueLast (MidiMessageKind::Value kind, int channel, int controller, const qel::Object& value);
};

/**
    The hidden device into which MIDI-file players inject messages: listeners see each message,
    then it becomes events as if it had been received.
*/
class MidiFilesControlDevice : public MidiControlDevice
{
    QEL_OBJECT (MidiFilesControlDevice, MidiControlDevice)

public:
    /** Declares secret. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Nothing: the device has no output. */
    void sendMidiMessage (const juce::MidiMessage& message) override;
    /** Adds listener under the listener lock. */
    void addMidiListener (juce::MidiInputCallback* listener) override;
    /** Removes listener under the listener lock. */
    void removeMidiListener (juce::MidiInputCallback* listener) override;

    /** Under the listener lock: hands message to every listener, then queues its events. */
    void injectMidiMessage (const juce::MidiMessage& message);

    /** The first MIDI-files device among the devices of object's engine, or null. */
    static MidiFilesControlDevice* find (const qel::Object* object);

private:
    juce::CriticalSection listenerLock;
    std::set<juce::MidiInputCallback*> listeners;
};

/** The factory of the single "Midi Files" device. */
class MidiFilesControlDeviceFactory : public SingleDeviceFactory
{
    QEL_OBJECT (MidiFilesControlDeviceFactory, SingleDeviceFactory)

public:
    /** Declares deviceBaseClass, deviceClass, deviceIdentifier and secret. */
    static void declareAttributes (qel::DeclarationContext& c);
};

} // namespace vimor
