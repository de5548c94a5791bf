// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/ShowEndRules.h"

#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Platform/KeyboardState.h"

namespace vimor
{
bool TimelineEndRule::update (int state, double position, double length) noexcept
{
    if (played && state == AnimationState::finalized)
        return true;
    // A timeline of a second or less never plays past its first second: seeing it play is enough.
    if (state == AnimationState::playing && (position > playedThreshold || length <= playedThreshold))
        played = true;
    return false;
}

juce::String getExitKeyReason (const platform::KeyboardState& keys)
{
    using Key = platform::KeyboardState::Key;
    // A tap between two frames is held at neither: a press since the last frame counts too.
    const auto struck = [&keys] (Key key) { return keys.isDown (key) || keys.wasPressed (key); };
    if (struck (Key::escape))
        return "Escape";
    if (struck (Key::f4) && struck (Key::alt))
        return "Alt+F4";
    return {};
}

} // namespace vimor
