// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkConnection.h"
#include "Libraries/Framework/Value/Boolean.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace qel
{
class SuccessStatus;

/**
    Accepts TCP connections on one local address and port and makes each accepted socket a
    NetworkConnection whose packets go, by default, to the service that started the server.

    A subclass says where to listen and hears how each start went:

    @code
    class EngineServer : public qel::NetworkServer
    {
        void reportStatus (const qel::SuccessStatus& s) override { status.copyFrom (s); }
        juce::String getListeningAddress() override { return "127.0.0.1"; }
        int getPort() override { return 5186; }
    };
    server.setSecurity (security);   // without a key nothing listens
    server.start (context);          // on the service that receives the packets
    server.updateConnections();      // on every step of that service
    @endcode

    Sockets are accepted on the server's own thread and authenticated on each connection's thread;
    the connections variable changes only in updateConnections, on the owning service's thread.

    Only the security's limits.maxHandshakingConnections accepted sockets may be in the handshake
    at once, and limits.maxHandshakingConnectionsPerAddress from one address. A socket in the
    handshake gets its connection and thread only once its peer has sent something: until then
    the server's thread watches it, and drops it when the handshake time-out passes. A socket
    accepted over either limit waits, also without a thread, up to a second (at most
    limits.maxWaitingConnections of them, the oldest closed first): if its peer speaks, it takes
    the place of the oldest socket in the handshake whose peer has not (of its own address when
    that address is at its limit), and otherwise it is closed. Peers that hold the key speak at
    once, so connections that send nothing cannot lock them out, while the threads stay within
    the handshake limits.

    Refusals come in bursts; the first of a burst is reported as the warning "Network peer
    <address> refused: more than <n> connections in handshake" (" from its address" for the
    per-address limit), and when no refusal has come for a second, "Network connections refused
    in that burst: <count>". A socket that stays silent past the handshake time-out is reported
    as "Network peer <address> refused: no handshake".
    A subclass that overrides the listener operations calls stop in its own destructor.
*/
class NetworkServer : public Object, public NetworkConnectionListener
{
    QEL_OBJECT (NetworkServer, Object)

public:
    /** Not listening, no connections. */
    NetworkServer();
    /** Stops with a fresh execution context. */
    ~NetworkServer() override;

    /** Declares running and connections. */
    static void declareVariables (DeclarationContext& c);

    //==============================================================================
    /** Receives the outcome of every start. */
    virtual void reportStatus (const SuccessStatus& status) = 0;
    /** The local address to listen on ("0.0.0.0" for every adapter). */
    virtual juce::String getListeningAddress() = 0;
    /** The port to listen on; 0 for any free port. */
    virtual int getPort() = 0;

    //==============================================================================
    /**
        Starts or restarts listening on the validated listening address (see validateLocalIp) and
        the port, inside the section "Starting server listening on: <address>:<port>". The first
        failure after a stop of a listening server is reported as the error "Failed to start
        server on: <address>:<port>" (followed by " (no network key)" without a key); every
        failure reports the error status "Could not start server on: <address>:<port>". Sets
        running. Called on the thread of the service that is to receive the packets.
    */
    bool start (ExecutionContext& context);
    /** Stops listening and closes every connection, inside the section "Stopping server with <n>
        connections"; nothing when not listening. */
    void stop (ExecutionContext& context);
    /** Moves connections whose peer is authenticated into connections and removes the lost ones,
        notifying once when it changed anything. On the owning service's thread. */
    void updateConnections();

    /** Sets the key, limits and accepted messages given to every accepted connection. */
    void setSecurity (std::shared_ptr<const NetworkSecurity> newSecurity) { security = std::move (newSecurity); }
    /** Whether a listening socket is open. */
    bool isListening() const noexcept { return listener != nullptr; }
    /** The port the listening socket is bound to; -1 when not listening. */
    int getListeningPort() const;
    /** Whether the last start succeeded. */
    bool isRunning() const noexcept { return running.getValue(); }
    /** The connections that are up, in the order they were made. */
    OwnedVector<NetworkConnection>& getConnections() noexcept { return connections; }

    //==============================================================================
    /** Marks the connection made (on its thread, once its peer is authenticated). */
    void connectionMade (NetworkConnection& connection) override;
    /** Marks the connection lost. */
    void connectionLost (NetworkConnection& connection) override;
    /** Processes the packet under the server's lock, unless the connection is already lost. */
    void messagesReceived (NetworkConnection& connection, const juce::MemoryBlock& payload) override;

protected:
    /** A new connection for an accepted socket (on the server's thread). */
    virtual NetworkConnection* createConnectionObject();

private:
    class AcceptThread;

    /** An accepted socket whose peer has not spoken yet; the accepting thread's alone. */
    struct WaitingSocket
    {
        std::unique_ptr<juce::StreamingSocket> socket;
        juce::String address;
        double acceptedMs = 0.0;
        bool holdsSlot = false; // counts as in the handshake; otherwise waits over a limit
        juce::String refusal;   // the limit it came over
        bool spoke = false;     // readable at the last look
    };

    bool serveSockets (juce::StreamingSocket& listening, int timeoutMs);
    void admit (std::unique_ptr<juce::StreamingSocket> socket);
    void promote (std::list<WaitingSocket>::iterator entry);
    void startHandshake (WaitingSocket& entry);
    void dropExpiredSockets (double nowMs);
    juce::String findLimitReached (const juce::String& address, bool& addressAtLimit);
    std::list<WaitingSocket>::iterator findSilentSlotHolder (const juce::String* address);
    void refuseInBurst (const juce::String& address, const juce::String& reason);
    void endQuietBurst();

    Boolean running;
    OwnedVector<NetworkConnection> connections;

    juce::String defaultTargetService;
    std::shared_ptr<const NetworkSecurity> security;
    juce::CriticalSection lock;
    std::vector<std::pair<NetworkConnection*, bool>> pendingConnections;
    std::set<NetworkConnection*> lostConnections;
    std::map<NetworkConnection*, juce::String> handshaking; // accepted, not yet made or lost, and its address
    std::list<WaitingSocket> waiting;                       // oldest first; the accepting thread's alone
    int burstRefusals = 0;                                  // the accepting thread's alone
    juce::uint32 lastRefusalMs = 0;
    bool failureReported = false;

    std::unique_ptr<juce::StreamingSocket> listener;
    std::unique_ptr<AcceptThread> acceptThread;
};

} // namespace qel
