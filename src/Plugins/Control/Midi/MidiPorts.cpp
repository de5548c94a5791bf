// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/MidiPorts.h"

#include <atomic>

namespace vimor
{
namespace
{
std::atomic<MidiPorts*> installedPorts { nullptr };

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
    static JuceMidiPorts juce;
    return juce;
}

MidiPorts* MidiPorts::install (MidiPorts* ports)
{
    return installedPorts.exchange (ports);
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getInputs()
{
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPorts::getOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiInputPort> JuceMidiPorts::openInput (const juce::String& identifier, juce::MidiInputCallback& callback)
{
    auto input = juce::MidiInput::openDevice (identifier, &callback);
    if (input == nullptr)
        return nullptr;
    return std::make_unique<JuceInputPort> (std::move (input));
}

std::unique_ptr<MidiOutputPort> JuceMidiPorts::openOutput (const juce::String& identifier)
{
    auto output = juce::MidiOutput::openDevice (identifier);
    if (output == nullptr)
        return nullptr;
    return std::make_unique<JuceOutputPort> (std::move (output));
}

} // namespace vimor
