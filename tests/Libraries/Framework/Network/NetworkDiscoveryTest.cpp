// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Announcing a server and discovering it, with datagrams sent to 127.0.0.1 (a test machine may
// have no broadcast route).
#include "NetworkTestSupport.h"

#include "Libraries/Framework/Network/NetworkBroadcaster.h"
#include "Libraries/Framework/Network/NetworkDiscoverer.h"
#include "Libraries/Framework/Network/NetworkServerInformation.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

namespace networkDiscoveryTest
{
using namespace networkTestSupport;

class NetworkDiscovery : public serviceTestSupport::ServiceSuite<NetworkTestClasses>
{
protected:
    NetworkDiscovery()
    {
        context.addView (new serviceTestSupport::LockedRecordingView (reports, lock));
        // Both ends need their key before start, which fails without one.
        broadcaster.setSecurity (security);
        discoverer.setSecurity (security);
    }

    void SetUp() override
    {
        // Done here and not in the constructor because ASSERT_TRUE returns from the function,
        // which a constructor does not allow, and a fatal failure in SetUp skips the test body.
        // Port 0 lets the system choose, so the real port is known only after the start.
        ASSERT_TRUE (discoverer.start (context, "127.0.0.1", 0));
        port = discoverer.getBoundPort();
    }

    // Returns a copy taken under the lock, so callers can compare or join it after the lock is
    // released.
    juce::StringArray getReports()
    {
        const juce::ScopedLock sl (lock);
        return reports;
    }

    /** Sends bytes (with the code of key, when given) to the discoverer, and receives them. */
    qel::ObjectReference sendAndReceive (const qel::State& state, const qel::NetworkSecurity* key)
    {
        juce::MemoryOutputStream stream;
        qel::writeBinary (state, stream);
        juce::MemoryBlock datagram (stream.getData(), stream.getDataSize());
        // A null key sends the bare State, which has no code to check.
        if (key != nullptr)
            qel::appendDatagramCode (*key, datagram);
        return sendAndReceive (datagram);
    }

    qel::ObjectReference sendAndReceive (const juce::MemoryBlock& datagram)
    {
        juce::DatagramSocket sender;
        EXPECT_EQ (sender.write ("127.0.0.1", port, datagram.getData(), (int) datagram.getSize()), (int) datagram.getSize());
        qel::ObjectReference found;
        // Polling ends at an object or at a report. A silently dropped datagram therefore uses up
        // the whole wait and returns null. Reports must be empty before the call: an older one
        // would end the wait after the first poll, perhaps before the datagram arrived.
        eventually ([&] {
            found = qel::ObjectReference (discoverer.receive (nullptr));
            return found.get() != nullptr || ! getReports().isEmpty();
        },
                    200);
        return found;
    }

    std::shared_ptr<const qel::NetworkSecurity> security = makeSecurity();
    // Declared before the context, whose view writes to them, and the context before the two ends
    // started with it. Destruction runs the other way round, so each outlives what refers to it.
    juce::CriticalSection lock;
    juce::StringArray reports;
    qel::ExecutionContext context;
    qel::NetworkBroadcaster broadcaster;
    qel::NetworkDiscoverer discoverer;
    int port = 0;
};

TEST_F (NetworkDiscovery, ADatagramBecomesServerInformationAddressedByItsSender)
{
    ASSERT_TRUE (broadcaster.start (context, "127.0.0.1", 0, "127.0.0.1", port, 0.05));
    qel::NetworkServerInformation information;
    information.address.host.setValue ("10.1.2.3", false);
    information.address.port.setValue (9999, false);
    information.updateFromProgram();

    qel::ObjectReference found;
    // Sending is repeated on every poll because a call before the period has passed sends nothing.
    // The information is not updated in between, so whichever datagram arrives carries the startup
    // time compared below.
    ASSERT_TRUE (eventually ([&] {
        broadcaster.send (information);
        found = qel::ObjectReference (discoverer.receive (nullptr));
        return found.get() != nullptr;
    },
                             3000));
    auto* received = dynamic_cast<qel::NetworkServerInformation*> (found.get());
    ASSERT_NE (received, nullptr);
    EXPECT_EQ (received->getClass(), qel::classOf<qel::NetworkServerInformation>());
    EXPECT_EQ (received->address.toString(), "127.0.0.1:" + juce::String (broadcaster.getBoundPort())) << "the sender, not what it wrote";
    EXPECT_EQ (received->hostName.getValue(), juce::SystemStats::getComputerName());
    EXPECT_EQ (received->preciseTimeSinceStartup.getValue(), information.preciseTimeSinceStartup.getValue());
    EXPECT_TRUE (getReports().isEmpty()) << getReports().joinIntoString ("\n");
}

TEST_F (NetworkDiscovery, ADatagramOfAnotherClassYieldsNullAWarningAndNoObject)
{
    const auto canary = stateOf (NetCanaryMessage());
    const auto made = NetCanaryMessage::made.load();
    // The code is valid, so the datagram passes authentication and it is the class check that
    // turns it away, with a warning. The counter was read after the canary's State was built, so
    // it shows that receiving made no object.
    EXPECT_EQ (sendAndReceive (*canary, security.get()).get(), nullptr);
    EXPECT_EQ (getReports(), juce::StringArray ({ "Warning: Discovered object is not a network server information" }));
    EXPECT_EQ (NetCanaryMessage::made.load(), made);
}

TEST_F (NetworkDiscovery, DatagramsWithoutAValidCodeAreDroppedSilently)
{
    const auto information = stateOf (qel::NetworkServerInformation());
    // One State is sent three times: without a code, with the code of another key and with the
    // right one. Only the last yields an object, which proves that the code decided the first two
    // and not the content.
    auto otherKey = makeSecurity ("a key that is not the network's");
    EXPECT_EQ (sendAndReceive (*information, nullptr).get(), nullptr);
    EXPECT_EQ (sendAndReceive (*information, otherKey.get()).get(), nullptr);
    EXPECT_TRUE (getReports().isEmpty()) << getReports().joinIntoString ("\n");
    EXPECT_NE (sendAndReceive (*information, security.get()).get(), nullptr) << "the same State with the right code";
}

TEST_F (NetworkDiscovery, ADatagramThatFillsTheBufferIsWarnedAboutAndReadOn)
{
    // An IPv4 datagram cannot reach 65536 bytes: a smaller buffer shows what a full one does.
    constexpr int bufferBytes = 2048;
    qel::NetworkDiscoverer small (bufferBytes);
    small.setSecurity (security);
    ASSERT_TRUE (small.start (context, "127.0.0.1", 0));

    qel::NetworkServerInformation information;
    juce::MemoryBlock datagram;
    // The host name grows by one letter per round until State and code together reach 2048 bytes.
    // The code is computed anew each round because the content changed. The assertion after the
    // loop catches a step that jumped past the exact size.
    for (int padding = 0; datagram.getSize() < (size_t) bufferBytes; ++padding)
    {
        information.hostName.setValue (juce::String::repeatedString ("h", padding), false);
        juce::MemoryOutputStream stream;
        qel::writeBinary (*stateOf (information), stream);
        datagram = juce::MemoryBlock (stream.getData(), stream.getDataSize());
        qel::appendDatagramCode (*security, datagram);
    }
    ASSERT_EQ (datagram.getSize(), (size_t) bufferBytes);

    juce::DatagramSocket sender;
    sender.write ("127.0.0.1", small.getBoundPort(), datagram.getData(), (int) datagram.getSize());
    qel::ObjectReference found;
    eventually ([&] {
        found = qel::ObjectReference (small.receive (nullptr));
        return found.get() != nullptr;
    },
                1000);
    ASSERT_NE (found.get(), nullptr);
    // The object and the warning both appear: a full buffer raises suspicion, but the datagram is
    // still read.
    EXPECT_EQ (getReports(), juce::StringArray ({ "Warning: Flooded / too large packet in NetworkDiscoverer" }));
}

TEST_F (NetworkDiscovery, AtMostOneDatagramLeavesPerPeriod)
{
    // Taken before the broadcaster starts, so the wait measured to the first datagram cannot come
    // out too short.
    const double start = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    ASSERT_TRUE (broadcaster.start (context, "127.0.0.1", 0, "127.0.0.1", port, 0.2));
    qel::NetworkServerInformation information;
    std::vector<double> sent;
    // With a period of 0.2 s, a window of 1.1 s has room for sends at about 0.2, 0.4, 0.6, 0.8 and
    // 1.0 s, hence at most five. The lower bound of two leaves room for a slow machine.
    while (juce::Time::getMillisecondCounterHiRes() / 1000.0 < start + 1.1)
    {
        // Updating right before send stamps the information with the current time, so the value
        // read back tells when that datagram left. The checks compare these stamps and not the
        // times of arrival, and allow 1 ms of tolerance.
        information.updateFromProgram();
        broadcaster.send (information);
        // Empties the socket before sleeping; the null reference from receive ends the loop.
        while (qel::ObjectReference found { discoverer.receive (nullptr) })
            sent.push_back (dynamic_cast<qel::NetworkServerInformation*> (found.get())->preciseTimeSinceStartup.getValue());
        juce::Thread::sleep (2);
    }
    ASSERT_GE (sent.size(), 2u);
    EXPECT_LE (sent.size(), 5u);
    EXPECT_GE (sent[0] - start, 0.199) << "the first one period after the start";
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_GE (sent[i] - sent[i - 1], 0.199) << i;
}

TEST_F (NetworkDiscovery, StartingTwiceChangesNothingAndBindFailuresAreErrors)
{
    ASSERT_TRUE (broadcaster.start (context, "127.0.0.1", 0, "127.0.0.1", port, 0.5));
    const int bound = broadcaster.getBoundPort();
    EXPECT_TRUE (broadcaster.start (context, "127.0.0.1", 0, "10.0.0.9", 77, 3.0));
    EXPECT_EQ (broadcaster.getBoundPort(), bound);
    EXPECT_EQ (broadcaster.broadcastAddress.getValue(), "127.0.0.1");
    EXPECT_EQ (broadcaster.remotePort.getValue(), port);
    EXPECT_EQ (broadcaster.periodInSeconds.getValue(), 0.5);

    qel::NetworkBroadcaster elsewhere;
    elsewhere.setSecurity (security);
    // The bind fails because the address is expected to belong to no adapter. The broadcaster does
    // not fall back to the local host; it returns false and reports the address and port it tried.
    EXPECT_FALSE (elsewhere.start (context, "10.255.255.1", 0, "127.0.0.1", port, 1.0));
    EXPECT_EQ (getReports(), juce::StringArray ({ "Error: Could not bind port to broadcast 10.255.255.1:0" }));

    qel::NetworkBroadcaster fresh;
    EXPECT_EQ (fresh.broadcastAddress.getValue(), "255.255.255.255");
    EXPECT_EQ (fresh.remotePort.getValue(), 1);
    EXPECT_EQ (fresh.LocalNetworkAddress.toString(), ":0");
}

TEST_F (NetworkDiscovery, WithoutAKeyNothingIsBroadcastOrHeard)
{
    qel::NetworkBroadcaster keyless;
    EXPECT_FALSE (keyless.start (context, "127.0.0.1", 0, "127.0.0.1", port, 0.01));
    qel::NetworkServerInformation information;
    // Twenty rounds of 5 ms make at least 100 ms, ten times the period of 0.01 s, so the silence
    // cannot be put down to a period that has not yet passed.
    for (int i = 0; i < 20; ++i)
    {
        keyless.send (information);
        juce::Thread::sleep (5);
    }
    EXPECT_EQ (discoverer.receive (nullptr), nullptr);

    qel::NetworkDiscoverer deaf;
    EXPECT_FALSE (deaf.start (context, "127.0.0.1", 0));
    // Exact equality also shows that the twenty calls to send added no reports. The missing key is
    // an error for the broadcaster but only a warning for the discoverer.
    EXPECT_EQ (getReports(), juce::StringArray ({ "Error: Network broadcaster not started: no network key",
                                                  "Warning: Network discoverer not started: no network key" }));
}

} // namespace networkDiscoveryTest
