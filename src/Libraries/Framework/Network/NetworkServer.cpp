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
namespace
{
/** How long a socket accepted over a limit may wait for its peer's first bytes. A peer that holds
    the key sends its hello as soon as its connection is made. */
constexpr int firstBytesWaitMs = 1000;
} // namespace

/** Accepts sockets and watches those whose peers have not spoken yet, looking every few
    milliseconds whether to stop. */
class NetworkServer::AcceptThread : public juce::Thread
{
public:
    // Holds plain references, so the server and the listening socket must outlive the thread; stop
    // joins it before closing the listener.
    AcceptThread (NetworkServer& s, juce::StreamingSocket& l) : juce::Thread ("NetworkServer"), server (s), listener (l) {}

    void run() override
    {
        while (! threadShouldExit())
        {
            // The 20 ms time-out bounds each wait, so a stop request is noticed even when no
            // socket becomes readable.
            if (! server.serveSockets (listener, 20))
                break;
            // Runs after idle rounds too, so the summary of a burst comes out without another
            // socket having to arrive.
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
    parentDeclaredMembers (*this);
}

// Stopping joins the accepting thread, which uses this object's members. When a subclass
// destructor has already called stop, the listener is null and this call returns at once.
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
    // Asks the socket rather than getPort, so a server told to use port 0 gives the port the
    // system picked.
    return listener != nullptr ? listener->getBoundPort() : -1;
}

//==============================================================================
bool NetworkServer::start (ExecutionContext& context)
{
    const auto address = validateLocalIp (context, getListeningAddress());
    auto* service = getCurrentService();
    defaultTargetService = service != nullptr ? service->getName() : juce::String();
    // When nothing was listening, this returns early and leaves failureReported as it is, which
    // keeps repeated failing starts down to one error on the context.
    stop (context);

    const int portNumber = getPort();
    const auto where = address + ":" + juce::String (portNumber);
    context.beginSection ("Starting server listening on: " + where);

    // Without a key no socket is created; listener stays null and the start takes the same failure
    // path as a port that cannot be bound.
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
            // isListening, stop and the outcome below all go by this pointer, so a socket that
            // failed to bind must not stay behind.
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
        // Three failing starts in a row give one context error but three error statuses.
        if (! failureReported)
        {
            context.error ("Failed to start server on: " + where + (hasKey ? "" : " (no network key)"));
            failureReported = true;
        }
        reportStatus (SuccessStatus (SuccessStatus::error, "Could not start server on: " + where));
    }
    // Set after reportStatus, so an override that reads isRunning there still sees the value from
    // before this start.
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
    // Waits without a time limit. That thread uses burstRefusals, waiting and the listener without
    // a lock, so they may be touched here only once it has ended.
    acceptThread->waitForThreadToExit (-1);
    acceptThread.reset();
    burstRefusals = 0;
    waiting.clear();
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
    // Gives back the reference that startHandshake took for each pending entry.
    for (auto& entry : pending)
        entry.first->releaseReference (true);

    context.endSection();
}

NetworkConnection* NetworkServer::createConnectionObject()
{
    return new NetworkConnection();
}

// One round of the accepting thread: wait, handle the waiting sockets whose peers spoke or left,
// accept at most one new socket, then drop those out of time. False means the wait itself failed,
// which ends the thread's loop.
bool NetworkServer::serveSockets (juce::StreamingSocket& listening, int timeoutMs)
{
    // The listener, then the waiting sockets, oldest first.
    const auto count = 1 + waiting.size();
    std::vector<int> handles;
    handles.reserve (count);
    handles.push_back (listening.getRawSocketHandle());
    for (const auto& entry : waiting)
        handles.push_back (entry.socket->getRawSocketHandle());
    // A plain array because std::vector<bool> packs its elements and cannot provide a bool
    // pointer.
    const auto readable = std::make_unique<bool[]> (count);
    if (platform::waitForReadableSockets (handles.data(), readable.get(), (int) count, timeoutMs) < 0)
        return false;

    // Promoting a socket may close a silent one, never one that is readable: the readable ones
    // are taken from a list of their own.
    std::vector<std::list<WaitingSocket>::iterator> readableSockets;
    // Index 0 belongs to the listener, so the first waiting socket reads readable[1], in the order
    // the handles were added.
    size_t index = 1;
    for (auto entry = waiting.begin(); entry != waiting.end(); ++entry)
        if ((entry->spoke = readable[index++]))
            readableSockets.push_back (entry);

    // Iterators into a std::list survive the erasing of other elements, so promote may remove a
    // silent socket while later entries are still to be handled.
    for (auto entry : readableSockets)
    {
        char first = 0;
        // Only looks at the byte, which the handshake still has to read. With -1 there is nothing
        // to read yet, and the socket counts as silent again.
        const int seen = platform::peekWithoutWaiting (entry->socket->getRawSocketHandle(), &first, 1);
        if (seen == -1)
            entry->spoke = false;
        else if (seen > 0)
            promote (entry);
        else
            waiting.erase (entry); // the peer left before it said anything: nothing to report
    }

    // One socket a round, so that every socket accepted before it has been looked at since.
    if (readable[0])
        if (auto* accepted = listening.waitForNextConnection())
            admit (std::unique_ptr<juce::StreamingSocket> (accepted));

    dropExpiredSockets (juce::Time::getMillisecondCounterHiRes());
    return true;
}

// Counts slots in two places: sockets in waiting that hold one, and connections in handshaking,
// which other threads change and which is therefore read under the lock. Sockets waiting over a
// limit do not count. An empty result means a slot is free.
juce::String NetworkServer::findLimitReached (const juce::String& address, bool& addressAtLimit)
{
    const auto limits = security != nullptr ? security->limits : NetworkLimits();
    int total = 0, fromAddress = 0;
    for (const auto& entry : waiting)
        if (entry.holdsSlot)
        {
            ++total;
            fromAddress += entry.address == address ? 1 : 0;
        }
    {
        const juce::ScopedLock sl (lock);
        total += (int) handshaking.size();
        fromAddress += (int) std::count_if (handshaking.begin(), handshaking.end(), [&address] (const auto& entry) { return entry.second == address; });
    }
    // Set before the total is tested, so the caller learns of the address limit even when the text
    // names the total. With the default limits, 8 slots taken, 4 of them by this address, give the
    // total's text and addressAtLimit true.
    addressAtLimit = fromAddress >= limits.maxHandshakingConnectionsPerAddress;
    if (total >= limits.maxHandshakingConnections)
        return "more than " + juce::String (limits.maxHandshakingConnections) + " connections in handshake";
    if (addressAtLimit)
        return "more than " + juce::String (limits.maxHandshakingConnectionsPerAddress) + " connections in handshake from its address";
    return {};
}

void NetworkServer::admit (std::unique_ptr<juce::StreamingSocket> socket)
{
    WaitingSocket entry;
    entry.address = socket->getHostName();
    entry.acceptedMs = juce::Time::getMillisecondCounterHiRes();
    bool addressAtLimit = false;
    // Asked before the entry joins waiting, so a socket does not count itself: with the default
    // total of 8, the eighth finds 7 taken and gets a slot, while the ninth finds 8 and waits over
    // the limit.
    entry.refusal = findLimitReached (entry.address, addressAtLimit);
    entry.holdsSlot = entry.refusal.isEmpty();
    entry.socket = std::move (socket);
    waiting.push_back (std::move (entry));
    if (waiting.back().holdsSlot)
        return;

    const auto limits = security != nullptr ? security->limits : NetworkLimits();
    // With the default of 64, the 65th socket over a limit makes the oldest of them go, whatever
    // its address.
    const auto overLimit = std::count_if (waiting.begin(), waiting.end(), [] (const auto& e) { return ! e.holdsSlot; });
    if ((int) overLimit <= limits.maxWaitingConnections)
        return;
    // Closed before a thread or an object is made for it: a flood costs no more than this.
    const auto oldest = std::find_if (waiting.begin(), waiting.end(), [] (const auto& e) { return ! e.holdsSlot; });
    // Comes before the erase, which destroys the strings passed here.
    refuseInBurst (oldest->address, oldest->refusal);
    waiting.erase (oldest);
}

// Searches from the front, so the longest waiting silent slot holder is found first. A null
// address matches every address; end() means there is no silent holder to displace.
std::list<NetworkServer::WaitingSocket>::iterator NetworkServer::findSilentSlotHolder (const juce::String* address)
{
    for (auto entry = waiting.begin(); entry != waiting.end(); ++entry)
    {
        if (! entry->holdsSlot || entry->spoke || (address != nullptr && entry->address != *address))
            continue;
        // It may have spoken since the last look.
        char first = 0;
        if (platform::peekWithoutWaiting (entry->socket->getRawSocketHandle(), &first, 1) == -1)
            return entry;
        // Keeps later searches in this round from choosing it; the next round's look sets the flag
        // afresh.
        entry->spoke = true;
    }
    return waiting.end();
}

// A slot holder goes straight to its handshake; a socket over a limit needs a free slot or one
// taken from a silent holder, and is refused otherwise. On every path entry is erased, so the
// caller must not use it afterwards.
void NetworkServer::promote (std::list<WaitingSocket>::iterator entry)
{
    if (! entry->holdsSlot)
    {
        bool addressAtLimit = false;
        // Asked again because slots may have come free since the socket was accepted.
        const auto refusal = findLimitReached (entry->address, addressAtLimit);
        if (refusal.isNotEmpty())
        {
            // A peer that speaks goes before one that has not.
            const auto silent = findSilentSlotHolder (addressAtLimit ? &entry->address : nullptr);
            // At the address limit only sockets of the same address were searched, since closing
            // another address's socket would not lower this one's count.
            if (silent == waiting.end())
            {
                refuseInBurst (entry->address, refusal);
                waiting.erase (entry);
                return;
            }
            refuseInBurst (silent->address, refusal);
            waiting.erase (silent);
        }
    }
    startHandshake (*entry);
    waiting.erase (entry);
}

void NetworkServer::startHandshake (WaitingSocket& entry)
{
    auto* connection = createConnectionObject();
    // This reference belongs to the pendingConnections entry; updateConnections or stop gives it
    // back.
    connection->addReference();
    connection->setDefaultTargetService (defaultTargetService);
    connection->setSecurity (security);
    connection->setListener (this);
    {
        // Registered before the socket is handed over, because connectionMade looks the connection
        // up here and may be called from the connection's thread soon after. The handshaking entry
        // now holds the slot that the waiting entry gives up.
        const juce::ScopedLock sl (lock);
        pendingConnections.emplace_back (connection, false);
        handshaking[connection] = entry.address;
    }
    connection->acceptSocket (std::move (entry.socket), entry.acceptedMs);
}

void NetworkServer::dropExpiredSockets (double now)
{
    const auto limits = security != nullptr ? security->limits : NetworkLimits();
    for (auto entry = waiting.begin(); entry != waiting.end();)
    {
        const auto waited = now - entry->acceptedMs;
        if (entry->holdsSlot && waited > limits.handshakeTimeoutMs)
        {
            // Reported for each socket by itself, outside the burst count.
            reportNetworkWarning ("Network peer " + entry->address + " refused: no handshake");
            entry = waiting.erase (entry);
        }
        else if (! entry->holdsSlot && waited > std::min (limits.handshakeTimeoutMs, firstBytesWaitMs))
        {
            // With the default limits the wait is min(5000, 1000) = 1000 ms. The reason is the one
            // stored on arrival.
            refuseInBurst (entry->address, entry->refusal);
            entry = waiting.erase (entry);
        }
        else
        {
            ++entry;
        }
    }
}

void NetworkServer::refuseInBurst (const juce::String& address, const juce::String& reason)
{
    // Only the first refusal gives a warning; later ones raise the count and move lastRefusalMs
    // on, which prolongs the burst.
    if (burstRefusals++ == 0)
        reportNetworkWarning ("Network peer " + address + " refused: " + reason);
    lastRefusalMs = juce::Time::getMillisecondCounter();
}

void NetworkServer::endQuietBurst()
{
    constexpr juce::uint32 quietMs = 1000;
    // The unsigned subtraction stays right when the millisecond counter wraps round.
    if (burstRefusals == 0 || juce::Time::getMillisecondCounter() - lastRefusalMs < quietMs)
        return;
    // The count includes the refusal already reported: five refusals give one warning for the
    // first peer, then a total of 5.
    reportNetworkWarning ("Network connections refused in that burst: " + juce::String (burstRefusals));
    burstRefusals = 0;
}

void NetworkServer::updateConnections()
{
    // References to give back once the lock is free. A connection made and then lost between two
    // calls is appended and removed in the same call and stands here twice, for its pending
    // reference and for the one added below.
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
            // A connection lost before it was made never entered the list; its pending entry was
            // dealt with above.
            if (! connections.contains (connection))
                continue;
            writeNetworkDebugLine ("Remove Network Connection " + connection->getFriendlyName());
            // Keeps the connection alive through the removal, so that it is not destroyed while
            // the lock is held.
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
    // Frees the handshake slot at once, while the move into connections waits for the next
    // updateConnections.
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
    // Only marks the connection, since the connections list may change only on the owning
    // service's thread.
    lostConnections.insert (&connection);
}

void NetworkServer::messagesReceived (NetworkConnection& connection, const juce::MemoryBlock& payload)
{
    // Held through the processing, so updateConnections cannot remove the connection in the middle
    // of a packet.
    const juce::ScopedLock sl (lock);
    if (lostConnections.count (&connection) > 0)
    {
        writeNetworkDebugLine (" == NETWORK SERVER == WARNING: messagesReceived() after connectionLost()!!");
        return;
    }
    connection.processIncomingMessages (payload);
}

} // namespace qel
