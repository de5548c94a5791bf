// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The event rule on Mesa: its condition kept, its label, and its actions run in the update pass
// against the reference.
#include "RuleTestSupport.h"

#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/KillParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"

namespace eventParticleRuleGLTest
{
using namespace ruletest;

/** A new action of className, loaded from text. */
vimor::ParticleAction* makeAction (const char* className, const juce::String& text = "{}")
{
    auto* action = layertest::make<vimor::ParticleAction> (className);
    // A null from make skips the load and is returned as it is, so the caller gets null rather
    // than a crash here.
    if (action != nullptr)
        load (*action, text);
    return action;
}

TEST_F (RuleGLTest, EventRuleKeepsANullConditionAndNamesItselfAfterIt)
{
    Held<vimor::EventParticleRule> rule { "EventParticleRule" };
    ASSERT_NE (dynamic_cast<vimor::NullParticleCondition*> (rule->condition.get()), nullptr);
    EXPECT_EQ (rule->getDefaultLabel(), "Group [1]");
    // Clearing the condition must not leave the rule without one: a null condition takes its place
    // at once, and the label stays the same.
    rule->condition.set (nullptr, true);
    ASSERT_NE (dynamic_cast<vimor::NullParticleCondition*> (rule->condition.get()), nullptr);
    EXPECT_EQ (rule->getDefaultLabel(), "Group [1]");
    rule->groupFilter.get()->setValue (3, true);
    EXPECT_EQ (rule->getDefaultLabel(), "Group [3]");
    // Switching the filter off drops the bracketed number from the label, although the value 3 is
    // still set.
    rule->groupFilter.enabled.setValue (false, true);
    EXPECT_EQ (rule->getDefaultLabel(), "Group");
    EXPECT_EQ (rule->getEmissionCount(), 0.0);

    Held<vimor::ChangeGroupParticleAction> change { "ChangeGroupParticleAction" };
    EXPECT_EQ (change->getDefaultLabel(), "Increase group by 1");
    // With incremental off, value is the group itself and no longer an amount to add, which the
    // label has to show.
    load (*change, "{value = 3, incremental = False}");
    EXPECT_EQ (change->getDefaultLabel(), "Set group to 3");
}

TEST_F (RuleGLTest, ActionsRunInOrderForTheRulesGroupAndAKillStopsTheRest)
{
    // Groups 1 and 2: the first rule moves group 1 to 3 then sets it to 5 and kills group 2
    // through the second; a kill before a group change leaves nothing to change.
    std::vector<ref::Particle> particles;
    for (int i = 0; i < 6; ++i)
    {
        auto p = fieldtest::particle ({ (float) i, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, 0.1f * (float) i);
        // The group is held as a float in life.z; i = 0 to 5 gives groups 1, 2, 1, 2, 1, 2.
        p.life.z = (float) (1 + i % 2);
        particles.push_back (p);
    }
    // Declared before gpu, so the rules are destroyed after the system that is given pointers to
    // them. The first keeps its default filter, group 1.
    Held<vimor::EventParticleRule> first { "EventParticleRule" }, second { "EventParticleRule" }, third { "EventParticleRule" };
    first->actions.append (makeAction ("ChangeGroupParticleAction", "{value = 2}"), true);
    first->actions.append (makeAction ("ChangeGroupParticleAction", "{value = 5, incremental = False}"), true);
    load (*second, "{groupFilter = {enabled = True, value = 2}}");
    second->actions.append (makeAction ("KillParticleAction"), true);
    second->actions.append (makeAction ("ChangeGroupParticleAction", "{value = 7, incremental = False}"), true);
    // With its filter off, this rule also takes the particles that the first rule has just moved
    // to group 5.
    third->groupFilter.enabled.setValue (false, true);
    third->actions.append (makeAction ("ChangeGroupParticleAction"), true);

    RuleGpuSystem gpu;
    gpu.setParticles (*renderer, *context, particles);
    gpu.setRules ({ first.get(), second.get(), third.get() });
    gpu.stepWithRules (*renderer, *context, {}, 0.1);
    // The reference starts from the same untouched particles and lists rules and actions in the
    // same order as above; a group of -1 stands for a filter that is off.
    const auto expected = referenceStep (gpu.settings, particles, 0.1f, {},
                                         { eventRule (1.0f, always, { changeGroup (2, true), changeGroup (5, false) }),
                                           eventRule (2.0f, always, { killParticle, changeGroup (7, false) }), eventRule (-1.0f, always, { changeGroup (1, true) }) });
    // Only the three particles that began in group 2 are gone. This asserts, since the next line
    // indexes the result.
    ASSERT_EQ (expected.size(), 3u);
    // 1 + 2 = 3, set to 5, then + 1 = 6. The filter is tested once per rule, not before each
    // action: group 3 no longer matches filter 1, and a second test would skip the set and end at
    // 4.
    EXPECT_EQ (expected[0].life.z, 6.0f);
    EXPECT_EQ (compare (gpu.read (*context), expected), "");
}

} // namespace eventParticleRuleGLTest
