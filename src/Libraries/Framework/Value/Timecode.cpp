// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Timecode.h"
#include "Libraries/Framework/Value/NumberText.h"
#include "Libraries/Framework/Value/NumericFunctions.h"

#include <algorithm>
#include <cmath>

namespace qel
{
namespace TimecodeHelpers
{
/** The duration truncated to whole seconds, kept inside the 64-bit range. */
std::int64_t wholeSeconds (double seconds) noexcept
{
    // The limit lies below 2^63 (about 9.22e18), so each double between the bounds converts to 64
    // bits without overflow, which would be undefined behaviour.
    constexpr double limit = 9.0e18;

    // The negated comparison also catches NaN, which compares false with everything and so ends as
    // 0; minus infinity ends as -limit.
    if (! (seconds > -limit))
        return seconds < 0.0 ? (std::int64_t) -limit : 0;
    if (seconds >= limit)
        return (std::int64_t) limit;

    return (std::int64_t) seconds;
}

// One hour more than 366 days (8784 hours), so a full leap year still prints as a timecode.
constexpr double dateThresholdHours = 8785.0;
constexpr double lastMomentSeconds = 9223372036854774.0;
} // namespace TimecodeHelpers

std::int64_t Timecode::getHours (double seconds) noexcept
{
    return TimecodeHelpers::wholeSeconds (seconds) / 3600;
}

std::int64_t Timecode::getMinutes (double seconds) noexcept
{
    // Total whole minutes less those already counted as hours: 3725 s is 62 minutes, minus 1 × 60,
    // which leaves 2.
    return TimecodeHelpers::wholeSeconds (seconds) / 60 - getHours (seconds) * 60;
}

std::int64_t Timecode::getSecondsInMinute (double seconds) noexcept
{
    return TimecodeHelpers::wholeSeconds (seconds) % 60;
}

int Timecode::getFrameInSecond (double seconds, double frameRate) noexcept
{
    if (frameRate == 0.0)
        return 0;

    double integral = 0.0;
    const double fraction = std::modf (seconds, &integral);
    // The small addend lifts a fraction that rounding left just under a frame boundary:
    // 0.4999999999 at rate 50 gives frame 25, where plain truncation would give 24.
    return (int) ((fraction + 0.000001) * frameRate);
}

std::int64_t Timecode::getFrameCount (double seconds, double frameRate) noexcept
{
    if (frameRate == 0.0)
        return 0;

    // The argument is a number of frames here; the helper serves for its truncation and range
    // limits. 1.5 s at rate 50 gives 75.
    return TimecodeHelpers::wholeSeconds (seconds * frameRate);
}

juce::String Timecode::format (double seconds, double frameRate, int minimumFields)
{
    const auto h = getHours (seconds);
    const auto m = getMinutes (seconds);
    const auto s = getSecondsInMinute (seconds);
    const int f = getFrameInSecond (seconds, frameRate);

    // The text grows from right to left, so each larger unit is put in front of what is already
    // there.
    auto text = toZeroPaddedText ((int) s, 2) + ":" + toZeroPaddedText (f, 2);

    // Hours force the minutes in as well, otherwise an hour field would stand directly before the
    // seconds and read as minutes.
    if (h != 0 || m != 0 || minimumFields >= 1)
        text = toZeroPaddedText ((int) m, 2) + ":" + text;

    if (h != 0 || minimumFields >= 2)
        text = juce::String (h) + ":" + text;

    return text;
}

juce::String Timecode::formatDuration (double seconds, double frameRate)
{
    // The largest double stands for an endless duration; parse turns the same text back into it.
    if (seconds == largestReal)
        return "+oo";

    double v = seconds + 1e-9;

    if ((double) getHours (v) < TimecodeHelpers::dateThresholdHours)
        return format (seconds, frameRate, 4);

    // Over a year: the value is a moment since 1970, no later than the last one whose
    // milliseconds fit in 64 bits (the double just below 2^63 / 1000).
    v = std::min (v, TimecodeHelpers::lastMomentSeconds);
    const juce::Time moment ((std::int64_t) (v * 1000.0));
    return juce::String (moment.getDayOfMonth()) + " " + moment.getMonthName (true) + " " + juce::String (moment.getYear()) + " " + juce::String (moment.getHours()) + ":" + toZeroPaddedText ((int) getMinutes (v), 2) + ":" + toZeroPaddedText ((int) getSecondsInMinute (v), 2) + ":" + toZeroPaddedText (getFrameInSecond (v, frameRate), 2);
}

bool Timecode::parse (const juce::String& text, double frameRate, double& seconds, juce::String& error)
{
    if (text == "+oo")
    {
        seconds = largestReal;
        return true;
    }

    juce::StringArray pieces;
    pieces.addTokens (text, ":.", {});

    // Only the last four pieces count, so 9:1:2:3:4 reads as 1 hour, 2 minutes, 3 seconds and 4
    // frames.
    while (pieces.size() > 4)
        pieces.remove (0);

    // From the last piece backwards: frames, seconds, minutes, hours.
    std::int64_t fields[4] = { 0, 0, 0, 0 };
    bool anyDigits = false;

    for (int i = 0; i < pieces.size(); ++i)
    {
        std::int64_t value = 0;
        // A piece without a number leaves its field at 0 and does not fail the text while another
        // piece has one.
        if (NumberText::readLeadingInteger (pieces[pieces.size() - 1 - i], value))
        {
            fields[i] = value;
            anyDigits = true;
        }
    }

    if (! anyDigits)
    {
        error = "Could not parse Seconds value " + NumberText::quoted (text);
        return false;
    }

    // Without a positive rate the frame field is dropped, which avoids a division by zero. At rate
    // 50, 1:30 becomes 1 + 30 / 50 = 1.6 s.
    const double frames = frameRate > 0.0 ? (double) fields[0] / frameRate : 0.0;
    // Fields are summed without a range check, so 90 in the seconds place simply adds 90 seconds.
    seconds = (double) fields[3] * 3600.0 + (double) fields[2] * 60.0 + (double) fields[1] + frames;
    return true;
}

} // namespace qel
