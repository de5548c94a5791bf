// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Running statistics over the most recent samples of a stream. Plain values owned by their users;
// not thread-safe (users update them on one thread or under their own lock).
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <deque>

namespace vimor
{
/** The sum of the most recent samples, kept incrementally.

    @code
    vimor::WindowedSum recent (3);
    for (double x : { 1.0, 2.0, 3.0, 4.0 })
        recent.add (x);   // holds 2, 3, 4; sum 9
    @endcode
*/
class WindowedSum
{
public:
    /** A window keeping at most capacity samples (none for 0). */
    explicit WindowedSum (std::uint64_t capacity = 0) noexcept : capacity (capacity) {}

    /** Appends x, dropping the oldest samples beyond the capacity; with capacity 0 the window
        empties instead. */
    void add (double x);
    /** Empties the window; the sum becomes 0. */
    void clear() noexcept;
    /** The sum divided by the number of samples; 0 when empty. */
    double getMean() const noexcept;
    /** The running sum. */
    double getSum() const noexcept { return sum; }
    /** The samples, oldest first. */
    const std::deque<double>& getSamples() const noexcept { return samples; }
    /** The most samples kept. */
    std::uint64_t getCapacity() const noexcept { return capacity; }

private:
    std::deque<double> samples;
    std::uint64_t capacity;
    double sum = 0.0;
};

/** The most recent time stamps of events, giving their rate (events per unit of the stamps). */
class TimestampWindow
{
public:
    /** A window of at most capacity stamps (0 counts as 1). */
    explicit TimestampWindow (std::uint64_t capacity) noexcept : capacity (capacity == 0 ? 1 : capacity) {}

    /** Appends the stamp, dropping the oldest when the window is over capacity; the number kept. */
    std::size_t add (double stamp);
    /** 1 / the mean period between the stamps; 0 with fewer than two stamps or no time between them. */
    double getRate() const noexcept;
    /** The stamps, oldest first. */
    const std::deque<double>& getStamps() const noexcept { return stamps; }

private:
    std::uint64_t capacity;
    std::deque<double> stamps;
};

/** The intervals between consecutive time stamps over the last 100, and their squares. */
class IntervalStatistics
{
public:
    /** Empty, count 0. */
    IntervalStatistics() noexcept : intervals (100), squaredIntervals (100) {}

    /** Adds the interval since the last stamp (0 for the first one, and for a stamp before the
        last), counts the stamp and remembers it. */
    void addTimestamp (double stamp);
    /** Forgets the last stamp and the intervals; the count too when asked. */
    void reset (bool resetCount) noexcept;
    /** The intervals. */
    const WindowedSum& getIntervals() const noexcept { return intervals; }
    /** Their squares. */
    const WindowedSum& getSquaredIntervals() const noexcept { return squaredIntervals; }
    /** Stamps added since construction or the last counting reset. */
    std::uint64_t getCount() const noexcept { return count; }

private:
    WindowedSum intervals, squaredIntervals;
    std::uint64_t count = 0;
    double last = 0.0;
};

/**
    Measures durations between begin and end with the high-resolution millisecond counter and
    writes a line to the debug output for a duration at or above both the threshold and the
    mean plus deviationFactor standard deviations.

    @code
    vimor::DurationProbe probe ("Upload", 10, 2.0, 3.0);
    probe.begin();
    upload();
    probe.endAndReport();
    @endcode
*/
class DurationProbe
{
public:
    /** A probe labelled name, silent for its first minimumCount measurements and for durations
        under threshold milliseconds; the windows keep the last 100 durations. */
    DurationProbe (const juce::String& name, std::uint64_t minimumCount, double threshold, double deviationFactor);

    /** Starts a measurement now. */
    void begin();
    /** Ends the running measurement and records its duration; false, recording nothing, when
        none runs. */
    bool end();
    /** end, then counts the measurement and reports it when it is an outlier (see the class
        description); false when no measurement ran. */
    bool endAndReport();

    /** The last measured duration in milliseconds. */
    double getLast() const noexcept { return last; }
    /** Completed measurements counted by endAndReport. */
    std::uint64_t getCount() const noexcept { return count; }
    /** The recorded durations. */
    const WindowedSum& getDurations() const noexcept { return durations; }

    /** The report line: name + "(" + count + ") " + last, mean and deviation with 6 decimals. */
    static juce::String makeReportLine (const juce::String& name, std::uint64_t count, double last, double mean, double deviation);

protected:
    /** Ends a running measurement with duration instead of the counter's reading, as endAndReport
        does after measuring; for callers with a clock of their own. */
    bool reportDuration (double duration);

private:
    WindowedSum durations, squaredDurations;
    double start = 0.0;
    double last = 0.0;
    std::uint64_t count = 0;
    juce::String name;
    std::uint64_t minimumCount;
    double threshold;
    double deviationFactor;

    void recordDuration (double duration);
    bool report();
};

} // namespace vimor
