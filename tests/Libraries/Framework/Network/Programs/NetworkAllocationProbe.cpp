// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Counts the largest single allocation of the whole program while peers announce oversized frames
// to a server whose frame limit is 1 MiB, and while one sends a quarter of a frame at the limit.
// Prints one line "<case>: <largest bytes>" per case and exits with 0 when no allocation reached
// the limit and the partial frame's buffer grew with what arrived, to at most twice that; 2 in
// sanitizer builds, which own the allocator.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Network/NetworkServer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Platform/NetworkSockets.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PROBE_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// __has_feature sits in an #if of its own because a compiler that lacks it could not parse the
// call, even behind a defined() on the same line.
#define PROBE_UNDER_SANITIZER 1
#endif
#endif

namespace
{
// Replaces the allocation functions of the process so that each requested size passes through
// note(), then runs a real server in the same process and drives it with raw peers. main() raises
// this flag just while a case's bytes are sent and the server reacts, which keeps setup,
// handshakes and printing out of the figure. Server threads and the peer share the counter, so the
// peer's code avoids allocating while the flag is up. Each case resets the maximum first and
// compares it with its own bounds afterwards.
std::atomic<bool> counting { false };
std::atomic<size_t> largest { 0 };

// Runs inside malloc on whichever thread allocates, so it must not allocate, lock or throw;
// atomics are all it uses.
void note (size_t size) noexcept
{
    if (! counting.load (std::memory_order_relaxed))
        return;
    auto current = largest.load (std::memory_order_relaxed);
    // A failed exchange reloads current, so the loop ends when the size is stored or a larger one
    // is already there. With 100 stored and a size of 300, another thread storing 500 first makes
    // current 500, and 300 is dropped.
    while (size > current && ! largest.compare_exchange_weak (current, size))
    {
    }
}
} // namespace

#ifndef PROBE_UNDER_SANITIZER
// C linkage gives these functions the C library's own names, so calls across the program,
// including those from operator new, land here. Forwarding to glibc's __libc_ functions avoids a
// symbol lookup, which could itself allocate.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void __libc_free (void*);

    void* malloc (size_t size) noexcept
    {
        note (size);
        return __libc_malloc (size);
    }
    void* calloc (size_t count, size_t size) noexcept
    {
        // The product is noted because the block is one allocation: 4 items of 1024 bytes count as
        // 4096.
        note (count * size);
        return __libc_calloc (count, size);
    }
    void* realloc (void* block, size_t size) noexcept
    {
        // Notes the full new size, not the growth: a buffer going from 100 to 200 bytes counts as
        // 200.
        note (size);
        return __libc_realloc (block, size);
    }
    // Nothing to note, but the block must go back to the allocator that the three functions above
    // took it from.
    void free (void* block) noexcept { __libc_free (block); }
}
#endif

namespace
{
constexpr std::uint32_t limit = 1024 * 1024;

class ProbeServer : public qel::NetworkServer
{
public:
    // Stops the server while this class's overrides still exist; in the base destructor they would
    // already be gone. It also covers the early return in main.
    ~ProbeServer() override
    {
        qel::ExecutionContext context;
        stop (context);
    }
    void reportStatus (const qel::SuccessStatus&) override {}
    juce::String getListeningAddress() override { return "127.0.0.1"; }
    int getPort() override { return 0; }
};

/** A raw peer: connects, optionally authenticates, then sends what the case says. */
struct Peer
{
    juce::StreamingSocket socket;

    bool send (const std::vector<char>& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const int n = platform::sendWithoutWaiting (socket.getRawSocketHandle(), bytes.data() + sent, (int) (bytes.size() - sent));
            if (n < 0)
                return false;
            // Zero means that the socket takes nothing at the moment: wait up to 10 ms for room,
            // then try the same bytes again.
            if (n == 0)
                platform::waitForSocket (socket.getRawSocketHandle(), true, 10);
            sent += (size_t) n;
        }
        return true;
    }

    // Plays the connecting end: each round sends what the protocol wrote and feeds it what
    // arrived. 500 rounds with waits of up to 10 ms bound it to roughly 5 seconds.
    bool handshake (const std::shared_ptr<const qel::NetworkSecurity>& security)
    {
        qel::NetworkProtocol protocol (qel::NetworkProtocol::Role::connecting, security, juce::Time::getMillisecondCounterHiRes());
        std::vector<char> out;
        std::vector<juce::MemoryBlock> packets;
        protocol.start (out);
        char buffer[4096];
        for (int i = 0; i < 500 && ! protocol.isAuthenticated(); ++i)
        {
            if (! send (out))
                return false;
            out.clear();
            const int n = platform::receiveWithoutWaiting (socket.getRawSocketHandle(), buffer, (int) sizeof (buffer));
            if (n > 0)
                protocol.receive (buffer, (size_t) n, juce::Time::getMillisecondCounterHiRes(), packets, out);
            else if (n == 0 || n == -2)
                return false;
            else
                platform::waitForSocket (socket.getRawSocketHandle(), false, 10);
        }
        // The step that authenticates may also write an answer, and the loop ends before sending
        // it, so it goes out here.
        return protocol.isAuthenticated() && send (out);
    }

    // Eight bytes, the magic number and then the length, lowest byte first: limit + 1 is
    // 0x00100001 and becomes 01 00 10 00.
    static std::vector<char> header (std::uint32_t length)
    {
        std::vector<char> bytes (8);
        for (int i = 0; i < 4; ++i)
        {
            bytes[(size_t) i] = (char) (qel::NetworkProtocol::magicNumber >> (8 * i));
            bytes[(size_t) (4 + i)] = (char) (length >> (8 * i));
        }
        return bytes;
    }

    /** Whether the server closes the link within timeoutMs. */
    bool closedWithin (int timeoutMs)
    {
        // On the stack, because this runs while allocations are counted.
        char buffer[4096];
        const auto start = juce::Time::getMillisecondCounter();
        while ((int) (juce::Time::getMillisecondCounter() - start) < timeoutMs)
        {
            const int n = platform::receiveWithoutWaiting (socket.getRawSocketHandle(), buffer, (int) sizeof (buffer));
            if (n == 0 || n == -2)
                return true;
            if (n < 0)
                platform::waitForSocket (socket.getRawSocketHandle(), false, 10);
        }
        return false;
    }
};
} // namespace

int main()
{
#ifdef PROBE_UNDER_SANITIZER
    std::puts ("skipped: the sanitizer owns the allocator");
    return 2;
#else
    qel::initializeClassSystem();
    auto security = std::make_shared<qel::NetworkSecurity>();
    const juce::String key ("allocation probe key, long enough");
    security->setKey (key.toRawUTF8(), key.getNumBytesAsUTF8());
    security->limits.maxFrameBytes = limit;
    std::shared_ptr<const qel::NetworkSecurity> shared = security;

    bool ok = true;
    {
        // The block around the server destroys it before the class system shuts down.
        ProbeServer server;
        server.setSecurity (shared);
        qel::ExecutionContext context;
        if (! server.start (context))
        {
            std::puts ("server did not start");
            return 1;
        }
        const int port = server.getListeningPort();

        auto partialFrame = Peer::header (limit);
        // Announces 1048576 bytes but carries 262144, so the server is left waiting for the rest.
        partialFrame.resize (partialFrame.size() + limit / 4, 'x');
        struct Case
        {
            const char* name;
            bool authenticate;
            std::vector<char> bytes;
            // For the partial frame they are 262144 and 524288: the buffer has to hold what
            // arrived and may at most double it. The oversized headers have no lower bound and
            // must stay below 1 MiB.
            size_t smallest, largest; // the bounds of the largest allocation
        };
        const Case cases[] = {
            { "length 0x7fffffff before the handshake", false, Peer::header (0x7fffffff), 0, limit - 1 },
            { "length 0x7fffffff", true, Peer::header (0x7fffffff), 0, limit - 1 },
            { "length over the limit", true, Peer::header (limit + 1), 0, limit - 1 },
            // The buffer grows with what arrives: the counter sees it, and it stays near that size.
            { "a quarter of a frame at the limit", true, partialFrame, limit / 4, limit / 2 },
        };

        for (const auto& c : cases)
        {
            Peer peer;
            // The handshake runs just for cases that ask for it. A missing link fails the whole
            // run, yet the remaining cases still print their lines.
            if (! peer.socket.connect ("127.0.0.1", port, 2000) || (c.authenticate && ! peer.handshake (shared)))
            {
                std::printf ("%s: no link\n", c.name);
                ok = false;
                continue;
            }
            juce::Thread::sleep (50); // the server's side of the handshake ends
            // Reset before the flag goes up, or the previous case's maximum would carry over.
            largest = 0;
            counting = true;
            const bool sent = peer.send (c.bytes);
            if (! peer.closedWithin (500))
            {
                peer.socket.close(); // a partial frame stays partial: the link ends instead
                juce::Thread::sleep (100);
            }
            // Lowered before printing, since printf may allocate.
            counting = false;
            std::printf ("%s: %zu\n", c.name, largest.load());
            // The lower bound of the last case also shows that the counter works: if the replaced
            // functions were not reached, largest would stay 0 and fail there.
            ok = ok && sent && largest.load() >= c.smallest && largest.load() <= c.largest;
        }
        server.stop (context);
    }
    qel::shutdownClassSystem();
    return ok ? 0 : 1;
#endif
}
