// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace graphics
{
/**
    Measures the duration of a stretch of GPU work between start and stop, in milliseconds. The
    result becomes available some time after stop (the GPU runs behind): read it a frame or two
    later. A new start forgets the previous result.

    @code
    timer.start();
    drawLayer();
    timer.stop();
    ...                                   // two frames later
    if (timer.isResultAvailable())
        total += timer.getDuration();
    @endcode
*/
class GraphicsTimer
{
public:
    /** Destructor. */
    virtual ~GraphicsTimer() = default;
    /** Whether the timer was started and not stopped yet. */
    virtual bool isRunning() const = 0;
    /** Starts measuring. */
    virtual void start() = 0;
    /** Stops measuring. */
    virtual void stop() = 0;
    /** Whether the duration of the last measure can be read without waiting. */
    virtual bool isResultAvailable() = 0;
    /** The duration of the last measure, in milliseconds (waits for the result when needed). */
    virtual double getDuration() = 0;
};

} // namespace graphics
