// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ToolTestSupport.h"

#include "Plugins/Standard/Tool/DecomposeTimeTool.h"

#include <cstdlib>
#include <ctime>

namespace decomposeTimeToolTest
{
using toolTestSupport::PluginSuite;

/** Sets the process's time zone for the test's scope. */
struct TimeZone
{
    // The zone applies to the whole process, so tests using it must not run in parallel threads.
    // tzset makes the C library take over the new value.
    explicit TimeZone (const char* zone)
    {
        // The old text is copied into a string because the pointer from getenv may no longer be
        // valid once setenv has run.
        if (const char* old = std::getenv ("TZ"))
            previous = old;
        setenv ("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        // previous stays empty when TZ was not set, and then the variable is removed again instead
        // of being set to an empty text.
        if (previous.isEmpty())
            unsetenv ("TZ");
        else
            setenv ("TZ", previous.toRawUTF8(), 1);
        tzset();
    }
    juce::String previous;
};

// Decomposes the same local time in two zones and expects equal fields, so the results must follow
// the process's zone.
TEST_F (PluginSuite, DecomposeTimeGivesLocalFieldsAndFractions)
{
    struct Case
    {
        const char* zone;
        std::int64_t moment; // 31 January 2026, 00:30:15.250 local time
    };
    const std::int64_t utcMidnight = 1769817600000; // 2026-01-31 00:00:00 UTC
    // 1815 seconds and 250 ms, which is 1815250 ms after midnight.
    const std::int64_t localTime = (30 * 60 + 15) * 1000 + 250;
    // POSIX zone strings count westwards, so "JST-9" is nine hours ahead of UTC and its midnight
    // comes 32400000 ms earlier. Read as UTC, the second moment would be 15:30 on 30 January, so
    // ignoring the zone fails the test.
    for (auto c : { Case { "UTC0", utcMidnight + localTime }, Case { "JST-9", utcMidnight - 9 * 3600 * 1000 + localTime } })
    {
        TimeZone zone (c.zone);
        vimortest::Held held (qel::findClassByName ("DecomposeTimeTool")->createObject (nullptr));
        auto& tool = *static_cast<vimor::DecomposeTimeTool*> (held.object);
        // A new tool's day bound follows the current month, as the next test shows. Without this
        // line the 31st would be clamped whenever the test runs in a shorter month.
        tool.day.setBound (31);
        tool.decompose (c.moment);
        // Month and day count from zero: January is 0 and the 31st is 30.
        EXPECT_EQ (tool.month.getValue(), 0) << c.zone;
        EXPECT_EQ (tool.day.getValue(), 30) << c.zone;
        EXPECT_EQ (tool.hour.getValue(), 0) << c.zone;
        EXPECT_EQ (tool.minutes.getValue(), 30) << c.zone;
        EXPECT_EQ (tool.seconds.getValue(), 15) << c.zone;
        EXPECT_EQ (tool.milliseconds.getValue(), 250) << c.zone;
        // The continuous values are fractions of their unit: 0.25 of a second, about 0.254 of a
        // minute, 0.504 of an hour and 0.021 of a day.
        EXPECT_DOUBLE_EQ (tool.continuousSecond.getValue(), 0.25) << c.zone;
        EXPECT_NEAR (tool.continuousMinute.getValue(), 15.25 / 60.0, 1e-12) << c.zone;
        EXPECT_NEAR (tool.continuousHour.getValue(), (30.0 + 15.25 / 60.0) / 60.0, 1e-12) << c.zone;
        EXPECT_NEAR (tool.continuousDay.getValue(), (30.0 + 15.25 / 60.0) / 60.0 / 24.0, 1e-12) << c.zone;

        // A month of 30 days clamps the 31st to 29.
        tool.day.setBound (30);
        // Decomposes again so that the new bound takes effect; with a bound of 30 the largest day
        // is 29.
        tool.decompose (c.moment);
        EXPECT_EQ (tool.day.getValue(), 29) << c.zone;
    }
}

TEST_F (PluginSuite, DecomposeTimeOfZeroIsTheFirstOfJanuary1970InLocalTime)
{
    TimeZone zone ("JST-9");
    vimortest::Held held (qel::findClassByName ("DecomposeTimeTool")->createObject (nullptr));
    auto& tool = *static_cast<vimor::DecomposeTimeTool*> (held.object);
    tool.decompose (0);
    EXPECT_EQ (tool.month.getValue(), 0);
    EXPECT_EQ (tool.day.getValue(), 0);
    // The epoch is midnight in UTC, hence 09:00 in this zone, which is 0.375 of the day.
    EXPECT_EQ (tool.hour.getValue(), 9);
    EXPECT_EQ (tool.minutes.getValue(), 0);
    EXPECT_EQ (tool.milliseconds.getValue(), 0);
    EXPECT_NEAR (tool.continuousDay.getValue(), 9.0 / 24.0, 1e-12);

    // The maxima as created; the day's follows the month current now.
    static constexpr int daysInMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Bounds are one above the largest value: 12 for months 0 to 11.
    EXPECT_EQ (tool.month.getBound(), 12u);
    // getMonth counts from zero and so indexes the table directly. February is 28 here in leap
    // years too.
    EXPECT_EQ (tool.day.getBound(), (std::uint64_t) daysInMonth[juce::Time::getCurrentTime().getMonth()]);
    EXPECT_EQ (tool.hour.getBound(), 24u);
    EXPECT_EQ (tool.milliseconds.getBound(), 1000u);
}

} // namespace decomposeTimeToolTest
