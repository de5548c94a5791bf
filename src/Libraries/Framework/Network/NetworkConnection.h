// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Network/NetworkMessageProcessor.h"

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace juce
{
class StreamingSocket;
}

namespace qel
{
class NetworkConnection;
class NetworkProtocol;
class NetworkSecurity;

/** Who hears of a connection's events; called on the threads NetworkConnection names. */
class NetworkConnectionListener
{
public:
    virtual ~NetworkConnectionListener() = default;

    /** The link is up and its peer authenticated. Nothing here. */
    virtual void connectionMade (NetworkConnection& connection);
    /** The link is down. Nothing here. */
    virtual void connectionLost (NetworkConnection& connection);
    /** One packet arrived; here it is handed to the connection's processIncomingMessages. */
    virtual void messagesReceived (NetworkConnection& connection, const juce::MemoryBlock& payload);
};

/**
    One TCP link to a peer program. It carries packets, each a binary batch of message States from
    a source service to a target service (see encodeMessageBatch); received messages are posted to
    the target service's queue with a NetworkMessageProcessor of this connection as their origin,
    and whatever that service answers goes back through the same processor.

    A thread of the connection's own reads and writes the socket: it runs the handshake of
    NetworkProtocol (nothing from the peer is used before both ends have proved they know the key),
    then sends the queued packets and hands received ones to the listener. A peer that breaks the
    protocol, its limits or its service's list of accepted messages is refused: the refusal is
    reported once, as the warning "Network peer <host> refused: <reason>", and the link is closed.

    @code
    auto* processor = connection.getOrCreateProcessor ("session", "data");
    processor->postMessage (request, nullptr);         // any thread; queued until sent
    connection.waitUntilAllMessagesSent (1000);
    @endcode

    Threads: connectionMade runs on the thread that made the link (the client's in connectToSocket,
    the connection's own after an accepted peer's handshake); messagesReceived and a connectionLost
    the connection notices run on its own thread; disconnect signals connectionLost on the calling
    thread. Posting only queues the packet, so no service ever blocks on the network. The thread
    is never killed: it polls and stops within milliseconds.
*/
class NetworkConnection : public Object
{
    QEL_OBJECT (NetworkConnection, Object)

public:
    /** An unconnected connection without listener, security or processors. */
    NetworkConnection();
    /** Clears the listener, disconnects, makes the processors' services forget them as origins,
        then releases the processors and the queue. */
    ~NetworkConnection() override;

    /** Declares hostName, boundPort, port and description, all read-only. */
    static void declareVariables (DeclarationContext& c);

    //==============================================================================
    /** The processor for that pair of service names, made (and added to the processors) on first
        use. Any thread. */
    NetworkMessageProcessor* getOrCreateProcessor (const juce::String& localServiceName, const juce::String& remoteServiceName);

    /**
        Posts the messages of one received packet to their service: the target named in the
        packet, or the default target service when it names none, with the processor for (target,
        source) as their origin. An unreadable packet is reported as an error and dropped; a packet
        for a service the program does not have is dropped with a line on the debug output. A
        message nested too deeply or of a class the target service does not accept refuses the
        peer: false, and nothing of the packet is posted.
    */
    bool processIncomingMessages (const juce::MemoryBlock& payload);

    /** Appends one packet to the outgoing queue. A packet larger than the frame limit is not
        queued: the error "Network packet of <n> bytes over the limit of <m> bytes" goes to the
        calling thread's context. Any thread. */
    void queuePacket (juce::MemoryBlock&& packet);
    /** Empties the outgoing queue. Any thread. */
    void clearOutgoingQueue();
    /** Whether packets wait in the queue or are not fully written yet. Any thread. */
    bool hasPendingMessages() const noexcept;
    /** Waits, looking every 10 ms, until nothing is pending: false as soon as the link is down or
        the time-out has passed. */
    bool waitUntilAllMessagesSent (int timeoutMs);

    //==============================================================================
    /**
        Connects to host and port and runs the handshake on the calling thread, each within
        timeoutMs; on success signals connectionMade and starts the connection's thread. False when
        the link could not be made or its peer was refused (a refusal is reported when it differs
        from the previous attempt's). Needs the security's key.
    */
    bool connectToSocket (const juce::String& host, int port, int timeoutMs);
    /** Takes a socket a server accepted at acceptedMs (juce::Time::getMillisecondCounterHiRes)
        and starts the connection's thread, which runs the handshake and signals connectionMade
        once the peer is authenticated. The handshake time-out counts from acceptedMs. */
    void acceptSocket (std::unique_ptr<juce::StreamingSocket> socket, double acceptedMs);
    /** Stops the connection's thread, closes the link and, when it was up, signals connectionLost. */
    void disconnect();
    /** The peer's address as the socket names it; empty when there is no link. */
    juce::String getConnectedHostName() const;
    /** Whether the link is up (from connectionMade until it is lost). Any thread. */
    bool isConnected() const noexcept { return connected.load(); }

    /** Sets who hears of the link's events (not owned; null for nobody). */
    void setListener (NetworkConnectionListener* newListener) noexcept { listener.store (newListener); }
    /** Who hears of the link's events. */
    NetworkConnectionListener* getListener() const noexcept { return listener.load(); }
    /** Sets the service that receives packets naming no target (before the link is made). */
    void setDefaultTargetService (const juce::String& serviceName) { defaultTargetService = serviceName; }
    /** The service that receives packets naming no target. */
    const juce::String& getDefaultTargetService() const noexcept { return defaultTargetService; }
    /** Sets the key, limits and accepted messages (before the link is made). */
    void setSecurity (std::shared_ptr<const NetworkSecurity> newSecurity) { security = std::move (newSecurity); }
    /** The key, limits and accepted messages; null when not set. */
    const std::shared_ptr<const NetworkSecurity>& getSecurity() const noexcept { return security; }

    //==============================================================================
    /** Refuses the peer: the first refusal is reported and its reason kept, and the link closes. */
    void refuse (const juce::String& reason);
    /** Whether the current link's peer was refused. */
    bool isRefused() const noexcept { return refused.load(); }
    /** Why the peer was refused; empty when it was not. */
    juce::String getRefusal() const;

    /** "<host>:<port>" when the host is known, then " " and the description when there is one. */
    juce::String getFriendlyName() const override;
    /** The peer's host name as the socket reported it when the link was made. */
    juce::String getHostName() const;
    /** The remote port of the socket. */
    int getPort() const;
    /** The local port of the socket. */
    int getBoundPort() const;
    /** The peer's description (the client's hello, or set by the owner). */
    juce::String getDescription() const;
    /** Sets the description, notifying. Any thread. */
    void setDescription (const juce::String& text);

    /** The number of processors. */
    int getNumProcessors() const;
    /** Processor index (no bounds check). */
    NetworkMessageProcessor* getProcessor (int index) const;

private:
    class Worker;

    void runLink();
    bool sendPendingMessages();
    bool writeOutput();
    void deliver (const juce::MemoryBlock& packet);
    void signalMade();
    void signalLost();
    void startWorker();
    void stopWorker();
    void closeSocket();
    void reportRefusal (const juce::String& reason);

    StringObject hostName;
    NetworkPort boundPort, port;
    StringObject description;

    juce::String defaultTargetService;
    std::shared_ptr<const NetworkSecurity> security;

    mutable juce::CriticalSection processorsLock; // the processors, the variables and the refusal
    OwnedVector<NetworkMessageProcessor> processors;

    juce::CriticalSection queueLock;
    std::deque<juce::MemoryBlock> outgoingQueue;
    std::atomic<int> pendingFlag { 0 };
    std::atomic<size_t> unsentBytes { 0 };

    std::atomic<bool> connected { false };
    std::atomic<NetworkConnectionListener*> listener { nullptr };
    std::atomic<bool> refused { false };
    juce::String refusal, lastConnectRefusal;

    // Used by one thread at a time: the connecting or accepting thread, then the worker.
    std::unique_ptr<juce::StreamingSocket> socket;
    std::unique_ptr<NetworkProtocol> protocol;
    std::unique_ptr<Worker> worker;
    juce::String peerName;
    std::vector<char> output;
    size_t outputSent = 0;
    std::vector<juce::MemoryBlock> earlyPackets;
    std::vector<char> readBuffer;
    bool made = false;
    bool lossPending = false;
};

} // namespace qel
