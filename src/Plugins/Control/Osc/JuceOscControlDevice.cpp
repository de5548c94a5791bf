// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/JuceOscControlDevice.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Plugins/Control/Osc/OscControllerIdentifier.h"
#include "Plugins/Control/Osc/OscDatagramParsing.h"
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

    // While no traffic comes, the loop looks at the exit flag about every 100 ms, well within the
    // two seconds allowed here.
    ~ReceiveThread() override { stopThread (2000); }

    void run() override
    {
        // One buffer serves the whole life of the thread, so handleDatagram has to be done with
        // the bytes before the next read overwrites them.
        std::vector<char> buffer ((size_t) OscDatagramReader::maxDatagramSize);
        while (! threadShouldExit())
        {
            const int ready = socket.waitUntilReady (true, 100);
            // A negative answer is a socket error. It ends the thread, after which isReceiving
            // answers false although the receiver object still exists.
            if (ready < 0)
                break;
            if (ready == 0)
            {
                device.oscIdle();
                continue;
            }
            // The last argument tells read not to wait until the buffer is full, so it returns
            // with the one datagram that is ready.
            const int size = socket.read (buffer.data(), (int) buffer.size(), false);
            if (size < 0)
                break;
            // OSC packets are made of four-byte units, so anything shorter, an empty datagram
            // included, cannot be one and is dropped without ending the loop.
            if (size >= 4)
                device.handleDatagram (buffer.data(), size);
            // Under steady traffic the socket is ready at each wait and the idle branch is not
            // reached, so the queue has to be emptied here as well.
            device.drainSenderQueue();
        }
    }

private:
    JuceOscControlDevice& device;
    juce::DatagramSocket& socket;
};

//==============================================================================
JuceOscControlDevice::JuceOscControlDevice() = default;

JuceOscControlDevice::~JuceOscControlDevice()
{
    // The receiving thread writes into eventSlots, so it must have ended before the slots' objects
    // are released.
    disconnect();
    for (auto& slot : eventSlots)
        for (auto* held : { static_cast<qel::Object*> (slot.identifier), slot.value })
            if (held != nullptr)
                held->releaseReference (true);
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

    // Drops an earlier connection, so that initialize can be called again on a connected device.
    disconnect();
    juce::String error;
    socket.reset (id->createSocket (error));
    if (socket == nullptr)
    {
        setStatus (qel::SuccessStatus::error, error);
        return false;
    }
    // A socket together with a message is usable: the text becomes a warning and initialization
    // goes on. Only a null socket is an error.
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
        // With a receiver, its loop empties the sender's queue, so the sender gets no thread of
        // its own. Without one, nothing else would empty it, so the sender is threaded and started
        // below. For example, receive and send both on gives setThreaded (false) and no
        // startThread; send alone gives setThreaded (true) and a started thread.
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

// Takes the connection down in order of dependence. The receiving thread uses both the socket and
// the sender, so it is joined first, by its destructor; the sender is stopped next, and only then
// is the socket shut down and freed. It may be called when nothing is open, and initialize calls
// it after a failed start too.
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

/** Writes the arguments of a datagram straight into the device's event slots; not a
    Handler, so that the reader's calls are direct. */
class JuceOscControlDevice::DatagramEvents final
{
public:
    // The type list belongs to the device and is only cleared here, so its storage is reused from
    // one datagram to the next.
    explicit DatagramEvents (JuceOscControlDevice& d) : device (d), types (d.eventTypes) { types.clear(); }

    // Remembers the last valid address, so a run of datagrams to the same address skips both the
    // validity check and the making of a new string. The raw bytes and lastValidAddressText must
    // change together, because handleDatagram names its events by the text. A rejected address
    // leaves both as they were.
    bool address (const char* text, std::size_t length)
    {
        auto& last = device.lastValidAddress;
        if (last.size() != length || std::memcmp (last.data(), text, length) != 0)
        {
            if (! OscDatagramReader::isValidAddress (text, length))
                return false;
            last.assign (text, length);
            device.lastValidAddressText = juce::String::fromUTF8 (text, (int) length);
        }
        return true;
    }
    void int32 (std::int32_t value)
    {
        // numArguments is the slot being filled, so argument i has its value in slot i and its
        // type in types[i]; each argument method keeps the two in step.
        device.pooledValue<qel::Integer> (numArguments).setValue ((int) value, false);
        types.push_back (OscValueType::oscInteger);
        ++numArguments;
    }
    void float32 (float value)
    {
        device.pooledValue<qel::Real> (numArguments).setValue ((double) value, false);
        types.push_back (OscValueType::oscReal);
        ++numArguments;
    }
    void string (const char* text, std::size_t length)
    {
        device.pooledValue<qel::StringObject> (numArguments).setValue (juce::String::fromUTF8 (text, (int) length), false);
        types.push_back (OscValueType::oscString);
        ++numArguments;
    }
    void blob (const std::uint8_t* bytes, std::size_t size)
    {
        auto& buffer = device.pooledValue<qel::UInt8Buffer> (numArguments);
        buffer.resize ((std::uint64_t) size, false);
        // An empty blob skips only the copy; it still takes a slot and counts as an argument.
        if (size > 0)
        {
            auto* target = buffer.lockForWriting();
            std::memcpy (target, bytes, size);
            buffer.unlockForWriting (target);
        }
        types.push_back (OscValueType::oscBlob);
        ++numArguments;
    }
    void colour (std::uint32_t rgba)
    {
        const auto c = juce::OSCColour::fromInt32 (rgba);
        // Scales each channel from 0..255 to 0..1, so a red of 51 becomes 0.2.
        device.pooledValue<qel::ColorWithAlpha> (numArguments).setRGBA (c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
        types.push_back (OscValueType::oscColor);
        ++numArguments;
    }

    JuceOscControlDevice& device;
    std::vector<OscValueType::Value>& types;
    size_t numArguments = 0;
};

// Turns one datagram into events, one per argument. The values go into the slots while the
// datagram is still being read, but nothing is queued until the reader reports a whole message, so
// a malformed one may overwrite slots yet produces no event. For example, "/a" with the integer 5
// and the float 0.5 fills slot 0 with 5 and slot 1 with 0.5, gives them argument indices 0 and 1,
// and queues both together. Answers true only when events were queued.
bool JuceOscControlDevice::handleDatagram (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return false;
    DatagramEvents events (*this);
    switch (oscDatagramParsing::read (data, (size_t) size, events))
    {
        case OscDatagramReader::Result::message:
        {
            const auto& address = lastValidAddressText;
            if (events.numArguments == 0)
            {
                // A message without arguments still has to be noticed, so it becomes a single
                // event with a Void value.
                pooledValue<qel::Void> (0);
                setIdentifier (0, address, OscValueType::oscVoid, 0);
                queuePooledEvents (1);
                return true;
            }
            for (size_t i = 0; i < events.numArguments; ++i)
                setIdentifier (i, address, events.types[i], (int) i);
            queuePooledEvents (events.numArguments);
            return true;
        }
        case OscDatagramReader::Result::bundle:
            oscBundleReceived();
            return false;
        case OscDatagramReader::Result::malformed:
            return false;
    }
    return false;
}

template <typename T>
T& JuceOscControlDevice::pooledValue (size_t slot)
{
    // The usual case: the slot already holds a value of this class.
    auto* cls = qel::classOf<T>();
    // The matching class is what makes the unchecked cast valid; a slot whose value has another
    // class goes on to makePooledValue.
    if (slot < eventSlots.size() && eventSlots[slot].valueClass == cls && cls != nullptr)
        return static_cast<T&> (*eventSlots[slot].value);
    // The lambda captures nothing, so it converts to a plain function pointer and the replacing
    // code need not be a template.
    return static_cast<T&> (makePooledValue (slot, cls, []() -> qel::Object* { return new T(); }));
}

// Replaces a slot's value when the slot is new or its class changes, for example when a float
// arrives where an integer was. As long as the argument types stay the same, the values are
// reused.
qel::Object& JuceOscControlDevice::makePooledValue (size_t slot, qel::Class* cls, qel::Object* (*make)())
{
    if (eventSlots.size() <= slot)
        eventSlots.resize (slot + 1);
    auto& held = eventSlots[slot];
    if (held.value != nullptr)
        held.value->releaseReference (true);
    auto* made = make();
    made->setClass (cls);
    // This reference is the slot's own; it is given up when the value is replaced here or when the
    // device is destroyed.
    made->addReference();
    held.value = made;
    held.valueClass = cls;
    return *made;
}

// Labels a slot with the address, type and argument position of its event, making the identifier
// the first time the slot needs one.
void JuceOscControlDevice::setIdentifier (size_t slot, const juce::String& address, OscValueType::Value type, int index)
{
    if (eventSlots.size() <= slot)
        eventSlots.resize (slot + 1);
    auto& held = eventSlots[slot];
    if (held.identifier == nullptr)
    {
        auto* id = new OscControllerIdentifier();
        id->setClass (qel::classOf<OscControllerIdentifier>());
        id->addReference();
        held.identifier = id;
        held.identifierClass = id->getClass();
    }
    // Slots only ever hold identifiers of this class: made here, or spares of its events. A
    // slot mostly gets back the identifier it had a datagram ago: each part is compared first.
    auto& id = static_cast<OscControllerIdentifier&> (*held.identifier);
    // A path set from the same text shares its storage: then no characters need comparing.
    const auto& path = id.path.getValue();
    if (path.getCharPointer().getAddress() != address.getCharPointer().getAddress() && path != address)
        id.path.setValue (address, false);
    if (id.type.getValue() != type)
        id.type.setValue (type);
    if (id.argumentIndex.getValue() != index)
        id.argumentIndex.setValue (index, false);
}

namespace
{
/** Asks for the cache lines at both ends of bytes, which are about to be used. */
void prefetchBytes (const void* bytes, size_t size)
{
    const auto* first = static_cast<const char*> (bytes);
    __builtin_prefetch (first);
    // size must be at least 1: for 64 bytes this asks for byte 63, the last one.
    __builtin_prefetch (first + size - 1);
}
} // namespace

void JuceOscControlDevice::queuePooledEvents (size_t count)
{
    // Afterwards the slots hold the objects received in exchange, not the events just queued, so
    // values and identifiers must be complete before this call and not be read as this message's
    // after it.
    queueEventsExchanging (eventSlots.data(), (int) count);
    // The objects handed back were last touched about a frame ago, and the next datagram of
    // the same shape fills them: the parts it reads or writes are fetched meanwhile.
    for (size_t i = 0; i < count; ++i)
    {
        const auto& slot = eventSlots[i];
        if (slot.identifier != nullptr)
        {
            const auto& id = static_cast<const OscControllerIdentifier&> (*slot.identifier);
            prefetchBytes (&id.path, sizeof (id.path));
            prefetchBytes (&id.type, sizeof (id.type));
            prefetchBytes (&id.argumentIndex, sizeof (id.argumentIndex));
        }
        // Only a hint for values that keep a small payload behind the base object. A prefetch does
        // not fault, so reaching past the end of a smaller object does no harm.
        if (slot.value != nullptr)
            prefetchBytes (slot.value, sizeof (qel::Object) + sizeof (double));
    }
}

// Does for a message already parsed by JUCE what handleDatagram does for raw bytes, using the same
// slots and the same single Void event when there are no arguments.
void JuceOscControlDevice::oscMessageReceived (const juce::OSCMessage& message)
{
    const auto text = message.getAddressPattern().toString();
    const int numArguments = message.size();
    if (numArguments == 0)
    {
        pooledValue<qel::Void> (0);
        setIdentifier (0, text, OscValueType::oscVoid, 0);
        queuePooledEvents (1);
        return;
    }
    // slot counts the events made and i the arguments. An argument of no handled type takes no
    // slot, but later ones keep their real position: if argument 1 is skipped, argument 2 goes
    // into slot 1 with index 2.
    size_t slot = 0;
    for (int i = 0; i < numArguments; ++i)
    {
        const auto& argument = message[i];
        if (argument.isInt32())
        {
            pooledValue<qel::Integer> (slot).setValue (argument.getInt32(), false);
            setIdentifier (slot++, text, OscValueType::oscInteger, i);
        }
        else if (argument.isFloat32())
        {
            pooledValue<qel::Real> (slot).setValue ((double) argument.getFloat32(), false);
            setIdentifier (slot++, text, OscValueType::oscReal, i);
        }
        else if (argument.isString())
        {
            pooledValue<qel::StringObject> (slot).setValue (argument.getString(), false);
            setIdentifier (slot++, text, OscValueType::oscString, i);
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
            setIdentifier (slot++, text, OscValueType::oscBlob, i);
        }
        else if (argument.isColour())
        {
            const auto colour = argument.getColour();
            pooledValue<qel::ColorWithAlpha> (slot).setRGBA (colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
            setIdentifier (slot++, text, OscValueType::oscColor, i);
        }
    }
    if (slot > 0)
        queuePooledEvents (slot);
}

void JuceOscControlDevice::oscIdle()
{
    drainSenderQueue();
}

void JuceOscControlDevice::drainSenderQueue()
{
    // A threaded sender empties its own queue, so this thread leaves it alone.
    if (sender.isThreaded())
        return;
    // The condition does the work: each call sends one queued message, until it answers false.
    while (sender.takeAndSend())
    {
    }
}

void JuceOscControlDevice::sendAsync (const juce::OSCMessage& message)
{
    // Only queues the message. It leaves from the sender's own thread or, with a receiver, from
    // the receiving loop, where it can wait up to about 100 ms when no datagram arrives.
    sender.enqueue (message);
}

//==============================================================================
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

// Does not search the network, but prepares one default identifier: it listens on port 13000 of
// all local interfaces and sends to the same port at the broadcast address, which is why broadcast
// is switched on too. The answer is true whatever the base call reports.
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
    // Refuses null as well as other kinds of identifier, since the cast gives null for both.
    if (dynamic_cast<const SocketDeviceIdentifier*> (id) == nullptr)
        return nullptr;
    auto* device = static_cast<JuceOscControlDevice*> (qel::classOf<JuceOscControlDevice>()->createObject (nullptr));
    // The device gets its own copy, so later changes to the caller's identifier do not reach it.
    // No socket is opened until initialize.
    device->identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), true);
    return device;
}

} // namespace vimor
