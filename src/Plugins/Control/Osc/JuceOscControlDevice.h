// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Plugins/Control/Osc/OscControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Plugins/Control/Osc/OscAsyncSender.h"

#include <memory>
#include <string>
#include <vector>

namespace vimor
{
/**
    OSC over UDP as a control device. Each argument of a message received becomes one controller
    event (address, argument type, position) with the argument as its value; the events of one
    message are queued together, at one time stamp. A message without arguments gives one oscVoid
    event with a Void value. Bundles and malformed datagrams give nothing.

    The socket comes from the identifier (a SocketDeviceIdentifier). While receiving, the
    device's own thread waits at most 100 ms at a time for a datagram, reads it as soon as it
    arrives, and drains the sender's queue at each wake-up; a send-only device drains the queue
    on the sender's thread instead.

    @code
    auto* device = factory.createDevice (&identifier);
    if (device->initialize())           // status "Initialized", or the error
        ...;                            // events reach the device's views at each update
    device->deinitialize();
    @endcode

    Threads: initialize and deinitialize run on the engine's thread; handleDatagram and the
    listener operations run on the receiving thread (or any single thread, for tests).
*/
class JuceOscControlDevice : public ControlDevice
{
    QEL_OBJECT (JuceOscControlDevice, ControlDevice)

public:
    /** No socket. */
    JuceOscControlDevice();
    /** Closes everything still open. */
    ~JuceOscControlDevice() override;

    /** Opens the socket, starts receiving and connects the sender as the identifier says.
        False with the status set on failure: the socket's own error ("unable to bind port on
        …"), "Unable to connect OSC Receiver" or "Unable to connect OSC Sender". A port that
        could not be reused is a warning and the device opens. */
    bool initialize() override;
    /** Stops receiving and sending and closes the socket; status "Deinitialized". */
    void deinitialize() override;

    /** Reads one datagram and queues its events; a bundle or a malformed datagram queues
        nothing. Answers whether it was a message. */
    bool handleDatagram (const void* data, int size);
    /** Queues the message's events at one time stamp. */
    void oscMessageReceived (const juce::OSCMessage& message);
    /** Nothing: the messages of a bundle give no event. */
    void oscBundleReceived() {}
    /** Called when a wait for a datagram ended without one: drains the sender's queue when the
        receiving thread owns it. */
    void oscIdle();

    /** Queues a message for the sender; it is sent at the next wake-up of whichever thread
        drains the queue. Nothing is sent while the device does not send. */
    void sendAsync (const juce::OSCMessage& message);
    /** The sender, for its queue and connection state. */
    OscAsyncSender& getSender() noexcept { return sender; }
    /** The local port the socket is bound to; -1 without a bound socket. */
    int getBoundPort() const;
    /** Whether the receiving thread runs. */
    bool isReceiving() const noexcept;

private:
    class ReceiveThread;

    class DatagramEvents;

    void disconnect();
    void drainSenderQueue();

    /** The value object of event slot, of class T (made when the slot holds another class). */
    template <typename T>
    T& pooledValue (size_t slot);
    /** The slot's value replaced by a new counted object of cls that make gives. */
    qel::Object& makePooledValue (size_t slot, qel::Class* cls, qel::Object* (*make)());
    /** The identifier of event slot set to address, type and index. */
    void setIdentifier (size_t slot, const juce::String& address, OscValueType::Value type, int index);
    /** Queues the first count slots' events (at least one slot filled). */
    void queuePooledEvents (size_t count);

    std::unique_ptr<juce::DatagramSocket> socket;
    OscAsyncSender sender;
    std::unique_ptr<ReceiveThread> receiver;

    // The receiving thread's events being filled, one counted reference each: queueing hands
    // them to the queue in exchange for spares of earlier events, so no event is copied.
    std::vector<EventSlot> eventSlots;
    // The types of the arguments of the datagram being read.
    std::vector<OscValueType::Value> eventTypes;
    // The last address accepted as a pattern: a stream repeats a few.
    std::string lastValidAddress;
    // The same address as text, shared by the identifiers set from it.
    juce::String lastValidAddressText;
};

/** Opens OSC devices on SocketDeviceIdentifiers. Answers to "OSC" and "Pack OSC Control"; its
    default identifier receives on Any:13000 and sends to *:13000. */
class JuceOscControlDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (JuceOscControlDeviceFactory, DeviceFactory)

public:
    /** "OSC". */
    juce::String getDeviceTypeName() const override;
    /** "OSC" or "Pack OSC Control". */
    bool matchesFactoryName (const juce::String& name) const override;
    /** False: the sockets are not listed. */
    bool canEnumerateIdentifiers() const override;
    /** The base enumeration, then a new default identifier of the factory "OSC": receive on
        0.0.0.0:13000, send to 255.255.255.255:13000 with broadcast, no port reuse. True. */
    bool enumerateIdentifiers (Engine* engine, juce::String& error) override;
    /** A device without socket for a SocketDeviceIdentifier (or a derived class); none
        otherwise. */
    Device* createDevice (const DeviceIdentifier* id) override;
};

} // namespace vimor
