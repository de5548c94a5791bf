// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/SwapPacer.h"

#include <gtest/gtest.h>

#include <thread>

namespace swapPacerTest
{
using Clock = std::chrono::steady_clock;

double secondsForSwaps (platform::SwapPacer& pacer, int swaps)
{
    const auto start = Clock::now();
    for (int i = 0; i < swaps; ++i)
        pacer.afterSwap();
    return std::chrono::duration<double> (Clock::now() - start).count();
}

TEST (SwapPacer, IntervalOnePacesToTheRefreshRate)
{
    platform::SwapPacer pacer;
    pacer.setRefreshRate (120.0);
    pacer.setInterval (1);
    // The first swap starts the clock; each later one waits for a period.
    EXPECT_GE (secondsForSwaps (pacer, 13), 12.0 / 120.0);
}

TEST (SwapPacer, AdaptiveIntervalPacesLikeOne)
{
    platform::SwapPacer pacer;
    pacer.setRefreshRate (120.0);
    pacer.setInterval (-1);
    EXPECT_GE (secondsForSwaps (pacer, 13), 12.0 / 120.0);
}

TEST (SwapPacer, IntervalZeroDoesNotPace)
{
    platform::SwapPacer pacer;
    pacer.setRefreshRate (60.0);
    pacer.setInterval (0);
    EXPECT_LT (secondsForSwaps (pacer, 30), 10.0 / 60.0);
}

TEST (SwapPacer, MissingRefreshRateMeansSixtyHertz)
{
    platform::SwapPacer pacer;
    pacer.setRefreshRate (0.0);
    EXPECT_EQ (pacer.getPeriod().count(), (long long) (1.0e9 / 60.0));
    EXPECT_EQ (pacer.getInterval(), 1);
}

TEST (SwapPacer, LateFrameStartsANewPeriod)
{
    platform::SwapPacer pacer;
    pacer.setRefreshRate (100.0);
    pacer.afterSwap();
    std::this_thread::sleep_for (std::chrono::milliseconds (50)); // five periods late
    const auto start = Clock::now();
    pacer.afterSwap();
    EXPECT_LT (std::chrono::duration<double> (Clock::now() - start).count(), 0.005);
    // The next swap waits a whole period from the late one, not from where it should have been.
    EXPECT_GE (secondsForSwaps (pacer, 1), 0.009);
}

} // namespace swapPacerTest
