// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/SwapPacer.h"

#include <cstdlib>
#include <thread>

namespace platform
{
// Paces a frame loop by keeping the time of the last swap and sleeping until the next one is due.
void SwapPacer::setRefreshRate (double hertz) noexcept
{
    const double rate = hertz > 0.0 ? hertz : defaultRefreshRate;
    period = std::chrono::nanoseconds ((long long) (1.0e9 / rate));
}

void SwapPacer::afterSwap()
{
    const auto now = std::chrono::steady_clock::now();
    if (interval == 0)
    {
        lastSwap = now;
        return;
    }
    // At 60 Hz, interval 2 or -2 makes the swap due about 33.3 ms after lastSwap.
    const auto due = lastSwap + period * std::abs (interval);
    if (now >= due)
    {
        lastSwap = now;
        return;
    }
    std::this_thread::sleep_until (due);
    // Storing due, not the wake-up time, keeps oversleeping from adding up.
    lastSwap = due;
}

} // namespace platform
