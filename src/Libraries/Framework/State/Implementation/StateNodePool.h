// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Pooled allocation of the nodes of State trees (each State with its shared-pointer control block).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace qel
{
class State;

namespace detail
{
/** The largest node the pool hands out. */
constexpr std::size_t maxStateNodeSize = 256;

/** A node from the calling thread's chunk; throws std::bad_alloc when no chunk can be had. */
void* allocateStateNode (std::size_t bytes);
/** Gives a node back; any thread. The chunk is freed with its last node. */
void releaseStateNode (void* node) noexcept;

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
