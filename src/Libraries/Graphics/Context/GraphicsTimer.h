// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// GPU time measurement, independent of the graphics API: the graphics context makes them.
#pragma once

#include <cstdint>

namespace graphics
{
/**
    Measures the duration of a stretch of GPU work between start and stop, in milliseconds.

    @code
    std::unique_ptr<graphics::GraphicsTimer> timer = context.createTimer();
    timer->start();
    draw();
    timer->stop();
    ...                                            // a frame later
    if (timer->isResultAvailable())
        total += timer->getDuration();
    @endcode

    Used on the thread of the native context current when the timer was made.
*/
class GraphicsTimer
{
public:
    //==============================================================================
    // Timer operations, in slot order

    virtual ~GraphicsTimer() = default;
    /** Whether start was called and stop not since. */
    virtual bool isRunning() const = 0;
    /** Starts measuring. */
    virtual void start() = 0;
    /** Stops measuring. */
    virtual void stop() = 0;
    /** Whether the GPU has passed the stop. */
    virtual bool isResultAvailable() = 0;
    /** The duration between start and stop in milliseconds, never shorter than the wall-clock
        time between the two calls; waits for the GPU when needed. Read only after stop. */
    virtual double getDuration() = 0;
};

/**
    One GPU timestamp: issued into the command stream, read once the GPU has passed it.

    @code
    time->issue();
    ...
    if (time->isAvailable())
        std::uint64_t nanoseconds = time->getTimestamp();
    @endcode
*/
class GraphicsTime
{
public:
    //==============================================================================
    // Time operations, in slot order

    virtual ~GraphicsTime() = default;
    /** Whether the timestamp was issued and not read since. */
    virtual bool isPending() const = 0;
    /** Records the GPU time when the commands issued so far have run. */
    virtual void issue() = 0;
    /** Whether the timestamp can be read without waiting (true once it was read). */
    virtual bool isAvailable() = 0;
    /** The GPU time in nanoseconds; waits for the GPU when it has not passed the timestamp yet;
        0 for a time never issued. */
    virtual std::uint64_t getTimestamp() = 0;
};

} // namespace graphics
