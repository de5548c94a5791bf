// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace juce
{
class DatagramSocket;
}

namespace qel
{
class NetworkSecurity;
class NetworkServerInformation;

/**
    Hears the datagrams of NetworkBroadcaster and turns each authentic one into a server
    information object whose address is the datagram's sender.

    @code
    discoverer.setSecurity (security);
    discoverer.start (context, "0.0.0.0", 1664);
    while (auto* found = discoverer.receive (nullptr))       // polled; never blocks
        keep (found);
    @endcode

    Only a NetworkServerInformation, or a registered class derived from it, is ever made from a
    datagram: the State's class expression is read before anything is created. Datagrams without
    a valid code are dropped. Used from its owner's thread only.
*/
class NetworkDiscoverer
{
public:
    /** The largest datagram an IPv4 link can carry is smaller than the default buffer. */
    static constexpr int defaultBufferBytes = 65536;

    /** Unbound and stopped; datagrams are read into a buffer of bufferBytes once started. */
    explicit NetworkDiscoverer (int bufferBytes = defaultBufferBytes);
    /** Stops. */
    ~NetworkDiscoverer();
    NetworkDiscoverer (const NetworkDiscoverer&) = delete;
    NetworkDiscoverer& operator= (const NetworkDiscoverer&) = delete;

    /** Sets the key datagrams must be authenticated with. */
    void setSecurity (std::shared_ptr<const NetworkSecurity> newSecurity) { security = std::move (newSecurity); }

    /** Binds to the address and port: false, silently, when that fails; false with the warning
        "Network discoverer not started: no network key" without a key. */
    bool start (ExecutionContext& context, const juce::String& bindAddress, int port);
    /**
        The next waiting datagram as a new counted server information object (reference count 0)
        under parent, or null: when nothing waits, when the datagram is not authentic or not a
        binary State, and, with a warning on the start's context, on a socket error ("Error waiting
        socket reading in NetworkDiscoverer", "Error reading socket in NetworkDiscoverer") or a
        State of another class ("Discovered object is not a network server information"). A
        datagram that fills the whole buffer is warned about as "Flooded / too large packet in
        NetworkDiscoverer" and read on. Never blocks.
    */
    NetworkServerInformation* receive (Object* parent);
    /** Closes the socket. */
    void stop();

    /** Whether started. */
    bool isStarted() const noexcept { return started; }
    /** The port the socket is bound to; -1 when not started. */
    int getBoundPort() const;

    /** Reads one datagram as receive does (without the socket): warnings go to warnings when it is
        not null. */
    static NetworkServerInformation* readDatagram (const NetworkSecurity& security, const void* data, size_t size,
                                                   const juce::String& senderIp, int senderPort, Object* parent,
                                                   ExecutionContext* warnings);

private:
    void warn (const juce::String& text);

    std::unique_ptr<juce::DatagramSocket> socket;
    juce::MemoryBlock buffer;
    int bufferBytes;
    std::shared_ptr<const NetworkSecurity> security;
    WeakPointer<ExecutionContext> context;
    juce::String bindAddress;
    int port = 0;
    bool started = false;
};

} // namespace qel
