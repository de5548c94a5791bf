// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkClient.h"

#include "Libraries/Framework/Network/NetworkReports.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace qel
{
namespace
{
/** How long one connection attempt may take, and how often a link is looked at. */
constexpr int attemptMs = 1000;
} // namespace

//==============================================================================
NetworkClientHelloMessage::NetworkClientHelloMessage()
{
    parentDeclaredMembers (*this);
}

NetworkClientHelloMessage::NetworkClientHelloMessage (const juce::String& text) : description (text)
{
    parentDeclaredMembers (*this);
}

void NetworkClientHelloMessage::declareVariables (DeclarationContext& c)
{
    c.variable (&NetworkClientHelloMessage::description, "String", "description");
}

void NetworkClientHelloMessage::process (ExecutionContext&)
{
    // The origin of a message that came over a link is the processor it arrived through. The
    // connection is found among that processor's parents, so the hello needs no address of its
    // own.
    auto* processor = dynamic_cast<NetworkMessageProcessor*> (getOrigin());
    if (processor == nullptr)
        return;
    if (auto* connection = processor->findParentOfClass<NetworkConnection>())
        connection->setDescription (description.getValue());
}

//==============================================================================
NetworkClientThread::NetworkClientThread (NetworkConnection& c, const juce::String& hostText, const juce::String& alternative, int portNumber,
                                          const juce::String& hello)
    : juce::Thread ("NetworkClient"), connection (c), alternativeHost (alternative), host (hostText), port (portNumber), helloDescription (hello)
{
}

// Success means more than an open socket: connectToSocket returns true only after the handshake,
// so the hello goes to an authenticated peer.
bool NetworkClientThread::tryHost (const HostIdentifier& candidate)
{
    if (! connection.connectToSocket (candidate.getValue(), port, attemptMs))
        return false;
    // The hello names no service: it reaches the server's default target service.
    NetworkClientHelloMessage hello (helloDescription);
    connection.getOrCreateProcessor ({}, {})->postMessage (hello, nullptr);
    return true;
}

void NetworkClientThread::run()
{
    while (! threadShouldExit())
    {
        if (connection.isConnected())
        {
            // A wait, unlike a sleep, is cut short by the notify in stopThread. A lost link is
            // noticed after at most this time.
            wait (attemptMs);
            continue;
        }
        const auto attemptStart = juce::Time::getMillisecondCounter();
        // The exit flag is looked at between the hosts because each attempt can take a second.
        // After a success the loop comes round and waits in the branch above.
        if (tryHost (host) || threadShouldExit() || tryHost (alternativeHost))
            continue;
        // A refused connection fails at once: the attempts last at least their time each, so that
        // an absent server costs no processor time.
        const auto elapsed = (int) (juce::Time::getMillisecondCounter() - attemptStart);
        // Two refusals that took 40 ms together leave a wait of 960 ms; two full timeouts leave
        // none.
        if (elapsed < attemptMs)
            wait (attemptMs - elapsed);
    }
    connection.disconnect();
}

//==============================================================================
NetworkClient::NetworkClient() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

NetworkClient::~NetworkClient()
{
    if (isConnected())
    {
        // The threads still run during this wait, which is what lets the queue empty; they are
        // stopped only afterwards. Sent means handed to the system, not received by the peer.
        if (! connection.waitUntilAllMessagesSent (1000))
            juce::Logger::outputDebugString ("Warning: not all messages were sent when deleting the NetworkClient");
    }
    else
    {
        // Without a link nothing would take these packets any more.
        connection.clearOutgoingQueue();
    }
    stopThread (6000);
}

void NetworkClient::declareVariables (DeclarationContext& c)
{
    c.variable (&NetworkClient::connection, "NetworkConnection", "connection");
}

void NetworkClient::connect (const HostIdentifier& alternativeHost, const NetworkAddress& address)
{
    // The old thread has to end first, since both would drive the same connection. This also drops
    // a link that is up, even when the key check below then fails.
    stopThread (6000);
    const auto& security = connection.getSecurity();
    if (security == nullptr || ! security->hasKey())
    {
        getExecutionContext()->error ("Network client not started: no network key");
        return;
    }
    // The thread keeps its own copy of the description: a later change shows in the hello only
    // after another connect.
    thread = std::make_unique<NetworkClientThread> (connection, address.host.getValue(), alternativeHost.getValue(), address.port.getValue(),
                                                    connection.getDescription());
    thread->startThread();
}

bool NetworkClient::waitForConnection (int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (! isConnected())
    {
        // The unsigned difference stays right when the millisecond counter wraps. A timeout of 0
        // makes this a single look at the link.
        if ((int) (juce::Time::getMillisecondCounter() - start) >= timeoutMs)
            return false;
        juce::Thread::sleep (50);
    }
    return true;
}

void NetworkClient::stopThread (int timeoutMs)
{
    if (thread != nullptr && thread->isThreadRunning())
    {
        thread->signalThreadShouldExit();
        // Wakes the thread from its wait between attempts, so that it sees the exit flag at once.
        thread->notify();
        if (! thread->waitForThreadToExit (timeoutMs))
        {
            // Killing a thread would leave its socket and locks half-used: it is waited for, since
            // every step it takes is bounded.
            reportNetworkError ("Vimor Client \"" + connection.getDescription() + "\" thread killed by force");
            thread->waitForThreadToExit (-1);
        }
    }
    thread.reset();
    // Also reached without a thread, so a link made directly on the connection is closed too.
    connection.disconnect();
}

} // namespace qel
