// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace graphics
{
class GraphicsTimer;
}

namespace vimor
{
/**
    The frame profiler of one element: GPU timers in two rows used alternately from one graphics
    frame to the next, so that the timers of the row started two frames earlier have their
    results when they are read, plus the CPU time of the element's updates.

    At the first start of a new graphics frame the rows swap and the last value becomes the sum
    of the durations of the row now current plus the CPU total, which restarts at 0.
*/
class ElementProfilingTimer
{
public:
    /** Where the timer gets its frame numbers and GPU timers from. */
    class TimerSource
    {
    public:
        /** Destructor. */
        virtual ~TimerSource() = default;
        /** The current graphics frame. */
        virtual std::uint64_t getFrameNumber() = 0;
        /** A new GPU timer; null when the source has none (only CPU time is measured then). */
        virtual std::unique_ptr<graphics::GraphicsTimer> createTimer() = 0;
    };

    ElementProfilingTimer();
    ~ElementProfilingTimer();

    /** Starts the next timer of the current row (swapping rows at a new frame). */
    void start (TimerSource& source);
    /** Stops the running timer. */
    void stop();
    /** Adds a CPU duration, in milliseconds. */
    void addCpuTime (double milliseconds) noexcept { cpuTotal += milliseconds; }

    /** The last measured value, in milliseconds. */
    double getLastValue() const noexcept { return lastValue; }
    /** The CPU time of the frame being measured. */
    double getCpuTotal() const noexcept { return cpuTotal; }
    /** Whether a timer runs. */
    bool isRunning() const noexcept { return running; }

private:
    std::array<std::vector<std::unique_ptr<graphics::GraphicsTimer>>, 2> rows;
    std::array<size_t, 2> used {};
    std::uint64_t frame = 0;
    size_t index = 0;
    int current = 0;
    double lastValue = 0.0;
    double cpuTotal = 0.0;
    bool running = false;
    bool started = false;
};

} // namespace vimor
