// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The rule pass on Mesa against the reference: group filters, the order of evaluation and
// execution, kills ending a particle's rules, group and reference rules, the composite
// condition, the colorize and age actions, and a system without an active rule.
#include "RuleTestSupport.h"

#include "Libraries/VimorSDK/VimorSDKTestSupport.h"
#include "Plugins/Standard/3dLayers/Particle/ParticleSimulation.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ReferenceParticleRule.h"

namespace particleRulePassGLTest
{
using namespace ruletest;

/** A new rule from class-tagged object text ("'EventParticleRule {…}"); errors fail the test. */
vimortest::Held makeRule (const juce::String& text)
{
    // Gathers the messages of parsing and creation; any message fails the test even if a rule came
    // out.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    EXPECT_NE (state, nullptr) << errors;
    vimortest::Held rule (state != nullptr ? qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr) : nullptr);
    // Tests the cast and not just the object, so text that creates something other than a rule
    // fails here. The caller still gets the result and has to handle a null rule.
    EXPECT_NE (rule.as<vimor::ParticleRule>(), nullptr) << text << ": " << errors;
    EXPECT_EQ (errors, "") << text;
    return rule;
}

/** The colorize action. */
ActionFormula colorize (glm::vec4 color)
{
    // The colour is captured by value because the formula is stored and called after this function
    // has returned. Returning true lets the following actions and rules go on; false ends them for
    // the particle.
    return [=] (ref::Particle& p, glm::vec3&, const Collision&, float, int, std::vector<ref::Particle>&) {
        p.color = color;
        return true;
    };
}

/** The age action. */
ActionFormula setAge (float value, bool incremental)
{
    return [=] (ref::Particle& p, glm::vec3&, const Collision&, float, int, std::vector<ref::Particle>&) {
        // life.x is the age and life.y the lifetime, and value is a fraction of that lifetime.
        // With a lifetime of 4 s, 0.5 sets the age to 2 s, or adds 2 s when incremental. The clamp
        // keeps the result between 0 and the lifetime.
        p.life.x = std::clamp ((incremental ? p.life.x : 0.0f) + value * p.life.y, 0.0f, p.life.y);
        return true;
    };
}

/** A group rule of the reference: fires when every sub-rule does, executes them all in order. */
RuleFormula groupRule (std::vector<RuleFormula> rules)
{
    RuleFormula group;
    // Stops at the first sub-rule that doesn't fire. For an empty list the loop is never entered
    // and the group fires. The sub-rules are captured as copies, so the formula doesn't depend on
    // the caller's vector.
    group.evaluate = [=] (const ref::Particle& p, const ref::Particle& original, glm::vec3& forces, Collision& collision, float deltaTime) {
        for (const auto& r : rules)
            if (! r.evaluate (p, original, forces, collision, deltaTime))
                return false;
        return true;
    };
    // A sub-rule that returns false, as for a kill, ends the remaining sub-rules, and the false is
    // passed on so that the rules after the group are ended too.
    group.execute = [=] (ref::Particle& p, glm::vec3& forces, const Collision& collision, float deltaTime, std::vector<ref::Particle>& children) {
        for (const auto& r : rules)
            if (! r.execute (p, forces, collision, deltaTime, children))
                return false;
        return true;
    };
    return group;
}

/** Groups 1, 2 and 3 in turn, of lifetime 4 s and ages from 0 to 2.8 s, moving up. */
std::vector<ref::Particle> mixedGroups()
{
    // Nine particles give three of each group: group 1 has indices 0, 3 and 6, group 2 has 1, 4
    // and 7, group 3 has 2, 5 and 8. The checks on single particles below count on this layout.
    std::vector<ref::Particle> particles;
    for (int i = 0; i < 9; ++i)
    {
        auto p = fieldtest::particle ({ (float) i, 0.5f, -1.0f }, { 0.0f, 1.0f, 0.25f }, 0.1f * (float) i);
        // The age grows by 0.35 s a particle and stays below the lifetime of 4 s, so a short step
        // removes none by age and a missing particle points to a kill.
        p.life = { 0.35f * (float) i, 4.0f, (float) (1 + i % 3) };
        p.color = { 0.1f * (float) i, 0.5f, 1.0f, 0.75f };
        particles.push_back (p);
    }
    return particles;
}

// Adds the one comparison the tests share: the same particles go through the GPU pass and through
// the reference formulas.
class ParticleRulePassGLTest : public RuleGLTest
{
protected:
    /** One GPU step of particles through the rules against the reference with formulas; the
        disagreement, empty when they agree. */
    juce::String runRules (const std::vector<ref::Particle>& particles, const std::vector<vimor::ParticleRule*>& rules, const std::vector<RuleFormula>& formulas,
                           float deltaTime = 0.1f)
    {
        // A new system for each call, so no particles or rules carry over from an earlier case.
        // Particles and rules must both be set before the step.
        RuleGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        gpu.setRules (rules);
        gpu.stepWithRules (*renderer, *context, {}, deltaTime);
        // The reference takes the settings of the GPU system, so both sides compute the same step
        // and a difference comes from the rules.
        return compare (gpu.read (*context), referenceStep (gpu.settings, particles, deltaTime, {}, formulas));
    }
};

// Each case gives the rules twice, as object text for the GPU and as formulas for the reference,
// and expects the same particles from both.
TEST_F (ParticleRulePassGLTest, RuleListsMatchTheReference)
{
    // These values are repeated in the two texts below; a colour changed in one place has to be
    // changed in the other.
    const auto red = glm::vec4 (1.0f, 0.0f, 0.0f, 1.0f), blue = glm::vec4 (0.0f, 0.0f, 1.0f, 0.5f);
    const char* const toRed = "=> 'ColorizeParticleAction {color = {red = 1, green = 0, blue = 0, alpha = 1}}";
    const char* const toBlue = "=> 'ColorizeParticleAction {color = {red = 0, green = 0, blue = 1, alpha = 0.5}}";
    // Disables the filter, so the rule applies to all groups; the formula beside it must then use
    // -1 as its group.
    const auto every = [] (const juce::String& inner) { return "'EventParticleRule {groupFilter = {enabled = False}, " + inner + "}"; };
    struct Case
    {
        const char* name;
        std::vector<juce::String> rules;
        std::vector<RuleFormula> formulas;
    };
    // Group filters are tested before the actions run: a particle of group 1 moved to group 2 by
    // the first rule is still coloured by the second. In the nested case the group rule's own
    // filter of 3 has no part in the formula; particles of group 2 fire because both sub-rules
    // accept them. An inactive sub-rule is simply missing from the formula, since a group fires
    // when all its remaining sub-rules do.
    const Case cases[] = {
        { "no rule: the dummy", {}, {} },
        { "the dummy rule", { "'DummyParticleRule void" }, {} },
        { "filter disabled: every group", { every ("actions = {" + juce::String (toRed) + "}") }, { eventRule (-1.0f, always, { colorize (red) }) } },
        { "default filter: group 1", { "'EventParticleRule {actions = {" + juce::String (toRed) + "}}" }, { eventRule (1.0f, always, { colorize (red) }) } },
        { "filter 2: not the emitter's particles",
          { "'EventParticleRule {groupFilter = {enabled = True, value = 2}, actions = {" + juce::String (toRed) + "}}" },
          { eventRule (2.0f, always, { colorize (red) }) } },
        { "an empty action list changes nothing", { every ("actions = {}") }, { eventRule (-1.0f, always, {}) } },
        { "a kill first: no later action, no later rule, earlier rules ran",
          { every ("actions = {" + juce::String (toBlue) + "}"), "'EventParticleRule {actions = {=> 'KillParticleAction void, " + juce::String (toRed) + "}}",
            every ("actions = {=> 'ChangeGroupParticleAction {value = 4}}") },
          { eventRule (-1.0f, always, { colorize (blue) }), eventRule (1.0f, always, { killParticle, colorize (red) }),
            eventRule (-1.0f, always, { changeGroup (4, true) }) } },
        { "both fire though the first moves the particle out of the second's group",
          { "'EventParticleRule {actions = {=> 'ChangeGroupParticleAction {value = 1}}}", "'EventParticleRule {actions = {" + juce::String (toRed) + "}}" },
          { eventRule (1.0f, always, { changeGroup (1, true) }), eventRule (1.0f, always, { colorize (red) }) } },
        { "composite conditions of null conditions hold with AND and OR",
          { every ("condition = => 'CompositeParticleCondition {operation = \"AND\"}, actions = {" + juce::String (toRed) + "}"),
            every ("condition = => 'CompositeParticleCondition {operation = \"OR\", conditionB = => 'CompositeParticleCondition void}, "
                   "actions = {=> 'ChangeGroupParticleAction {value = 2}}") },
          { eventRule (-1.0f, always, { colorize (red) }), eventRule (-1.0f, always, { changeGroup (2, true) }) } },
        { "kill before colorize: removed, never coloured", { every ("actions = {=> 'KillParticleAction void, " + juce::String (toRed) + "}") }, { eventRule (-1.0f, always, { killParticle, colorize (red) }) } },
        { "age set to half the lifetime", { every ("actions = {=> 'AgeParticleAction {value = 0.5}}") }, { eventRule (-1.0f, always, { setAge (0.5f, false) }) } },
        { "age advanced, clamped to the lifetime", { every ("actions = {=> 'AgeParticleAction {value = 0.5, incremental = True}}") }, { eventRule (-1.0f, always, { setAge (0.5f, true) }) } },
        { "a group rule without sub-rule fires and does nothing", { "'GroupParticleRule void" }, { groupRule ({}) } },
        { "a group of an every-group rule and a group-2 rule fires for group 2 only",
          { "'GroupParticleRule {groupFilter = {enabled = True, value = 3}, rules = {=> " + every ("actions = {" + juce::String (toRed) + "}") +
            ", => 'EventParticleRule {groupFilter = {enabled = True, value = 2}, actions = {=> 'ChangeGroupParticleAction {value = 5, incremental = False}}}}}" },
          { groupRule ({ eventRule (-1.0f, always, { colorize (red) }), eventRule (2.0f, always, { changeGroup (5, false) }) }) } },
        { "an inactive sub-rule is left out of its group",
          { "'GroupParticleRule {rules = {=> " + every ("activation = \"inactive\", actions = {=> 'KillParticleAction void}") + ", => " +
            every ("actions = {" + juce::String (toBlue) + "}") + "}}" },
          { groupRule ({ eventRule (-1.0f, always, { colorize (blue) }) }) } },
    };
    auto particles = mixedGroups();
    particles[8].life.x = 2.9f; // 3 s once aged: an advance by 2 s reaches past the lifetime
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Holds the rules while the plain pointers in the second vector are used by the step; it
        // is declared inside the loop so that each case starts empty.
        std::vector<vimortest::Held> held;
        std::vector<vimor::ParticleRule*> rules;
        for (const auto& text : c.rules)
        {
            held.push_back (makeRule (text));
            rules.push_back (held.back().as<vimor::ParticleRule>());
        }
        // makeRule has already failed the test for a null rule; this just keeps the GPU step from
        // being run with it.
        if (std::find (rules.begin(), rules.end(), nullptr) != rules.end())
            continue;
        EXPECT_EQ (runRules (particles, rules, c.formulas), "");
    }

    // The cases above tell apart what they claim: the reference itself sees the differences.
    const auto step = [&] (const std::vector<RuleFormula>& formulas) { return referenceStep (ref::Settings(), particles, 0.1f, {}, formulas); };
    // The three particles of group 1 are killed, 9 - 3 = 6; none of the others reaches its
    // lifetime in the step.
    EXPECT_EQ (step ({ eventRule (1.0f, always, { killParticle }) }).size(), 6u);
    // The first particle starts at age 0 and is set to 0.5 * 4 = 2 s, whatever the step added.
    EXPECT_EQ (step ({ eventRule (-1.0f, always, { setAge (0.5f, false) }) })[0].life.x, 2.0f);
    // Aged from 2.9 to 3 s, then advanced by 0.5 * 4 = 2 s to 5 s, which the clamp brings back to
    // 4 s. The particle is still in the list after this step.
    EXPECT_EQ (step ({ eventRule (-1.0f, always, { setAge (0.5f, true) }) })[8].life.x, 4.0f);
    // Index 1 is in group 2, so both sub-rules fire and it moves to group 5. Index 0, in group 1,
    // fails the second sub-rule and keeps its group.
    EXPECT_EQ (step ({ groupRule ({ eventRule (-1.0f, always, {}), eventRule (2.0f, always, { changeGroup (5, false) }) }) })[1].life.z, 5.0f);
    EXPECT_EQ (step ({ groupRule ({ eventRule (-1.0f, always, {}), eventRule (2.0f, always, { changeGroup (5, false) }) }) })[0].life.z, 1.0f);
}

// Runs the same reference rule before and after it is resolved. The target kills group 1, so the
// two states give plainly different particles.
TEST_F (ParticleRulePassGLTest, AReferenceRuleIsADummyUntilItResolvesThenActsAsItsTarget)
{
    const auto particles = mixedGroups();
    auto target = makeRule ("'EventParticleRule {actions = {=> 'KillParticleAction void}}");
    auto held = makeRule ("'ReferenceParticleRule void");
    auto* reference = held.as<vimor::ReferenceParticleRule>();
    ASSERT_NE (reference, nullptr);
    ASSERT_NE (target.as<vimor::ParticleRule>(), nullptr);

    EXPECT_EQ (reference->getEmissionCount(), 0.0);
    EXPECT_EQ (reference->targetRule.get(), &reference->dummy);
    // With no formulas the reference side applies no rule, so the unresolved reference has to
    // leave the particles as a plain step does.
    EXPECT_EQ (runRules (particles, { reference }, {}), "");

    reference->referencer.address.setDirectTarget (target.as<vimor::ParticleRule>());
    ASSERT_TRUE (reference->preload());
    // The estimate is 0 in both states, since the target emits nothing; it is the class name and
    // the GPU run below that show the target has taken over.
    EXPECT_EQ (reference->getEmissionCount(), 0.0);
    // A reference that is not shared stands for its own copy of the target.
    ASSERT_NE (reference->targetRule.get(), nullptr);
    EXPECT_NE (reference->targetRule.get(), &reference->dummy);
    EXPECT_EQ (reference->targetRule.get()->getClassName(), "EventParticleRule");
    // The formula is the target's own, with its default filter of group 1: the reference adds no
    // effect or filter of its own here.
    EXPECT_EQ (runRules (particles, { reference }, { eventRule (1.0f, always, { killParticle }) }), "");
    EXPECT_EQ (reference->getDefaultLabel(), reference->referencer.toString());
    reference->unload();
}

// Unlike the tests above this one drives ParticleSimulation itself, which has to supply a rule
// when the list offers no active one.
TEST_F (ParticleRulePassGLTest, ASystemWithoutActiveRuleStepsAsWithTheDummyRule)
{
    // The same emission under no rule and under an inactive killing rule: the pass binds the
    // simulation's own dummy rule and both keep every particle.
    fieldtest::FieldScene scene;
    layer3dtest::Held<vimor::ParticlesEmissionParameters> parameters ("ParticlesEmissionParameters");
    ASSERT_NE (parameters.get(), nullptr);
    std::vector<std::vector<vimor::ParticlesGeometry::Particle>> results;
    // Both runs go through the same steps and differ just in the rule list, so their records can
    // be compared directly at the end.
    for (const bool inactiveRule : { false, true })
    {
        SCOPED_TRACE (inactiveRule ? "inactive rule" : "no rule");
        // Loaded anew for each run because the rate is set to 0 further down. The lifetime of 100
        // s is far beyond the two steps, so no particle leaves by age.
        load (*parameters, "{rate = 8.0, lifeTime = 100.0, speed = 1.0, interpolateBetweenFrames = False}");
        qel::Selection<vimor::Field> fields;
        qel::OwnedVector<vimor::ParticleRule> rules;
        if (inactiveRule)
        {
            // With its filter disabled this rule would remove all particles if it ran, so the
            // surviving four show that its activation is respected.
            auto held = makeRule ("'EventParticleRule {activation = \"inactive\", groupFilter = {enabled = False}, actions = {=> 'KillParticleAction void}}");
            rules.append (held.as<vimor::ParticleRule>(), false);
        }
        vimor::ParticleSimulation simulation;
        const vimor::ParticleSimulation::Inputs inputs { .context = context.get(),
                                                         .parameters = parameters.get(),
                                                         .positions = scene.generator->positions.get(),
                                                         .directions = scene.generator->directions.get(),
                                                         .fields = &fields,
                                                         .rules = &rules };
        // Half a second at a rate of 8 emits 4 particles. The rate then drops to 0, so the second
        // step adds none and merely passes those 4 through the rules.
        simulation.simulateStep (inputs, 0.5, 0.0);
        parameters->rate.setValue (0.0, true);
        simulation.simulateStep (inputs, 0.5, 0.5);
        ASSERT_EQ (simulation.getUpdateShader().rules.size(), 1);
        // Compares addresses: the pass must bind this simulation's own default rule, not some
        // other dummy and not the inactive rule.
        EXPECT_EQ (simulation.getUpdateShader().rules.get (0), &simulation.getDefaultRule());
        std::vector<vimor::ParticlesGeometry::Particle> records;
        juce::String error;
        ASSERT_NE (simulation.getCurrentBuffer(), nullptr);
        ASSERT_TRUE (simulation.getCurrentBuffer()->downloadParticles (*context, records, error)) << error;
        // 8 * 0.5 = 4 from the first step, with nothing added or removed in the second.
        EXPECT_EQ (records.size(), 4u);
        results.push_back (records);
        simulation.releaseParticleBuffers();
        rules.clear (false);
    }
    // Makes sure both runs left a result before the two are read by index.
    ASSERT_EQ (results.size(), 2u);
    // Equal records and not just equal counts: an inactive rule must leave no trace in the
    // particles' data either.
    EXPECT_EQ (results[0], results[1]);
}

} // namespace particleRulePassGLTest
