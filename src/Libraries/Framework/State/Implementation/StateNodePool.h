// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Pooled allocation of the nodes of State trees (each State with its shared-pointer control block).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define VIMOR_STATE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIMOR_STATE_POOL_BYPASS 1
#endif
#endif

namespace qel
{
class State;

namespace detail
{
/** The largest node the pool hands out. */
constexpr std::size_t maxStateNodeSize = 256;

/** The size of the chunks nodes are cut from; a chunk starts at a multiple of it. */
constexpr std::size_t stateNodeChunkSize = 64 * 1024;
constexpr std::size_t stateNodeAlignment = 16;

/** What the calling thread allocates from and what it gave back and has not yet settled; all
    zero at thread start and trivially destructible, so that nodes freed late on a thread (by
    static destructors) still find it. The fast paths below work on it in place. */
struct StateNodeThread
{
    void* chunk; // the chunk being cut
    char* next;
    char* end;
    std::int64_t handedOut; // nodes cut from the chunk
    std::int64_t freedHere; // of those, given back by this thread
    void* pendingChunk;     // inside a release batch: the chunk whose nodes wait to be settled
    std::int64_t pendingCount;
    int batchDepth;
};
extern constinit thread_local StateNodeThread stateNodeThread;

/** The paths of allocateStateNode and releaseStateNode that involve another chunk. */
void* allocateStateNodeSlowly (std::size_t bytes);
void releaseStateNodeSlowly (void* node) noexcept;

/** A node from the calling thread's chunk; throws std::bad_alloc when no chunk can be had. */
inline void* allocateStateNode (std::size_t bytes)
{
#if ! defined(VIMOR_STATE_POOL_BYPASS)
    auto& own = stateNodeThread;
    const auto size = (bytes + stateNodeAlignment - 1) & ~(stateNodeAlignment - 1);
    if (static_cast<std::size_t> (own.end - own.next) >= size)
    {
        auto* node = own.next;
        own.next += size;
        ++own.handedOut;
        return node;
    }
#endif
    return allocateStateNodeSlowly (bytes);
}

/** Gives a node back; any thread. The chunk is freed with its last node. */
inline void releaseStateNode (void* node) noexcept
{
#if ! defined(VIMOR_STATE_POOL_BYPASS)
    auto& own = stateNodeThread;
    auto* chunk = reinterpret_cast<void*> (reinterpret_cast<std::uintptr_t> (node) & ~(std::uintptr_t (stateNodeChunkSize) - 1));
    if (chunk == own.chunk)
    {
        ++own.freedHere;
        return;
    }
    if (own.batchDepth > 0 && chunk == own.pendingChunk)
    {
        ++own.pendingCount;
        return;
    }
#endif
    releaseStateNodeSlowly (node);
}

/** While one is open on a thread, the nodes that thread gives back are settled with their chunks
    in runs: tearing down a tree, whose nodes lie in a few chunks in order, costs one atomic
    operation per run of nodes of one chunk instead of one per node. The runs are settled when
    the outermost batch of the thread closes. */
class StateNodeReleaseBatch
{
public:
    StateNodeReleaseBatch() noexcept;
    ~StateNodeReleaseBatch();
    StateNodeReleaseBatch (const StateNodeReleaseBatch&) = delete;
    StateNodeReleaseBatch& operator= (const StateNodeReleaseBatch&) = delete;
};

/** Limits, for tests, how many more bytes of new chunks the calling thread may take (negative:
    no limit); beyond it allocation throws std::bad_alloc. */
void setStateNodeBudgetForTesting (std::ptrdiff_t bytes) noexcept;

/** The allocator of allocate_shared for States read or built in bulk. Nodes come from per-thread
    chunks of 64 KB that are freed when their last node is: allocating costs a pointer bump and
    freeing one atomic decrement. Stateless, so a control block stores nothing for it. */
template <class T>
struct StateNodeAllocator
{
    using value_type = T;

    StateNodeAllocator() noexcept = default;
    template <class U>
    StateNodeAllocator (const StateNodeAllocator<U>&) noexcept {}

    T* allocate (std::size_t n)
    {
        static_assert (sizeof (T) <= maxStateNodeSize, "The pool holds State nodes only");
        if (n != 1)
            throw std::bad_alloc();
        return static_cast<T*> (allocateStateNode (sizeof (T)));
    }

    void deallocate (T* p, std::size_t) noexcept { releaseStateNode (p); }

    template <class U>
    bool operator== (const StateNodeAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!= (const StateNodeAllocator<U>&) const noexcept { return false; }
};

/** A new State, from the pool. */
template <class... Arguments>
std::shared_ptr<State> makePooledState (Arguments&&... arguments)
{
    return std::allocate_shared<State> (StateNodeAllocator<State>(), std::forward<Arguments> (arguments)...);
}

} // namespace detail
} // namespace qel
