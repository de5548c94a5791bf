// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/Implementation/StateNodePool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace qel::detail
{
namespace
{
constexpr std::size_t chunkSize = stateNodeChunkSize;
constexpr std::size_t nodeAlignment = stateNodeAlignment;
// A chunk in use by its thread holds this many references on itself, so that no count of its
// nodes reaches zero before the thread has handed out its last node from it.
constexpr std::int64_t inUseCharge = std::int64_t (1) << 40;

/** The start of every chunk: the number of its live nodes (plus the charge while in use). */
struct ChunkHeader
{
    std::atomic<std::int64_t> live;
};

constexpr std::size_t firstNodeOffset = (sizeof (ChunkHeader) + nodeAlignment - 1) & ~(nodeAlignment - 1);

/** Chunks whose last node went, kept for the next trees up to a bound: reading a document then
    takes memory that is mapped already instead of fresh pages, and a tree's teardown does not
    hand its pages back one chunk at a time. Never destroyed, so that nodes freed by static
    destructors still find it. */
struct SpareChunks
{
    static constexpr std::size_t capacity = 512; // 32 MB
    std::mutex lock;
    std::size_t count = 0;
    void* chunks[capacity];

    static SpareChunks& get()
    {
        static auto* spares = new SpareChunks();
        return *spares;
    }

    void* take() noexcept
    {
        std::lock_guard<std::mutex> guard (lock);
        return count > 0 ? chunks[--count] : nullptr;
    }

    void give (void* chunk) noexcept
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            if (count < capacity)
            {
                chunks[count++] = chunk;
                return;
            }
        }
        std::free (chunk);
    }
};

void releaseChunkReferences (ChunkHeader* chunk, std::int64_t count) noexcept
{
    if (chunk->live.fetch_sub (count, std::memory_order_acq_rel) == count)
    {
        chunk->~ChunkHeader();
        SpareChunks::get().give (chunk);
    }
}

ChunkHeader* headerOf (void* chunk) noexcept { return static_cast<ChunkHeader*> (chunk); }

/** The chunk the calling thread allocates from (stateNodeThread). Nodes of it that the same
    thread frees while it is in use are only counted there: the shared count is settled once,
    when the chunk is retired. */
void settlePending (StateNodeThread& own) noexcept
{
    if (own.pendingChunk == nullptr)
        return;
    auto* settled = headerOf (own.pendingChunk);
    const auto count = own.pendingCount;
    own.pendingChunk = nullptr;
    own.pendingCount = 0;
    releaseChunkReferences (settled, count);
}

void retire (StateNodeThread& own) noexcept
{
    if (own.chunk == nullptr)
        return;
    // The charge goes, and so do the nodes freed here; what is left counts those still alive.
    auto* retired = headerOf (own.chunk);
    const auto settled = inUseCharge - own.handedOut + own.freedHere;
    own.chunk = nullptr;
    own.next = own.end = nullptr;
    own.handedOut = own.freedHere = 0;
    releaseChunkReferences (retired, settled);
}

// How many more bytes of new chunks the thread may take (negative: no limit), for tests.
thread_local std::ptrdiff_t budget = -1;

struct ThreadChunkRetirer
{
    ~ThreadChunkRetirer()
    {
        settlePending (stateNodeThread);
        retire (stateNodeThread);
    }
};
thread_local ThreadChunkRetirer threadChunkRetirer;

void takeChunk (StateNodeThread& own)
{
    static_cast<void> (&threadChunkRetirer); // makes the retirer exist in this thread
    if (budget >= 0)
    {
        if (budget < static_cast<std::ptrdiff_t> (chunkSize))
            throw std::bad_alloc();
        budget -= static_cast<std::ptrdiff_t> (chunkSize);
    }
    auto* memory = SpareChunks::get().take();
    if (memory == nullptr)
        memory = std::aligned_alloc (chunkSize, chunkSize);
    if (memory == nullptr)
        throw std::bad_alloc();
    retire (own);
    own.chunk = new (memory) ChunkHeader { inUseCharge };
    own.next = static_cast<char*> (memory) + firstNodeOffset;
    own.end = static_cast<char*> (memory) + chunkSize;
}
} // namespace

constinit thread_local StateNodeThread stateNodeThread {};

#if defined(VIMOR_STATE_POOL_BYPASS)
// Under the address sanitizer every node is its own allocation, so that misuse is caught.
void* allocateStateNodeSlowly (std::size_t bytes)
{
    if (budget >= 0)
    {
        if (budget < static_cast<std::ptrdiff_t> (bytes))
            throw std::bad_alloc();
        budget -= static_cast<std::ptrdiff_t> (bytes);
    }
    return ::operator new (bytes);
}

void releaseStateNodeSlowly (void* node) noexcept
{
    ::operator delete (node);
}
#else
void* allocateStateNodeSlowly (std::size_t bytes)
{
    auto& own = stateNodeThread;
    const auto size = (bytes + nodeAlignment - 1) & ~(nodeAlignment - 1);
    if (static_cast<std::size_t> (own.end - own.next) < size)
        takeChunk (own);
    auto* node = own.next;
    own.next += size;
    ++own.handedOut;
    return node;
}

void releaseStateNodeSlowly (void* node) noexcept
{
    auto* chunk = reinterpret_cast<void*> (reinterpret_cast<std::uintptr_t> (node) & ~(std::uintptr_t (chunkSize) - 1));
    auto& own = stateNodeThread;
    if (chunk == own.chunk)
    {
        ++own.freedHere;
    }
    else if (own.batchDepth > 0)
    {
        // A pending chunk keeps its references until settled, so it cannot be freed or become
        // the thread's own chunk meanwhile.
        if (chunk != own.pendingChunk)
        {
            settlePending (own);
            own.pendingChunk = chunk;
        }
        ++own.pendingCount;
    }
    else
    {
        releaseChunkReferences (headerOf (chunk), 1);
    }
}
#endif

StateNodeReleaseBatch::StateNodeReleaseBatch() noexcept
{
    ++stateNodeThread.batchDepth;
}

StateNodeReleaseBatch::~StateNodeReleaseBatch()
{
    auto& own = stateNodeThread;
    if (--own.batchDepth == 0)
        settlePending (own);
}

void setStateNodeBudgetForTesting (std::ptrdiff_t bytes) noexcept
{
    budget = bytes;
}

} // namespace qel::detail
