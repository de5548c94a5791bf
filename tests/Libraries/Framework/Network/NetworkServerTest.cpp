// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Starting and stopping a server: no key, a bad address, a port taken, and the connections list.
#include "NetworkTestSupport.h"

#include <gtest/gtest.h>

namespace networkServerTest
{
using namespace networkTestSupport;

/** A port that was free a moment ago. */
int freePort()
{
    // Port 0 lets the system choose. The socket closes when the function returns, which frees the
    // port for the caller.
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    return probe.getBoundPort();
}

// Tells whether a TCP connection is established within 500 ms; the socket closes again on return.
bool canConnect (const juce::String& host, int port)
{
    juce::StreamingSocket socket;
    return socket.connect (host, port, 500);
}

class NetworkServerStart : public serviceTestSupport::ServiceSuite<NetworkTestClasses>
{
protected:
    NetworkServerStart() { context.addView (new serviceTestSupport::LockedRecordingView (reports, lock)); }

    // Copies the matching lines under the lock, so a test can compare them while server threads go
    // on reporting.
    juce::StringArray linesStartingWith (const juce::String& prefix)
    {
        juce::StringArray lines;
        const juce::ScopedLock sl (lock);
        for (auto& line : reports)
            if (line.startsWith (prefix))
                lines.add (line);
        return lines;
    }

    juce::CriticalSection lock;
    juce::StringArray reports;
    // Declared last and therefore destroyed first, while the list and the lock given to its view
    // still exist.
    qel::ExecutionContext context;
};

TEST_F (NetworkServerStart, WithoutAKeyNothingListens)
{
    // A fixed port instead of 0, so that there is a known number to try when the server must not
    // be listening.
    const int port = freePort();
    TestServer server ("127.0.0.1", port);
    EXPECT_FALSE (server.start (context));
    EXPECT_FALSE (server.isListening());
    EXPECT_FALSE (server.isRunning());
    EXPECT_FALSE (canConnect ("127.0.0.1", port));
    const auto where = "127.0.0.1:" + juce::String (port);
    EXPECT_EQ (linesStartingWith ("Error: "), juce::StringArray ({ "Error: Failed to start server on: " + where + " (no network key)" }));
    EXPECT_EQ (server.statuses, juce::StringArray ({ "error: Could not start server on: " + where }));

    // With an empty text makeSecurity skips setKey: the server now has a security, but one whose
    // hasKey is false.
    server.setSecurity (makeSecurity (""));
    EXPECT_FALSE (server.start (context)) << "a security without key is no key";
}

TEST_F (NetworkServerStart, ABadLocalIpListensOnTheLocalHostOnly)
{
    // The test counts on this address belonging to no adapter of the machine.
    TestServer server ("10.255.255.1", 0);
    server.setSecurity (makeSecurity());
    ASSERT_TRUE (server.start (context));
    const int port = server.getListeningPort();
    EXPECT_EQ (linesStartingWith ("Warning: "), juce::StringArray ({ "Warning: Bad local ip: 10.255.255.1 Fallback to local host." }));
    // The section line names the requested port, 0; the port really bound comes from
    // getListeningPort.
    EXPECT_TRUE (linesStartingWith ("Section: ").contains ("Section: Starting server listening on: 127.0.0.1:0"));
    EXPECT_EQ (server.statuses, juce::StringArray ({ "success" }));
    EXPECT_TRUE (server.isRunning());

    EXPECT_TRUE (canConnect ("127.0.0.1", port));
    // A fallback that bound all interfaces would pass the loopback check above, so the machine's
    // other addresses are tried too.
    for (const auto& adapter : qel::getLocalAdapterAddresses())
    {
        if (! adapter.startsWith ("127."))
        {
            EXPECT_FALSE (canConnect (adapter, port)) << adapter;
        }
    }
}

TEST_F (NetworkServerStart, TwoFailingStartsGiveOneErrorAndTwoErrorStatuses)
{
    // Holds the port while it is open, which makes both starts below fail for the same reason.
    juce::StreamingSocket occupant;
    ASSERT_TRUE (occupant.createListener (0, "127.0.0.1"));
    const int port = occupant.getBoundPort();
    const auto where = "127.0.0.1:" + juce::String (port);

    TestServer server ("127.0.0.1", port);
    server.setSecurity (makeSecurity());
    EXPECT_FALSE (server.start (context));
    EXPECT_FALSE (server.start (context));
    // The repeated failure adds no second error line, while the statuses below show that each
    // attempt still gives one.
    EXPECT_EQ (linesStartingWith ("Error: "), juce::StringArray ({ "Error: Failed to start server on: " + where }));
    const auto status = "error: Could not start server on: " + where;
    EXPECT_EQ (server.statuses, juce::StringArray (juce::String (status), juce::String (status)));
    EXPECT_FALSE (server.isRunning());

    // Once it has listened and stopped, a new failure is reported again.
    occupant.close();
    ASSERT_TRUE (server.start (context));
    // The server has to let go of the port before the occupant can take it again.
    server.stop (context);
    ASSERT_TRUE (occupant.createListener (port, "127.0.0.1"));
    EXPECT_FALSE (server.start (context));
    // The reports add up over the whole test: one line for the first two failures, one for this
    // new failure.
    EXPECT_EQ (linesStartingWith ("Error: ").size(), 2);
}

TEST_F (NetworkServerStart, APeerThatCameAndWentBetweenTwoUpdatesLeavesNoEntryButOneNotification)
{
    serviceTestSupport::TestService data ("data");
    serviceTestSupport::ServiceProgram program ({ &data });
    TestServer server;
    std::shared_ptr<const qel::NetworkSecurity> security = makeSecurity();
    server.setSecurity (security);
    ASSERT_TRUE (server.start (context));
    // Brings the list up to date before the change count is read, so that the one change expected
    // later belongs to the peer.
    server.updateConnections();
    const auto changesBefore = server.getConnections().getNumChanges();

    {
        // The inner scope closes the peer's socket at its end, with no updateConnections between
        // arrival and departure.
        RawPeer peer;
        ASSERT_TRUE (peer.connect (server.getListeningPort()));
        ASSERT_TRUE (peer.handshake (security));
        juce::Thread::sleep (100); // the server's side of the handshake ends
    }
    juce::Thread::sleep (100); // and the close is noticed

    server.updateConnections();
    EXPECT_EQ (server.getConnections().size(), 0);
    // The peer is never seen in the list, but its visit still counts as one change.
    EXPECT_EQ (server.getConnections().getNumChanges(), changesBefore + 1);
    server.stop (context);
}

TEST_F (NetworkServerStart, ASecondStartClosesTheConnectionsOfTheFirst)
{
    std::shared_ptr<const qel::NetworkSecurity> security = makeSecurity();
    TestServer server;
    server.setSecurity (security);
    ASSERT_TRUE (server.start (context));
    RawPeer peer;
    ASSERT_TRUE (peer.connect (server.getListeningPort()));
    ASSERT_TRUE (peer.handshake (security));
    // The condition calls updateConnections on every try, so a connection made in the meantime can
    // enter the list.
    ASSERT_TRUE (eventually ([&] {
        server.updateConnections();
        return server.getConnections().size() == 1;
    }));

    // No stop in between: the start itself must end the first run. The list is checked at once,
    // without another updateConnections.
    ASSERT_TRUE (server.start (context));
    EXPECT_EQ (server.getConnections().size(), 0);
    // The test never closes the peer's socket, so a closed link here is the server's doing.
    EXPECT_TRUE (peer.isClosedWithin (2000));
    EXPECT_TRUE (linesStartingWith ("Section: ").contains ("Section: Stopping server with 1 connections"));
}

} // namespace networkServerTest

namespace networkServerTest
{
// Runs the probe as a program of its own, because it replaces the allocator of its whole process.
TEST (NetworkAllocation, NoFrameIsAllocatedFromItsHeaderOnly)
{
#ifndef VIMOR_NETWORK_ALLOCATION_PROBE_PATH
    GTEST_SKIP() << "the allocation probe is not built with the sanitizers";
#else
    juce::ChildProcess probe;
    ASSERT_TRUE (probe.start (VIMOR_NETWORK_ALLOCATION_PROBE_PATH, juce::ChildProcess::wantStdOut));
    // Reads until the probe closes its output, so the wait that follows is mainly for the exit
    // code.
    const auto output = probe.readAllProcessOutput();
    probe.waitForProcessToFinish (30000);
    // Exit code 2 means a sanitizer build; the probe's own message becomes the reason for
    // skipping.
    if (probe.getExitCode() == 2)
        GTEST_SKIP() << output;
    EXPECT_EQ (probe.getExitCode(), 0u) << output;
    // One line per case, so a probe that ended early does not pass.
    EXPECT_EQ (juce::StringArray::fromLines (output.trim()).size(), 4) << output;
#endif
}
} // namespace networkServerTest
