// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Network/NetworkConnection.h"

#include <memory>

namespace qel
{
/**
    The first message a client sends on every new link: it tells the server side who the client
    is by setting the description of the connection it arrives on.
*/
class NetworkClientHelloMessage : public Message
{
    QEL_OBJECT (NetworkClientHelloMessage, Message)

public:
    /** Declares description. */
    static void declareVariables (DeclarationContext& c);
    /** An empty description. */
    NetworkClientHelloMessage();
    /** The given description. */
    explicit NetworkClientHelloMessage (const juce::String& description);

    /** Sets the description of the connection whose processor the message came from; nothing when
        it came from anywhere else. */
    void process (ExecutionContext& context) override;

    /** The client's description. */
    StringObject description;
};

/** The thread of a client: connects, reconnects after every loss, and greets each new link. */
class NetworkClientThread : public juce::Thread
{
public:
    /** A thread for connection (not owned) that tries host, then alternativeHost, on port. */
    NetworkClientThread (NetworkConnection& connection, const juce::String& host, const juce::String& alternativeHost, int port,
                         const juce::String& helloDescription);

    /** Until told to stop: waits while connected, else tries both hosts; disconnects at the end. */
    void run() override;

private:
    bool tryHost (const HostIdentifier& candidate);

    NetworkConnection& connection;
    HostIdentifier alternativeHost, host;
    int port = 1;
    juce::String helloDescription;
};

/**
    Holds one outgoing link to a server open: a thread connects, reconnects after every loss, and
    sends a NetworkClientHelloMessage with the connection's description on each new link.

    @code
    client.getConnection().setSecurity (security);
    client.getConnection().setDescription ("Session of Stage Left");
    client.connect (qel::HostIdentifier ("10.0.0.2"), qel::NetworkAddress ("stage-left", 5186));
    if (client.waitForConnection (1000))
        client.getConnection().getOrCreateProcessor ("session", "data")->postMessage (request, nullptr);
    @endcode

    Packets posted while the link is down wait in the connection's queue. Received packets reach
    the connection's listener; without one they are dropped.
*/
class NetworkClient : public Object
{
    QEL_OBJECT (NetworkClient, Object)

public:
    /** An unconnected connection and no thread. */
    NetworkClient();
    /** Gives queued packets up to a second when connected, stops the thread, then releases the
        connection. */
    ~NetworkClient() override;

    /** Declares connection. */
    static void declareVariables (DeclarationContext& c);

    /**
        Stops a running attempt and starts a thread that connects to address, trying alternativeHost
        on the same port when the address's host cannot be reached. Returns at once. Without a
        network key nothing connects: the error "Network client not started: no network key" goes
        to the calling thread's context.
    */
    void connect (const HostIdentifier& alternativeHost, const NetworkAddress& address);
    /** Whether the link is up. */
    bool isConnected() const noexcept { return connection.isConnected(); }
    /** Waits, looking every 50 ms, up to timeoutMs for the link; whether it is up. */
    bool waitForConnection (int timeoutMs);
    /**
        Stops the thread, waiting up to timeoutMs; a thread still running then is reported as the
        error "Vimor Client "<description>" thread killed by force" and awaited (never killed: it
        ends within about two seconds). Then disconnects.
    */
    void stopThread (int timeoutMs);

    /** The client's link. */
    NetworkConnection& getConnection() noexcept { return connection; }

private:
    NetworkConnection connection;
    std::unique_ptr<NetworkClientThread> thread;
};

} // namespace qel
