// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Collision rules on Mesa: a collision condition over plane and sphere nodes with a bounce action
// in the update pass, read back against the reference: the bounce's restitution and friction,
// a resting contact, the traversal chance, randomised bounces off both kinds of node, and
// particles falling onto a floor for 200 steps.
#include "CollisionTestSupport.h"

#include "Plugins/Standard/3dLayers/Particle/Field/GravityField.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleCondition.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/CompositeParticleCondition.h"

#include <cmath>

namespace collisionRulesGLTest
{
using namespace collisiontest;
using ruletest::RuleGLTest;
using ruletest::RuleGpuSystem;

/** One step of particles through rules (the formulas the reference's), fields and deltaTime on
    the GPU; the GPU's particles, with the disagreement in disagreement. */
std::vector<ref::Particle> stepBoth (vimor::GraphicsRenderer& renderer, graphics::GraphicsContext& context, const std::vector<ref::Particle>& particles,
                                     const std::vector<vimor::ParticleRule*>& rules, const std::vector<ruletest::RuleFormula>& formulas,
                                     const std::vector<vimor::Field*>& fields, const std::vector<fieldtest::FieldFormula>& fieldFormulas, float deltaTime,
                                     juce::String& disagreement)
{
    RuleGpuSystem gpu;
    gpu.setParticles (renderer, context, particles);
    gpu.setRules (rules);
    gpu.stepWithRules (renderer, context, fields, deltaTime);
    auto moved = gpu.read (context);
    disagreement = ruletest::compare (moved, ruletest::referenceStep (gpu.settings, particles, deltaTime, fieldFormulas, formulas));
    return moved;
}

void expectVector (glm::vec3 actual, glm::vec3 expected, const juce::String& what, float tolerance = 1e-4f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (actual[k], expected[k], tolerance) << what << ", component " << k;
}

/** A floor: the plane y = 0 from -5 to 5 on x and z. */
glm::vec2 floorSize()
{
    return { 10.0f, 10.0f };
}

TEST_F (RuleGLTest, BouncesReflectScaleAndSlowTheVelocityOffTheNormal)
{
    // A particle 0.1 above the floor moving (1, -2, 0) crosses it at half of a 0.1 s step.
    CollisionScene scene;
    scene.addPlane (glm::mat4 (1.0f), floorSize());
    struct Case
    {
        const char* text;
        Bounce bounce;
        glm::vec3 velocity;
    };
    const Case cases[] = {
        { "{restitution = 1.0}", { .restitution = 1.0f }, { 1.0f, 2.0f, 0.0f } },
        { "{restitution = 0.5}", { .restitution = 0.5f }, { 1.0f, 1.0f, 0.0f } },
        { "{restitution = 1.0, friction = 1.0}", { .restitution = 1.0f, .friction = 1.0f }, { 0.0f, 2.0f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        auto* rule = scene.makeRule (c.text);
        ASSERT_NE (rule, nullptr);
        juce::String disagreement;
        const auto moved = stepBoth (*renderer, *context, { fieldtest::particle ({ 0.0f, 0.1f, 0.0f }, { 1.0f, -2.0f, 0.0f }) }, { rule },
                                     { eventRule (-1.0f, scene.condition(), { bounce (c.bounce) }) }, {}, {}, 0.1f, disagreement);
        EXPECT_EQ (disagreement, "") << c.text;
        ASSERT_EQ (moved.size(), 1u) << c.text;
        expectVector (moved[0].velocity, c.velocity, c.text);
        // Put just short of the hit point (0.05, 0, 0), then moved on by the new velocity.
        expectVector (moved[0].position, glm::vec3 (0.04995f, 0.0001f, 0.0f) + 0.1f * c.velocity, c.text);
    }
}

TEST_F (RuleGLTest, ARestingContactLosesItsNormalMotionAndForcesWithoutARayCast)
{
    // The floor, and a wall at x = 0.05 facing -x:
    //
    //   y
    //   |      |  wall (x = 0.05)
    //   |  b ->|
    //   |  a ->|
    //   +------|------ floor (y = 0)
    //
    // a rests on the floor (y = 0.0005): its contact is type 1, so no ray is cast and it goes
    // through the wall; b, in the air, bounces off the wall. Gravity (0, -9.8, 0) pulls both.
    CollisionScene scene;
    scene.addPlane (glm::mat4 (1.0f), floorSize());
    scene.addPlane (glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.05f, 0.0f, 0.0f }), glm::radians (90.0f), { 0.0f, 0.0f, 1.0f }), floorSize());
    fieldtest::FieldScene fields;
    auto* gravity = fields.addField ("GravityField", "{force = {x = 0.0, y = -9.8, z = 0.0}}");
    ASSERT_NE (gravity, nullptr);
    auto* rule = scene.makeRule ("{restitution = 0.7}");
    const std::vector<ref::Particle> particles { fieldtest::particle ({ 0.0f, 0.0005f, 0.0f }, { 1.0f, 0.0f, 0.0f }),
                                                 fieldtest::particle ({ 0.0f, 0.5f, 0.0f }, { 1.0f, 0.0f, 0.0f }) };
    const fieldtest::FieldFormula gravityFormula = [] (ref::Particle&, glm::vec3& forces, float) { forces += glm::vec3 (0.0f, -9.8f, 0.0f); };
    juce::String disagreement;
    const auto moved = stepBoth (*renderer, *context, particles, { rule }, { eventRule (-1.0f, scene.condition(), { bounce ({}) }) }, fields.gather(),
                                 { gravityFormula }, 0.1f, disagreement);
    EXPECT_EQ (disagreement, "");
    ASSERT_EQ (moved.size(), 2u);
    expectVector (moved[0].velocity, { 1.0f, 0.0f, 0.0f }, "at rest: no force, no vertical velocity");
    expectVector (moved[0].position, { 0.1f, 0.0005f, 0.0f }, "at rest: through the wall");
    EXPECT_LT (moved[1].velocity.x, 0.0f) << "in the air: bounced off the wall";
    EXPECT_NEAR (moved[1].velocity.y, -0.98f, 1e-5f) << "in the air: gravity acts";
}

TEST_F (RuleGLTest, ATraversalChanceOfOneLetsEveryParticleThrough)
{
    CollisionScene scene;
    scene.addPlane (glm::mat4 (1.0f), floorSize());
    scene.addSphere (glm::translate (glm::mat4 (1.0f), { 2.0f, 0.0f, 0.0f }), 0.5);
    auto* rule = scene.makeRule ("{traversalChance = 1.0, restitution = 0.3, spread = \"40deg\"}");
    std::vector<ref::Particle> particles;
    for (int i = 0; i < 8; ++i)
        particles.push_back (fieldtest::particle ({ 0.25f * (float) i, 0.2f, 0.0f }, { 0.0f, -4.0f, 0.0f }, 0.1f * (float) i + 0.03f));
    juce::String disagreement;
    const auto moved = stepBoth (*renderer, *context, particles, { rule }, {}, {}, {}, 0.1f, disagreement);
    EXPECT_EQ (disagreement, "") << "the same as without rules";
    for (const auto& p : moved)
        EXPECT_NEAR (p.position.y, -0.2f, 1e-6f);
}

TEST_F (RuleGLTest, AConditionWithoutCollidablesNeverHolds)
{
    // The null collider: neither the bounce nor the kill after it runs.
    CollisionScene scene;
    auto* rule = scene.makeRule ("{restitution = 0.5}");
    ASSERT_NE (rule, nullptr);
    ASSERT_EQ (static_cast<vimor::CollisionParticleCondition*> (rule->condition.get())->collider.get(),
               &static_cast<vimor::CollisionParticleCondition*> (rule->condition.get())->nullCollider);
    rule->actions.append (layertest::make<vimor::ParticleAction> ("KillParticleAction"), true);
    std::vector<ref::Particle> particles;
    for (int i = 0; i < 4; ++i)
        particles.push_back (fieldtest::particle ({ 0.0f, 0.1f * (float) i, 0.0f }, { 0.0f, -3.0f, 0.0f }));
    juce::String disagreement;
    const auto moved = stepBoth (*renderer, *context, particles, { rule }, {}, {}, {}, 0.1f, disagreement);
    EXPECT_EQ (disagreement, "") << "the same as without rules";
    EXPECT_EQ (moved.size(), particles.size());
}

TEST_F (RuleGLTest, RandomisedBouncesOffPlaneAndSphereNodesMatchTheReference)
{
    // A tilted, scaled floor moved down, and two spheres (one scaled unevenly by its node);
    // particles rain on them from assorted points and directions, some at rest on the floor.
    CollisionScene scene;
    const glm::mat4 floor = glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.0f, -0.5f, 0.0f }), glm::radians (10.0f), { 0.0f, 0.0f, 1.0f });
    scene.addPlane (floor, { 8.0f, 6.0f });
    scene.addSphere (glm::translate (glm::mat4 (1.0f), { 1.0f, 0.0f, 0.5f }), 0.75);
    scene.addSphere (glm::scale (glm::translate (glm::mat4 (1.0f), { -1.5f, 0.2f, -0.5f }), { 2.0f, 1.0f, 1.0f }), 0.5);
    const char* const text = "{restitution = 0.6, restitutionRandom = 0.3, friction = 0.2, frictionRandom = 0.5, spread = \"30deg\", traversalChance = 0.2}";
    const Bounce properties { .restitution = 0.6f, .restitutionRandom = 0.3f, .friction = 0.2f, .frictionRandom = 0.5f, .spread = glm::radians (30.0f), .traversalChance = 0.2f };
    auto* rule = scene.makeRule (text);
    std::vector<ref::Particle> particles;
    for (int i = 0; i < 64; ++i)
    {
        const float a = (float) i;
        const glm::vec3 position (std::sin (a * 1.7f) * 2.5f, 0.3f + 0.6f * std::fmod (a * 0.37f, 1.0f), std::cos (a * 2.3f) * 1.2f);
        const glm::vec3 velocity (std::sin (a * 0.9f) * 2.0f, -3.0f - std::fmod (a * 0.61f, 4.0f), std::cos (a * 1.3f));
        particles.push_back (fieldtest::particle (position, velocity, std::fmod (a * 0.123f, 1.0f)));
    }
    // Two particles resting on the floor.
    const glm::vec3 up = glm::vec3 (floor * glm::vec4 (0.0f, 1.0f, 0.0f, 0.0f));
    particles.push_back (fieldtest::particle (ref::transformPoint (floor, { 0.3f, 0.0002f, 0.1f }), glm::vec3 (0.5f, 0.0f, 0.0f) - 0.001f * up));
    particles.push_back (fieldtest::particle (ref::transformPoint (floor, { -1.0f, -0.0003f, 0.4f }), glm::vec3 (0.0f, 0.0f, 0.3f)));
    juce::String disagreement;
    const auto moved = stepBoth (*renderer, *context, particles, { rule }, { eventRule (-1.0f, scene.condition(), { bounce (properties) }) }, {}, {}, 0.2f,
                                 disagreement);
    EXPECT_EQ (disagreement, "");
    ASSERT_EQ (moved.size(), particles.size());
    int bounced = 0;
    for (std::size_t i = 0; i < particles.size(); ++i)
        if (glm::length (moved[i].velocity - particles[i].velocity) > 1e-3f)
            ++bounced;
    EXPECT_GT (bounced, 10) << "the scene makes particles bounce";
}

TEST_F (RuleGLTest, ParticlesFallingOntoAFloorStayAboveItAndFollowTheReference)
{
    // Particles dropped from 0.2 to 1 m with sideways speeds bounce on the floor under gravity
    // until they rest on it; 200 steps of 1/60 s.
    CollisionScene scene;
    scene.addPlane (glm::mat4 (1.0f), floorSize());
    fieldtest::FieldScene fields;
    ASSERT_NE (fields.addField ("GravityField", "{force = {x = 0.0, y = -9.8, z = 0.0}}"), nullptr);
    auto* rule = scene.makeRule ("{restitution = 0.5, friction = 0.1}");
    const fieldtest::FieldFormula gravityFormula = [] (ref::Particle&, glm::vec3& forces, float) { forces += glm::vec3 (0.0f, -9.8f, 0.0f); };
    const std::vector<ruletest::RuleFormula> formulas { eventRule (-1.0f, scene.condition(), { bounce ({ .restitution = 0.5f, .friction = 0.1f }) }) };
    std::vector<ref::Particle> particles;
    for (int i = 0; i < 32; ++i)
    {
        const float a = (float) i;
        particles.push_back (fieldtest::particle ({ std::sin (a) * 2.0f, 0.2f + 0.8f * std::fmod (a * 0.29f, 1.0f), std::cos (a * 1.9f) * 2.0f },
                                                  { std::sin (a * 0.7f) * 0.5f, 0.0f, std::cos (a * 0.4f) * 0.5f }, std::fmod (a * 0.317f, 1.0f)));
    }
    RuleGpuSystem gpu;
    gpu.setParticles (*renderer, *context, particles);
    gpu.setRules ({ rule });
    auto expected = particles;
    const float dt = 1.0f / 60.0f;
    const auto gathered = fields.gather();
    for (int step = 0; step < 200; ++step)
    {
        gpu.stepWithRules (*renderer, *context, gathered, dt);
        expected = ruletest::referenceStep (gpu.settings, expected, dt, { gravityFormula }, formulas);
    }
    const auto moved = gpu.read (*context);
    ASSERT_EQ (moved.size(), particles.size());
    ASSERT_EQ (expected.size(), particles.size());
    int resting = 0;
    for (std::size_t i = 0; i < moved.size(); ++i)
    {
        EXPECT_GE (moved[i].position.y, 0.0f) << "particle " << i;
        EXPECT_NEAR (moved[i].position.y, expected[i].position.y, 1e-3f) << "particle " << i;
        if (moved[i].position.y < 0.01f)
            ++resting;
    }
    EXPECT_GT (resting, 16) << "most have come to rest";
}

TEST_F (RuleGLTest, AnAndAfterAFailingAgeConditionCastsNoRay)
{
    // The first rule's condition is (age AND collision) and has no action; the second bounces
    // with the collision record the first leaves. Both particles head for the floor: a passes
    // half its life in this step, so its ray is cast and it bounces; b's age condition fails, its
    // ray is never cast, the record stays "no collision" and b goes through the floor.
    CollisionScene scene;
    scene.addPlane (glm::mat4 (1.0f), floorSize());
    ruletest::Held<vimor::EventParticleRule> gate { "EventParticleRule" }, bouncing { "EventParticleRule" };
    ASSERT_NE (gate.get(), nullptr);
    auto* composite = layertest::make<vimor::CompositeParticleCondition> ("CompositeParticleCondition");
    auto* age = layertest::make<vimor::AgeParticleCondition> ("AgeParticleCondition");
    auto* collision = layertest::make<vimor::CollisionParticleCondition> ("CollisionParticleCondition");
    ASSERT_TRUE (composite != nullptr && age != nullptr && collision != nullptr);
    composite->conditionA.set (age, true);
    composite->conditionB.set (collision, true);
    gate->condition.set (composite, true);
    gate->groupFilter.enabled.setValue (false, true);
    collision->collidables.set (std::vector<qel::Object*> (scene.nodes.begin(), scene.nodes.end()), true);
    vimor::FrameInformation frame;
    collision->postUpdate (frame);
    bouncing->groupFilter.enabled.setValue (false, true);
    auto* action = layertest::make<vimor::BounceParticleAction> ("BounceParticleAction");
    ruletest::load (*action, "{restitution = 1.0}");
    bouncing->actions.append (action, true);

    auto a = fieldtest::particle ({ 0.0f, 0.1f, 0.0f }, { 1.0f, -2.0f, 0.0f }), b = fieldtest::particle ({ 1.0f, 0.1f, 0.0f }, { 1.0f, -2.0f, 0.0f });
    a.life = { 0.95f, 2.0f, 1.0f };
    b.life = { 0.3f, 2.0f, 1.0f };
    const auto ageCondition = [] (const ref::Particle& p, const ref::Particle&, const glm::vec3&, ruletest::Collision&, float deltaTime) {
        const float t = p.life.y * 0.5f;
        return p.life.x > t && p.life.x - deltaTime <= t;
    };
    const auto collides = scene.condition();
    const ruletest::ConditionFormula both = [=] (const ref::Particle& p, const ref::Particle& o, const glm::vec3& f, ruletest::Collision& c, float dt) { return ageCondition (p, o, f, c, dt) && collides (p, o, f, c, dt); };
    juce::String disagreement;
    const auto moved = stepBoth (*renderer, *context, { a, b }, { gate.get(), bouncing.get() },
                                 { eventRule (-1.0f, both, {}), eventRule (-1.0f, ruletest::always, { bounce ({ .restitution = 1.0f }) }) }, {}, {}, 0.1f, disagreement);
    EXPECT_EQ (disagreement, "");
    ASSERT_EQ (moved.size(), 2u);
    expectVector (moved[0].velocity, { 1.0f, 2.0f, 0.0f }, "a bounced");
    expectVector (moved[1].velocity, { 1.0f, -2.0f, 0.0f }, "b not bounced");
    EXPECT_NEAR (moved[1].position.y, -0.1f, 1e-5f) << "b went through the floor";
}

} // namespace collisionRulesGLTest
