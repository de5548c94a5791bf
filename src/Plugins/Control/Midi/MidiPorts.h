// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace vimor
{
/** An open MIDI input port; its callback runs on the port's own thread between start and stop. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    /** Starts delivering messages to the callback it was opened with. */
    virtual void start() = 0;
    /** Stops delivering; no callback runs once this returns. */
    virtual void stop() = 0;
};

/** An open MIDI output port. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    /** Sends the message at once. */
    virtual void send (const juce::MidiMessage& message) = 0;
};

/**
    The machine's MIDI ports: the ports present in each direction (name and identifier) and
    opening one by identifier. JUCE's MIDI layer is the default; tests install ports of their own.

    @code
    auto input = MidiPorts::get().openInput (identifier, callback);
    if (input != nullptr)
        input->start();
    @endcode
*/
class MidiPorts
{
public:
    virtual ~MidiPorts() = default;

    /** The input ports present, in the system's order. */
    virtual juce::Array<juce::MidiDeviceInfo> getInputs() = 0;
    /** The output ports present, in the system's order. */
    virtual juce::Array<juce::MidiDeviceInfo> getOutputs() = 0;
    /** The input of that identifier delivering to callback, not started; null when it cannot be
        opened. */
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) = 0;
    /** The output of that identifier; null when it cannot be opened. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    /** The installed ports, JUCE's when none is installed. */
    static MidiPorts& get();
    /** Installs ports (not owned; null goes back to JUCE's) and answers the ones installed before
        (null for JUCE's). Ports already open stay with the ports that opened them. */
    static MidiPorts* install (MidiPorts* ports);
};

/** The machine's ports through JUCE's MIDI layer (the ALSA sequencer on Linux). */
class JuceMidiPorts : public MidiPorts
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputs() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
};

} // namespace vimor
