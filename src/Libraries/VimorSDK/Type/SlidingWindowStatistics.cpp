// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/SlidingWindowStatistics.h"

#include "Libraries/Framework/Value/NumberText.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
void WindowedSum::add (double x)
{
    // Without this case the loop below would never end its condition at size 0 and would read the
    // front of an empty deque.
    if (capacity == 0)
    {
        clear();
        return;
    }
    // Makes room before appending. With capacity 3 and samples 1, 2, 3, adding 4 takes the sum
    // from 6 to 5, then to 9.
    while (samples.size() >= capacity)
    {
        sum -= samples.front();
        samples.pop_front();
    }
    samples.push_back (x);
    sum += x;
}

void WindowedSum::clear() noexcept
{
    samples.clear();
    // Setting the sum outright also discards rounding error gathered by the repeated adding and
    // subtracting.
    sum = 0.0;
}

double WindowedSum::getMean() const noexcept
{
    return samples.empty() ? 0.0 : sum / (double) samples.size();
}

//==============================================================================
std::size_t TimestampWindow::add (double stamp)
{
    stamps.push_back (stamp);
    // One removal is enough, as each call adds one stamp; the capacity is at least 1, so the
    // newest stays.
    if (stamps.size() > capacity)
        stamps.pop_front();
    return stamps.size();
}

double TimestampWindow::getRate() const noexcept
{
    const auto n = stamps.size();
    if (n <= 1)
        return 0.0;
    // n stamps span n - 1 periods: 0, 10, 20, 30 give 30 / 3 = 10 and a rate of 0.1. Stamps
    // running backwards are clamped to 0.
    const double period = std::max (stamps.back() - stamps.front(), 0.0) / (double) (n - 1);
    return period == 0.0 ? 0.0 : 1.0 / period;
}

//==============================================================================
void IntervalStatistics::addTimestamp (double stamp)
{
    // A last of 0 means no stamp yet. The first stamp's 0 enters the window and counts in the
    // mean: stamps 10, 14, 20 give the intervals 0, 4, 6.
    const double interval = last != 0.0 ? std::max (stamp - last, 0.0) : 0.0;
    intervals.add (interval);
    squaredIntervals.add (interval * interval);
    ++count;
    last = stamp;
}

void IntervalStatistics::reset (bool resetCount) noexcept
{
    last = 0.0;
    intervals.clear();
    squaredIntervals.clear();
    if (resetCount)
        count = 0;
}

//==============================================================================
DurationProbe::DurationProbe (const juce::String& probeName, std::uint64_t minimum, double thresholdMs, double factor)
    : durations (100), squaredDurations (100), name (probeName), minimumCount (minimum), threshold (thresholdMs), deviationFactor (factor)
{
}

void DurationProbe::begin()
{
    start = juce::Time::getMillisecondCounterHiRes();
}

bool DurationProbe::end()
{
    const double now = juce::Time::getMillisecondCounterHiRes();
    // A start of 0 means that no measurement is running.
    if (start == 0.0 || start > now)
        return false;
    recordDuration (now - start);
    return true;
}

void DurationProbe::recordDuration (double duration)
{
    last = duration;
    durations.add (last);
    squaredDurations.add (last * last);
    // Marks the measurement as finished, so a second end without begin returns false.
    start = 0.0;
}

bool DurationProbe::endAndReport()
{
    if (! end())
        return false;
    return report();
}

bool DurationProbe::reportDuration (double duration)
{
    recordDuration (duration);
    return report();
}

bool DurationProbe::report()
{
    ++count;
    // With a minimum of 10, the tenth measurement is the first to be compared; the earlier ones
    // still fill the windows.
    if (count < minimumCount)
        return true;
    const double mean = durations.getMean();
    // Mean of the squares minus square of the mean, valid because both windows take the same
    // samples. Durations 2 and 4 give 10 - 9 = 1.
    const double variance = squaredDurations.getMean() - mean * mean;
    // Rounding can leave a tiny or negative variance for equal durations; it counts as 0, which
    // keeps sqrt from returning NaN.
    const double deviation = variance > 2.220446049250313e-16 ? std::sqrt (variance) : 0.0;
    // The latest duration is already in the windows, so it raises the limit it is measured
    // against.
    const double limit = std::max (mean + deviationFactor * deviation, threshold);
    if (last >= limit)
        juce::Logger::outputDebugString (makeReportLine (name, count, last, mean, deviation));
    return true;
}

juce::String DurationProbe::makeReportLine (const juce::String& probeName, std::uint64_t probeCount, double lastDuration, double mean, double deviation)
{
    return probeName + "(" + juce::String ((juce::int64) probeCount) + ") " + qel::NumberText::formatFixed (lastDuration, 6) + " " + qel::NumberText::formatFixed (mean, 6) + " " + qel::NumberText::formatFixed (deviation, 6);
}

} // namespace vimor
