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
    c.attribute ("friendlyName", "Osc Control");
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
    juce::OSCMessage message ("/");
    switch (OscDatagramReader::read (data, (size_t) size, message))
    {
        case OscDatagramReader::Result::message:
            oscMessageReceived (message);
            return true;
        case OscDatagramReader::Result::bundle:
            oscBundleReceived();
            return false;
        case OscDatagramReader::Result::malformed:
            return false;
    }
    return false;
}

void JuceOscControlDevice::oscMessageReceived (const juce::OSCMessage& message)
{
    const auto address = message.getAddressPattern().toString();
    const int numArguments = message.size();
    const int numEvents = juce::jmax (1, numArguments);
    std::vector<std::unique_ptr<OscControllerIdentifier>> identifiers;
    std::vector<std::unique_ptr<qel::Object>> objects;
    identifiers.reserve ((size_t) numEvents);
    objects.reserve ((size_t) numEvents);

    const auto addEvent = [&] (OscValueType::Value type, int index, qel::Object* value) {
        auto id = std::make_unique<OscControllerIdentifier>();
        id->setClass (qel::classOf<OscControllerIdentifier>());
        id->path.setValue (address, false);
        id->type.setValue (type);
        id->argumentIndex.setValue (index, false);
        identifiers.push_back (std::move (id));
        objects.emplace_back (value);
    };

    if (numArguments == 0)
        addEvent (OscValueType::oscVoid, 0, new qel::Void());
    for (int i = 0; i < numArguments; ++i)
    {
        const auto& argument = message[i];
        if (argument.isInt32())
            addEvent (OscValueType::oscInteger, i, new qel::Integer (argument.getInt32()));
        else if (argument.isFloat32())
            addEvent (OscValueType::oscReal, i, new qel::Real ((double) argument.getFloat32()));
        else if (argument.isString())
            addEvent (OscValueType::oscString, i, new qel::StringObject (argument.getString()));
        else if (argument.isBlob())
        {
            const auto& blob = argument.getBlob();
            auto* bytes = new qel::UInt8Buffer();
            if (blob.getSize() > 0)
            {
                bytes->resize ((std::uint64_t) blob.getSize(), false);
                auto* target = bytes->lockForWriting();
                std::memcpy (target, blob.getData(), blob.getSize());
                bytes->unlockForWriting (target);
            }
            addEvent (OscValueType::oscBlob, i, bytes);
        }
        else if (argument.isColour())
        {
            const auto colour = argument.getColour();
            addEvent (OscValueType::oscColor, i, new qel::ColorWithAlpha (colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0));
        }
    }

    std::vector<const ControllerIdentifier*> idPointers;
    std::vector<const qel::Object*> valuePointers;
    for (size_t i = 0; i < identifiers.size(); ++i)
    {
        idPointers.push_back (identifiers[i].get());
        valuePointers.push_back (objects[i].get());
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
    c.attribute ("friendlyName", "OSC Controller");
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
