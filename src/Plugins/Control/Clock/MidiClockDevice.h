// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Plugins/Control/Clock/StreamClockDevice.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>

namespace vimor
{
class MidiControlDevice;

/** A MIDI time code clock: the MIDI control device whose input carries the time code. */
class MidiClockDeviceIdentifier : public DeviceIdentifier
{
    /** Declares midiDevice. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MidiClockDeviceIdentifier, DeviceIdentifier);
    /** No factory, an empty selection. */
    MidiClockDeviceIdentifier();

    /** "MTC " and the selection's text. */
    juce::String toString() const override;

    /** The MIDI control device listened to. */
    MidiControlDeviceSelector midiDevice;
};

/**
    A stream clock fed by MIDI time code: it listens to the MIDI control device its identifier
    selects and decodes quarter frames and full-frame messages into received times and time bases.
    Between complete time codes each quarter frame received advances the time by a quarter frame.

    Threads: handleIncomingMidiMessage runs on the MIDI thread (under the MIDI device's listener
    lock); the quarter-frame pieces, the flags and the mute state it reads are atomics, read by the rendering thread and reset
    by either thread.
*/
class MidiClockDevice : public StreamClockDevice, public juce::MidiInputCallback
{
    QEL_OBJECT (MidiClockDevice, StreamClockDevice)

public:
    /** Not listening, waiting for the first quarter frame. */
    MidiClockDevice();
    /** Stops listening. */
    ~MidiClockDevice() override;

    /** Finds the selected MIDI control device and listens to it; false without one. The status
        is the selection's check. */
    bool initialize() override;
    /** Stops listening; playing and the status keep their values. */
    void deinitialize() override;
    /** The selection's check as status, then the clock's update. */
    void update (FrameInformation& frame) override;
    /** Publishes a change of `mute` to the MIDI thread, then the stream clock's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The last complete time code plus a quarter frame per piece received since, unless it came
        from a full frame. */
    double getReceivedTime() override;
    /** 2: a complete quarter-frame time code takes two frames. */
    double getFramesPerReception() override;
    /** Forgets the pieces and waits for piece 0 again. */
    void onSynchronizationReset() override;

    /** MIDI thread: decodes quarter frames and full frames; ignores everything while muted. */
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** Nothing. */
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar, double timestamp) override;

    /** The frames per second of a two-bit MIDI time code rate code (29.97 for 2). */
    static double getFramesPerSecond (int rateCode);

private:
    void decode (int hours, int minutes, int seconds, int frames, int rateCode, bool fullFrame);
    void checkSelection();
    int countLeadingPieces() const;

    void clearPieces();

    qel::WeakPointer<MidiControlDevice> listenedDevice;
    std::atomic<bool> lastWasFullFrame { false };
    std::array<std::atomic<int>, 8> pieces;
    std::atomic<bool> waitingForFirstQuarterFrame { true };
    // `mute` as last seen by the rendering thread, for the MIDI thread.
    std::atomic<bool> muted { false };
};

/** Makes MIDI time code clocks, one identifier per MIDI control device of the configuration. */
class MidiClockDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (MidiClockDeviceFactory, DeviceFactory)

public:
    /** True. */
    bool canEnumerateIdentifiers() const override;
    /** The base default, of this factory's type, selecting the first MIDI control device of the
        engine when there is one. */
    DeviceIdentifier* createDefaultIdentifier (qel::Object* parent) const override;
    /** One identifier per control device configuration whose device is a MIDI control device. */
    bool collectIdentifiers (Engine* engine, std::vector<DeviceIdentifier*>& result, juce::String& error) override;
    /** A clock for a MIDI clock identifier; none otherwise. */
    Device* createDevice (const DeviceIdentifier* id) override;
};

} // namespace vimor
