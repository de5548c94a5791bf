// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace graphics
{
class GraphicsContext;
}

namespace juce
{
class File;
}

namespace vimor
{
/**
    The last N values pushed (N at least 1) and the rate they arrive at: (count - 1) divided by
    the span from the oldest to the newest, 0 with fewer than two values or no span.
*/
class RateEstimator
{
public:
    /** An empty window of capacity values (at least 1). */
    explicit RateEstimator (int capacity);
    /** Appends value, dropping the oldest beyond the capacity. */
    void push (double value);
    /** The values per unit of the pushed values. */
    double rate() const noexcept;
    /** Forgets every value. */
    void clear() noexcept { count = 0; }
    /** The number of values held. */
    int size() const noexcept { return count; }

private:
    std::vector<double> ring;
    int first = 0, count = 0;
};

/**
    The frame being rendered: its time, its duration, its number and the measured rates. Every
    element update reads it through the rendering context that holds it.

    The engine's frame information is advanced once per frame by updateClock, which locks the
    frame times onto the requested rate once frames arrive regularly. Offline renderers set an
    exact frame instead:

    @code
    frame.setFrame (120, 60.0);   // time 2 s, duration 1/60 s, number 120
    @endcode
*/
class FrameInformation : public qel::Object
{
    QEL_OBJECT (FrameInformation, qel::Object)

public:
    /** Declares the frame, its rates, the rate curve, the clock state and the log switches. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Frame 0 at time 0, no reference, the clock unlocked. */
    FrameInformation();

    /** The high-resolution millisecond counter the clock reads. */
    using ClockSource = double (*)();
    /** Replaces the counter of every frame information (null restores the system's). */
    static void setClockSource (ClockSource source) noexcept;
    /** The counter's current value in milliseconds. */
    static double readClock();
    /** Where the clock's log lines go: the program's log writer thread unless replaced. */
    using LogWriter = void (*) (const juce::File& file, const juce::String& text);
    /** Replaces the log writer of every frame information (null restores the program's). */
    static void setLogWriter (LogWriter writer) noexcept;

    /** Advances the frame by one from the counter: measures the frame's duration, locks the
        published times onto the requested rate once frames arrive on time (the measured ones
        with useImperfectClock) and updates the rates and the rate curve. */
    void updateClock (graphics::GraphicsContext* context, bool useImperfectClock);
    /** The published (time, duration) in seconds for frame n measured at input lasting
        inputDuration, and the lock state that follows. */
    std::pair<double, double> synchronizeTime (std::uint64_t n, double input, double inputDuration, bool useImperfectClock, double period);
    /** Makes frame n of a clock running at rate frames per second current and exact: number n,
        duration 1 / rate, time n / rate; the output-time window and the rate history empty. A
        rate not above 0 gives a duration and a time of 0. */
    void setFrame (int n, double rate);

    /** 1 / rate, or 0 when rate is 0. */
    double getFramePeriod() const noexcept;
    /** The requested rate of the engine that owns this object; 50 without an engine. */
    double getRequestedFrameRate() const;

    /** Appends to the clock's log file when outputToLog is set: the counter's time first when
        withTime, a line end when newLine. */
    void writeClockLog (const juce::String& text, bool withTime, bool newLine);
    /** Logs a marker when logTrig fired since the last check. */
    void checkLogTrigger();
    /** The clock's log file: "FrameInformation.txt" in the program's logs folder. */
    static juce::File getClockLogFile();

    /** The time of the frame, in seconds. */
    double getTime() const noexcept { return time.getValue(); }
    /** The time of the frame as updateClock or setFrame last published it, in seconds; safe to
        read from any thread (receiving threads stamp their messages with it). */
    double getPublishedTime() const noexcept { return publishedTime.load (std::memory_order_acquire); }
    /** The duration of the frame, in seconds. */
    double getDeltaTime() const noexcept { return deltaTime.getValue(); }
    /** The frame number. */
    int getNumber() const noexcept { return number.getValue(); }

    /** Time of the frame in seconds (the output clock). */
    qel::Seconds time;
    /** Duration of the frame in seconds. */
    qel::Seconds deltaTime;
    /** Frame number, advanced by one per clock update. */
    qel::PositiveInteger number;
    /** Frame rate of the output clock over the last 20 frames. */
    FramePerSecond rate;
    /** Frame rate of the raw counter readings over the last 20 frames. */
    FramePerSecond imperfectRate;
    /** Number of frame durations kept in rateCurve. */
    qel::PositiveInteger rateCurveHistorySize { 256 };
    /** The last frame durations in seconds, oldest first. */
    SampledRealFunction rateCurve;
    /** Whether the frame's time was set exactly (setFrame). */
    qel::Boolean synchronous;
    /** Whether the ideal-time clock is locked. */
    qel::Boolean clockSync;
    /** Writes the clock's debug log. */
    qel::Boolean outputToLog;
    /** Firing it writes a marker line into the debug log. */
    qel::Trigger logTrig;
    /** Declared profiling switch. */
    qel::Boolean profile;
    /** Input time at the last (re)synchronisation: the reference of the ideal clock. */
    qel::Seconds lastUnsyncTime;

private:
    double clockValue = 0.0;      // milliseconds
    std::uint64_t rawReading = 0; // nanoseconds
    double timeOrigin = 0.0;
    bool hasClockValue = false;
    RateEstimator outputTimes { 20 }, rawTimes { 20 };
    std::vector<float> rateHistory;
    bool hasReference = false;
    std::uint64_t referenceFrame = 0, offTimeCount = 0, onTimeCount = 0;
    std::uint64_t lastLogTriggerCount = 0;
    std::atomic<double> publishedTime { 0.0 };
};

} // namespace vimor
