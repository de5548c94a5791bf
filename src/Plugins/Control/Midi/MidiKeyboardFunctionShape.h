// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Engine/Device/MidiNote.h"
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <vector>

namespace vimor
{
class MidiControlDevice;

/**
    A shape whose samples are the keys of noteRange, each the envelope of its note as played on
    channel of a MIDI device: the shape listens to the device directly and plays one envelope per
    note.

    Threads: handleIncomingMidiMessage runs on the MIDI thread under the device's MIDI lock and
    writes a note's record; the frame advances the records and reads them. Each field of a
    record is a relaxed 32-bit atomic.
*/
class MidiKeyboardFunctionShape : public BufferFunctionShape, public juce::MidiInputCallback
{
    /** Declares device, channel, noteEnvelope, reset and noteRange. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MidiKeyboardFunctionShape, BufferFunctionShape);
    /** No device, channel 1, keys 21 to 108. */
    MidiKeyboardFunctionShape();
    /** Stops listening. */
    ~MidiKeyboardFunctionShape() override;

    /** The buffer shape's preload, then listens to the device; all notes silent. */
    bool preload() override;
    /** Stops listening, forgets the notes, then the buffer shape's unload. */
    void unload() override;
    /** Listens when not yet listening, then refills the samples. */
    void postUpdate (FrameInformation& frame) override;
    /** The device selection's check, then the element's. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** device listens again; reset and noteRange silence every note. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Advances the notes by the frame's duration and writes one sample per key of noteRange. */
    void fillBuffer (qel::Float32Buffer& samples) override;

    /** MIDI thread: a note on of the channel attacks its key, a note off releases it. */
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** Nothing. */
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar, double timestamp) override;

    /** The MIDI device listened to. */
    MidiControlDeviceSelector device;
    /** The channel listened to, 1 to 16. */
    qel::StrictlyPositiveInteger channel;
    /** The envelope of every note. */
    ADSREnvelope noteEnvelope;
    /** Silences every note. */
    qel::Trigger reset;
    /** The keys that become samples. */
    MidiNoteRange noteRange;

private:
    struct NoteRecord
    {
        std::atomic<int> state { 0 };
        std::atomic<float> time { 0.0f }, velocity { 0.0f }, releaseLevel { 0.0f };
    };

    void attach();
    void detach();
    void silenceNotes();

    qel::WeakPointer<MidiControlDevice> listenedDevice;
    std::array<NoteRecord, 128> noteStates;
    std::vector<float> keyValues;
    std::atomic<int> listenedChannel { 1 };
    bool updated = false;
    float deltaTime = 0.0f;
};

} // namespace vimor
