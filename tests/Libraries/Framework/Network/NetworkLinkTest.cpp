// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A server and a client in one program, on 127.0.0.1 with real sockets: authentication, batches
// both ways, remote calls, reconnection, and the peers the server refuses.
#include "NetworkTestSupport.h"

#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace networkLinkTest
{
using namespace networkTestSupport;
using serviceTestSupport::LockedRecordingView;
using serviceTestSupport::runOn;
using serviceTestSupport::ServiceProgram;
using serviceTestSupport::TestService;

// The fixture runs the server on the data service's thread and gives the client its own thread,
// all in one process. Both ends share one NetworkSecurity object and so one key, until a test
// gives the client another.
class NetworkLink : public serviceTestSupport::ServiceSuite<NetworkTestClasses>
{
protected:
    void SetUp() override
    {
        // Records is reached through a static accessor and outlives a single test, so texts left
        // from an earlier test would spoil the counts and the order checked here.
        Records::get().clear();
        // Half a second keeps the silent peer's case short: its refusal has to come within the
        // 5000 ms that the test waits for the socket to close.
        security->limits.handshakeTimeoutMs = 500;
        program = std::make_unique<ServiceProgram> (std::vector<qel::Service*> { &data, &session });
        program->getExecutionContext().addView (new LockedRecordingView (programReports, programReportsLock));
        data.start();
        session.start();

        server.setSecurity (security);
        bool started = false;
        // The server is started on the data service's own thread, with that service's execution
        // context. The flag is read right after, which works because runOn waits for the lambda to
        // finish.
        ASSERT_TRUE (runOn (data, [this, &started] { started = server.start (data.getExecutionContext()); }));
        ASSERT_TRUE (started);
        // The port is asked of the running server, not fixed, and the clients and raw peers in
        // these tests connect to this number.
        port = server.getListeningPort();
        ASSERT_GT (port, 0);

        client.getConnection().setSecurity (security);
        client.getConnection().setListener (&clientListener);
    }

    void TearDown() override
    {
        // The order matters. The client goes first so that it does not try to reconnect while the
        // server stops. The server stops on the data service's thread, so that service must still
        // run. The program goes last, since it was built with pointers to both services.
        client.stopThread (6000);
        runOn (data, [this] { server.stop (data.getExecutionContext()); });
        data.stop (5000);
        session.stop (5000);
        program.reset();
    }

    void connectClient (const juce::String& description)
    {
        // The description has to be set before connecting, because the hello carries it and the
        // server's connection takes its name from there.
        client.getConnection().setDescription (description);
        client.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", port));
        ASSERT_TRUE (client.waitForConnection (5000));
    }

    /** The descriptions of the server's connections, after an update on the data service. */
    juce::StringArray serverConnections()
    {
        juce::StringArray descriptions;
        runOn (data, [this, &descriptions] {
            // The update runs just before the list is read, and both on the data service's thread,
            // so the names are those of the list as this update left it.
            server.updateConnections();
            for (int i = 0; i < server.getConnections().size(); ++i)
                descriptions.add (server.getConnections()[i]->getDescription());
        });
        return descriptions;
    }

    bool serverConnectionsAre (const juce::StringArray& expected)
    {
        // Each try asks for the whole list again, since a connection appears or goes some time
        // after the client acts. The comparison is exact: one connection too many fails it just as
        // a missing one does.
        return eventually ([&] { return serverConnections() == expected; });
    }

    /** The program's reports that name a refused peer. */
    juce::StringArray refusals()
    {
        // Reports are added from other threads through the recording view, which takes this same
        // lock. The matching lines are copied, so callers can index the result without holding it.
        const juce::ScopedLock sl (programReportsLock);
        juce::StringArray lines;
        for (auto& line : programReports)
            if (line.contains (" refused: "))
                lines.add (line);
        return lines;
    }

    /** Posts a ping from the client's session to the server's data service and waits for it. */
    bool pingGetsThrough (const juce::String& text)
    {
        // The false asks for no answer, so one ping leaves one text in Records. Texts stay there
        // until clear() is called, so each call needs a text not used since then, or the wait
        // would end at once on the old one.
        client.getConnection().getOrCreateProcessor ("session", "data")->postMessage (NetPingMessage (text, false), nullptr);
        return eventually ([&] {
            const juce::ScopedLock sl (Records::get().lock);
            return Records::get().texts.contains (text);
        });
    }

    std::shared_ptr<qel::NetworkSecurity> security = makeSecurity();
    TestService data { "data" }, session { "session" };
    // TearDown resets this itself. The view inside it writes to programReports under
    // programReportsLock, and both are declared after it, so by member order alone they would be
    // destroyed before the program.
    std::unique_ptr<ServiceProgram> program;
    juce::CriticalSection programReportsLock;
    juce::StringArray programReports;
    TestServer server;
    qel::NetworkConnectionListener clientListener;
    qel::NetworkClient client;
    // Zero until SetUp has started the server.
    int port = 0;
};

TEST_F (NetworkLink, TheClientAuthenticatesAndItsHelloNamesItsConnection)
{
    connectClient ("Stage Left");
    EXPECT_TRUE (serverConnectionsAre ({ "Stage Left" }));
    EXPECT_EQ (client.getConnection().getHostName(), "127.0.0.1");
    EXPECT_EQ (client.getConnection().getPort(), port);
    EXPECT_TRUE (refusals().isEmpty()) << refusals().joinIntoString ("\n");
}

TEST_F (NetworkLink, BatchesFlowBothWaysAndRunOnTheTargetServicesThreads)
{
    connectClient ("Stage Left");
    auto* toData = client.getConnection().getOrCreateProcessor ("session", "data");
    // Two messages in one batch, of which only the first asks for an answer. That makes three
    // records in total: two on the data service and one back on the session.
    toData->postMessages ({ stateOf (NetPingMessage ("one", true)), stateOf (NetPingMessage ("two", false)) }, nullptr);

    // The wait comes before the lock is taken. Holding the lock while waiting would keep the
    // services' threads from adding the records waited for.
    ASSERT_TRUE (eventually ([] { return Records::get().size() == 3; }));
    auto& records = Records::get();
    const juce::ScopedLock sl (records.lock);
    EXPECT_EQ (records.texts.joinIntoString (","), "one,two,one back");
    EXPECT_EQ (records.threads[0], data.getServiceThreadId());
    EXPECT_EQ (records.threads[1], data.getServiceThreadId());
    EXPECT_EQ (records.threads[2], session.getServiceThreadId()) << "the answer runs on the session's thread";
    EXPECT_EQ (records.fromNetwork, (std::vector<bool> { true, true, true }));
    // The answer came back through the processor the client posted with.
    EXPECT_EQ (client.getConnection().getOrCreateProcessor ("session", "data"), toData);
}

TEST_F (NetworkLink, ARemoteCallAcrossTheLinkReturnsItsResult)
{
    connectClient ("Stage Left");
    juce::String answer;
    // The call is made from the session's thread and blocks it until the result is there or 5000
    // ms have passed. The data service answers on its own thread, so the two do not wait on each
    // other.
    ASSERT_TRUE (runOn (session, [this, &answer] {
        NetEchoCall call ("hello");
        std::unique_ptr<qel::Object> result (client.getConnection().getOrCreateProcessor ("session", "data")->call (call, 5000));
        // A null result becomes a text of its own, so a call without a result fails the comparison
        // below instead of crashing the test.
        answer = result != nullptr ? result->toString() : juce::String ("<null>");
    }));
    // The added exclamation mark shows that the far side worked on the text and did not just hand
    // it back.
    EXPECT_EQ (answer, "hello!");
    EXPECT_TRUE (session.getErrors().isEmpty()) << session.getErrors().joinIntoString ("\n");
}

TEST_F (NetworkLink, AfterAServerRestartTheClientReconnectsAndSaysHelloAgain)
{
    connectClient ("Stage Left");
    ASSERT_TRUE (serverConnectionsAre ({ "Stage Left" }));

    runOn (data, [this] { server.stop (data.getExecutionContext()); });
    // Without this wait the later waitForConnection could return at once on the old connection
    // that the client had not yet seen close.
    EXPECT_TRUE (eventually ([this] { return ! client.isConnected(); }));
    // The client goes on trying the address it was given, so the restarted server has to listen on
    // the same port as before.
    server.port = port;
    bool restarted = false;
    runOn (data, [this, &restarted] { restarted = server.start (data.getExecutionContext()); });
    ASSERT_TRUE (restarted);

    EXPECT_TRUE (client.waitForConnection (5000));
    EXPECT_TRUE (serverConnectionsAre ({ "Stage Left" })) << "a new connection, named by a new hello";
    EXPECT_TRUE (pingGetsThrough ("after restart"));
}

TEST_F (NetworkLink, APeerWithAnotherKeyIsRefusedOnceAndNeverConnects)
{
    auto otherKey = makeSecurity ("another key, just as long as the first");
    client.getConnection().setSecurity (otherKey);
    client.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", port));
    EXPECT_FALSE (client.waitForConnection (1500));
    // The client's thread is stopped before the reports are read, so no further retry can add a
    // line between the two checks.
    client.stopThread (6000);

    // The client saw the server's proof fail; it reports that once, however often it retried.
    EXPECT_EQ (refusals(), juce::StringArray ({ "Warning: Network peer 127.0.0.1:" + juce::String (port) + " refused: wrong key" }));
    // The exact comparison above also rules out a line from the server's side, whose lines carry
    // no port. The server must not list a connection that never finished its handshake.
    EXPECT_TRUE (serverConnections().isEmpty());
}

//==============================================================================
/** A peer that breaks the protocol, and why the server refuses it. */
struct Refusal
{
    // Shown in the failure trace and also used in the text of the ping that follows the case, so
    // it has to differ from case to case.
    const char* name;
    // Returns whether the peer could do all it set out to do, such as finish the handshake and
    // send its bytes. True says nothing about how the server took them; the loop checks that
    // apart.
    std::function<bool (RawPeer&, const std::shared_ptr<const qel::NetworkSecurity>&)> act;
    // The exact words the server's report has after "refused: ".
    juce::String reason;
};

/** A State nested depth levels deep below a ping. */
std::shared_ptr<qel::State> deepPing (int depth)
{
    auto state = stateOf (NetPingMessage ("deep", false));
    auto inner = std::make_shared<qel::State> ("bottom");
    // Built from the inside out: each round wraps what is there in one more State under "x". A
    // depth of 200 gives 200 shells around "bottom", well past the 128 levels named in the
    // refusal.
    for (int i = 0; i < depth; ++i)
    {
        auto outer = std::make_shared<qel::State>();
        outer->addVariable ("x", inner);
        inner = outer;
    }
    state->addVariable ("nested", inner);
    return state;
}

TEST_F (NetworkLink, RefusedPeersAreReportedOnceAndLeaveTheQueueEmptyWhileTheGoodClientIsServed)
{
    connectClient ("Good");
    ASSERT_TRUE (serverConnectionsAre ({ "Good" }));
    const auto magic = qel::NetworkProtocol::magicNumber;
    // The canary's State is made here: making it creates an instance on purpose.
    const auto canary = stateOf (NetCanaryMessage());

    // The first four cases fail before the handshake is done; the others complete it first, so
    // that the checks on later frames are reached. Each breach is kept narrow: the first frame has
    // a hello's 33 bytes but starts with 7 where a hello has 1. The silent peer does nothing and
    // is refused by the time limit alone. The two oversized lengths must be refused from the
    // header, since the peer sends at most 4096 bytes after it.
    const Refusal refusalCases[] = {
        { "a first frame that is no hello", [=] (RawPeer& p, const auto&) { return p.sendFrame (magic, 33, std::vector<char> (33, 7)); }, "no handshake" },
        { "silence", [] (RawPeer&, const auto&) { return true; }, "no handshake" },
        { "a wrong magic number", [=] (RawPeer& p, const auto&) { return p.sendFrame (0x12345678, 33, std::vector<char> (33, 1)); }, "wrong magic number" },
        { "a proof without the key", [=] (RawPeer& p, const auto&) {
             // A well-formed hello: the type byte 1 and a nonce of 32 zero bytes. The server
             // answers with 8 header bytes and 65 more, 73 in all, and only then does the peer
             // send a proof of the right size with the wrong content.
             std::vector<char> hello (33, 0);
             hello[0] = 1;
             return p.sendFrame (magic, 33, hello) && p.receive (300) && p.received.size() == 8 + 65 && p.sendFrame (magic, 33, std::vector<char> (33, 3));
         },
          "wrong key" },
        { "an altered frame", [] (RawPeer& p, const auto& s) {
             if (! p.handshake (s))
                 return false;
             auto frame = p.seal ({ stateOf (NetPingMessage ("altered", false)) });
             // Byte 30 lies behind the 8 header bytes and the 8 bytes of the sequence number. The
             // length still reads correctly, so the changed bit can only be caught by the
             // authentication code.
             frame[30] ^= 1;
             return p.send (frame);
         },
          "bad frame authentication" },
        { "a replayed frame", [] (RawPeer& p, const auto& s) {
             if (! p.handshake (s))
                 return false;
             // The first copy is valid and is accepted, so it is addressed to "nobody" and leaves
             // no text in Records. The second is the same to the byte and its code is right; only
             // its used sequence number gives it away.
             const auto frame = p.seal ({ stateOf (NetPingMessage ("replayed", false)) }, "nobody");
             return p.send (frame) && p.send (frame);
         },
          "frame out of sequence" },
        { "frames out of order", [] (RawPeer& p, const auto& s) {
             if (! p.handshake (s))
                 return false;
             // This empty batch is there to take the first sequence number. The second frame then
             // arrives with a correct code but a number ahead of the one the server expects, and
             // its ping must not run.
             const auto first = p.seal ({}, "nobody");
             const auto second = p.seal ({ stateOf (NetPingMessage ("reordered", false)) });
             return p.send (second) && p.send (first);
         },
          "frame out of sequence" },
        { "a wrong magic number after the handshake", [] (RawPeer& p, const auto& s) { return p.handshake (s) && p.sendFrame (0xdeadbeef, 40, std::vector<char> (40, 0)); }, "wrong magic number" },
        { "a length of 0x7fffffff", [=] (RawPeer& p, const auto& s) { return p.handshake (s) && p.sendFrame (magic, 0x7fffffff, std::vector<char> (4096, 0)); }, "frame of 2147483647 bytes over the limit of 16777216 bytes" },
        { "a length just over the cap", [=] (RawPeer& p, const auto& s) { return p.handshake (s) && p.sendFrame (magic, 16777217); }, "frame of 16777217 bytes over the limit of 16777216 bytes" },
        { "a message class off the list", [=] (RawPeer& p, const auto& s) {
             // An acceptable ping stands before the canary in the same batch. It must not run
             // either: the batch is refused as a whole, which the count of texts at the end of the
             // loop shows.
             return p.handshake (s) && p.send (p.seal ({ stateOf (NetPingMessage ("first", false)), canary }));
         },
          "message class NetCanaryMessage not accepted by service data" },
        { "a message nested too deeply", [] (RawPeer& p, const auto& s) { return p.handshake (s) && p.send (p.seal ({ deepPing (200) })); }, "message nested deeper than 128 levels" },
        { "a flood of frames", [=] (RawPeer& p, const auto& s) {
             if (! p.handshake (s))
                 return false;
             // An empty frame is just its 8 header bytes, so this is 24,000 bytes of frames that
             // are harmless one by one. Only their number gets the peer refused.
             std::vector<char> flood;
             for (int i = 0; i < 3000; ++i)
                 qel::NetworkProtocol::appendFrame (nullptr, 0, flood);
             return p.send (flood);
         },
          "too many frames" },
    };

    std::shared_ptr<const qel::NetworkSecurity> peerSecurity = security;
    for (const auto& c : refusalCases)
    {
        SCOPED_TRACE (c.name);
        // Reports pile up over the cases, so the count from before is also the index of the line
        // this case should add.
        const auto before = refusals().size();
        RawPeer peer;
        ASSERT_TRUE (peer.connect (port));
        // Counted after the canary's State was made, so the instance made for that purpose is
        // already included and a further one can only come from handling the peer's bytes.
        const auto canariesBefore = NetCanaryMessage::made.load();
        EXPECT_TRUE (c.act (peer, peerSecurity));
        EXPECT_TRUE (peer.isClosedWithin (5000));
        ASSERT_TRUE (eventually ([&] { return refusals().size() > before; }));
        // A short pause gives a second report about the same peer time to turn up before the count
        // is checked.
        juce::Thread::sleep (20);
        EXPECT_EQ (refusals().size(), before + 1) << "reported once";
        EXPECT_EQ (refusals()[before], "Warning: Network peer 127.0.0.1 refused: " + c.reason);
        EXPECT_EQ (NetCanaryMessage::made.load(), canariesBefore) << "nothing is made from a refused message";

        // Nothing reached the data service: the next thing it processes is the good client's ping.
        EXPECT_TRUE (pingGetsThrough (juce::String ("after ") + c.name));
        {
            const juce::ScopedLock sl (Records::get().lock);
            // The one text is the good client's ping. A message let through from the refused peer
            // would have been recorded too and made it two.
            EXPECT_EQ (Records::get().texts.size(), 1) << Records::get().texts.joinIntoString (",");
        }
        // Starts the next case with no texts, as its count of one needs.
        Records::get().clear();
    }
    EXPECT_TRUE (serverConnectionsAre ({ "Good" })) << "refused peers are gone, the good client stays";
}

/** Writes each report in two steps, as the log file's view does (the time, then the text), and
    counts the reports that another thread began between the two. */
struct TwoStepView : qel::ExecutionContextView
{
    void warning (const juce::String&) override { step(); }
    void error (const juce::String&) override { step(); }
    void step()
    {
        // fetch_add returns the value from before. A thread that enters while another sleeps below
        // gets 1 and counts an overlap; with reports made one at a time it gets 0 each time.
        if (inside.fetch_add (1) != 0)
            ++overlaps;
        // Holds the gap between the two steps open, so that reports from several threads would
        // meet here if nothing kept them apart.
        juce::Thread::sleep (1);
        inside.fetch_sub (1);
    }
    // Atomic because the view has to count correctly in the very case it looks for, when several
    // threads are inside it at once.
    std::atomic<int> inside { 0 }, overlaps { 0 };
};

/** A connection from 127.0.0.2 (or the loopback address given) to the port on 127.0.0.1 that
    never speaks; -1 when it cannot be opened. */
int openSilentConnection (int port, std::uint32_t fromAddress = 0x7F000002)
{
    const int handle = ::socket (AF_INET, SOCK_STREAM, 0);
    if (handle < 0)
        return -1;
    sockaddr_in from {}, to {};
    from.sin_family = to.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl (fromAddress);
    to.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    to.sin_port = htons ((std::uint16_t) port);
    ::fcntl (handle, F_SETFL, O_NONBLOCK);
    if (::bind (handle, reinterpret_cast<const sockaddr*> (&from), sizeof (from)) != 0)
    {
        ::close (handle);
        return -1;
    }
    ::connect (handle, reinterpret_cast<const sockaddr*> (&to), sizeof (to));
    // The socket does not block, so the connection may still be under way here. A handle means
    // that it was begun, not that the server has taken it.
    return handle;
}

int countThreads()
{
    // Linux keeps one directory per thread of the process here. Server and client share the
    // process, so the number covers both.
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}

TEST_F (NetworkLink, AFloodOfSilentConnectionsGetsNoThreadsWhileAKeyedPeerStillConnects)
{
    // 1,000 connections from 127.0.0.2, in five rounds of 200 held open together; the last round
    // stays open past the handshake limit, so that the connections still in the handshake are
    // refused at the same moment.
    security->limits.handshakeTimeoutMs = qel::NetworkLimits().handshakeTimeoutMs;
    const int cap = security->limits.maxHandshakingConnections;
    // The pointer is kept to read the overlaps at the end; the program that has the view lives
    // until TearDown.
    auto* twoStep = new TwoStepView();
    program->getExecutionContext().addView (twoStep);
    const int before = countThreads();

    client.getConnection().setDescription ("Keyed");
    // The client's thread, its link's thread and the server's thread for it.
    const int allowed = before + cap + 3;
    int most = 0;
    bool keyedDuringFlood = false;
    std::vector<int> round;
    for (int r = 0; r < 5; ++r)
    {
        for (int i = 0; i < 200; ++i)
            if (const int handle = openSilentConnection (port); handle >= 0)
                round.push_back (handle);
        // A socket that could not be opened was left out of the list, so a short round stops the
        // test here instead of passing as a smaller flood.
        ASSERT_EQ (round.size(), 200u) << "round " << r;
        // The keyed client starts only once the first 200 connections have been opened, so it has
        // to get in against the flood and not ahead of it.
        if (r == 0)
            client.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", port));
        const auto roundStart = juce::Time::getMillisecondCounter();
        // Four rounds last 300 ms each. The last one outlasts the handshake limit by 1500 ms, so
        // that the refusals for lack of a handshake fall within it.
        const int holdMs = r < 4 ? 300 : security->limits.handshakeTimeoutMs + 1500;
        while ((int) (juce::Time::getMillisecondCounter() - roundStart) < holdMs)
        {
            // The thread count is sampled about every 5 ms and the highest is kept, since a look
            // after the flood would miss threads that had already ended.
            most = std::max (most, countThreads());
            keyedDuringFlood = keyedDuringFlood || client.isConnected();
            juce::Thread::sleep (5);
        }
        for (const int handle : round)
            ::close (handle);
        round.clear();
    }

    EXPECT_LE (most, allowed) << "threads before the flood: " << before;
    EXPECT_TRUE (keyedDuringFlood);
    EXPECT_TRUE (serverConnectionsAre ({ "Keyed" }));
    EXPECT_EQ (twoStep->overlaps.load(), 0) << "reports of several threads came in between one another";
    // The summary comes some time after the burst, hence the wait. It says "refused in that burst"
    // and not " refused: ", so refusals() leaves it out of the lines counted below.
    ASSERT_TRUE (eventually (
        [this] {
            const juce::ScopedLock sl (programReportsLock);
            return programReports.joinIntoString ("\n").contains ("Warning: Network connections refused in that burst: ");
        },
        3000));
    const auto lines = refusals();
    ASSERT_FALSE (lines.isEmpty());
    EXPECT_EQ (lines[0], "Warning: Network peer 127.0.0.2 refused: more than " + juce::String (security->limits.maxHandshakingConnectionsPerAddress) + " connections in handshake from its address");
    // One line for the burst, one for each connection in the handshake when the time ran out.
    EXPECT_LE (lines.size(), 1 + cap) << lines.joinIntoString ("\n");
    for (const auto& line : lines)
        EXPECT_TRUE (line.startsWith ("Warning: Network peer 127.0.0.2 refused: ")) << line;
}

/** Connections that never speak, half from 127.0.0.1 and half from 127.0.0.2, held open on a
    thread of their own; each one the server closes is opened again at once. It also keeps the
    most threads the process had while it ran. */
class SilentFlood
{
public:
    SilentFlood (int serverPort, int numConnections) : port (serverPort), count (numConnections), thread ([this] { run(); }) {}

    ~SilentFlood()
    {
        // The thread has to be joined before the handles are closed, because run() replaces
        // handles in the same list without a lock.
        stopping = true;
        thread.join();
        for (const auto& connection : connections)
            ::close (connection.handle);
    }

    /** How many connections the server had closed, and were opened again. */
    int getReopened() const { return reopened.load(); }
    /** The most threads the process had. */
    int getMostThreads() const { return mostThreads.load(); }

private:
    struct Connection
    {
        int handle;
        // Kept in host byte order so that a closed connection is opened again from the same
        // address and the two halves stay equal.
        std::uint32_t from;
    };

    void run()
    {
        for (int i = 0; i < count; ++i)
        {
            const std::uint32_t from = i % 2 == 0 ? 0x7F000001 : 0x7F000002;
            connections.push_back ({ openSilentConnection (port, from), from });
        }
        std::vector<pollfd> entries (connections.size());
        // Set a second back so that the first pass already counts the threads.
        auto lastCount = juce::Time::getMillisecondCounter() - 1000;
        while (! stopping)
        {
            // Filled anew on every pass, since handles change below. The list itself no longer
            // grows, so entry i belongs to connection i. poll() skips a negative handle, and its
            // timeout of 1 ms is the loop's only pause.
            for (size_t i = 0; i < connections.size(); ++i)
                entries[i] = { connections[i].handle, POLLIN, 0 };
            ::poll (entries.data(), (nfds_t) entries.size(), 1);
            for (size_t i = 0; i < connections.size(); ++i)
            {
                if (entries[i].revents == 0 && connections[i].handle >= 0)
                    continue;
                char byte;
                // An event need not mean that the connection is closed. EAGAIN says that it is
                // open with nothing to read, so it is kept; a return of 0 is the server's close,
                // and the place is filled again.
                if (connections[i].handle >= 0 && ::recv (connections[i].handle, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN)
                    continue;
                ::close (connections[i].handle);
                connections[i].handle = openSilentConnection (port, connections[i].from);
                ++reopened;
            }
            if (juce::Time::getMillisecondCounter() - lastCount >= 5)
            {
                // Only this thread writes the value, so reading it and storing the larger one
                // needs no exchange. The test's thread just reads it.
                mostThreads = std::max (mostThreads.load(), countThreads());
                lastCount = juce::Time::getMillisecondCounter();
            }
        }
    }

    const int port, count;
    std::vector<Connection> connections;
    std::atomic<bool> stopping { false };
    std::atomic<int> reopened { 0 }, mostThreads { 0 };
    // Declared last because the thread starts in the constructor and uses the other members at
    // once; they have to be initialised by then.
    std::thread thread;
};

TEST_F (NetworkLink, KeyedPeersGetInWhileSilentConnectionsFromTwoAddressesFillTheHandshake)
{
    // Silent connections time out as they would in a show, and come back at once.
    security->limits.handshakeTimeoutMs = qel::NetworkLimits().handshakeTimeoutMs;
    const int cap = security->limits.maxHandshakingConnections;
    // The first flood is just as large as the limit on connections in the handshake; the second
    // has 100 connections.
    for (const int silent : { cap, 100 })
    {
        SCOPED_TRACE (juce::String (silent) + " silent connections");
        const int before = countThreads();
        int connected = 0;
        {
            // The inner block ends the flood, its thread included, before the next round counts
            // the threads it starts from.
            SilentFlood flood (port, silent);
            // The flood holds every place in the handshake before the keyed peer comes.
            juce::Thread::sleep (300);

            qel::NetworkConnection keyed;
            keyed.setSecurity (security);
            // Each attempt ends with a disconnect, so the next one has to win a place in the
            // handshake again. One miss in ten is tolerated.
            for (int attempt = 0; attempt < 10; ++attempt)
            {
                // The peer shares its address, 127.0.0.1, with half of the flood.
                if (keyed.connectToSocket ("127.0.0.1", port, 1000))
                    ++connected;
                keyed.disconnect();
                juce::Thread::sleep (20);
            }
            EXPECT_GE (connected, 9);
            // The flood's thread, the keyed peer's link thread and the server's thread for it.
            EXPECT_LE (flood.getMostThreads(), before + cap + 3) << "threads before the flood: " << before;
            // Only a flood above the limit is sure to have connections closed by it. One of
            // exactly that size might be left alone until the handshake time runs out.
            if (silent > cap)
            {
                EXPECT_GT (flood.getReopened(), 0) << "the server closed the connections over its limits";
            }
        }
    }
}

} // namespace networkLinkTest
