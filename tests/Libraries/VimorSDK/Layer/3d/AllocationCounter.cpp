// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A counting global operator new for the tests that check a path allocates nothing.
#include "Layer3dTestSupport.h"

#include <cstdlib>
#include <new>

namespace allocationCounter
{
thread_local int depth = 0;
thread_local std::uint64_t count = 0;
} // namespace allocationCounter

void* operator new (std::size_t size)
{
    if (allocationCounter::depth > 0)
        ++allocationCounter::count;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace layer3dtest
{
AllocationCounter::AllocationCounter()
{
    if (allocationCounter::depth++ == 0)
        allocationCounter::count = 0;
}

AllocationCounter::~AllocationCounter()
{
    --allocationCounter::depth;
}

std::uint64_t AllocationCounter::getCount() const
{
    return allocationCounter::count;
}
} // namespace layer3dtest
