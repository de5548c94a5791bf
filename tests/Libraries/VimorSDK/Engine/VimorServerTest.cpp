// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Element/ElementTestSupport.h"

#include "Libraries/Framework/Network/NetworkDiscoverer.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/VimorSDK/Engine/VimorServer.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vimorServerTest
{
using namespace elementTestSupport;

// Runs the engine's server on loopback with real sockets, and checks the information object it
// broadcasts about itself. SetUp hands the server a keyed security object, finds a port number and
// writes the network configuration, but leaves the call of start to each test. For announcements a
// test must call update repeatedly, while a discoverer that shares the same security object
// collects what arrives. The naming and filling tests work on an information object directly and
// need no started server. TearDown stops the server before the base fixture goes, whether or not a
// start succeeded.
class EngineServer : public RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        security = std::make_shared<qel::NetworkSecurity>();
        const juce::String key ("engine server test key 0123456789");
        // The key goes in as raw bytes with its UTF-8 byte count, which leaves out the terminating
        // zero. The fixture keeps the security object so that a discoverer can be given the same
        // one.
        security->setKey (key.toRawUTF8(), key.getNumBytesAsUTF8());
        engine->server.setNetworkSecurity (security);

        juce::StreamingSocket probe;
        // Port 0 lets the system choose a port. The number must be read before the close, because
        // a closed socket has none, and the close must come before the server binds that number.
        probe.createListener (0, "127.0.0.1");
        port = probe.getBoundPort();
        probe.close();

        // The settings have to be in place before a test calls start. With the broadcast address
        // on loopback too, the announcements stay on this machine.
        auto& network = engine->configuration.network;
        network.enableVimorNet.setValue (true);
        network.runServer.setValue (true);
        network.address.localIp.setValue ("127.0.0.1");
        network.address.localPort.setValue (port);
        network.broadcastAddress.setValue ("127.0.0.1");
    }

    void TearDown() override
    {
        engine->server.stop (service.getExecutionContext());
        RenderingFixture::TearDown();
    }

    std::shared_ptr<qel::NetworkSecurity> security;
    // Chosen anew by SetUp for each test. Tests connect to this number, occupy it or expect it in
    // messages.
    int port = 0;
};

TEST_F (EngineServer, AnnouncesItselfOnLoopbackEverySecondAndAcceptsConnections)
{
    qel::NetworkDiscoverer discoverer;
    discoverer.setSecurity (security);
    // The announcement port is a fixed number that another process may hold, so a failed start
    // skips the test. The skip leaves the test body before the server is started.
    if (! discoverer.start (service.getExecutionContext(), "127.0.0.1", vimor::VimorServer::announcementPort))
        GTEST_SKIP() << "the announcement port is taken on this machine";
    adopt (static_cast<vimor::DataRootDirectory*> (qel::classOf<vimor::DataRootDirectory>()->createObject (nullptr)));
    // The 50.0 given here is the rate that the first announcement must carry in gpuRate.
    engine->renderingContext.frameInformation.setFrame (0, 50.0);

    ASSERT_TRUE (engine->server.start (service.getExecutionContext())) << service.reports.joinIntoString ("\n");
    EXPECT_TRUE (engine->server.isListening());
    // The one configured number serves twice: the broadcaster is bound to it here, and the stream
    // client at the end of the test connects to it. Datagram and stream ports are separate number
    // spaces, so the two don't collide.
    EXPECT_EQ (engine->server.getBroadcaster (0).getBoundPort(), port);

    std::vector<std::pair<juce::String, double>> received;
    // The loop ends at the second announcement. With one announcement a second, 3000 ms is enough
    // for two, and a silent server fails at the size check below instead of hanging the test.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 3000.0;
    while (received.size() < 2 && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        engine->server.update();
        // Takes everything that has arrived until receive gives null. The reference added to each
        // object and released at the end frames its use, so the values are copied out before the
        // release.
        while (auto* found = discoverer.receive (nullptr))
        {
            found->addReference();
            if (auto* information = dynamic_cast<vimor::VimorServerInformation*> (found))
            {
                received.emplace_back (information->hostName.getValue(), information->gpuRate.getValue());
                EXPECT_EQ (information->devices.size(), 0);
            }
            found->releaseReference();
        }
        // The pause makes update run up to about 50 times a second, far more often than
        // announcements are due, so their spacing comes from the server and not from this loop.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    // An assertion and not an expectation, because the next lines index the vector.
    ASSERT_GE (received.size(), 2u);
    EXPECT_EQ (received[0].first, juce::SystemStats::getComputerName());
    EXPECT_DOUBLE_EQ (received[0].second, 50.0);

    juce::StreamingSocket client;
    EXPECT_TRUE (client.connect ("127.0.0.1", port, 1000));
}

TEST_F (EngineServer, AServerPortTakenByAnotherSocketFailsEveryStartAndNeverListens)
{
    // A plain socket without address reuse holds the port.
    const int taken = ::socket (AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE (taken, 0);
    // The blocker is a datagram socket on the same loopback address and port that the server's
    // broadcaster needs. Port and address are stored in network byte order, hence htons and htonl.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons ((uint16_t) port);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    ASSERT_EQ (::bind (taken, (sockaddr*) &address, sizeof (address)), 0);
    // The second round shows that a failed start leaves nothing behind that would make the next
    // one succeed or look running. Clearing the reports first makes each round prove its own
    // message.
    for (int frame = 0; frame < 2; ++frame)
    {
        service.reports.clear();
        EXPECT_FALSE (engine->server.start (service.getExecutionContext()));
        // Comparing with a one-entry array also rules out any further error in the same attempt.
        EXPECT_EQ (service.reported ("Error: "), juce::StringArray ({ "Could not bind port to broadcast 127.0.0.1:" + juce::String (port) }));
        EXPECT_FALSE (engine->server.isListening());
        EXPECT_FALSE (engine->server.isRunning());
    }
    ::close (taken);
}

TEST_F (EngineServer, AnUnusableListeningAddressIsRefused)
{
    // This address is from a range reserved for documentation, so no interface of the test machine
    // is expected to have it and listening on it must fail.
    engine->configuration.network.address.localIp.setValue ("203.0.113.9");
    EXPECT_FALSE (engine->server.start (service.getExecutionContext()));
    EXPECT_FALSE (engine->server.isListening());
    EXPECT_TRUE (service.reported ("Error: ").contains ("Server not started: cannot listen on 203.0.113.9"));
}

using ServerWithoutEngine = ElementSuite;

TEST_F (ServerWithoutEngine, UsesTheDefaultPortAndBroadcastAddress)
{
    // This server belongs to no engine and so has no configuration to read; the getters must
    // answer with their fallback values.
    Holder<vimor::VimorServer> loose;
    EXPECT_EQ (loose->getPort(), 5186);
    EXPECT_EQ (loose->getListeningAddress(), "");
    EXPECT_EQ (loose->getBroadcastHost(), "255.255.255.255");
}

TEST_F (EngineServer, AnInformationIsNamedByItsHostAndAPortOtherThanTheDefault)
{
    struct Case
    {
        const char* hostName;
        const char* host;
        int port;
        const char* name;
    };
    for (const auto& c : { Case { "", "10.0.0.2", 6000, "10.0.0.2:6000" }, Case { "", "10.0.0.2", 5186, "10.0.0.2" }, Case { "stage", "10.0.0.2", 6000, "stage:6000" },
                           Case { "", "", 6000, "6000" } })
    {
        Holder<vimor::VimorServerInformation> information;
        information->hostName.setValue (c.hostName);
        information->address.host.setValue (c.host);
        information->address.port.setValue (c.port);
        EXPECT_EQ (information->getFriendlyName(), c.name);
    }
}

TEST_F (EngineServer, TheAnnouncementNamesTheSessionItsProjectAndWhetherThisServerIsItsMaster)
{
    Holder<vimor::DataRootDirectory> root;
    Holder<vimor::VimorServerInformation> information;
    // The root has no session yet, so the session name stays empty and the server is nobody's
    // master.
    information->fillFromEngine (&*root, *engine);
    EXPECT_EQ (information->sessionFriendlyName.getValue(), "");
    EXPECT_FALSE (information->masterServer.getValue());

    // The port must be set before the session is created from this information, because the
    // session's first server entry is then the one for port 5187. That entry is made the master
    // two lines below.
    information->address.port.setValue (5187);
    auto* session = root->createSession (*information);
    session->projectFile.path.setValue ("Show/Main.project");
    session->masterServer.set (session->servers.get (0), true);
    information->fillFromEngine (&*root, *engine);
    EXPECT_EQ (information->session.get(), session);
    EXPECT_EQ (information->sessionFriendlyName.getValue(), vimor::getSessionComputerName() + " Session");
    EXPECT_EQ (information->currentProjectPath.getValue(), "Show/Main.project");
    EXPECT_TRUE (information->masterServer.getValue());

    // Only the port of the information changes here; the session's master entry still has 5187.
    // The refill must therefore turn the flag from true back to false.
    information->address.port.setValue (5188);
    information->fillFromEngine (&*root, *engine);
    EXPECT_FALSE (information->masterServer.getValue()) << "another port is another server";
}

} // namespace vimorServerTest
