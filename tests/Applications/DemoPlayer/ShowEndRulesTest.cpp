// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/ShowEndRules.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"

#include <gtest/gtest.h>

#include <vector>

namespace showEndRulesTest
{
using vimor::AnimationState;

/** A transport seen in one frame, and whether the show must end then. */
struct Frame
{
    int state;
    double position;
    bool ends;
};

TEST (TimelineEndRule, OnlyAFinalizedTimelineThatHasPlayedEndsTheShow)
{
    const struct
    {
        const char* name;
        double length;
        std::vector<Frame> frames;
    } cases[] = {
        { "played past a second, then finalized",
          30.0,
          { { AnimationState::playing, 0.5, false }, { AnimationState::playing, 1.01, false }, { AnimationState::finalized, 30.0, true } } },
        { "finalized before playing past a second",
          30.0,
          { { AnimationState::playing, 0.9, false }, { AnimationState::finalized, 30.0, false }, { AnimationState::finalized, 30.0, false } } },
        { "exactly one second is not past it", 30.0, { { AnimationState::playing, 1.0, false }, { AnimationState::finalized, 30.0, false } } },
        { "paused after playing", 30.0, { { AnimationState::playing, 2.0, false }, { AnimationState::paused, 2.0, false }, { AnimationState::paused, 2.0, false } } },
        { "a short timeline that played", 0.5, { { AnimationState::ready, 0.0, false }, { AnimationState::playing, 0.1, false }, { AnimationState::finalized, 0.5, true } } },
        { "a short timeline never played", 0.5, { { AnimationState::ready, 0.0, false }, { AnimationState::finalized, 0.5, false } } },
    };
    for (auto& c : cases)
    {
        vimor::TimelineEndRule rule;
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ (rule.update (c.frames[i].state, c.frames[i].position, c.length), c.frames[i].ends) << c.name << ", frame " << i;
    }
}

} // namespace showEndRulesTest
