// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/FrameTimes.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace frameTimesTest
{
using vimor::FrameTimes;

/** Frame times holding values, added in their order. */
FrameTimes makeTimes (std::initializer_list<double> values, std::size_t capacity = 64)
{
    FrameTimes times (capacity);
    for (double value : values)
        times.add (value);
    return times;
}

TEST (FrameTimes, PercentilesInterpolateBetweenTheNearestSortedTimes)
{
    const struct
    {
        const char* name;
        std::initializer_list<double> values;
        double fraction, expected;
    } cases[] = {
        { "nothing kept", {}, 0.5, 0.0 },
        { "one time", { 7.0 }, 0.95, 7.0 },
        { "odd count: the middle one", { 30.0, 10.0, 20.0 }, 0.5, 20.0 },
        { "even count: between the two middle ones", { 40.0, 10.0, 30.0, 20.0 }, 0.5, 25.0 },
        { "95th of four", { 40.0, 10.0, 30.0, 20.0 }, 0.95, 38.5 },
        { "the largest", { 40.0, 10.0, 30.0, 20.0 }, 1.0, 40.0 },
        { "the smallest", { 40.0, 10.0, 30.0, 20.0 }, 0.0, 10.0 },
    };
    for (const auto& c : cases)
    {
        auto times = makeTimes (c.values);
        EXPECT_NEAR (times.getPercentile (c.fraction), c.expected, 1e-9) << c.name;
    }

    // 1 to 100 in a shuffled order: the median and the 95th percentile of one frame in a hundred.
    FrameTimes ramp (128);
    for (int i = 0; i < 100; ++i)
        ramp.add (1.0 + (double) ((i * 37) % 100));
    EXPECT_DOUBLE_EQ (ramp.getPercentile (0.5), 50.5);
    EXPECT_NEAR (ramp.getPercentile (0.95), 95.05, 1e-9);
    EXPECT_DOUBLE_EQ (ramp.getPercentile (0.5), 50.5) << "asking again gives the same answer";
}

TEST (FrameTimes, AFullBufferKeepsAnEvenSampleOfTheWholeShow)
{
    // Four places for ten frames: 0 to 3 fill them, 4 keeps 0, 2, 4, then 8 keeps 0, 4, 8.
    auto times = makeTimes ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 4);
    EXPECT_EQ (times.getNumAdded(), 10u);
    EXPECT_EQ (times.getNumKept(), 3u);
    EXPECT_DOUBLE_EQ (times.getPercentile (0.0), 0.0);
    EXPECT_DOUBLE_EQ (times.getPercentile (0.5), 4.0);
    EXPECT_DOUBLE_EQ (times.getPercentile (1.0), 8.0);

    // A slow last tenth of a long show still shows in the 95th percentile.
    FrameTimes show (1000);
    for (int i = 0; i < 100000; ++i)
        show.add (i < 90000 ? 16.0 : 50.0);
    EXPECT_LE (show.getNumKept(), 1000u);
    EXPECT_GE (show.getNumKept(), 500u);
    EXPECT_DOUBLE_EQ (show.getPercentile (0.5), 16.0);
    EXPECT_DOUBLE_EQ (show.getPercentile (0.95), 50.0);
}

} // namespace frameTimesTest
