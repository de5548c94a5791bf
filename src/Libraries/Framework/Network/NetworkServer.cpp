// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkServer.h"

#include "Libraries/Framework/Network/NetworkReports.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Platform/NetworkSockets.h"

#include <algorithm>

namespace qel
{
/** Waits for sockets on the listening socket, looking every few milliseconds whether to stop. */
class NetworkServer::AcceptThread : public juce::Thread
{
public:
    AcceptThread (NetworkServer& s, juce::StreamingSocket& l) : juce::Thread ("NetworkServer"), server (s), listener (l) {}

    void run() override
    {
        const int handle = listener.getRawSocketHandle();
        while (! threadShouldExit())
        {
            const int readiness = platform::waitForSocket (handle, false, 20);
            if (readiness < 0)
                break;
            if ((readiness & platform::socketReadable) != 0)
                if (auto* accepted = listener.waitForNextConnection())
                    server.accept (std::unique_ptr<juce::StreamingSocket> (accepted));
            server.endQuietBurst();
        }
    }

private:
    NetworkServer& server;
    juce::StreamingSocket& listener;
};

//==============================================================================
NetworkServer::NetworkServer() : Object (staticMetaClass)
{
    running.setParent (this);
    connections.setParent (this);
}

NetworkServer::~NetworkServer()
{
    ExecutionContext context;
    stop (context);
}

void NetworkServer::declareVariables (DeclarationContext& c)
{
    c.variable (&NetworkServer::running, "Boolean", "running");
    c.variable (&NetworkServer::connections, "OwnedVector(NetworkConnection)", "connections");
}

int NetworkServer::getListeningPort() const
{
    return listener != nullptr ? listener->getBoundPort() : -1;
}

//==============================================================================
bool NetworkServer::start (ExecutionContext& context)
{
    const auto address = validateLocalIp (context, getListeningAddress());
    auto* service = getCurrentService();
    defaultTargetService = service != nullptr ? service->getName() : juce::String();
    stop (context);

    const int portNumber = getPort();
    const auto where = address + ":" + juce::String (portNumber);
    context.beginSection ("Starting server listening on: " + where);

    const bool hasKey = security != nullptr && security->hasKey();
    if (hasKey)
    {
        listener = std::make_unique<juce::StreamingSocket>();
        if (listener->createListener (portNumber, address))
        {
            acceptThread = std::make_unique<AcceptThread> (*this, *listener);
            acceptThread->startThread();
        }
        else
        {
            listener.reset();
        }
    }

    const bool started = listener != nullptr;
    if (started)
    {
        reportStatus (SuccessStatus (SuccessStatus::success, {}));
    }
    else
    {
        if (! failureReported)
        {
            context.error ("Failed to start server on: " + where + (hasKey ? "" : " (no network key)"));
            failureReported = true;
        }
        reportStatus (SuccessStatus (SuccessStatus::error, "Could not start server on: " + where));
    }
    running.setValue (started, true);
    context.endSection();
    return started;
}

void NetworkServer::stop (ExecutionContext& context)
{
    if (listener == nullptr)
        return;

    failureReported = false;
    context.beginSection ("Stopping server with " + juce::String (connections.size()) + " connections");

    // The accepting thread polls; it is never killed.
    acceptThread->signalThreadShouldExit();
    acceptThread->waitForThreadToExit (-1);
    acceptThread.reset();
    burstRefusals = 0;
    listener->close();
    listener.reset();

    connections.clear (true);

    // Connections are destroyed outside the lock: their threads may be waiting for it.
    std::vector<std::pair<NetworkConnection*, bool>> pending;
    {
        const juce::ScopedLock sl (lock);
        pending.swap (pendingConnections);
        lostConnections.clear();
        handshaking.clear();
    }
    for (auto& entry : pending)
        entry.first->releaseReference (true);

    context.endSection();
}

NetworkConnection* NetworkServer::createConnectionObject()
{
    return new NetworkConnection();
}

void NetworkServer::accept (std::unique_ptr<juce::StreamingSocket> socket)
{
    const auto address = socket->getHostName();
    const auto limits = security != nullptr ? security->limits : NetworkLimits();
    juce::String refusal;
    {
        const juce::ScopedLock sl (lock);
        const auto fromAddress = std::count_if (handshaking.begin(), handshaking.end(), [&address] (const auto& entry) { return entry.second == address; });
        if ((int) handshaking.size() >= limits.maxHandshakingConnections)
            refusal = "more than " + juce::String (limits.maxHandshakingConnections) + " connections in handshake";
        else if ((int) fromAddress >= limits.maxHandshakingConnectionsPerAddress)
            refusal = "more than " + juce::String (limits.maxHandshakingConnectionsPerAddress) + " connections in handshake from its address";
    }
    if (refusal.isNotEmpty())
    {
        // Closed before a thread or an object is made for it: a flood costs no more than this.
        socket->close();
        if (burstRefusals++ == 0)
            reportNetworkWarning ("Network peer " + address + " refused: " + refusal);
        lastRefusalMs = juce::Time::getMillisecondCounter();
        return;
    }

    auto* connection = createConnectionObject();
    connection->addReference();
    connection->setDefaultTargetService (defaultTargetService);
    connection->setSecurity (security);
    connection->setListener (this);
    {
        const juce::ScopedLock sl (lock);
        pendingConnections.emplace_back (connection, false);
        handshaking[connection] = address;
    }
    connection->acceptSocket (std::move (socket));
}

void NetworkServer::endQuietBurst()
{
    constexpr juce::uint32 quietMs = 1000;
    if (burstRefusals == 0 || juce::Time::getMillisecondCounter() - lastRefusalMs < quietMs)
        return;
    reportNetworkWarning ("Network connections refused in that burst: " + juce::String (burstRefusals));
    burstRefusals = 0;
}

void NetworkServer::updateConnections()
{
    std::vector<NetworkConnection*> released;
    bool changedConnections = false;
    {
        const juce::ScopedLock sl (lock);
        for (auto entry = pendingConnections.begin(); entry != pendingConnections.end();)
        {
            auto* connection = entry->first;
            if (entry->second)
            {
                connections.append (connection, false);
                changedConnections = true;
            }
            else if (lostConnections.count (connection) == 0)
            {
                ++entry;
                continue;
            }
            // Made (now held by the list) or lost before its peer was authenticated.
            released.push_back (connection);
            entry = pendingConnections.erase (entry);
        }

        for (auto* connection : lostConnections)
        {
            if (! connections.contains (connection))
                continue;
            writeNetworkDebugLine ("Remove Network Connection " + connection->getFriendlyName());
            connection->addReference();
            connections.remove (connection, false);
            released.push_back (connection);
            changedConnections = true;
        }
        lostConnections.clear();
    }

    // A connection is destroyed outside the lock: its thread may still wait for it.
    for (auto* connection : released)
        connection->releaseReference (true);
    if (changedConnections)
        connections.changed();
}

//==============================================================================
void NetworkServer::connectionMade (NetworkConnection& connection)
{
    writeNetworkDebugLine ("== NETWORK SERVER == Connected to " + connection.getFriendlyName() + " (" + connection.getConnectedHostName() + ")");
    const juce::ScopedLock sl (lock);
    handshaking.erase (&connection);
    for (auto& entry : pendingConnections)
        if (entry.first == &connection)
        {
            entry.second = true;
            return;
        }
    writeNetworkDebugLine ("== NETWORK SERVER == Could not find connection that just was made");
}

void NetworkServer::connectionLost (NetworkConnection& connection)
{
    writeNetworkDebugLine ("== NETWORK SERVER == Disconnected from " + connection.getFriendlyName());
    const juce::ScopedLock sl (lock);
    handshaking.erase (&connection);
    lostConnections.insert (&connection);
}

void NetworkServer::messagesReceived (NetworkConnection& connection, const juce::MemoryBlock& payload)
{
    const juce::ScopedLock sl (lock);
    if (lostConnections.count (&connection) > 0)
    {
        writeNetworkDebugLine (" == NETWORK SERVER == WARNING: messagesReceived() after connectionLost()!!");
        return;
    }
    connection.processIncomingMessages (payload);
}

} // namespace qel
