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
    if (keys.isDown (Key::escape))
        return "Escape";
    if (keys.isDown (Key::f4) && keys.isDown (Key::alt))
        return "Alt+F4";
    return {};
}

} // namespace vimor
