// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Fraction.h"
#include "Libraries/Framework/Value/Timecode.h"

#include <gtest/gtest.h>

#include <limits>

namespace timecodeTest
{
TEST (Timecode, SecondsWithAndWithoutATimeBase)
{
    struct Case
    {
        double seconds;
        float rate;
        const char* text;
    };
    // The last field counts frames: half a second at 50 is 25 frames. It is rounded after the
    // whole seconds are split off, so 1.9999999 shows frame 50 and does not carry into the
    // seconds. A rate of 0 leaves the frames at 00.
    const Case cases[] = {
        { 1.5, 50.0f, "0:00:01:25" },
        { 2.5, 50.0f, "0:00:02:25" },
        { 0.5, 30.0f, "0:00:00:15" },
        { 1.9999999, 50.0f, "0:00:01:50" },
        { 3723.0, 25.0f, "1:02:03:00" },
        { 0.0, 50.0f, "0:00:00:00" },
        { 1.7976931348623157e308, 50.0f, "+oo" },
        { 36000.0, 0.0f, "10:00:00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::Timecode::formatDuration (c.seconds, c.rate), c.text) << c.seconds;

    // The last argument sets how many fields stand at least before the seconds: 0 adds minutes
    // when they are needed, 1 always shows minutes, 2 shows hours as well.
    EXPECT_EQ (qel::Timecode::format (61.0, 50.0, 0), "01:01:00");
    EXPECT_EQ (qel::Timecode::format (1.0, 50.0, 0), "01:00");
    EXPECT_EQ (qel::Timecode::format (1.0, 50.0, 1), "00:01:00");
    EXPECT_EQ (qel::Timecode::format (1.0, 50.0, 2), "0:00:01:00");
}

TEST (Timecode, LongDurationsReadAsDates)
{
    // 8785 hours and more are moments since 1970, shown in local time.
    const double moment = 1796281509.0; // some time in December 2026
    const juce::Time local ((juce::int64) (moment * 1000.0));
    const auto expected = juce::String (local.getDayOfMonth()) + " " + local.getMonthName (true) + " " + juce::String (local.getYear()) + " " + juce::String (local.getHours()) + ":" + juce::String (local.getMinutes()).paddedLeft ('0', 2) + ":" + juce::String (local.getSeconds()).paddedLeft ('0', 2) + ":00";
    // Minutes and seconds come from the value itself, which agree with the local clock for whole-minute zones.
    EXPECT_EQ (qel::Timecode::formatDuration (moment, 50.0f), expected);
}

TEST (Timecode, DurationsBeyondTheLastMomentShowTheLastMoment)
{
    // The last moment whose milliseconds fit in 64 bits, far in the future.
    const auto last = qel::Timecode::formatDuration (9223372036854774.0, 25.0);
    // The day and hour depend on the local time zone, so just the month and year are compared.
    EXPECT_TRUE (last.contains (" Aug 292278994 ")) << last;

    double typed = 0.0;
    juce::String error;
    // Without a separator the digits are frames: divided by 25 they are about 2.08e16 seconds,
    // above the last moment at about 9.22e15. Infinity has to end at the same text.
    ASSERT_TRUE (qel::Timecode::parse ("519999999999999999", 25.0, typed, error));
    for (double seconds : { typed, 9223372036854776.0, 1.0e300, std::numeric_limits<double>::infinity() })
        EXPECT_EQ (qel::Timecode::formatDuration (seconds, 25.0), last) << seconds;
}

TEST (Timecode, Parsing)
{
    struct Case
    {
        const char* text;
        float rate;
        double seconds;
    };
    // Fields are read from the right as frames, seconds, minutes and hours, and a fifth one is
    // ignored. "1:30" at 50 is 1 + 30 / 50 = 1.6. The point separates fields too, so "2.5" is 2
    // seconds and 5 frames. A field without digits counts as 0 as long as another has some.
    const Case cases[] = {
        { "0:00:02:25", 50.0f, 2.5 },
        { "1:30", 50.0f, 1.6 },
        { "2.5", 50.0f, 2.1 },
        { "0:01:00:00", 50.0f, 60.0 },
        { "1:2:3:4:5", 50.0f, 2 * 3600 + 3 * 60 + 4 + 0.1 },
        { "+oo", 50.0f, 1.7976931348623157e308 },
        { "5", 50.0f, 0.1 },
        { "10:", 25.0f, 10.0 },
        { "3:x", 25.0f, 3.0 },
    };
    for (const auto& c : cases)
    {
        double seconds = -1.0;
        juce::String error;
        ASSERT_TRUE (qel::Timecode::parse (c.text, c.rate, seconds, error)) << c.text;
        EXPECT_DOUBLE_EQ (seconds, c.seconds) << c.text;
    }

    // Unlike the number parser, this one does not accept a blank before "+oo", and its message
    // quotes the text untrimmed.
    const char* failures[] = { " +oo", "", "abc", "::" };
    for (auto text : failures)
    {
        double seconds = -1.0;
        juce::String error;
        EXPECT_FALSE (qel::Timecode::parse (text, 50.0, seconds, error)) << text;
        EXPECT_EQ (seconds, -1.0);
        EXPECT_EQ (error, "Could not parse Seconds value \"" + juce::String (text) + "\"");
    }
}

TEST (Fraction, FromRealsAndReduction)
{
    struct Case
    {
        double x;
        int p;
        int q;
    };
    // A real that is almost whole snaps to the integer. Zero and negative input give 0/1, and
    // input too large for an int stops at its largest value over 1.
    const Case cases[] = {
        { 59.94, 2997, 50 },
        { 29.97, 2997, 100 },
        { 23.976, 2997, 125 },
        { 60.0, 60, 1 },
        { 0.5, 1, 2 },
        { 25.000000000001, 25, 1 },
        { 0.0, 0, 1 },
        { -3.0, 0, 1 },
        { 1e12, 2147483647, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (qel::Fraction::fromReal (c.x), (qel::Fraction { c.p, c.q })) << c.x;

    // The exact fraction is left open for so small a value; what counts is a positive denominator
    // and closeness.
    const auto tiny = qel::Fraction::fromReal (1e-7);
    EXPECT_GT (tiny.q, 0);
    EXPECT_NEAR ((double) tiny.p / tiny.q, 1e-7, 1e-9);

    EXPECT_EQ ((qel::Fraction { 6, 4 }.reduced()), (qel::Fraction { 3, 2 }));
    EXPECT_EQ ((qel::Fraction { 0, 7 }.reduced()), (qel::Fraction { 0, 1 }));
    // A zero denominator gives 0/1, the same form as a zero numerator.
    EXPECT_EQ ((qel::Fraction { 5, 0 }.reduced()), (qel::Fraction { 0, 1 }));
    EXPECT_EQ (qel::greatestCommonDivisor (12, 18), 6);
    EXPECT_EQ (qel::greatestCommonDivisor (0, 5), 5);
}
} // namespace timecodeTest
