// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace qel
{
/**
    Durations in seconds shown and read as timecodes of hours, minutes, seconds and frames
    ("0:00:01:25" is one second and 25 frames), at a given frame rate.

    @code
    qel::Timecode::format (1.5, 50.0f, 4);        // "0:00:01:25"
    qel::Timecode::parse ("0:01:00:00", 50.0f, s); // s = 60
    @endcode
*/
struct Timecode
{
    /** The frame rate used when no time base is found. */
    static constexpr float defaultFrameRate = 50.0f;

    /** Whole hours of the duration. */
    static std::int64_t getHours (double seconds) noexcept;
    /** Minutes within the hour. */
    static std::int64_t getMinutes (double seconds) noexcept;
    /** Seconds within the minute. */
    static std::int64_t getSecondsInMinute (double seconds) noexcept;
    /** Frame within the second: (fractional part + 0.000001) × rate, truncated; it can reach the
        rate itself. 0 at rate 0. */
    static int getFrameInSecond (double seconds, double frameRate) noexcept;
    /** Frames in the whole duration, truncated. 0 at rate 0. */
    static std::int64_t getFrameCount (double seconds, double frameRate) noexcept;

    /** "s:ff", with "mm:" in front when there are minutes or hours or minimumFields ≥ 1, and
        "h:" in front of that when there are hours or minimumFields ≥ 2. */
    static juce::String format (double seconds, double frameRate, int minimumFields);

    /** The text form of a duration: "+oo" at the largest finite double; a four-field timecode
        below 8785 hours; beyond that, the moment since 1970 as a local date, hour and timecode
        ("3 Dec 2026 7:05:09:00"). */
    static juce::String formatDuration (double seconds, double frameRate);

    /** Reads "+oo" or up to four fields separated by ':' or '.' (hours, minutes, seconds, frames,
        counted from the last): "1:30" is one second and 30 frames, "2.5" two seconds and five
        frames. Fails, with "Could not parse Seconds value " + quoted text, when no field holds
        digits. */
    static bool parse (const juce::String& text, double frameRate, double& seconds, juce::String& error);
};

} // namespace qel
