// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: what a network peer sends on a link. The first byte picks what the rest is:
//   0  bytes to a server's end of a link before the handshake (frames, hello, proof)
//   1  a packet inside an authenticated frame, processed as the connection processes packets
//   2  bytes to a server's end after a completed handshake (framing and authentication)
// Nothing may crash, and a refused end must take nothing more.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Network/NetworkConnection.h"
#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Startup/Program.h"

#include <cstdlib>

namespace fuzzNetworkFrames
{
using Role = qel::NetworkProtocol::Role;

class FuzzService : public qel::Service
{
public:
    FuzzService() : qel::Service ("data") {}
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ExecutionContext context;
};

struct FuzzProgram : qel::Program
{
    explicit FuzzProgram (qel::Service& s) : qel::Program ("Fuzz", "master"), service (s) {}
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String& name) override { return name == "data" ? &service : nullptr; }
    qel::Service& service;
};

struct Fixture
{
    Fixture()
    {
        qel::initializeClassSystem();
        auto s = std::make_shared<qel::NetworkSecurity>();
        const juce::String key ("fuzzing key of the network peer");
        s->setKey (key.toRawUTF8(), key.getNumBytesAsUTF8());
        s->limits.maxFrameBytes = 1 << 20;
        s->limits.maxFramesPerSecond = 0; // no clock in a fuzz run
        security = s;
        program = std::make_unique<FuzzProgram> (service);
    }

    std::shared_ptr<const qel::NetworkSecurity> security;
    FuzzService service;
    std::unique_ptr<FuzzProgram> program;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

/** Two ends of one link in memory, handshake done. */
struct Link
{
    explicit Link (const std::shared_ptr<const qel::NetworkSecurity>& security)
        : connecting (Role::connecting, security, 0.0), accepting (Role::accepting, security, 0.0)
    {
        std::vector<char> toAccepting, toConnecting;
        std::vector<juce::MemoryBlock> packets;
        connecting.start (toAccepting);
        accepting.receive (toAccepting.data(), toAccepting.size(), 0.0, packets, toConnecting);
        toAccepting.clear();
        connecting.receive (toConnecting.data(), toConnecting.size(), 0.0, packets, toAccepting);
        accepting.receive (toAccepting.data(), toAccepting.size(), 0.0, packets, toConnecting);
        if (! accepting.isAuthenticated())
            std::abort();
    }
    qel::NetworkProtocol connecting, accepting;
};

/** Feeds bytes to an end in two pieces; a refused end must refuse everything after. */
void feed (qel::NetworkProtocol& end, const std::uint8_t* data, std::size_t size, std::vector<juce::MemoryBlock>& packets)
{
    std::vector<char> out;
    const auto half = size / 2;
    const bool first = end.receive (data, half, 1.0, packets, out);
    const bool second = end.receive (data + half, size - half, 2.0, packets, out);
    if ((! first && second) || end.isRefused() == (first && second))
        std::abort();
}
} // namespace fuzzNetworkFrames

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace fuzzNetworkFrames;
    if (size == 0)
        return 0;
    auto& f = fixture();
    const auto mode = data[0] % 3;
    ++data;
    --size;

    std::vector<juce::MemoryBlock> packets;
    switch (mode)
    {
        case 0:
        {
            qel::NetworkProtocol accepting (Role::accepting, f.security, 0.0);
            feed (accepting, data, size, packets);
            if (! packets.empty())
                std::abort(); // no packet before a handshake
            break;
        }
        case 1:
        {
            Link link (f.security);
            std::vector<char> frame, out;
            link.connecting.seal (data, size, frame);
            if (! link.accepting.receive (frame.data(), frame.size(), 1.0, packets, out) || packets.size() != 1)
                std::abort();
            qel::NetworkConnection connection;
            connection.setSecurity (f.security);
            connection.setDefaultTargetService ("data");
            connection.processIncomingMessages (packets[0]);
            break; // the connection's end makes the service forget what it queued
        }
        default:
        {
            Link link (f.security);
            feed (link.accepting, data, size, packets);
            break;
        }
    }
    return 0;
}
