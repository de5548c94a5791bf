// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
FrameTimes::FrameTimes (std::size_t capacity) : times (std::max<std::size_t> (capacity, 2))
{
}

void FrameTimes::add (double milliseconds) noexcept
{
    const auto frame = added++;
    if (frame % stride != 0)
        return;
    if (kept == times.size())
    {
        // The kept frames are the multiples of stride: those of twice the stride stay.
        for (std::size_t i = 0; 2 * i < kept; ++i)
            times[i] = times[2 * i];
        kept = (kept + 1) / 2;
        stride *= 2;
        if (frame % stride != 0)
            return;
    }
    times[kept++] = milliseconds;
}

double FrameTimes::getPercentile (double fraction) noexcept
{
    if (kept == 0)
        return 0.0;
    const auto begin = times.begin();
    const auto end = begin + (std::ptrdiff_t) kept;
    const double position = std::clamp (fraction, 0.0, 1.0) * (double) (kept - 1);
    const auto lower = (std::size_t) std::floor (position);
    std::nth_element (begin, begin + (std::ptrdiff_t) lower, end);
    const double low = times[lower];
    if (lower + 1 >= kept)
        return low;
    // After the partition the next value is the smallest of those above.
    const double high = *std::min_element (begin + (std::ptrdiff_t) lower + 1, end);
    return low + (high - low) * (position - (double) lower);
}

} // namespace vimor
