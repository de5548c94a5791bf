// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Seconds.h"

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
    Announces a server: at most once per period, one UDP datagram holding a server information
    object in the binary State form, followed by the code that authenticates it under the network
    key (see appendDatagramCode).

    @code
    broadcaster.setSecurity (security);                       // nothing is sent without a key
    broadcaster.start (context, "127.0.0.1", 5186, "255.255.255.255", 1664, 1.0);
    broadcaster.send (information);                           // every step; sends when due
    @endcode

    Used from its owner's thread only; it never blocks and starts no thread.
*/
class NetworkBroadcaster : public Object
{
    QEL_OBJECT (NetworkBroadcaster, Object)

public:
    /** Declares LocalNetworkAddress, broadcastAddress, remotePort and periodInSeconds. */
    static void declareVariables (DeclarationContext& c);
    /** An empty local IP, local port 0, "255.255.255.255", remote port 1, period 1 s; stopped. */
    NetworkBroadcaster();
    /** Stops. */
    ~NetworkBroadcaster() override;

    /** Sets the key the datagrams are authenticated with. */
    void setSecurity (std::shared_ptr<const NetworkSecurity> newSecurity) { security = std::move (newSecurity); }

    /**
        Stores the settings and binds the socket to localIp and localPort; true when started (or
        already started, changing nothing). A bind failure is the error "Could not bind port to
        broadcast <ip>:<port>" on context; without a network key the error is "Network broadcaster
        not started: no network key". Both give false.
    */
    bool start (ExecutionContext& context, const juce::String& localIp, int localPort, const juce::String& broadcastAddress,
                int remotePort, double periodInSeconds);
    /** Whether started and a period has passed since the last attempt (or none was made yet). */
    bool isDue() const;
    /** When due, sends information to the broadcast address and remote port; a failure is reported
        as an error on the start's context while it exists. */
    void send (const NetworkServerInformation& information);
    /** Closes the socket. */
    void stop();
    /** Whether started. */
    bool isStarted() const noexcept { return started; }
    /** The local port the socket is bound to; -1 when not started. */
    int getBoundPort() const;

    /** The local IP and port the socket binds to. */
    qel::LocalNetworkAddress LocalNetworkAddress;
    /** Where the datagrams go. */
    HostIdentifier broadcastAddress;
    /** The port they go to. */
    NetworkPort remotePort;
    /** The time between two datagrams. */
    Seconds periodInSeconds;

private:
    juce::String sendPacket (const NetworkServerInformation& information);

    std::unique_ptr<juce::DatagramSocket> socket;
    std::shared_ptr<const NetworkSecurity> security;
    bool started = false;
    double lastSendTime = 0.0;
    WeakPointer<ExecutionContext> context;
};

} // namespace qel
