// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
class KeyboardState;
}

namespace vimor
{
/**
    When the player ends the show by itself: once the show's timeline has been seen playing past
    its first second (or, for a timeline of one second or less, seen playing at all) and is then
    finalised. A timeline finalised before that, or left paused, does not end the show.

    @code
    if (rule.update (transport.getState(), transport.getPosition(), transport.length.getValue()))
        endProcess (1, "Show ended: the timeline has finished");
    @endcode
*/
class TimelineEndRule
{
public:
    /** Seconds the timeline must have played past before its end ends the show. */
    static constexpr double playedThreshold = 1.0;

    /** Takes the transport's state (an AnimationState value), position and length of this frame;
        true when the show is over. */
    bool update (int state, double position, double length) noexcept;
    /** Whether the timeline has been seen playing as required. */
    bool hasPlayed() const noexcept { return played; }

private:
    bool played = false;
};

/** The reason to end the show that the keys give ("Escape", "Alt+F4"), or an empty text when
    none: Escape, or F4 while an Alt key is held. A key counts when it is held now or was pressed
    since the previous refresh (a tap between two frames). */
juce::String getExitKeyReason (const platform::KeyboardState& keys);

} // namespace vimor
