// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/MidiPorts.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <iostream>

namespace vimor
{
namespace
{
// Gives the process one current set of MIDI ports: the installed MidiPorts if there is one,
// otherwise a default built on JUCE. The default wraps each device JUCE opens in a small port
// class that owns it, and keeps ALSA's library messages off the terminal while it lists or opens
// devices. The pointer is atomic, so get and install may run on different threads, but it owns
// nothing: installed ports must outlive their use through get.
std::atomic<MidiPorts*> installedPorts { nullptr };

/** An ALSA library message as a debug line on std::cerr (which programs may route to their log). */
void alsaMessageToDebugOutput (const char* file, int line, const char* function, int error, const char* format, ...)
{
    char text[512] = {};
    va_list arguments;
    va_start (arguments, format);
    // Cuts a longer message at 511 characters and still ends it with a null.
    std::vsnprintf (text, sizeof (text), format, arguments);
    va_end (arguments);
    std::cerr << "ALSA lib " << file << ":" << line << ":(" << function << ") " << text;
    if (error != 0)
        std::cerr << ": " << snd_strerror (error);
    std::cerr << "\n";
}

/** While it lives, ALSA's library messages are debug lines instead of text on the terminal: a
    machine without a sequencer device says so at every listing of the MIDI ports. */
struct AlsaMessagesAsDebugOutput
{
    // ALSA's handler is one global pointer, so the old one is read before it is replaced, and the
    // destructor can put it back.
    AlsaMessagesAsDebugOutput() : previous (snd_lib_error) { snd_lib_error_set_handler (&alsaMessageToDebugOutput); }
    ~AlsaMessagesAsDebugOutput() { snd_lib_error_set_handler (previous); }
    snd_lib_error_handler_t previous;
};

class JuceInputPort : public MidiInputPort
{
public:
    explicit JuceInputPort (std::unique_ptr<juce::MidiInput> opened) : input (std::move (opened)) {}
    ~JuceInputPort() override { input->stop(); }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};

class JuceOutputPort : public MidiOutputPort
{
public:
    explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> opened) : output (std::move (opened)) {}
    void send (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};
} // namespace

MidiPorts& MidiPorts::get()
{
    if (auto* ports = installedPorts.load())
        return *ports;
    // Built at the first call that finds nothing installed, then kept until the program ends.
    static JuceMidiPorts juce;
    return juce;
}

MidiPorts* MidiPorts::install (MidiPorts* ports)
{
    // Swaps in one atomic step, so the caller gets exactly the ports it displaced and can install
    // them again later.
    return installedPorts.exchange (ports);
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getInputs()
{
    AlsaMessagesAsDebugOutput quiet;
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getOutputs()
{
    AlsaMessagesAsDebugOutput quiet;
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiInputPort> JuceMidiPorts::openInput (const juce::String& identifier, juce::MidiInputCallback& callback)
{
    AlsaMessagesAsDebugOutput quiet;
    auto input = juce::MidiInput::openDevice (identifier, &callback);
    // A wrapper around null would crash in start, stop and its destructor, so a failed opening is
    // passed on as null.
    if (input == nullptr)
        return nullptr;
    return std::make_unique<JuceInputPort> (std::move (input));
}

std::unique_ptr<MidiOutputPort> JuceMidiPorts::openOutput (const juce::String& identifier)
{
    AlsaMessagesAsDebugOutput quiet;
    auto output = juce::MidiOutput::openDevice (identifier);
    if (output == nullptr)
        return nullptr;
    return std::make_unique<JuceOutputPort> (std::move (output));
}

} // namespace vimor
