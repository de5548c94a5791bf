// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/SlidingWindowStatistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace slidingWindowStatisticsTest
{
TEST (SlidingWindowStatistics, WindowedSumsKeepTheirLastSamples)
{
    vimor::WindowedSum sum (3);
    for (double x : { 1.0, 2.0, 3.0, 4.0 })
        sum.add (x);
    EXPECT_EQ (std::vector<double> (sum.getSamples().begin(), sum.getSamples().end()), (std::vector<double> { 2, 3, 4 }));
    EXPECT_EQ (sum.getSum(), 9.0);
    EXPECT_EQ (sum.getMean(), 3.0);

    vimor::WindowedSum none (0);
    none.add (5.0);
    EXPECT_TRUE (none.getSamples().empty());
    EXPECT_EQ (none.getSum(), 0.0);
    EXPECT_EQ (none.getMean(), 0.0);
}

TEST (SlidingWindowStatistics, TimestampWindowsGiveTheEventRate)
{
    vimor::TimestampWindow window (20);
    for (int i = 0; i < 20; ++i)
        window.add (10.0 * i);
    EXPECT_DOUBLE_EQ (window.getRate(), 0.1);
    EXPECT_EQ (window.add (200.0), 20u);

    vimor::TimestampWindow single (20);
    single.add (5.0);
    EXPECT_EQ (single.getRate(), 0.0);
    single.add (5.0);
    EXPECT_EQ (single.getRate(), 0.0);

    vimor::TimestampWindow zero (0);
    EXPECT_EQ (zero.add (1.0), 1u);
    EXPECT_EQ (zero.add (2.0), 1u);
}

TEST (SlidingWindowStatistics, IntervalStatisticsCountFromTheFirstStamp)
{
    vimor::IntervalStatistics statistics;
    for (double stamp : { 100.0, 110.0, 125.0 })
        statistics.addTimestamp (stamp);
    const auto& intervals = statistics.getIntervals().getSamples();
    EXPECT_EQ (std::vector<double> (intervals.begin(), intervals.end()), (std::vector<double> { 0, 10, 15 }));
    EXPECT_EQ (statistics.getSquaredIntervals().getSum(), 325.0);
    EXPECT_EQ (statistics.getCount(), 3u);

    statistics.addTimestamp (120.0); // earlier than the last
    EXPECT_EQ (statistics.getIntervals().getSamples().back(), 0.0);

    statistics.reset (false);
    EXPECT_EQ (statistics.getCount(), 4u);
    EXPECT_EQ (statistics.getIntervals().getSum(), 0.0);
    statistics.addTimestamp (500.0);
    EXPECT_EQ (statistics.getIntervals().getSamples().back(), 0.0);
    statistics.reset (true);
    EXPECT_EQ (statistics.getCount(), 0u);
}

/** A probe fed with given durations. */
class FedProbe : public vimor::DurationProbe
{
public:
    using DurationProbe::DurationProbe;
    using DurationProbe::reportDuration;
};

TEST (SlidingWindowStatistics, DurationProbesMeasureBetweenBeginAndEnd)
{
    vimor::DurationProbe probe ("probe", 0, 0.0, 1.0);
    EXPECT_FALSE (probe.end());
    EXPECT_FALSE (probe.endAndReport());
    EXPECT_TRUE (probe.getDurations().getSamples().empty());

    probe.begin();
    EXPECT_TRUE (probe.end());
    EXPECT_GE (probe.getLast(), 0.0);
    EXPECT_EQ (probe.getDurations().getSamples().size(), 1u);
    EXPECT_FALSE (probe.end()); // the measurement is over

    FedProbe fed ("Upload", 2, 5.0, 2.0);
    EXPECT_TRUE (fed.reportDuration (1.0));
    EXPECT_TRUE (fed.reportDuration (100.0));
    EXPECT_EQ (fed.getCount(), 2u);
    EXPECT_EQ (fed.getDurations().getMean(), 50.5);

    EXPECT_EQ (vimor::DurationProbe::makeReportLine ("Upload", 12, 16.5, 4.25, 0.5), "Upload(12) 16.500000 4.250000 0.500000");
}

} // namespace slidingWindowStatisticsTest
