// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/Implementation/StateNodePool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define VIMOR_STATE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIMOR_STATE_POOL_BYPASS 1
#endif
#endif

namespace qel::detail
{
namespace
{
constexpr std::size_t chunkSize = 64 * 1024;
constexpr std::size_t nodeAlignment = 16;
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

/** The chunk the calling thread allocates from. Nodes of it that the same thread frees while it
    is in use are only counted here: the shared count is settled once, when the chunk is retired. */
struct ThreadChunk
{
    ChunkHeader* chunk = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::int64_t handedOut = 0;
    std::int64_t freedHere = 0;
    std::ptrdiff_t budget = -1;
    // Inside a release batch: nodes of another chunk given back and not yet settled with it.
    ChunkHeader* pendingChunk = nullptr;
    std::int64_t pendingCount = 0;
    int batchDepth = 0;

    void settlePending() noexcept
    {
        if (pendingChunk == nullptr)
            return;
        auto* settled = pendingChunk;
        const auto count = pendingCount;
        pendingChunk = nullptr;
        pendingCount = 0;
        releaseChunkReferences (settled, count);
    }

    void retire() noexcept
    {
        if (chunk == nullptr)
            return;
        // The charge goes, and so do the nodes freed here; what is left counts those still alive.
        auto* retired = chunk;
        const auto settled = inUseCharge - handedOut + freedHere;
        chunk = nullptr;
        next = end = nullptr;
        handedOut = freedHere = 0;
        releaseChunkReferences (retired, settled);
    }

    void renew();

    void take()
    {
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
        retire();
        chunk = new (memory) ChunkHeader { inUseCharge };
        next = static_cast<char*> (memory) + firstNodeOffset;
        end = static_cast<char*> (memory) + chunkSize;
    }

    void* allocate (std::size_t bytes)
    {
        const auto size = (bytes + nodeAlignment - 1) & ~(nodeAlignment - 1);
        if (static_cast<std::size_t> (end - next) < size)
            renew();
        auto* node = next;
        next += size;
        ++handedOut;
        return node;
    }
};

// Trivially destructible, so that nodes freed after the thread's own clean-up (by static
// destructors, on the main thread) still find it; the retirer hands its chunk back at thread end.
thread_local ThreadChunk threadChunk;

struct ThreadChunkRetirer
{
    ~ThreadChunkRetirer()
    {
        threadChunk.settlePending();
        threadChunk.retire();
    }
};
thread_local ThreadChunkRetirer threadChunkRetirer;

void ThreadChunk::renew()
{
    static_cast<void> (&threadChunkRetirer); // makes the retirer exist in this thread
    take();
}
} // namespace

#if defined(VIMOR_STATE_POOL_BYPASS)
// Under the address sanitizer every node is its own allocation, so that misuse is caught.
void* allocateStateNode (std::size_t bytes)
{
    if (auto& budget = threadChunk.budget; budget >= 0)
    {
        if (budget < static_cast<std::ptrdiff_t> (bytes))
            throw std::bad_alloc();
        budget -= static_cast<std::ptrdiff_t> (bytes);
    }
    return ::operator new (bytes);
}

void releaseStateNode (void* node) noexcept
{
    ::operator delete (node);
}
#else
void* allocateStateNode (std::size_t bytes)
{
    return threadChunk.allocate (bytes);
}

void releaseStateNode (void* node) noexcept
{
    auto* chunk = reinterpret_cast<ChunkHeader*> (reinterpret_cast<std::uintptr_t> (node) & ~(std::uintptr_t (chunkSize) - 1));
    auto& own = threadChunk;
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
            own.settlePending();
            own.pendingChunk = chunk;
        }
        ++own.pendingCount;
    }
    else
    {
        releaseChunkReferences (chunk, 1);
    }
}
#endif

StateNodeReleaseBatch::StateNodeReleaseBatch() noexcept
{
    ++threadChunk.batchDepth;
}

StateNodeReleaseBatch::~StateNodeReleaseBatch()
{
    auto& own = threadChunk;
    if (--own.batchDepth == 0)
        own.settlePending();
}

void setStateNodeBudgetForTesting (std::ptrdiff_t bytes) noexcept
{
    threadChunk.budget = bytes;
}

} // namespace qel::detail
