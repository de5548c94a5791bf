// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The emit action on Mesa: children read back against a CPU mirror of the action (their seeds,
// lifetimes, speeds, directions and space), the counts over several steps with the group filter,
// the output room following the rules' emission with its limit and warning, and the labels.
#include "RuleTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ChangeGroupParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/EmitParticleAction.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/KillParticleAction.h"

#include <map>

namespace emitParticleActionGLTest
{
using namespace ruletest;

/** What the emit action is set to, as the mirror reads it. */
struct Emission
{
    // The text given to the real action and these fields must agree, and a property the text
    // leaves out is compared at the value set here. Changing a default on either side breaks the
    // cases that omit it.
    int numParticles = 1;
    float speed = 0.1f, speedRandom = 0.0f, inheritParticleSpeed = 0.0f, lifetime = 1.0f, lifetimeRandom = 0.0f;
    // Takes world space to the space the children are stored in; the identity leaves them in world
    // space.
    glm::mat4 inverseWorldMatrix { 1.0f };
    /** The child actions; the default one moves the child to the next group. */
    std::vector<ActionFormula> actions { changeGroup (1, true) };
    /** The direction sampler; a random one by default. */
    std::function<glm::vec3 (glm::vec3 position, glm::vec3 normal, float seed)> directions = [] (glm::vec3, glm::vec3, float seed) { return ref::sampleRandomDirection (seed); };
};

/** The emit action of the reference: children of p (in world space) appended in writing order. */
inline ActionFormula emitChildren (Emission e)
{
    return [=] (ref::Particle& p, glm::vec3& forces, const Collision&, float deltaTime, int actionIndex, std::vector<ref::Particle>& children) {
        for (int i = 0; i < e.numParticles; ++i)
        {
            // Children differ by whole numbers: a parent seed of 0.1 with the action at index 0
            // gives 1.1, 2.1 and 3.1 for three children.
            const float seed = p.seed + (float) (actionIndex + i) + 1.0f;
            // Offset of the next random draw. It advances only for a property that is randomised:
            // with both lifetime and speed random they draw at 0 and 1 and the direction uses seed
            // + 2; with neither, the direction uses the plain seed. Drawing unconditionally would
            // shift the later values away from the action's.
            float k = 0.0f;
            ref::Particle c;
            c.seed = seed;
            c.position = ref::transformPoint (e.inverseWorldMatrix, p.position);
            c.color = glm::vec4 (1.0f);
            // Age 0, the lifetime, then the parent's group. The group is copied before the child
            // actions run, so the default action turns a parent's group 1 into 2 for the child.
            c.life = { 0.0f, e.lifetime, p.life.z };
            if (e.lifetimeRandom > 0.0f)
            {
                // The draw is centred on the lifetime and then floored. With lifetime 0.05 and
                // lifetimeRandom 1, a draw of 0.25 gives 0.05 - 0.5 = -0.45, raised to 0.01, while
                // 0.75 gives 0.55.
                c.life.y = std::max (0.01f, e.lifetime + (ref::random2 (seed, k) - 0.5f) * 2.0f * e.lifetimeRandom);
                k += 1.0f;
            }
            float speed = e.speed;
            if (e.speedRandom > 0.0f)
            {
                // Unlike the lifetime this has no floor: speed 0.1 with speedRandom 0.3 and a draw
                // of 0.25 gives -0.05, which sends the child against the sampled direction.
                speed += (ref::random2 (seed, k) * 2.0f - 1.0f) * e.speedRandom;
                k += 1.0f;
            }
            // Tested after the random part is added, so a base speed of 0 still samples a
            // direction when speedRandom moves it off zero.
            if (speed != 0.0f)
            {
                // A parent at rest has no direction, and normalising its zero velocity would give
                // NaN; the sampler gets a zero normal instead.
                const glm::vec3 normal = glm::length (p.velocity) > 0.0f ? glm::normalize (p.velocity) : glm::vec3 (0.0f);
                c.velocity = e.directions (c.position, normal, seed + k) * speed;
            }
            // The parent's velocity is in world space, so it must be added before the change of
            // space on the next line. Added afterwards, the inherited part would stay unrotated
            // and unscaled.
            c.velocity += p.velocity * e.inheritParticleSpeed;
            c.velocity = ref::transformDirection (e.inverseWorldMatrix, c.velocity);
            bool written = true;
            Collision none;
            std::vector<ref::Particle> ignored;
            // The child actions run on the child with indices counted from 0 in their own list,
            // and stop at the first one that returns false. They see no collision, and whatever
            // they emit themselves goes into a list that is dropped.
            for (std::size_t a = 0; a < e.actions.size() && written; ++a)
                written = e.actions[a](c, forces, none, deltaTime, (int) a, ignored);
            if (written)
                children.push_back (c);
        }
        // The parent survives its emission, so expected totals count it along with its children.
        return true;
    };
}

/** A new action of className, loaded from text. */
vimor::ParticleAction* makeAction (const char* className, const juce::String& text = "{}")
{
    // Gives null when no such action can be made, and then loads nothing; the caller has to check.
    auto* action = layertest::make<vimor::ParticleAction> (className);
    if (action != nullptr)
        load (*action, text);
    return action;
}

/** Particles of group 1 at distinct places, moving in distinct directions (one at rest). */
std::vector<ref::Particle> parents (int count)
{
    std::vector<ref::Particle> particles;
    // Seeds run 0.10, 0.23, 0.36, 0.49. Children add whole numbers to them, so with these few
    // parents no two children of different parents share a seed. Parent 0 is the one at rest and
    // exercises the zero normal.
    for (int i = 0; i < count; ++i)
        particles.push_back (fieldtest::particle ({ (float) i, 0.5f * (float) i, -1.0f }, i == 0 ? glm::vec3 (0.0f) : glm::vec3 (0.2f * (float) i, 1.0f, -0.5f), 0.1f + 0.13f * (float) i));
    return particles;
}

/** An event rule with the default condition and filter holding one emit action loaded from text. */
struct EmitRule
{
    explicit EmitRule (const juce::String& text = "{}")
    {
        emit = static_cast<vimor::EmitParticleAction*> (makeAction ("EmitParticleAction", text));
        if (emit != nullptr)
            rule->actions.append (emit, true);
    }
    Held<vimor::EventParticleRule> rule { "EventParticleRule" };
    // Stays null if the action could not be made. It is a plain pointer, used only while the rule
    // beside it is held.
    vimor::EmitParticleAction* emit = nullptr;
};

std::size_t count (RuleGpuSystem& gpu, graphics::GraphicsContext& context)
{
    return gpu.read (context).size();
}

TEST_F (RuleGLTest, EmitActionKeepsARandomSamplerAndCountsItsChildren)
{
    EmitRule r ("{numParticles = 3}");
    ASSERT_NE (r.emit, nullptr);
    EXPECT_NE (dynamic_cast<vimor::RandomDirectionSampler*> (r.emit->directions.get()), nullptr);
    // Clearing the sampler must bring a random one back, so that the action is not left without a
    // source of directions.
    r.emit->directions.set (nullptr, true);
    EXPECT_NE (dynamic_cast<vimor::RandomDirectionSampler*> (r.emit->directions.get()), nullptr);
    ASSERT_EQ (r.emit->actions.size(), 1);
    EXPECT_NE (dynamic_cast<vimor::ChangeGroupParticleAction*> (r.emit->actions.get (0)), nullptr);
    EXPECT_EQ (r.emit->getEmissionCount(), 3.0);
    EXPECT_EQ (r.rule->getEmissionCount(), 3.0);
}

TEST_F (RuleGLTest, EmitActionLabelsSumTheChildrensGroupChanges)
{
    struct Case
    {
        const char* actions;
        const char* suffix;
    };
    // Increments add up (2 and 4 give +6), while an absolute change starts the sum afresh and
    // turns the sign into "=": set to 3, then raised by 2, gives =5. Inactive changes and other
    // kinds of action add nothing.
    const Case cases[] = {
        { "{=> 'ChangeGroupParticleAction void}", " [+1]" },
        { "{=> 'ChangeGroupParticleAction {value = 3, incremental = False}, => 'ChangeGroupParticleAction {value = 2}}", " [=5]" },
        { "{=> 'ChangeGroupParticleAction {value = 2}, => 'ChangeGroupParticleAction {value = 4}}", " [+6]" },
        { "{=> 'ChangeGroupParticleAction {activation = \"inactive\"}}", " [+0]" },
        { "{=> 'KillParticleAction void}", " [+0]" },
        { "{}", " [+0]" },
    };
    for (const auto& c : cases)
    {
        Held<vimor::EmitParticleAction> emit { "EmitParticleAction" };
        load (*emit, juce::String ("{actions = ") + c.actions + "}");
        EXPECT_TRUE (emit->getDefaultLabel().endsWith (c.suffix)) << c.actions << ": " << emit->getDefaultLabel();
        // Some wording has to come before the suffix, which itself begins with a space.
        EXPECT_FALSE (emit->getDefaultLabel().startsWith (" ")) << c.actions;
    }

    // The label follows an edit of a child action.
    Held<vimor::EmitParticleAction> emit { "EmitParticleAction" };
    auto* change = dynamic_cast<vimor::ChangeGroupParticleAction*> (emit->actions.get (0));
    ASSERT_NE (change, nullptr);
    change->value.setValue (4, true);
    EXPECT_TRUE (emit->getDefaultLabel().endsWith (" [+4]")) << emit->getDefaultLabel();
    change->incremental.setValue (false, true);
    EXPECT_TRUE (emit->getDefaultLabel().endsWith (" [=4]")) << emit->getDefaultLabel();
}

TEST_F (RuleGLTest, ChildrenMatchTheReference)
{
    // Each case: the action's text and the mirror's settings; the parents include one at rest.
    struct Case
    {
        const char* name;
        const char* text;
        Emission emission;
        // Children per parent that are still there after their own actions, not the number asked
        // for: 0 when each one is killed.
        int children;
    };
    Emission three;
    three.numParticles = 3;
    // With speed 0 the sampler is skipped, so the child's velocity is exactly its parent's, zero
    // for the parent at rest.
    Emission inherit;
    inherit.speed = 0.0f;
    inherit.inheritParticleSpeed = 1.0f;
    Emission killed;
    killed.numParticles = 2;
    killed.actions = { changeGroup (1, true), killParticle };
    Emission floor;
    floor.numParticles = 4;
    floor.lifetime = 0.05f;
    floor.lifetimeRandom = 1.0f;
    floor.speedRandom = 0.3f;
    // Order matters: set to 3, then raised by 2, ends in group 5; the other way round would end in
    // group 3.
    Emission set;
    set.numParticles = 2;
    set.actions = { changeGroup (3, false), changeGroup (2, true) };
    Emission normal;
    normal.numParticles = 2;
    normal.speed = 0.5f;
    // The angle has to equal the "30 deg" in the case's text. The parent at rest passes a zero
    // normal here, so the comparison covers that input as well.
    normal.directions = [] (glm::vec3, glm::vec3 n, float seed) { return ref::sampleDirectionWithSpread (n, (float) (30.0 * ref::pi / 180.0), seed); };
    const Case cases[] = {
        { "three children", "{numParticles = 3}", three, 3 },
        { "inherited speed only", "{speed = 0, inheritParticleSpeed = 1}", inherit, 1 },
        { "a killed child", "{numParticles = 2, actions = {=> 'ChangeGroupParticleAction void, => 'KillParticleAction void}}", killed, 0 },
        { "lifetime floor and random speed", "{numParticles = 4, lifetime = 0.05, lifetimeRandom = 1, speedRandom = 0.3}", floor, 4 },
        { "group set then increased",
          "{numParticles = 2, actions = {=> 'ChangeGroupParticleAction {value = 3, incremental = False}, => 'ChangeGroupParticleAction {value = 2}}}", set, 2 },
        { "directions around the parent's velocity", "{numParticles = 2, speed = 0.5, directions = => 'NormalDirectionSampler {spread = \"30 deg\"}}", normal, 2 },
    };
    const auto particles = parents (4);
    for (const auto& c : cases)
    {
        EmitRule r (c.text);
        ASSERT_NE (r.emit, nullptr) << c.name;
        RuleGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        gpu.setRules ({ r.rule.get() });
        gpu.stepWithRules (*renderer, *context, {}, 0.1);
        const auto written = gpu.read (*context);
        // The 1.0f is the group the reference rule is limited to. It mirrors the rule's untouched
        // default filter, and the parents are all in group 1.
        const auto expected = referenceStep (gpu.settings, particles, 0.1f, {}, { eventRule (1.0f, always, { emitChildren (c.emission) }) });
        EXPECT_EQ (compare (written, expected), "") << c.name;
        // Four parents with three children each make 4 * (1 + 3) = 16 particles; with the children
        // killed, the 4 parents remain.
        EXPECT_EQ (written.size(), particles.size() * (std::size_t) (1 + c.children)) << c.name;
        for (const auto& p : written)
            EXPECT_GE (p.life.y, 0.01f) << c.name;
    }
}

TEST_F (RuleGLTest, GroupOneEmitsEveryStepAndChildrenEmitOnceTheFilterIsDisabled)
{
    // Four group-1 parents, three children each per step; children are group 2.
    EmitRule r ("{numParticles = 3}");
    RuleGpuSystem gpu;
    gpu.setParticles (*renderer, *context, parents (4));
    gpu.setRules ({ r.rule.get() });
    // Counts the particles by group. Groups are small whole numbers, which floats hold exactly, so
    // they can serve as map keys.
    const auto groups = [&] {
        std::map<float, int> g;
        for (const auto& p : gpu.read (*context))
            ++g[p.life.z];
        return g;
    };
    gpu.stepWithRules (*renderer, *context, {}, 0.1);
    EXPECT_EQ (groups(), (std::map<float, int> { { 1.0f, 4 }, { 2.0f, 12 } }));
    gpu.stepWithRules (*renderer, *context, {}, 0.1);
    // Only the 4 parents emit again, adding 12; had the first 12 children emitted too, there would
    // be particles in group 3.
    EXPECT_EQ (groups(), (std::map<float, int> { { 1.0f, 4 }, { 2.0f, 24 } }));

    // Without the filter every particle emits, the children born last step among them.
    r.rule->groupFilter.enabled.setValue (false, true);
    // All 28 particles emit 3 each: the 4 of group 1 add 12 to group 2, and the 24 of group 2 make
    // 72 of group 3. The filter was changed without another setRules, so the edit has to reach a
    // system already holding the rule.
    gpu.stepWithRules (*renderer, *context, {}, 0.1);
    EXPECT_EQ (groups(), (std::map<float, int> { { 1.0f, 4 }, { 2.0f, 24 + 12 }, { 3.0f, 72 } }));
}

TEST_F (RuleGLTest, ChildrenStartAtTheParentInTheNodesSpace)
{
    // The node moved, turned and scaled: a child at rest starts where its parent was, in the
    // node's space, not moved by the node's matrix twice.
    fieldtest::FieldScene scene;
    ASSERT_NE (scene.node, nullptr);
    auto* rule = layertest::make<vimor::EventParticleRule> ("EventParticleRule");
    ASSERT_NE (rule, nullptr);
    // The rule is hung under the node's generator so that the action can find the node it belongs
    // to; the loose action at the end shows what happens without one.
    scene.generator->rules.append (rule, true);
    auto* emit = static_cast<vimor::EmitParticleAction*> (makeAction ("EmitParticleAction", "{speed = 0}"));
    ASSERT_NE (emit, nullptr);
    rule->actions.append (emit, true);

    const glm::mat4 world = glm::translate (glm::mat4 (1.0f), { 1.0f, -2.0f, 3.0f }) * glm::rotate (glm::mat4 (1.0f), 0.6f, glm::vec3 (0, 0, 1)) * glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f));
    scene.node->worldMatrix.setMatrix (world);
    vimor::FrameInformation frame;
    // This fills the action's inverse matrix from the node, so it must come after the node's
    // matrix is set and before the step.
    emit->postUpdate (frame);
    EXPECT_LT (layer3dtest::maxDifference (emit->inverseWorldMatrix.getMatrix(), glm::inverse (world)), 1e-5f);

    const auto particles = parents (3);
    RuleGpuSystem gpu;
    // The step's own world matrix must be the node's, or the action's inverse would not undo it.
    gpu.settings.worldMatrix = world;
    gpu.setParticles (*renderer, *context, particles);
    gpu.setRules ({ rule });
    gpu.stepWithRules (*renderer, *context, {}, 0.1);
    const auto written = gpu.read (*context);
    Emission still;
    still.speed = 0.0f;
    still.inverseWorldMatrix = glm::inverse (world);
    EXPECT_EQ (compare (written, referenceStep (gpu.settings, particles, 0.1f, {}, { eventRule (1.0f, always, { emitChildren (still) }) }), 2e-4f), "");
    ASSERT_EQ (written.size(), 6u);
    // Each child is written before its parent, so the even places hold children. They are compared
    // with the parents' starting positions, since the moving parents have travelled on by the end
    // of the step.
    for (std::size_t i = 0; i < particles.size(); ++i)
        EXPECT_LT (glm::distance (written[2 * i].position, particles[i].position), 1e-4f) << i;

    // Outside any renderable the action works in world space.
    Held<vimor::EmitParticleAction> loose { "EmitParticleAction" };
    // Starts from a matrix other than the identity, so the identity checked below can only come
    // from postUpdate.
    loose->inverseWorldMatrix.setMatrix (world);
    loose->postUpdate (frame);
    EXPECT_EQ (loose->inverseWorldMatrix.getMatrix(), glm::mat4 (1.0f));
}

TEST_F (RuleGLTest, TheOutputRoomFollowsTheEmissionUpToItsLimit)
{
    auto* gl = context.get();
    ASSERT_NE (gl, nullptr);
    GLint vertices = 0, components = 0;
    gl->getFunctions().gl.getIntegerv (GL_MAX_GEOMETRY_OUTPUT_VERTICES, &vertices);
    // Either limit may be the tighter one. With 256 vertices and 1024 components, 1024 / 14 allows
    // 73 records, which leaves 72 for children.
    gl->getFunctions().gl.getIntegerv (GL_MAX_GEOMETRY_TOTAL_OUTPUT_COMPONENTS, &components);
    // The parent's record keeps one place of the room.
    const int limit = std::min ((int) vertices, (int) components / 14) - 1;
    // Keeps the fixed counts below (at most 5) under the limit, so that they expect no warning.
    ASSERT_GT (limit, 6);

    EmitRule r ("{numParticles = 3}");
    const auto particles = parents (3);
    // A new system each time starts again from the same three parents, while the rule is shared,
    // so its edited count is what changes between calls.
    const auto stepOnce = [&] {
        RuleGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        gpu.setRules ({ r.rule.get() });
        gpu.stepWithRules (*renderer, *context, {}, 0.1);
        return gpu.read (*context).size();
    };
    const auto status = [&] {
        qel::SuccessStatus s;
        r.emit->checkValidity (s);
        return s.isWarning() ? s.getMessage() : juce::String();
    };

    // A new count is a new program with its own room: no child of the larger count is lost.
    struct Case
    {
        int numParticles, written;
        juce::String warning;
    };
    // Totals include the parents: 3 * (5 + 1) = 18 for a count of 5. Past the limit the surplus
    // children are dropped and the warning appears; with a limit of 72, asking for 82 still gives
    // 3 * 73 = 219. The last case comes after the excess on purpose of order: the warning has to
    // clear and the total has to drop again.
    const Case cases[] = {
        { 3, 3 * 4, {} },
        { 5, 3 * 6, {} },
        { limit, 3 * (limit + 1), {} },
        { limit + 10, 3 * (limit + 1), "Too many particles emitted per particle: " + juce::String (limit + 10) + " (at most " + juce::String (limit) + ")" },
        { 2, 3 * 3, {} },
    };
    for (const auto& c : cases)
    {
        r.emit->numParticles.setValue (c.numParticles, true);
        EXPECT_EQ (stepOnce(), (std::size_t) c.written) << c.numParticles;
        EXPECT_EQ (status(), c.warning) << c.numParticles;
    }
}

} // namespace emitParticleActionGLTest
