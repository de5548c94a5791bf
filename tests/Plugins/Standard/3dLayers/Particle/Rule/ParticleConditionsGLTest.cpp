// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The age, colour, random and mask conditions on Mesa: each under an event rule for every group
// whose action increases the group by 1, so a particle's group counts the steps its condition
// held. Several steps run on the GPU and in the reference (each condition written again here),
// compared after every step.
#include "RuleTestSupport.h"

#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/MaskParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/RandomParticleCondition.h"

#include <cmath>
#include <set>

namespace particleConditionsGLTest
{
using namespace ruletest;

//==============================================================================
// The conditions in the reference.

ConditionFormula age (float threshold)
{
    return [=] (const ref::Particle& p, const ref::Particle&, const glm::vec3&, Collision&, float dt) {
        const float t = p.life.y * threshold;
        return p.life.x > t && p.life.x - dt <= t;
    };
}

ConditionFormula colour (glm::vec4 colour, float tolerance)
{
    return [=] (const ref::Particle& p, const ref::Particle&, const glm::vec3&, Collision&, float) {
        const glm::vec4 d = p.color - colour;
        const float limit = tolerance * 2.0f;
        return glm::dot (d, d) <= limit * limit;
    };
}

/** GLSL's mod: x − y × floor (x / y). */
float floorMod (float x, float y)
{
    return x - y * std::floor (x / y);
}

ConditionFormula random (float randomness, float eventsPerParticle)
{
    return [=] (const ref::Particle& p, const ref::Particle&, const glm::vec3&, Collision&, float dt) {
        const float randomFactor = p.seed * 200.0f * randomness;
        const float value = floorMod (randomFactor + p.life.x / p.life.y * 100.0f * eventsPerParticle, 100.0f);
        const float previousValue = value - dt / p.life.y * 100.0f * eventsPerParticle;
        if (std::abs (value - previousValue) >= 100.0f)
            return true;
        return previousValue < 50.0f && value >= 50.0f;
    };
}

/** What a mask makes of the particle as a vertex: its position, relative age, speed and the
    direction of travel (zero at rest). */
struct MaskVertex
{
    glm::vec3 position, direction;
    float age, speed;
};
using MaskFormula = std::function<float (const MaskVertex&)>;

/** The mask condition around the mask's own value (already blended and clamped): the particle
    now against the particle after the step's integration, with the velocity after the forces. */
ConditionFormula maskCrossing (MaskFormula mask, float threshold)
{
    return [=] (const ref::Particle& p, const ref::Particle& original, const glm::vec3& forces, Collision&, float dt) {
        const auto direction = [] (glm::vec3 v) { return glm::length (v) > 0.0f ? v / glm::length (v) : glm::vec3 (0.0f); };
        MaskVertex before { original.position, direction (original.velocity), original.life.x / original.life.y, glm::length (original.velocity) };
        const glm::vec3 newVelocity = p.velocity + forces * dt;
        MaskVertex after { original.position + p.velocity * dt, direction (newVelocity), (p.life.x + dt) / p.life.y, glm::length (newVelocity) };
        const float p1 = mask (before), p2 = mask (after);
        return (p1 < threshold && p2 >= threshold) || (p1 >= threshold && p2 < threshold);
    };
}

/** The age mask, added at full opacity against nothing. */
float ageMask (const MaskVertex& v)
{
    return fieldtest::maskAgainstZero (v.age, 0, 1.0f);
}

float inverseAgeMask (const MaskVertex& v)
{
    return fieldtest::maskAgainstZero (v.age, 0, 1.0f, true);
}

/** The default linear mask: 0 at the origin to 1 at y = 1. */
float heightMask (const MaskVertex& v)
{
    return fieldtest::maskAgainstZero (v.position.y, 0, 1.0f);
}

//==============================================================================
/** A particle of lifetime 2 s at age, otherwise as fieldtest::particle. */
ref::Particle aged (float age, glm::vec3 position = glm::vec3 (0.0f), glm::vec3 velocity = glm::vec3 (0.0f), float seed = 0.25f)
{
    auto p = fieldtest::particle (position, velocity, seed);
    p.life = { age, 2.0f, 1.0f };
    return p;
}

/** The number of steps a particle's condition held: its group − 1. */
std::vector<int> firings (const std::vector<ref::Particle>& particles)
{
    std::vector<int> counts;
    for (const auto& p : particles)
        counts.push_back ((int) std::lround (p.life.z) - 1);
    return counts;
}

class ParticleConditionGLTest : public RuleGLTest
{
protected:
    /** A new condition of className loaded from text. */
    vimor::ParticleCondition* makeCondition (const char* className, const juce::String& text = "{}")
    {
        auto* condition = layertest::make<vimor::ParticleCondition> (className);
        EXPECT_NE (condition, nullptr) << className;
        if (condition != nullptr)
            load (*condition, text);
        return condition;
    }

    /** Steps of deltaTime of particles through one event rule for every group holding condition
        (owned by the rule) and increasing the group by 1, with the gravity fields given, on the
        GPU and in the reference (formula, then gravities as forces). Fails the test at the first
        step where they disagree; the GPU's particles after each step. */
    std::vector<std::vector<ref::Particle>> run (vimor::ParticleCondition* condition, ConditionFormula formula, const std::vector<ref::Particle>& particles, int steps,
                                                 float deltaTime, const std::vector<glm::vec3>& gravities = {})
    {
        Held<vimor::EventParticleRule> rule { "EventParticleRule" };
        rule->groupFilter.enabled.setValue (false, true);
        rule->condition.set (condition, true);
        rule->actions.append (layertest::make<vimor::ParticleAction> ("ChangeGroupParticleAction"), true);

        std::vector<std::unique_ptr<Held<vimor::Field>>> held;
        std::vector<vimor::Field*> fields;
        std::vector<FieldFormula> fieldFormulas;
        for (auto g : gravities)
        {
            held.push_back (std::make_unique<Held<vimor::Field>> ("GravityField"));
            load (**held.back(), "{force = {x = " + juce::String (g.x) + ", y = " + juce::String (g.y) + ", z = " + juce::String (g.z) + "}}");
            fields.push_back (held.back()->get());
            fieldFormulas.push_back ([g] (ref::Particle&, glm::vec3& forces, float) { forces += g; });
        }

        RuleGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        gpu.setRules ({ rule.get() });
        std::vector<std::vector<ref::Particle>> results;
        auto expected = particles;
        for (int i = 0; i < steps; ++i)
        {
            gpu.stepWithRules (*renderer, *context, fields, deltaTime);
            expected = referenceStep (gpu.settings, expected, deltaTime, fieldFormulas, { eventRule (-1.0f, formula, { changeGroup (1, true) }) });
            results.push_back (gpu.read (*context));
            const auto disagreement = compare (results.back(), expected);
            EXPECT_EQ (disagreement, "") << "step " << i + 1;
            if (disagreement.isNotEmpty())
                break;
        }
        gpu.setRules ({});
        return results;
    }
};

//==============================================================================
TEST_F (ParticleConditionGLTest, ConditionsCarryTheirDefaultsAndKeepAMask)
{
    Held<vimor::AgeParticleCondition> age { "AgeParticleCondition" };
    EXPECT_EQ (age->threshold.getValue(), 0.5);
    Held<vimor::ColorParticleCondition> colour { "ColorParticleCondition" };
    EXPECT_EQ (colour->tolerance.getValue(), 0.1);
    EXPECT_EQ (colour->color.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f }));
    Held<vimor::RandomParticleCondition> random { "RandomParticleCondition" };
    EXPECT_EQ (random->randomness.getValue(), 1.0);
    EXPECT_EQ (random->eventsPerParticle.getValue(), 1.0);
    Held<vimor::MaskParticleCondition> mask { "MaskParticleCondition" };
    EXPECT_EQ (mask->threshold.getValue(), 0.5);
    for (vimor::ParticleCondition* condition : { (vimor::ParticleCondition*) age.get(), (vimor::ParticleCondition*) colour.get(),
                                                 (vimor::ParticleCondition*) random.get(), (vimor::ParticleCondition*) mask.get() })
        EXPECT_EQ (condition->getProbability(), 1.0) << condition->getClass()->getName();

    // An emptied mask comes back as a new age mask; another mask stays.
    ASSERT_NE (mask->mask.get(), nullptr);
    EXPECT_EQ (mask->mask.get()->getClass()->getName(), "AgeVertexMask");
    auto* first = mask->mask.get();
    mask->mask.set (nullptr, true);
    ASSERT_NE (mask->mask.get(), nullptr);
    EXPECT_NE (mask->mask.get(), first);
    EXPECT_EQ (mask->mask.get()->getClass()->getName(), "AgeVertexMask");
    load (*mask, "{mask = => 'LinearVertexMask void, threshold = 0.25}");
    EXPECT_EQ (mask->mask.get()->getClass()->getName(), "LinearVertexMask");
    EXPECT_EQ (mask->threshold.getValue(), 0.25);

    // What the condition's shader uses is the mask's.
    struct Recorder : vimor::HelpersHost
    {
        void helper (qel::Object* object) override { objects.push_back (object); }
        void helper (vimor::HelpersHost&) override {}
        void clearHelpers() override {}
        const HelpersVector& getHelpers() const override { return records; }
        std::vector<qel::Object*> objects;
        HelpersVector records;
    } host;
    mask->collectUsedElements (host);
    EXPECT_EQ (host.objects, std::vector<qel::Object*> ({ mask->mask.get() }));
}

TEST_F (ParticleConditionGLTest, AgeConditionHoldsOnceInTheStepThatPassesTheThreshold)
{
    // Lifetime 2 s, threshold 0.5: the event is at 1 s. Nine steps of 0.1 s.
    const std::vector<ref::Particle> particles { aged (0.95f), aged (0.3f), aged (0.55f), aged (0.75f), aged (1.05f), aged (0.15f) };
    const auto steps = run (makeCondition ("AgeParticleCondition", "{threshold = 0.5}"), age (0.5f), particles, 9, 0.1f);
    ASSERT_EQ (steps.size(), 9u);
    // The particle going from 0.95 to 1.05 fires in the first step, and never again.
    EXPECT_EQ (firings (steps[0]), std::vector<int> ({ 1, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (firings (steps[8]), std::vector<int> ({ 1, 1, 1, 1, 0, 1 }));
    EXPECT_EQ (firings (steps[4])[2], 1); // 0.55 passes 1 s in its fifth step
    EXPECT_EQ (firings (steps[3])[2], 0);
}

TEST_F (ParticleConditionGLTest, ColorConditionHoldsWithinTheToleranceOfItsColour)
{
    // Colours at distances 0, 1/256, 0.4, 0.6 and 2 (the largest) from the condition's colour
    // (opaque black).
    std::vector<ref::Particle> particles;
    for (auto c : { glm::vec4 (0, 0, 0, 1), glm::vec4 (0, 1.0f / 256.0f, 0, 1), glm::vec4 (0, 0.4f, 0, 1), glm::vec4 (0.6f, 0, 0, 1), glm::vec4 (1, 1, 1, 0) })
    {
        particles.push_back (aged (0.0f));
        particles.back().color = c;
    }
    struct Case
    {
        float tolerance;
        std::vector<int> fired;
    };
    for (const auto& c : { Case { 0.0f, { 1, 0, 0, 0, 0 } }, Case { 0.25f, { 1, 1, 1, 0, 0 } }, Case { 1.0f, { 1, 1, 1, 1, 1 } } })
    {
        SCOPED_TRACE (c.tolerance);
        const auto text = "{color = {red = 0, green = 0, blue = 0, alpha = 1}, tolerance = " + juce::String (c.tolerance) + "}";
        const auto steps = run (makeCondition ("ColorParticleCondition", text), colour (glm::vec4 (0, 0, 0, 1), c.tolerance), particles, 1, 0.1f);
        ASSERT_EQ (steps.size(), 1u);
        EXPECT_EQ (firings (steps[0]), c.fired);
    }
}

TEST_F (ParticleConditionGLTest, RandomConditionSpreadsOneEventPerLifeByTheSeed)
{
    // Lifetime 2 s, one event per particle, nineteen steps of 0.1 s (the twentieth ends the life).
    // With randomness 1 the seeds shift the phase (seed × 200 mod 100 = 6, 42, 74, 4, 36, 68):
    // events near 0.88, 0.16, 1.52, 0.92, 0.28 and 1.64 s, well inside their steps.
    std::vector<ref::Particle> particles;
    for (float seed : { 0.03f, 0.21f, 0.37f, 0.52f, 0.68f, 0.84f })
        particles.push_back (aged (0.0f, glm::vec3 (0.0f), glm::vec3 (0.0f), seed));
    struct Case
    {
        float randomness;
        std::vector<int> eventSteps; // per particle, 1-based
    };
    for (const auto& c : { Case { 0.0f, { 10, 10, 10, 10, 10, 10 } }, Case { 1.0f, { 9, 2, 16, 10, 3, 17 } } })
    {
        SCOPED_TRACE (c.randomness);
        const auto steps = run (makeCondition ("RandomParticleCondition", "{randomness = " + juce::String (c.randomness) + ", eventsPerParticle = 1.0}"),
                                random (c.randomness, 1.0f), particles, 19, 0.1f);
        ASSERT_EQ (steps.size(), 19u);
        EXPECT_EQ (firings (steps.back()), std::vector<int> (particles.size(), 1));
        std::vector<int> eventSteps (particles.size(), 0);
        for (std::size_t s = 0; s < steps.size(); ++s)
            for (std::size_t i = 0; i < particles.size(); ++i)
                if (eventSteps[i] == 0 && firings (steps[s])[i] == 1)
                    eventSteps[i] = (int) s + 1;
        EXPECT_EQ (eventSteps, c.eventSteps);
    }
}

TEST_F (ParticleConditionGLTest, RandomConditionHoldsInEveryStepAtLeastOnePeriodLong)
{
    // Lifetime 2 s and four events per particle: a period of 0.5 s. Dyadic seeds and ages keep
    // the phases exact, so a step of exactly one period is tested as such.
    std::vector<ref::Particle> particles;
    for (float seed : { 0.0f, 0.125f, 0.25f, 0.375f, 0.8f })
        particles.push_back (aged (0.0f, glm::vec3 (0.0f), glm::vec3 (0.0f), seed));
    struct Case
    {
        float step;
        int steps;
        bool everyStep;
    };
    for (const auto& c : { Case { 0.5f, 3, true }, Case { 0.75f, 2, true }, Case { 0.25f, 7, false } })
    {
        SCOPED_TRACE (c.step);
        const auto steps = run (makeCondition ("RandomParticleCondition", "{randomness = 1.0, eventsPerParticle = 4.0}"), random (1.0f, 4.0f), particles, c.steps, c.step);
        ASSERT_EQ (steps.size(), (std::size_t) c.steps);
        for (std::size_t i = 0; i < particles.size(); ++i)
        {
            const int fired = firings (steps.back())[i];
            if (c.everyStep)
                EXPECT_EQ (fired, c.steps) << i;
            else
                EXPECT_LT (fired, c.steps) << i;
        }
    }
}

TEST_F (ParticleConditionGLTest, MaskConditionHoldsWhereTheMaskCrossesTheThresholdEitherWay)
{
    // The age mask: the relative age now (already advanced) against one step later, so it fires
    // in the step before the one where the age itself passes the threshold.
    const std::vector<ref::Particle> ageing { aged (0.3f), aged (0.55f), aged (0.85f), aged (1.1f) };
    // The default linear mask is the height clamped to 0..1: rising through 0.5, falling
    // through it, and, under gravity (0, -8, 0), rising then falling back.
    const std::vector<ref::Particle> moving { aged (0.0f, { 0, 0.12f, 0 }, { 0, 1, 0 }), aged (0.0f, { 0, 0.93f, 0 }, { 0, -1, 0 }),
                                              aged (0.0f, { 0, 0.2f, 0 }, { 0, 0.3f, 0 }), aged (0.0f, { 0, 0.6f, 0 }, { 0, 0, 0 }) };
    const std::vector<ref::Particle> thrown { aged (0.0f, { 0, 0.1f, 0 }, { 0, 2.5f, 0 }), aged (0.0f, { 0.5f, 0.2f, 0 }, { 1, 2.4f, 0 }),
                                              aged (0.0f, { 0, 0.9f, 0 }, { 0, -1, 0 }) };
    const std::vector<glm::vec3> gravity { { 0, -8, 0 } };
    struct Case
    {
        const char* name;
        const char* text;
        MaskFormula mask;
        float threshold;
        const std::vector<ref::Particle>* particles;
        std::vector<glm::vec3> fields;
        std::vector<int> fired;
    };
    const Case cases[] = {
        { "age up", "{}", ageMask, 0.5f, &ageing, {}, { 1, 1, 1, 0 } },
        { "age down", "{mask = => 'AgeVertexMask {inverse = True}, threshold = 0.5}", inverseAgeMask, 0.5f, &ageing, {}, { 1, 1, 1, 0 } },
        { "age at 0", "{threshold = 0.0}", ageMask, 0.0f, &ageing, {}, { 0, 0, 0, 0 } },
        { "height", "{mask = => 'LinearVertexMask void, threshold = 0.5}", heightMask, 0.5f, &moving, {}, { 1, 1, 0, 0 } },
        { "height under gravity", "{mask = => 'LinearVertexMask void, threshold = 0.5}", heightMask, 0.5f, &thrown, gravity, { 2, 2, 1 } },
        { "height at 0", "{mask = => 'LinearVertexMask void, threshold = 0.0}", heightMask, 0.0f, &thrown, gravity, { 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto steps = run (makeCondition ("MaskParticleCondition", c.text), maskCrossing (c.mask, c.threshold), *c.particles, 8, 0.1f, c.fields);
        ASSERT_EQ (steps.size(), 8u);
        EXPECT_EQ (firings (steps.back()), c.fired);
        if (c.mask != nullptr && c.threshold > 0.0f && c.particles != &ageing)
        {
            // A height crossing is seen in the very step whose read-back heights straddle the
            // threshold, and in no other: what one step sees after, the next sees before.
            for (std::size_t s = 0; s < steps.size(); ++s)
                for (std::size_t i = 0; i < c.particles->size(); ++i)
                {
                    const float before = s == 0 ? (*c.particles)[i].position.y : steps[s - 1][i].position.y, after = steps[s][i].position.y;
                    const bool crossed = (before < 0.5f) != (after < 0.5f);
                    const int previous = s == 0 ? 0 : firings (steps[s - 1])[i];
                    EXPECT_EQ (firings (steps[s])[i] - previous, crossed ? 1 : 0) << "step " << s + 1 << ", particle " << i;
                }
        }
    }
}

} // namespace particleConditionsGLTest
