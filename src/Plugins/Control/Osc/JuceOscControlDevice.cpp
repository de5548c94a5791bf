// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/JuceOscControlDevice.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Plugins/Control/Osc/OscControllerIdentifier.h"
#include "Plugins/Control/Osc/OscDatagramReader.h"
#include "Plugins/Control/SocketDeviceIdentifier.h"

#include <cstring>

namespace vimor
{
/** The receiving loop: waits at most 100 ms at a time for a datagram, so that exit requests and
    the sender's queue are seen at least that often, and reads each datagram as it arrives. */
class JuceOscControlDevice::ReceiveThread : public juce::Thread
{
public:
    ReceiveThread (JuceOscControlDevice& owner, juce::DatagramSocket& socketToRead)
        : juce::Thread ("OscReceiver"), device (owner), socket (socketToRead)
    {
    }

    ~ReceiveThread() override { stopThread (2000); }

    void run() override
    {
        std::vector<char> buffer ((size_t) OscDatagramReader::maxDatagramSize);
        while (! threadShouldExit())
        {
            const int ready = socket.waitUntilReady (true, 100);
            if (ready < 0)
                break;
            if (ready == 0)
            {
                device.oscIdle();
                continue;
            }
            const int size = socket.read (buffer.data(), (int) buffer.size(), false);
            if (size < 0)
                break;
            if (size >= 4)
                device.handleDatagram (buffer.data(), size);
            device.drainSenderQueue();
        }
    }

private:
    JuceOscControlDevice& device;
    juce::DatagramSocket& socket;
};

//==============================================================================
void JuceOscControlDevice::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Osc Control\"");
}

JuceOscControlDevice::JuceOscControlDevice() = default;

JuceOscControlDevice::~JuceOscControlDevice()
{
    disconnect();
}

bool JuceOscControlDevice::initialize()
{
    if (! Device::initialize())
        return false;
    auto* id = dynamic_cast<SocketDeviceIdentifier*> (identifier.get());
    if (id == nullptr)
    {
        setStatus (qel::SuccessStatus::error, "Not an OSC socket identifier");
        return false;
    }

    disconnect();
    juce::String error;
    socket.reset (id->createSocket (error));
    if (socket == nullptr)
    {
        setStatus (qel::SuccessStatus::error, error);
        return false;
    }
    if (error.isNotEmpty())
        setStatus (qel::SuccessStatus::warning, error);

    const bool receiving = id->receive.getValue();
    if (receiving)
    {
        receiver = std::make_unique<ReceiveThread> (*this, *socket);
        if (! receiver->startThread())
        {
            disconnect();
            setStatus (qel::SuccessStatus::error, "Unable to connect OSC Receiver");
            return false;
        }
    }
    if (id->send.getValue())
    {
        sender.stop();
        sender.setThreaded (! receiving);
        if (! sender.connectToSocket (*socket, id->remoteOutput.host.getValue(), id->remoteOutput.port.getValue()))
        {
            disconnect();
            setStatus (qel::SuccessStatus::error, "Unable to connect OSC Sender");
            return false;
        }
        if (! receiving)
            sender.startThread();
    }
    return true;
}

void JuceOscControlDevice::deinitialize()
{
    ControlDevice::deinitialize();
    disconnect();
}

void JuceOscControlDevice::disconnect()
{
    if (receiver != nullptr)
    {
        receiver->signalThreadShouldExit();
        receiver.reset();
    }
    sender.stop();
    sender.setThreaded (false);
    if (socket != nullptr)
        socket->shutdown();
    socket.reset();
}

int JuceOscControlDevice::getBoundPort() const
{
    return socket != nullptr ? socket->getBoundPort() : -1;
}

bool JuceOscControlDevice::isReceiving() const noexcept
{
    return receiver != nullptr && receiver->isThreadRunning();
}

bool JuceOscControlDevice::handleDatagram (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return false;
    // Reused, so that the reader keeps the address pattern it parsed for the previous datagram.
    thread_local juce::OSCMessage message ("/");
    switch (OscDatagramReader::read (data, (size_t) size, message))
    {
        case OscDatagramReader::Result::message:
            // The address the reader accepted is the datagram's first string: read there, it is
            // not copied out of the message with the parsed pattern for every datagram.
            queueMessage (message, static_cast<const char*> (data));
            return true;
        case OscDatagramReader::Result::bundle:
            oscBundleReceived();
            return false;
        case OscDatagramReader::Result::malformed:
            return false;
    }
    return false;
}

template <typename T>
T& JuceOscControlDevice::pooledValue (size_t index)
{
    auto& slot = valuePool[index];
    if (slot == nullptr || slot->getClass() != qel::classOf<T>())
    {
        auto made = std::make_unique<T>();
        made->setClass (qel::classOf<T>());
        slot = std::move (made);
    }
    return static_cast<T&> (*slot);
}

void JuceOscControlDevice::oscMessageReceived (const juce::OSCMessage& message)
{
    const auto address = message.getAddressPattern().toString();
    queueMessage (message, address.toRawUTF8());
}

void JuceOscControlDevice::queueMessage (const juce::OSCMessage& message, const char* address)
{
    // The identifiers and values live on between messages: queueEvents copies them, so the
    // receiving loop makes no objects of its own per message.
    const int numArguments = message.size();
    const size_t capacity = (size_t) juce::jmax (1, numArguments);
    while (idPool.size() < capacity)
    {
        auto id = std::make_unique<OscControllerIdentifier>();
        id->setClass (qel::classOf<OscControllerIdentifier>());
        idPool.push_back (std::move (id));
    }
    if (valuePool.size() < capacity)
        valuePool.resize (capacity);
    idPointers.clear();
    valuePointers.clear();

    const auto addEvent = [&] (OscValueType::Value type, int index, qel::Object& value) {
        auto& id = *idPool[idPointers.size()];
        if (std::strcmp (id.path.getValue().toRawUTF8(), address) != 0)
            id.path.setValue (juce::String::fromUTF8 (address), false);
        id.type.setValue (type);
        id.argumentIndex.setValue (index, false);
        idPointers.push_back (&id);
        valuePointers.push_back (&value);
    };

    if (numArguments == 0)
        addEvent (OscValueType::oscVoid, 0, pooledValue<qel::Void> (0));
    for (int i = 0; i < numArguments; ++i)
    {
        const auto& argument = message[i];
        const size_t slot = idPointers.size();
        if (argument.isInt32())
        {
            auto& value = pooledValue<qel::Integer> (slot);
            value.setValue (argument.getInt32(), false);
            addEvent (OscValueType::oscInteger, i, value);
        }
        else if (argument.isFloat32())
        {
            auto& value = pooledValue<qel::Real> (slot);
            value.setValue ((double) argument.getFloat32(), false);
            addEvent (OscValueType::oscReal, i, value);
        }
        else if (argument.isString())
        {
            auto& value = pooledValue<qel::StringObject> (slot);
            value.setValue (argument.getString(), false);
            addEvent (OscValueType::oscString, i, value);
        }
        else if (argument.isBlob())
        {
            const auto& blob = argument.getBlob();
            auto& bytes = pooledValue<qel::UInt8Buffer> (slot);
            bytes.resize ((std::uint64_t) blob.getSize(), false);
            if (blob.getSize() > 0)
            {
                auto* target = bytes.lockForWriting();
                std::memcpy (target, blob.getData(), blob.getSize());
                bytes.unlockForWriting (target);
            }
            addEvent (OscValueType::oscBlob, i, bytes);
        }
        else if (argument.isColour())
        {
            const auto colour = argument.getColour();
            auto& value = pooledValue<qel::ColorWithAlpha> (slot);
            value.setRGBA (colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
            addEvent (OscValueType::oscColor, i, value);
        }
    }
    if (! idPointers.empty())
        queueEvents (idPointers.data(), valuePointers.data(), (int) idPointers.size());
}

void JuceOscControlDevice::oscIdle()
{
    drainSenderQueue();
}

void JuceOscControlDevice::drainSenderQueue()
{
    if (sender.isThreaded())
        return;
    while (sender.takeAndSend())
    {
    }
}

void JuceOscControlDevice::sendAsync (const juce::OSCMessage& message)
{
    sender.enqueue (message);
}

//==============================================================================
void JuceOscControlDeviceFactory::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"OSC Controller\"");
    c.attribute ("deviceBaseClass", "JuceOscControlDevice");
    c.attribute ("deviceIdentifierClass", "SocketDeviceIdentifier");
}

juce::String JuceOscControlDeviceFactory::getDeviceTypeName() const
{
    return "OSC";
}

bool JuceOscControlDeviceFactory::matchesFactoryName (const juce::String& name) const
{
    return name == getDeviceTypeName() || name == "Pack OSC Control";
}

bool JuceOscControlDeviceFactory::canEnumerateIdentifiers() const
{
    return false;
}

bool JuceOscControlDeviceFactory::enumerateIdentifiers (Engine* engine, juce::String& error)
{
    DeviceFactory::enumerateIdentifiers (engine, error);
    auto* id = static_cast<SocketDeviceIdentifier*> (qel::classOf<SocketDeviceIdentifier>()->createObject (nullptr));
    id->factory.setValue ("OSC", false);
    id->receive.setValue (true, false);
    id->localInput.localIp.setValue ("0.0.0.0", false);
    id->localInput.localPort.setValue (13000, false);
    id->reuseLocalPort.setValue (false, false);
    id->send.setValue (true, false);
    id->remoteOutput.host.setValue ("255.255.255.255", false);
    id->remoteOutput.port.setValue (13000, false);
    id->broadcast.setValue (true, false);
    defaultIdentifier.set (id, true);
    return true;
}

Device* JuceOscControlDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    if (dynamic_cast<const SocketDeviceIdentifier*> (id) == nullptr)
        return nullptr;
    auto* device = static_cast<JuceOscControlDevice*> (qel::classOf<JuceOscControlDevice>()->createObject (nullptr));
    device->identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), true);
    return device;
}

} // namespace vimor
