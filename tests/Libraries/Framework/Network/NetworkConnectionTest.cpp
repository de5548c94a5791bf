// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A connection's processors, queue and incoming packets, without sockets.
#include "NetworkTestSupport.h"

#include "Libraries/Framework/Message/MessageQueue.h"

#include <gtest/gtest.h>

namespace networkConnectionTest
{
using namespace networkTestSupport;
using serviceTestSupport::LockedRecordingView;
using serviceTestSupport::ServiceProgram;
using serviceTestSupport::TestService;

// Fixture with two services, data and session, in one program and a connection that has no link.
// Tests hand encoded packets straight to processIncomingMessages and read the outcome from the
// services' queue counts, the connection's processors and refusal, and the reports recorded from
// the program's context.
class NetworkConnectionPackets : public serviceTestSupport::ServiceSuite<NetworkTestClasses>
{
protected:
    NetworkConnectionPackets()
    {
        // The view writes to programReports under lock, so tests hold the same lock while they
        // read the reports.
        program.getExecutionContext().addView (new LockedRecordingView (programReports, lock));
        connection.setSecurity (makeSecurity());
        // This name must match one of the services below; packets with an empty target go there.
        connection.setDefaultTargetService ("data");
    }

    // Encodes messages as one batch. Source names the service the answers go back to, target the
    // service that is to receive the batch; an empty target leaves the choice to the connection.
    juce::MemoryBlock packet (const std::vector<std::shared_ptr<qel::State>>& messages, const juce::String& source, const juce::String& target)
    {
        juce::MemoryBlock bytes;
        qel::encodeMessageBatch (messages, source, target, bytes);
        return bytes;
    }

    TestService data { "data" }, session { "session" };
    ServiceProgram program { { &data, &session } };
    juce::CriticalSection lock;
    juce::StringArray programReports;
    // Declared last and therefore destroyed first, while the program and its services still exist.
    qel::NetworkConnection connection;
};

TEST_F (NetworkConnectionPackets, OneProcessorPerPairOfServiceNames)
{
    // The pair is ordered, local service first and remote service second. Asking again for the
    // same pair returns the same object, swapping the names makes another one, and the processor
    // takes the remote name as its own.
    auto* first = connection.getOrCreateProcessor ("data", "session");
    EXPECT_EQ (connection.getOrCreateProcessor ("data", "session"), first);
    auto* swapped = connection.getOrCreateProcessor ("session", "data");
    EXPECT_NE (swapped, first);
    EXPECT_EQ (connection.getNumProcessors(), 2);
    EXPECT_EQ (first->findParentOfClass<qel::NetworkConnection>(), &connection);
    EXPECT_EQ (first->getName(), "session");
    EXPECT_EQ (first->getObjectSpaceScope (data), static_cast<qel::ObjectSpaceScope*> (&data)) << "outside the service's tree";
}

TEST_F (NetworkConnectionPackets, PacketsReachTheirTargetOrTheDefaultService)
{
    // Source session with an empty target resolves to data and makes the pair (data, session). The
    // next packet, from data to session, makes (session, data), which gives the two processors
    // counted below.
    EXPECT_TRUE (connection.processIncomingMessages (packet ({ stateOf (NetPingMessage ("a", false)) }, "session", "")));
    EXPECT_EQ (data.getNumQueuedMessages(), 1) << "no target: the default target service";
    EXPECT_TRUE (connection.processIncomingMessages (packet ({ stateOf (NetPingMessage ("b", false)) }, "data", "session")));
    EXPECT_EQ (session.getNumQueuedMessages(), 1);
    EXPECT_TRUE (connection.processIncomingMessages (packet ({}, "session", "data")));
    EXPECT_EQ (data.getNumQueuedMessages(), 1) << "an empty batch posts nothing";

    // Each (target, source) pair answers through its own processor.
    EXPECT_EQ (connection.getNumProcessors(), 2);
    // The local name is the resolved target, data, and not the empty text that stood in the
    // packet.
    EXPECT_EQ (connection.getProcessor (0)->getLocalServiceName(), "data");
    EXPECT_EQ (connection.getProcessor (0)->getRemoteServiceName(), "session");

    // A service the program does not have drops the packet; so does an empty default.
    EXPECT_TRUE (connection.processIncomingMessages (packet ({ stateOf (NetPingMessage ("c", false)) }, "session", "nobody")));
    connection.setDefaultTargetService ({});
    EXPECT_TRUE (connection.processIncomingMessages (packet ({ stateOf (NetPingMessage ("d", false)) }, "session", "")));
    EXPECT_EQ (data.getNumQueuedMessages() + session.getNumQueuedMessages(), 2);
    EXPECT_EQ (connection.getNumProcessors(), 2);
    EXPECT_FALSE (connection.isRefused());
}

TEST_F (NetworkConnectionPackets, AnUnreadablePacketIsReportedAndTheLinkKept)
{
    // Three bytes that do not decode as a batch. This ends in an error report and a true result,
    // unlike a message class that is not accepted, which refuses the peer.
    juce::MemoryBlock garbage ("\x01\x02\x03", 3);
    EXPECT_TRUE (connection.processIncomingMessages (garbage));
    EXPECT_FALSE (connection.isRefused());
    const juce::ScopedLock sl (lock);
    ASSERT_EQ (programReports.size(), 1);
    EXPECT_TRUE (programReports[0].startsWith ("Error: ")) << programReports[0];
}

TEST_F (NetworkConnectionPackets, AMessageOffTheListRefusesThePeerAndPostsNothingOfItsPacket)
{
    const auto canary = stateOf (NetCanaryMessage());
    // The counter is read after stateOf, because building the canary for its State constructs one
    // itself. Only a canary made while processing the packet could then change the count.
    const auto made = NetCanaryMessage::made.load();
    // The acceptable ping comes first on purpose: it must not reach the queue either, so the whole
    // batch has to be checked before its first message is posted. The unchanged counter shows that
    // the class is rejected from the State, before an object exists.
    EXPECT_FALSE (connection.processIncomingMessages (packet ({ stateOf (NetPingMessage ("a", false)), canary }, "session", "data")));
    EXPECT_EQ (data.getNumQueuedMessages(), 0);
    EXPECT_EQ (NetCanaryMessage::made.load(), made);
    EXPECT_TRUE (connection.isRefused());
    EXPECT_EQ (connection.getRefusal(), "message class NetCanaryMessage not accepted by service data");

    // Refused once: a second refusal is neither kept nor reported.
    connection.refuse ("something else");
    EXPECT_EQ (connection.getRefusal(), "message class NetCanaryMessage not accepted by service data");
    const juce::ScopedLock sl (lock);
    EXPECT_EQ (programReports, juce::StringArray ({ "Warning: Network peer refused: message class NetCanaryMessage not accepted by service data" }));
}

TEST_F (NetworkConnectionPackets, AnEntryWithoutStateIsNoMessage)
{
    // A null State survives encoding as an entry without a class. It counts as a class that is not
    // accepted, so the peer is refused and the ping ahead of it is discarded too.
    EXPECT_FALSE (connection.processIncomingMessages (packet ({ stateOf (NetPingMessage ("a", false)), nullptr }, "session", "data")));
    EXPECT_EQ (connection.getRefusal(), "message class <no class> not accepted by service data");
    EXPECT_EQ (data.getNumQueuedMessages(), 0);
}

TEST_F (NetworkConnectionPackets, TheOutgoingQueue)
{
    EXPECT_FALSE (connection.hasPendingMessages());
    // With an empty queue there is nothing to wait for, so even a timeout of 0 succeeds. Once a
    // message is queued, the same call fails.
    EXPECT_TRUE (connection.waitUntilAllMessagesSent (0));
    connection.getOrCreateProcessor ("data", "session")->postMessage (NetPingMessage ("queued", false), nullptr);
    EXPECT_TRUE (connection.hasPendingMessages());
    EXPECT_FALSE (connection.waitUntilAllMessagesSent (5000)) << "returns at once: there is no link";
    connection.clearOutgoingQueue();
    EXPECT_FALSE (connection.hasPendingMessages());

    // A packet the peer would refuse for its size never leaves.
    auto small = makeSecurity();
    // The limit covers the whole frame, not just the packet. With 200 bytes allowed, 160 bytes of
    // packet fit and 161 do not, so 40 bytes go to what the frame adds. The error names the
    // packet's size, 161.
    small->limits.maxFrameBytes = 200;
    connection.setSecurity (small);
    juce::MemoryBlock large (161, true);
    connection.queuePacket (std::move (large));
    EXPECT_FALSE (connection.hasPendingMessages());
    juce::MemoryBlock fits (160, true);
    connection.queuePacket (std::move (fits));
    EXPECT_TRUE (connection.hasPendingMessages());
    const juce::ScopedLock sl (lock);
    EXPECT_EQ (programReports, juce::StringArray ({ "Error: Network packet of 161 bytes over the limit of 200 bytes" }));
}

TEST_F (NetworkConnectionPackets, TheHelloNamesTheConnectionItArrivedOn)
{
    // Until a hello has arrived the description does not name the connection, and its class's
    // friendly name stands in.
    EXPECT_EQ (connection.getFriendlyName(), connection.getClassFriendlyName());
    qel::NetworkClientHelloMessage hello ("Stage Left");
    // The hello finds its connection through its origin, here a processor that belongs to the
    // connection. Processing it directly avoids the need for a link.
    hello.setOrigin (connection.getOrCreateProcessor ({}, {}));
    qel::ExecutionContext context;
    hello.process (context);
    EXPECT_EQ (connection.getDescription(), "Stage Left");
    EXPECT_EQ (connection.getFriendlyName(), "Stage Left");

    // From anywhere but a connection it does nothing.
    qel::NetworkClientHelloMessage local ("Local");
    local.setOrigin (&data);
    local.process (context);
    EXPECT_EQ (connection.getDescription(), "Stage Left");
}

TEST_F (NetworkConnectionPackets, AProcessorWithoutConnectionDropsWhatItIsGiven)
{
    // Built directly and not through getOrCreateProcessor, so it has no connection above it.
    // Posting has to cope with that, and the fixture's own connection must stay untouched.
    qel::NetworkMessageProcessor unattached;
    unattached.postMessage (NetPingMessage ("lost", false), nullptr);
    EXPECT_EQ (unattached.getConnection(), nullptr);
    EXPECT_FALSE (connection.hasPendingMessages());
}

TEST_F (NetworkConnectionPackets, WithoutKeyNothingConnects)
{
    // A real listener on a port chosen by the system, so that the attempts below cannot fail
    // merely because nobody listens. The missing key is then the reason left.
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
    connection.setSecurity (nullptr);
    EXPECT_FALSE (connection.connectToSocket ("127.0.0.1", listener.getBoundPort(), 500));

    qel::NetworkClient client;
    // The client was given no security. Connecting gives no result here, so the test looks at the
    // failed wait and at the report; the search by contains tolerates other reports beside it.
    client.connect (qel::HostIdentifier(), qel::NetworkAddress ("127.0.0.1", listener.getBoundPort()));
    EXPECT_FALSE (client.waitForConnection (200));
    const juce::ScopedLock sl (lock);
    EXPECT_TRUE (programReports.contains ("Error: Network client not started: no network key"));
}

} // namespace networkConnectionTest
