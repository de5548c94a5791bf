// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The test program's global operator new and delete: malloc and free, counted while a scope of
// CountingAllocator.h is open on the allocating thread.
#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace countingAllocator
{
std::int64_t& allocationsOnThisThread() noexcept
{
    static thread_local std::int64_t count = 0;
    return count;
}

bool& countingOnThisThread() noexcept
{
    static thread_local bool counting = false;
    return counting;
}
} // namespace countingAllocator

void* operator new (std::size_t size)
{
    if (countingAllocator::countingOnThisThread())
        ++countingAllocator::allocationsOnThisThread();
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete (void* memory) noexcept
{
    std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
