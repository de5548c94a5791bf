// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Counts the allocations made through the global operator new on the calling thread while a
// counting scope is open, for tests of allocation-free paths.
#pragma once

#include <cstdint>

namespace countingAllocator
{
/** The number of global operator new calls on this thread while a scope is open. */
std::int64_t& allocationsOnThisThread() noexcept;
/** Whether a scope is open on this thread. */
bool& countingOnThisThread() noexcept;

/** Counts the allocations of this thread while it lives. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept
    {
        allocationsOnThisThread() = 0;
        countingOnThisThread() = true;
    }
    ~ScopedAllocationCount() { countingOnThisThread() = false; }
    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    /** The allocations so far. */
    std::int64_t get() const noexcept { return allocationsOnThisThread(); }
};
} // namespace countingAllocator
