// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <chrono>

namespace platform
{
/**
    Swap control where buffer swaps do not wait for the display (Xvfb, drivers without
    GLX_EXT_swap_control): after each swap it waits until one refresh period, times the
    interval, has passed since the previous one, so that a frame loop runs at the display's rate
    instead of spinning.

    Intervals 1 and -1 (adaptive) pace at the refresh rate, larger ones at a whole multiple of
    it; interval 0 does not pace. A frame that is late starts a new period instead of being
    followed by hurried ones.

    @code
    pacer.setRefreshRate (display.getRefreshRateAt (x, y));   // 0 means 60 Hz
    glXSwapBuffers (...);
    pacer.afterSwap();
    @endcode
*/
class SwapPacer
{
public:
    /** The rate assumed when the display reports none. */
    static constexpr double defaultRefreshRate = 60.0;

    /** Sets the interval; any value is accepted. */
    void setInterval (int newInterval) noexcept { interval = newInterval; }
    /** The interval; 1 until set. */
    int getInterval() const noexcept { return interval; }

    /** Sets the display's refresh rate in Hz; 0 or less gives the default rate. */
    void setRefreshRate (double hertz) noexcept;
    /** The refresh period. */
    std::chrono::nanoseconds getPeriod() const noexcept { return period; }

    /** Waits, after a swap, until the interval's time since the previous swap has passed. */
    void afterSwap();

private:
    int interval = 1;
    std::chrono::nanoseconds period { (long long) (1.0e9 / defaultRefreshRate) };
    std::chrono::steady_clock::time_point lastSwap {};
};

} // namespace platform
