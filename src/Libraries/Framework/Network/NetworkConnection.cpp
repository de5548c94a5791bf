// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkConnection.h"

#include "Libraries/Framework/Message/MessageQueue.h"
#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkReports.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Platform/NetworkSockets.h"

namespace qel
{
namespace
{
/** The most bytes read from the socket at once. */
constexpr int readChunkBytes = 65536;
/** Output buffers larger than this are released once written. */
constexpr size_t keptOutputCapacity = 1024 * 1024;

// The one clock of a link: handshake times given to the protocol, the acceptedMs of acceptSocket
// included, have to come from it to be comparable.
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

/** Classes whose messages come many times a second: not written to the debug output. */
bool isFrequentMessageClass (const juce::String& name)
{
    return name == "DiffObjectSpaceMessage" || name == "ControlEventMessage" || name == "NetworkClockMessage";
}
} // namespace

//==============================================================================
void NetworkConnectionListener::connectionMade (NetworkConnection&) {}

void NetworkConnectionListener::connectionLost (NetworkConnection&) {}

void NetworkConnectionListener::messagesReceived (NetworkConnection& connection, const juce::MemoryBlock& payload)
{
    // Runs on the thread of the link. The result can be ignored, because a refusal sets the flag
    // that ends runLink. A listener that overrides this decides itself what becomes of the
    // payload.
    connection.processIncomingMessages (payload);
}

//==============================================================================
class NetworkConnection::Worker : public juce::Thread
{
public:
    // The thread keeps only a reference, so the connection has to outlive it; stopWorker sees to
    // that by waiting for its end.
    explicit Worker (NetworkConnection& c) : juce::Thread ("NetworkConnection"), connection (c) {}
    void run() override { connection.runLink(); }

private:
    NetworkConnection& connection;
};

//==============================================================================
NetworkConnection::NetworkConnection() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
    // Gives the processors a way up to their connection, which the client's hello message uses to
    // find it.
    processors.setParent (this);
}

NetworkConnection::~NetworkConnection()
{
    // Cleared before disconnect, so that closing the link does not call a listener with a
    // connection that is being destroyed.
    listener.store (nullptr);
    // Has to come before the clean-up below: once the worker has ended, it posts no further
    // messages that name these processors.
    disconnect();

    // Messages of the processors still queued in their services would name a dead origin. The
    // list is copied so that no service lock is taken under the processors' lock.
    std::vector<NetworkMessageProcessor*> list;
    {
        const juce::ScopedLock sl (processorsLock);
        for (int i = 0; i < processors.size(); ++i)
            list.push_back (processors[i]);
    }
    if (auto* program = getProgram())
    {
        for (auto* processor : list)
        {
            // A processor without a local service name is matched with the service current on the
            // destroying thread.
            auto* service = processor->getLocalServiceName().isNotEmpty() ? program->findServiceByName (processor->getLocalServiceName())
                                                                          : getCurrentService();
            if (service != nullptr)
                service->discardMessagesFrom (processor);
        }
    }
    const juce::ScopedLock sl (processorsLock);
    processors.clear (false);
}

void NetworkConnection::declareVariables (DeclarationContext& c)
{
    c.readOnlyVariable (&NetworkConnection::hostName, "String", "hostName");
    c.readOnlyVariable (&NetworkConnection::boundPort, "NetworkPort", "boundPort");
    c.readOnlyVariable (&NetworkConnection::port, "NetworkPort", "port");
    c.readOnlyVariable (&NetworkConnection::description, "String", "description");
}

//==============================================================================
NetworkMessageProcessor* NetworkConnection::getOrCreateProcessor (const juce::String& localServiceName, const juce::String& remoteServiceName)
{
    // Search and creation share one lock, so two threads asking for the same pair of names get the
    // same processor.
    const juce::ScopedLock sl (processorsLock);
    for (int i = 0; i < processors.size(); ++i)
    {
        auto* processor = processors[i];
        if (processor->getLocalServiceName() == localServiceName && processor->getRemoteServiceName() == remoteServiceName)
            return processor;
    }
    auto* processor = new NetworkMessageProcessor (localServiceName, remoteServiceName, this);
    processors.append (processor, true);
    return processor;
}

int NetworkConnection::getNumProcessors() const
{
    const juce::ScopedLock sl (processorsLock);
    return processors.size();
}

NetworkMessageProcessor* NetworkConnection::getProcessor (int index) const
{
    const juce::ScopedLock sl (processorsLock);
    return processors[index];
}

// Takes a packet whole or not at all: every message passes the depth and class checks before the
// first one is posted. False means that the peer was refused, which ends the link.
bool NetworkConnection::processIncomingMessages (const juce::MemoryBlock& payload)
{
    if (security == nullptr)
    {
        refuse ("no network key");
        return false;
    }

    std::vector<std::shared_ptr<State>> messages;
    juce::String source, target;
    if (! decodeMessageBatch (payload, messages, source, target))
        return true;
    // The client's hello takes this way, as its processor has empty service names.
    if (target.isEmpty())
        target = defaultTargetService;

    // Depth is checked before the steps that look into the messages, acceptsMessage and
    // toValueText. A null message is passed over here and refused by the class check below.
    for (const auto& message : messages)
        if (message != nullptr && ! security->isWithinNestingLimit (*message))
        {
            refuse ("message nested deeper than " + juce::String (security->limits.maxNestingDepth) + " levels");
            return false;
        }

    auto* program = getProgram();
    // An unknown service is no offence of the peer: the packet is dropped and the link stays up.
    auto* service = program != nullptr ? program->findServiceByName (target) : nullptr;
    if (service == nullptr)
    {
        writeNetworkDebugLine ("== NETWORK == Packet for unknown service \"" + target + "\" dropped");
        return true;
    }

    // Nothing is made from a message a service does not accept, and nothing of its packet is posted.
    for (const auto& message : messages)
    {
        // Stands in the refusal text when the message is null, so that the reason still reads
        // well.
        juce::String className ("<no class>");
        if (message == nullptr || ! security->acceptsMessage (target, *message, className))
        {
            refuse ("message class " + className + " not accepted by service " + target);
            return false;
        }
    }

    for (const auto& message : messages)
    {
        // No null check is needed here, as the loop above has refused packets with null messages.
        const auto className = message->getClassExpression()->getName();
        if (! isFrequentMessageClass (className))
            writeNetworkDebugLine ("== NETWORK == Process incoming message " + className + toValueText (*message, 3));
    }

    // The names swap sides: a packet from "data" to "session" belongs to the processor with local
    // name "session" and remote name "data". With that processor as origin, the receiving service
    // has a way to answer. For an empty target the local name is the default service, not the
    // empty text.
    service->postMessages (messages, getOrCreateProcessor (target, source));
    return true;
}

//==============================================================================
void NetworkConnection::queuePacket (juce::MemoryBlock&& packet)
{
    // Without a security object the default limits apply.
    const auto limit = security != nullptr ? security->limits.maxFrameBytes : NetworkLimits().maxFrameBytes;
    // The limit holds for the whole frame, so a packet of exactly maxFrameBytes is already too
    // large once the sequence number and the code are added.
    const auto frameBytes = (juce::uint64) packet.getSize() + NetworkProtocol::sequenceBytes + HmacSha256::codeBytes;
    if (frameBytes > limit)
    {
        reportNetworkError ("Network packet of " + juce::String ((juce::int64) packet.getSize()) + " bytes over the limit of " + juce::String ((juce::int64) limit) + " bytes");
        // The packet is dropped; the caller learns of it only through the report.
        return;
    }
    const juce::ScopedLock sl (queueLock);
    outgoingQueue.push_back (std::move (packet));
    // Set under the lock together with the push. The worker can then test the flag on each turn
    // without taking the lock.
    pendingFlag.store (1);
}

void NetworkConnection::clearOutgoingQueue()
{
    const juce::ScopedLock sl (queueLock);
    // Reaches only packets not yet sealed; bytes already in the output buffer still go out.
    outgoingQueue.clear();
    pendingFlag.store (0);
}

bool NetworkConnection::hasPendingMessages() const noexcept
{
    return pendingFlag.load() != 0 || unsentBytes.load() > 0;
}

bool NetworkConnection::waitUntilAllMessagesSent (int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (hasPendingMessages())
    {
        // Gives up at once without a link, since the queue would then not empty.
        if (! isConnected() || (int) (juce::Time::getMillisecondCounter() - start) >= timeoutMs)
            return false;
        juce::Thread::sleep (10);
    }
    return true;
}

bool NetworkConnection::sendPendingMessages()
{
    std::deque<juce::MemoryBlock> taken;
    {
        const juce::ScopedLock sl (queueLock);
        // The swap keeps the lock short: threads that post do not wait while packets are sealed.
        taken.swap (outgoingQueue);
        pendingFlag.store (0);
    }
    // Packets are sealed in the order they were queued. A failure ends the link, because runLink
    // leaves its loop on false.
    for (auto& packet : taken)
        if (! protocol->seal (packet.getData(), packet.getSize(), output))
            return false;
    unsentBytes.store (output.size() - outputSent);
    return true;
}

bool NetworkConnection::writeOutput()
{
    const int handle = socket->getRawSocketHandle();
    while (outputSent < output.size())
    {
        // The send call takes an int, so a large remainder is cut to at most 1 GiB per call: 1.5
        // GiB goes out as 1 GiB and then the rest.
        const auto chunk = (int) std::min<size_t> (output.size() - outputSent, 1 << 30);
        const int written = platform::sendWithoutWaiting (handle, output.data() + outputSent, chunk);
        if (written < 0)
            return false;
        // The socket takes no more for now. What is left stays in the buffer from outputSent on
        // and is tried again on the next turn.
        if (written == 0)
            break;
        outputSent += (size_t) written;
    }
    if (outputSent == output.size())
    {
        if (output.capacity() > keptOutputCapacity)
            output = {};
        else
            output.clear();
        outputSent = 0;
    }
    // The buffer and its position belong to the link's thread; this atomic count is what other
    // threads may read.
    unsentBytes.store (output.size() - outputSent);
    return true;
}

//==============================================================================
bool NetworkConnection::connectToSocket (const juce::String& host, int portNumber, int timeoutMs)
{
    // The order matters: with the worker ended, the fields below have one user and need no lock.
    // The listener then hears of the old link's loss before a new one is made.
    stopWorker();
    closeSocket();
    signalLost();
    refused.store (false);
    {
        const juce::ScopedLock sl (processorsLock);
        refusal.clear();
    }
    if (security == nullptr || ! security->hasKey())
        return false;

    // One deadline for both stages: with a timeout of 1000 ms, a connect that takes 300 ms leaves
    // 700 ms for the handshake.
    const auto deadline = nowMs() + timeoutMs;
    auto candidate = std::make_unique<juce::StreamingSocket>();
    if (! candidate->connect (host, portNumber, timeoutMs))
        return false;

    peerName = host + ":" + juce::String (portNumber);
    // Each link gets a fresh protocol object, so no handshake or sequence state is carried over
    // from the last one.
    protocol = std::make_unique<NetworkProtocol> (NetworkProtocol::Role::connecting, security, nowMs());
    output.clear();
    outputSent = 0;
    earlyPackets.clear();
    protocol->start (output);

    // The handshake runs here, so that the link counts as made only with an authenticated peer.
    const int handle = candidate->getRawSocketHandle();
    readBuffer.resize (readChunkBytes);
    juce::String failure;
    // Being authenticated is not enough: the last handshake bytes have to be written too, because
    // the buffer is cleared after the loop.
    while (! protocol->isAuthenticated() || outputSent < output.size())
    {
        if (protocol->isRefused())
        {
            failure = protocol->getRefusal();
            break;
        }
        if (nowMs() > deadline)
        {
            failure = "no handshake";
            break;
        }
        bool broken = false;
        while (outputSent < output.size())
        {
            const int written = platform::sendWithoutWaiting (handle, output.data() + outputSent, (int) (output.size() - outputSent));
            if (written <= 0)
            {
                broken = written < 0;
                break;
            }
            outputSent += (size_t) written;
        }
        if (broken)
            break;
        // Left before another read, so that whatever the peer sends next is read by the worker.
        if (protocol->isAuthenticated() && outputSent == output.size())
            break;

        // Results of 0 and -2 end the attempt. Other negative ones mean nothing to read yet and
        // lead to a wait of up to 5 ms. Packets that arrive together with the end of the handshake
        // go to earlyPackets, which runLink delivers first.
        const int received = platform::receiveWithoutWaiting (handle, readBuffer.data(), readChunkBytes);
        if (received > 0)
            protocol->receive (readBuffer.data(), (size_t) received, nowMs(), earlyPackets, output);
        else if (received == 0 || received == -2)
            break;
        else if (platform::waitForSocket (handle, outputSent < output.size(), 5) < 0)
            break;
    }

    if (! protocol->isAuthenticated() || outputSent < output.size())
    {
        // A client retries about every second: the same refusal twice in a row is reported once. A
        // broken or closed socket leaves failure empty and is not reported here.
        if (failure.isNotEmpty() && failure != lastConnectRefusal)
            reportRefusal (failure);
        lastConnectRefusal = failure;
        candidate->close();
        protocol.reset();
        return false;
    }
    lastConnectRefusal.clear();
    output.clear();
    outputSent = 0;

    // The member takes the socket only now, so a failed attempt leaves the connection without one.
    socket = std::move (candidate);
    lossPending = true;
    // Tells the worker that connectionMade has already been called.
    made = true;
    // Called before the worker starts, so the listener knows of the link before its first message.
    signalMade();
    startWorker();
    return true;
}

// Unlike connectToSocket this returns before the handshake, which the worker carries out. The
// accepting thread is thus not held up by a slow peer.
void NetworkConnection::acceptSocket (std::unique_ptr<juce::StreamingSocket> accepted, double acceptedMs)
{
    stopWorker();
    closeSocket();
    refused.store (false);
    socket = std::move (accepted);
    // Names the peer in refusals during the handshake, when hostName is not yet set for this link.
    peerName = socket->getHostName();
    protocol = std::make_unique<NetworkProtocol> (NetworkProtocol::Role::accepting, security, acceptedMs);
    output.clear();
    outputSent = 0;
    earlyPackets.clear();
    readBuffer.resize (readChunkBytes);
    made = false;
    // Set before the peer is authenticated: a failed handshake also gives connectionLost, without
    // a connectionMade before it.
    lossPending = true;
    startWorker();
}

void NetworkConnection::disconnect()
{
    stopWorker();
    closeSocket();
    signalLost();
}

juce::String NetworkConnection::getConnectedHostName() const
{
    return socket != nullptr ? socket->getHostName() : juce::String();
}

void NetworkConnection::startWorker()
{
    // The link's fields have to be complete before this point, since the new thread uses them at
    // once.
    worker = std::make_unique<Worker> (*this);
    worker->startThread();
}

void NetworkConnection::stopWorker()
{
    if (worker == nullptr)
        return;
    // Never killed: the loop polls without blocking and ends within milliseconds.
    worker->signalThreadShouldExit();
    // Waits without limit, so it must not be reached on the worker's own thread: a disconnect from
    // within messagesReceived would wait for itself.
    worker->waitForThreadToExit (-1);
    worker.reset();
}

void NetworkConnection::closeSocket()
{
    if (socket != nullptr)
        socket->close();
    socket.reset();
    // Sealed bytes go with the protocol they were sealed for, while packets still in outgoingQueue
    // are kept for the next link.
    protocol.reset();
    output.clear();
    outputSent = 0;
    unsentBytes.store (0);
}

void NetworkConnection::signalMade()
{
    {
        // This lock guards the link's shown values and the refusal as well as the processors,
        // since getters on other threads read them.
        const juce::ScopedLock sl (processorsLock);
        hostName.setValue (socket->getHostName(), true);
        boundPort.setValue (socket->getBoundPort(), true);
        // The toolkit names an accepted socket by the listening port: the peer's port is asked for.
        const int peerPort = platform::getPeerPort (socket->getRawSocketHandle());
        port.setValue (peerPort > 0 ? peerPort : socket->getPort(), true);
    }
    if (auto* current = listener.load())
        current->connectionMade (*this);
    // Set after the callback, so that whoever sees the link as up finds the listener's
    // preparations done.
    connected.store (true);
}

void NetworkConnection::signalLost()
{
    // Both the end of runLink and disconnect come here; the flag lets the listener hear of each
    // loss once.
    if (! lossPending)
        return;
    lossPending = false;
    // Cleared before the callback, so that the listener already sees the link as down.
    connected.store (false);
    if (auto* current = listener.load())
        current->connectionLost (*this);
}

void NetworkConnection::deliver (const juce::MemoryBlock& packet)
{
    // The listener is loaded for each packet, so a change takes effect with the next one. Without
    // a listener the packet is dropped.
    if (auto* current = listener.load())
        current->messagesReceived (*this, packet);
}

void NetworkConnection::runLink()
{
    const int handle = socket->getRawSocketHandle();
    std::vector<juce::MemoryBlock> packets;
    // True for a link made by connectToSocket. An accepted link delivers its early packets in the
    // loop, after signalMade.
    if (made)
    {
        for (const auto& packet : earlyPackets)
            deliver (packet);
        earlyPackets.clear();
    }

    // One turn checks the handshake, seals what is queued, writes, then reads. The refused flag is
    // tested here because a packet can be refused while it is delivered.
    while (! worker->threadShouldExit() && ! refused.load())
    {
        const auto now = nowMs();
        if (! protocol->isAuthenticated())
        {
            // Bounds the time that an accepted peer may stay silent or unfinished.
            if (! protocol->checkHandshakeTime (now))
            {
                refuse (protocol->getRefusal());
                break;
            }
        }
        else if (! made)
        {
            made = true;
            signalMade();
            for (const auto& packet : earlyPackets)
                deliver (packet);
            earlyPackets.clear();
        }

        // Nothing is sealed before authentication; packets posted earlier wait in the queue until
        // then.
        if (protocol->isAuthenticated() && pendingFlag.load() != 0 && ! sendPendingMessages())
            break;
        // Also carries the handshake answers that the protocol's receive has put into output.
        if (! writeOutput())
            break;

        const int received = platform::receiveWithoutWaiting (handle, readBuffer.data(), readChunkBytes);
        if (received > 0)
        {
            packets.clear();
            const bool accepted = protocol->receive (readBuffer.data(), (size_t) received, now, packets, output);
            // Packets that came with the end of the handshake wait until connectionMade has run.
            if (! made)
                earlyPackets.insert (earlyPackets.end(), packets.begin(), packets.end());
            else
                for (const auto& packet : packets)
                    if (! refused.load())
                        deliver (packet);
            // Tested after the delivery above, so packets handed out by this read still reach the
            // listener.
            if (! accepted)
            {
                refuse (protocol->getRefusal());
                break;
            }
            // Reads again without waiting as long as data comes, but each turn still writes first,
            // so a busy peer does not hold up sending.
            continue;
        }
        if (received == 0 || received == -2)
            break;
        // Posting a packet does not wake this thread, so the wait of at most 1 ms also bounds how
        // long a new packet lies unnoticed. Writing is waited for only when bytes are left over.
        if (platform::waitForSocket (handle, outputSent < output.size(), 1) < 0)
            break;
    }

    // Only closed here: the object stays until closeSocket, which runs after this thread has
    // ended.
    socket->close();
    signalLost();
}

//==============================================================================
void NetworkConnection::refuse (const juce::String& reason)
{
    {
        const juce::ScopedLock sl (processorsLock);
        // The first reason wins. Test and set share the lock, so two threads cannot both record
        // and report one.
        if (refused.load())
            return;
        refusal = reason;
        refused.store (true);
    }
    // Reported after the lock is released, so that reporting does not hold up the getters.
    reportRefusal (reason);
}

void NetworkConnection::reportRefusal (const juce::String& reason)
{
    reportNetworkWarning ("Network peer " + (peerName.isNotEmpty() ? peerName + " " : juce::String()) + "refused: " + reason);
}

juce::String NetworkConnection::getRefusal() const
{
    const juce::ScopedLock sl (processorsLock);
    return refusal;
}

juce::String NetworkConnection::getFriendlyName() const
{
    const juce::ScopedLock sl (processorsLock);
    juce::String text;
    if (hostName.getValue().isNotEmpty())
        text << hostName.getValue() << ":" << port.getValue();
    if (description.getValue().isNotEmpty())
        text << (text.isNotEmpty() ? " " : "") << description.getValue();
    return text.isNotEmpty() ? text : Object::getFriendlyName();
}

juce::String NetworkConnection::getHostName() const
{
    const juce::ScopedLock sl (processorsLock);
    // Returned by value, so the caller's text does not change when a new link sets the host.
    return hostName.getValue();
}

int NetworkConnection::getPort() const
{
    const juce::ScopedLock sl (processorsLock);
    return port.getValue();
}

int NetworkConnection::getBoundPort() const
{
    const juce::ScopedLock sl (processorsLock);
    return boundPort.getValue();
}

juce::String NetworkConnection::getDescription() const
{
    const juce::ScopedLock sl (processorsLock);
    return description.getValue();
}

void NetworkConnection::setDescription (const juce::String& text)
{
    // The client's hello can set this from a service's thread while others read it.
    const juce::ScopedLock sl (processorsLock);
    description.setValue (text, true);
}

} // namespace qel
