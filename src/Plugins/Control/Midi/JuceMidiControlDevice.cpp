// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/JuceMidiControlDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerUniverse.h"

#include <algorithm>

namespace vimor
{
// Turns the machine's MIDI ports into control devices. The factory lists the ports as identifiers
// and creates a closed device that holds a clone of the chosen one; initialize then opens the
// ports named there and starts the input. From then on the port's thread brings messages into
// handleIncomingMidiMessage, which serves listeners, controller vectors and events under one lock,
// while sendMidiMessage goes straight to the output. Both deinitialize and the destructor release
// the ports through closePorts.
void JuceMidiControlDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&JuceMidiControlDeviceIdentifier::inName, "String", "inName");
    c.variable (&JuceMidiControlDeviceIdentifier::outName, "String", "outName");
    c.variable (&JuceMidiControlDeviceIdentifier::name, "String", "name");
}

JuceMidiControlDeviceIdentifier::JuceMidiControlDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
    // The same text that the factory's getDeviceTypeName returns and matchesFactoryName accepts;
    // changing one side alone would break the match.
    factory.setValue ("Midi", false);
}

juce::String JuceMidiControlDeviceIdentifier::toString() const
{
    return name.getValue();
}

//==============================================================================
JuceMidiControlDevice::JuceMidiControlDevice() = default;

JuceMidiControlDevice::~JuceMidiControlDevice()
{
    // The ports close before the lock is taken, so a callback still waiting for midiLock can get
    // it and finish.
    closePorts();
    const juce::ScopedLock lock (midiLock);
    midiListeners.clear();
    for (auto& vector : controllerVectors)
        vector.clear (false);
}

void JuceMidiControlDevice::closePorts()
{
    // The input stops before it goes, so no callback runs into a closed device.
    if (midiInput != nullptr)
    {
        midiInput->stop();
        midiInput.reset();
    }
    midiOutput.reset();
}

bool JuceMidiControlDevice::initialize()
{
    // An identifier of another class, or none, gives null; no port is opened then, and unless one
    // was open already the call ends in "no i/o".
    auto* id = dynamic_cast<JuceMidiControlDeviceIdentifier*> (identifier.get());
    auto& ports = MidiPorts::get();
    if (id != nullptr)
    {
        // The null tests let a repeated call keep a port that is already open and try only the one
        // that is missing.
        if (midiInput == nullptr && id->inName.getValue().isNotEmpty())
            midiInput = ports.openInput (id->inName.getValue(), *this);
        if (midiOutput == nullptr && id->outName.getValue().isNotEmpty())
            midiOutput = ports.openOutput (id->outName.getValue());
    }
    // On a first call the input starts after the output is assigned, so a listener that answers
    // through sendMidiMessage does not meet a half-set midiOutput.
    if (midiInput != nullptr)
        midiInput->start();

    // One open port is enough for success: if both are named and only the input opens, the result
    // is true with "Input started".
    if (midiInput != nullptr && midiOutput != nullptr)
        setStatus (qel::SuccessStatus::success, "I/O started");
    else if (midiInput != nullptr)
        setStatus (qel::SuccessStatus::success, "Input started");
    else if (midiOutput != nullptr)
        setStatus (qel::SuccessStatus::success, "Output started");
    else
    {
        setStatus (qel::SuccessStatus::error, "no i/o");
        return false;
    }
    return true;
}

void JuceMidiControlDevice::deinitialize()
{
    closePorts();
    Device::deinitialize();
}

void JuceMidiControlDevice::sendMidiMessage (const juce::MidiMessage& message)
{
    if (midiOutput != nullptr)
        midiOutput->send (message);
}

void JuceMidiControlDevice::addMidiListener (juce::MidiInputCallback* listener)
{
    const juce::ScopedLock lock (midiLock);
    // A listener entered twice would get each message twice, and a null one would be called
    // through in handleIncomingMidiMessage.
    if (listener != nullptr && std::find (midiListeners.begin(), midiListeners.end(), listener) == midiListeners.end())
        midiListeners.push_back (listener);
}

void JuceMidiControlDevice::removeMidiListener (juce::MidiInputCallback* listener)
{
    // Listeners are called under this same lock, so once this returns to another thread no call to
    // the removed listener is still running and its owner may destroy it.
    const juce::ScopedLock lock (midiLock);
    midiListeners.erase (std::remove (midiListeners.begin(), midiListeners.end(), listener), midiListeners.end());
}

std::uint8_t JuceMidiControlDevice::scaleControllerValue (int value) noexcept
{
    // The factor is 255 / 127 and the cast cuts off the fraction: 1 gives 2, 64 gives 128 (from
    // 128.5) and 127 gives 255. The clamp keeps the product within a byte.
    return (std::uint8_t) (int) (juce::jlimit (0, 127, value) * 2.0078740157480315);
}

void JuceMidiControlDevice::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (midiLock);
    // Listeners run before the vector is updated, so one that calls getControllerVector from its
    // callback still reads the previous value.
    for (auto* listener : midiListeners)
        listener->handleIncomingMidiMessage (source, message);

    if (message.isController())
    {
        const int number = message.getControllerNumber();
        const int channel = message.getChannel();
        // Controller 0 has no element, since its index would be -1; it still reaches the listeners
        // above and queueMidiMessageEvents below.
        if (channel >= 1 && channel <= 16 && number >= 1)
        {
            auto& vector = controllerVectors[(size_t) channel - 1];
            // The vector only grows: controller 74 makes it 74 elements long, and a later
            // controller 7 writes element 6 and leaves the length alone.
            if (vector.getNumElements() < (std::uint64_t) number)
                vector.resize ((std::uint64_t) number, true);
            auto* bytes = static_cast<std::uint8_t*> (vector.lockForWriting());
            bytes[number - 1] = scaleControllerValue (message.getControllerValue());
            vector.unlockForWriting (bytes);

            ControllerVectorIdentifier id;
            // This identifier lives on the stack instead of coming from createObject, so its class
            // is set by hand.
            id.setClass (qel::classOf<ControllerVectorIdentifier>());
            // Universes count from 0: channel 1 is universe 0 and channel 16 is universe 15.
            id.universe.setValue (channel - 1);
            queueEvent (&id, &vector);
        }
    }
    queueMidiMessageEvents (message);
}

void JuceMidiControlDevice::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) {}

std::vector<std::uint8_t> JuceMidiControlDevice::getControllerVector (int channel) const
{
    const juce::ScopedLock lock (midiLock);
    // A channel out of range gives the same empty result as a channel that has had no controller
    // message yet.
    if (channel < 1 || channel > 16)
        return {};
    const auto& vector = controllerVectors[(size_t) channel - 1];
    const auto* bytes = vector.getElements();
    return std::vector<std::uint8_t> (bytes, bytes + vector.getNumElements());
}

//==============================================================================
juce::String JuceMidiControlDeviceFactory::getDeviceTypeName() const
{
    return "Midi";
}

bool JuceMidiControlDeviceFactory::matchesFactoryName (const juce::String& name) const
{
    return name == getDeviceTypeName() || name == "Juce Midi Control";
}

bool JuceMidiControlDeviceFactory::canEnumerateIdentifiers() const
{
    return true;
}

bool JuceMidiControlDeviceFactory::collectIdentifiers (Engine*, std::vector<DeviceIdentifier*>& result, juce::String&)
{
    auto& ports = MidiPorts::get();
    const auto inputs = ports.getInputs();
    const auto outputs = ports.getOutputs();
    juce::StringArray names;
    for (const auto& port : inputs)
        names.addIfNotAlreadyThere (port.name);
    for (const auto& port : outputs)
        names.addIfNotAlreadyThere (port.name);

    // Of several ports with the same name the first one wins, and the empty text stands for a name
    // missing from that list.
    auto firstIdentifier = [] (const juce::Array<juce::MidiDeviceInfo>& list, const juce::String& name) {
        for (const auto& port : list)
            if (port.name == name)
                return port.identifier;
        return juce::String();
    };
    // With inputs A and B and outputs B and C this makes three identifiers: A with an input only,
    // B with both, C with an output only. They are appended to result as raw pointers and nothing
    // here frees them.
    for (const auto& name : names)
    {
        auto* id = static_cast<JuceMidiControlDeviceIdentifier*> (qel::classOf<JuceMidiControlDeviceIdentifier>()->createObject (nullptr));
        id->inName.setValue (firstIdentifier (inputs, name), false);
        id->outName.setValue (firstIdentifier (outputs, name), false);
        // Only the displayed name is altered; the ports were looked up above by the unchanged name
        // and are opened by their identifiers.
        id->name.setValue (name.replace ("/", "-"), false);
        result.push_back (id);
    }
    return true;
}

Device* JuceMidiControlDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    auto* portId = dynamic_cast<const JuceMidiControlDeviceIdentifier*> (id);
    if (portId == nullptr)
        return nullptr;
    auto* device = static_cast<JuceMidiControlDevice*> (qel::classOf<JuceMidiControlDevice>()->createObject (nullptr));
    // The device gets its own clone, so the caller's identifier stays with the caller.
    device->identifier.set (static_cast<DeviceIdentifier*> (portId->clone (nullptr)), true);
    return device;
}

//==============================================================================
void MidiTimeCodeTimeBase::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "twentyFourFps", twentyFourFps, { { "us-en", "24 fps" } } });
    cls.addValueWithLabels ({ "twentyFiveFps", twentyFiveFps, { { "us-en", "25 fps" } } });
    cls.addValueWithLabels ({ "thirtyFpsFrop", thirtyFpsFrop, { { "us-en", "30 drop" } } });
    cls.addValueWithLabels ({ "thirtyFps", thirtyFps, { { "us-en", "30 fps" } } });
}

} // namespace vimor
