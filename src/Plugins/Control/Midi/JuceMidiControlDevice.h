// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Plugins/Control/Midi/MidiPorts.h"

#include <array>
#include <memory>
#include <vector>

namespace vimor
{
/** A pair of MIDI ports: the input's and the output's identifiers (empty for none) and the
    ports' display name. Its text is the name. */
class JuceMidiControlDeviceIdentifier : public DeviceIdentifier
{
    /** Declares inName, outName and name. */
    VIMOR_OBJECT_DECLARING_VARIABLES (JuceMidiControlDeviceIdentifier, DeviceIdentifier);
    /** Of the factory "Midi", no port. */
    JuceMidiControlDeviceIdentifier();

    /** The name. */
    juce::String toString() const override;

    /** Identifier of the input port; empty for no input. */
    qel::StringObject inName;
    /** Identifier of the output port; empty for no output. */
    qel::StringObject outName;
    /** The ports' name, "/" replaced by "-". */
    qel::StringObject name;
};

/**
    A MIDI port pair as a control device. Every incoming message goes, unchanged, to the MIDI
    listeners; a controller message also stores its value (scaled to 0..255) in its channel's
    controller vector and queues that whole vector as one event; then the message becomes the
    MIDI device's controller events.

    Threads: handleIncomingMidiMessage runs on the port's thread under the MIDI lock, which also
    guards the listeners and the vectors; the lock is taken before the event lock. Listeners run
    under the lock and must not add or remove listeners from their callback.
*/
class JuceMidiControlDevice : public MidiControlDevice, public juce::MidiInputCallback
{
    QEL_OBJECT (JuceMidiControlDevice, MidiControlDevice)

public:
    /** No port open, empty vectors. */
    JuceMidiControlDevice();
    /** Closes any port still open. */
    ~JuceMidiControlDevice() override;

    /** Opens the identifier's ports not yet open and starts the input; the status says which
        opened ("I/O started", "Input started", "Output started"); error "no i/o" and false when
        none did. */
    bool initialize() override;
    /** Stops and closes the ports; status "Deinitialized". */
    void deinitialize() override;

    /** Sends message on the output at once; nothing without an output. */
    void sendMidiMessage (const juce::MidiMessage& message) override;
    /** Adds listener once. */
    void addMidiListener (juce::MidiInputCallback* listener) override;
    /** Removes listener; nothing when absent. */
    void removeMidiListener (juce::MidiInputCallback* listener) override;

    /** The port's thread: listeners, controller vector, controller events. */
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** Nothing. */
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar, double timestamp) override;

    /** A copy of channel (1 to 16)'s controller vector: element i is controller i + 1. */
    std::vector<std::uint8_t> getControllerVector (int channel) const;
    /** Whether an input or output port is open. */
    bool hasInput() const noexcept { return midiInput != nullptr; }
    bool hasOutput() const noexcept { return midiOutput != nullptr; }

    /** The byte a 7-bit controller value is stored as: trunc(v × 255 / 127). */
    static std::uint8_t scaleControllerValue (int value) noexcept;

private:
    void closePorts();

    std::vector<juce::MidiInputCallback*> midiListeners;
    juce::CriticalSection midiLock;
    std::array<qel::UInt8Buffer, 16> controllerVectors;
    std::unique_ptr<MidiInputPort> midiInput;
    std::unique_ptr<MidiOutputPort> midiOutput;
};

/** Lists the machine's MIDI ports, one identifier per distinct port name, and opens them. Answers
    to "Midi" and "Juce Midi Control". */
class JuceMidiControlDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (JuceMidiControlDeviceFactory, DeviceFactory)

public:
    /** "Midi". */
    juce::String getDeviceTypeName() const override;
    /** "Midi" or "Juce Midi Control". */
    bool matchesFactoryName (const juce::String& name) const override;
    /** True. */
    bool canEnumerateIdentifiers() const override;
    /** One identifier per distinct port name: input names first, then output names not seen. */
    bool collectIdentifiers (Engine* engine, std::vector<DeviceIdentifier*>& result, juce::String& error) override;
    /** A device with no port open for a MIDI port identifier; none otherwise. */
    Device* createDevice (const DeviceIdentifier* id) override;
};

/** The frame rate of MIDI time code: 24, 25, 30 drop or 30 frames per second. */
class MidiTimeCodeTimeBase : public qel::Enumeration
{
    QEL_OBJECT (MidiTimeCodeTimeBase, qel::Enumeration)

public:
    /** The rates, in the order of the time code's rate code. */
    enum Value
    {
        twentyFourFps = 0,
        twentyFiveFps,
        thirtyFpsFrop,
        thirtyFps
    };
    /** Adds the values and their labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** twentyFourFps. */
    MidiTimeCodeTimeBase() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

} // namespace vimor
