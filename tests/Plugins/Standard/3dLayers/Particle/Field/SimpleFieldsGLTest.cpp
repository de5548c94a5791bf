// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Gravity, friction, attractor and vortex fields: one GPU step read back on Mesa against their
// formulas computed here; the points where a direction is undefined; intensity and masks; the
// fields of an enclosing group acting after the system's own.
#include "FieldTestSupport.h"

#include "Plugins/Standard/3dLayers/Particle/Field/VortexField.h"

#include <cmath>

namespace simpleFieldsGLTest
{
using namespace fieldtest;

/** The intensity a field acts with at a particle: its intensity times its mask value there. */
using Weight = std::function<float (const ref::Particle&)>;

// For rows without masks, where each particle gets the same weight; the particle passed in is
// ignored.
Weight constant (float intensity)
{
    return [intensity] (const ref::Particle&) { return intensity; };
}

// Adds to the forces and leaves the velocity alone, so the step length is not used here: turning
// forces into velocity is the step's work. The captures are by value, since the returned function
// outlives the parameters.
FieldFormula gravity (glm::vec3 force, Weight weight)
{
    return [=] (ref::Particle& p, glm::vec3& forces, float) { forces += weight (p) * force; };
}

// Scales the velocity directly and adds no force. Coefficient 3 at weight 1 over 0.5 s gives 1 /
// (1 + 1.5) = 0.4. For weights of 0 or more the factor stays between 0 and 1 however long the step
// is; a negative weight, as a removing mask gives, makes it larger than 1.
FieldFormula friction (float coefficient, Weight weight)
{
    return [=] (ref::Particle& p, glm::vec3&, float dt) { p.velocity *= 1.0f / (1.0f + std::abs (coefficient) * weight (p) * dt); };
}

// The pull is power / r^disperser along the unit vector towards the position, so a negative power
// pushes away. With power 0.1 and disperser 1, a particle 2 m away gets 0.05.
FieldFormula attractor (glm::vec3 position, float power, float disperser, Weight weight)
{
    return [=] (ref::Particle& p, glm::vec3& forces, float) {
        const glm::vec3 d = position - p.position;
        const float r = glm::length (d);
        // At the attractor's own position d / r would divide zero by zero, so nothing is added
        // there. The max beside it bounds the divisor when a high disperser makes r^disperser
        // tiny.
        if (r >= 1e-6f)
            forces += (weight (p) * power / std::max (1e-6f, std::pow (r, disperser))) * (d / r);
    };
}

/** The vortex with the default fall-off: clamp ((10 - r) / 10, 0, 1)². */
FieldFormula vortex (glm::mat4 placement, float strength, float attraction, Weight weight)
{
    return [=] (ref::Particle& p, glm::vec3& forces, float) {
        // Works in the placement's local space, where the axis is the Y axis. The distance r then
        // needs only x and z, and the height along the axis has no influence.
        const glm::vec3 q = ref::transformPoint (glm::inverse (placement), p.position);
        const float r = glm::length (glm::vec2 (q.x, q.z));
        // At r = 1 the fall-off is 0.9² = 0.81, at r = 5 it is 0.25, and from 10 m outwards it is
        // 0.
        const float a = std::pow (std::clamp ((10.0f - r) / 10.0f, 0.0f, 1.0f), 2.0f);
        // On the axis r is 0 and the division for w below would be undefined; beyond the range
        // there is nothing to add.
        if (a > 0.0f && r > 0.0f)
        {
            const glm::vec3 w = glm::vec3 (q.x, 0.0f, q.z) / r;
            // Strength weighs the tangent and attraction the inward direction, but the sum is
            // normalised afterwards. Their ratio thus sets only the direction, while the length
            // comes from fall-off, strength and weight. With w = +x, strength 2 and attraction 0.5
            // the local direction is (-0.5, 0, 2), and at r = 1 the force is 0.81 * 2 = 1.62 long.
            const glm::vec3 d = ref::transformDirection (placement, strength * glm::vec3 (-w.z, 0.0f, w.x) - attraction * w);
            // Strength and attraction both 0 leave no direction, and normalising a zero vector
            // would give NaN.
            if (glm::length (d) > 0.0f)
                forces += (weight (p) * a * strength) * glm::normalize (d);
        }
    };
}

/** Particles of groups 1 and 2 spread around the origin, some beyond 10 m, all moving. */
std::vector<ref::Particle> someParticles()
{
    const glm::vec3 positions[] = { { 0.5f, 0.0f, 0.0f }, { -1.0f, 2.0f, 0.3f }, { 3.0f, -1.0f, 4.0f }, { 0.1f, 0.2f, -0.3f }, { -6.0f, 0.5f, -5.0f }, { 12.0f, 1.0f, 0.0f }, { 2.0f, 7.0f, -1.5f }, { -0.4f, -3.0f, 9.0f } };
    std::vector<ref::Particle> particles;
    for (std::size_t i = 0; i < std::size (positions); ++i)
    {
        auto p = particle (positions[i], { 0.3f * (float) i - 1.0f, 0.5f, -0.2f * (float) i }, 0.1f * (float) i + 0.05f);
        // Age, lifetime and group. The ages run from 0.5 to 7.5 out of 10, so the normalised age
        // that the masks use lies between 0.05 and 0.75 and differs for each particle.
        p.life = { 0.5f + (float) i, 10.0f, i % 2 == 0 ? 1.0f : 2.0f };
        p.color = { 0.1f * (float) i, 0.5f, 1.0f, 0.8f };
        particles.push_back (p);
    }
    return particles;
}

glm::mat4 placementOf (vimor::Field& field)
{
    // The cast is unchecked, so this may be called for a VortexField only, as the rows below do. A
    // field without a placement counts as standing at the origin, unrotated.
    auto* placement = static_cast<vimor::VortexField&> (field).placement.get();
    return placement != nullptr ? placement->getMatrix() : glm::mat4 (1.0f);
}

class SimpleFieldsGLTest : public FieldGLTest
{
};

TEST_F (SimpleFieldsGLTest, FieldsAgreeWithTheirFormulas)
{
    const struct
    {
        const char* className;
        const char* text;
        // Receives the created field, because the vortex formula needs the matrix that the field's
        // placement works out from its text. The other rows ignore it. The rows with "{}" pin the
        // default values of each class.
        std::function<FieldFormula (vimor::Field&)> formula;
    } cases[] = {
        { "GravityField", "{}", [] (vimor::Field&) { return gravity ({ 0.0f, -0.1f, 0.0f }, constant (1.0f)); } },
        { "GravityField", "{force = {x = 0.5, y = 2.0, z = -1.0}, intensity = 0.7}", [] (vimor::Field&) { return gravity ({ 0.5f, 2.0f, -1.0f }, constant (0.7f)); } },
        { "FrictionField", "{}", [] (vimor::Field&) { return friction (1.0f, constant (1.0f)); } },
        { "FrictionField", "{coefficient = 3.0, intensity = 0.4}", [] (vimor::Field&) { return friction (3.0f, constant (0.4f)); } },
        { "AttractorField", "{}", [] (vimor::Field&) { return attractor ({ 0.0f, 0.0f, 0.0f }, 0.1f, 1.0f, constant (1.0f)); } },
        { "AttractorField", "{position = {x = 1.0, y = -2.0, z = 0.5}, power = -0.8, disperser = 2.0, intensity = 0.6}",
          [] (vimor::Field&) { return attractor ({ 1.0f, -2.0f, 0.5f }, -0.8f, 2.0f, constant (0.6f)); } },
        { "AttractorField", "{position = {x = -2.0, y = 1.0, z = 3.0}, power = 2.5, disperser = 0.5}",
          [] (vimor::Field&) { return attractor ({ -2.0f, 1.0f, 3.0f }, 2.5f, 0.5f, constant (1.0f)); } },
        { "VortexField", "{}", [] (vimor::Field& f) { return vortex (placementOf (f), 1.0f, 0.0f, constant (1.0f)); } },
        { "VortexField",
          "{strength = 2.0, attraction = 0.5, intensity = 0.8, placement = => 'PositionOrientation3dPlacement {position = {x = 1.0, y = 0.0, z = -1.0}, "
          "orientation = {x = 30.0, z = 20.0}}}",
          [] (vimor::Field& f) { return vortex (placementOf (f), 2.0f, 0.5f, constant (0.8f)); } },
        { "VortexField", "{strength = -1.5, attraction = -2.0, placement = => 'PositionOrientation3dPlacement {orientation = {y = 45.0, x = 80.0}}}",
          [] (vimor::Field& f) { return vortex (placementOf (f), -1.5f, -2.0f, constant (1.0f)); } },
    };
    const auto particles = someParticles();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.className) + " " + c.text);
        // A new scene for each row, so that one field acts alone and is compared with one formula.
        FieldScene scene;
        auto* field = scene.addField (c.className, c.text);
        ASSERT_NE (field, nullptr);
        std::vector<ref::Particle> moved;
        // An empty string means that the GPU result and the reference step agree within 1e-4;
        // otherwise the text says what differs. The particles read back go into moved.
        EXPECT_EQ (runStep (scene, particles, 0.5f, { c.formula (*field) }, 1e-4f, &moved), "");
        // Has to stop the row on a mismatch, since the loop below indexes both lists together.
        ASSERT_EQ (moved.size(), particles.size());
        // Every field did something to some particle.
        bool changed = false;
        // Agreement alone would also be reached if the field and its formula both did nothing, so
        // at least one velocity has to change.
        for (std::size_t i = 0; i < particles.size(); ++i)
            changed = changed || moved[i].velocity != particles[i].velocity;
        EXPECT_TRUE (changed);
    }
}

TEST_F (SimpleFieldsGLTest, NoForceWhereTheDirectionIsUndefined)
{
    // A particle at the attractor's position, and particles on the vortex's axis (the local Y axis
    // of its placement, here through (1, 0, -1)), get no force; the others do.
    FieldScene scene;
    scene.addField ("AttractorField", "{position = {x = 1.0, y = 2.0, z = -1.0}, power = 3.0, disperser = 2.0}");
    scene.addField ("VortexField", "{placement = => 'PositionOrientation3dPlacement {position = {x = 1.0, y = 0.0, z = -1.0}}}");
    // The first particle is at the attractor's position and on the vortex's axis at once, the
    // second on the axis only, and the third 1 m away from both.
    const std::vector<ref::Particle> particles = { particle ({ 1.0f, 2.0f, -1.0f }, { 0.0f, 0.0f, 0.0f }), particle ({ 1.0f, -5.0f, -1.0f }, { 0.0f, 1.0f, 0.0f }),
                                                   particle ({ 2.0f, 2.0f, -1.0f }, { 0.0f, 0.0f, 0.0f }) };
    FieldGpuSystem gpu;
    gpu.setParticles (*renderer, *context, particles);
    // Over a step of 1 s the change of velocity has the same number as the force, so the values
    // below can be read as forces.
    gpu.step (*renderer, scene, 1.0);
    const auto moved = gpu.read (*context);
    ASSERT_EQ (moved.size(), 3u);
    // Compared exactly: with no force at all, a resting particle must keep velocity and position
    // bit for bit.
    EXPECT_EQ (moved[0].velocity, glm::vec3 (0.0f));
    EXPECT_EQ (moved[0].position, particles[0].position);
    // On the axis but below the attractor: only the attractor's pull, straight up.
    EXPECT_NEAR (moved[1].velocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR (moved[1].velocity.z, 0.0f, 1e-6f);
    // The attractor is 7 m above with disperser 2, so it adds 3 / 7² = 3 / 49, about 0.061, to the
    // starting velocity of 1.
    EXPECT_NEAR (moved[1].velocity.y, 1.0f + 3.0f / 49.0f, 1e-5f);
    // 1 m off the axis: the attractor pulls it by 3 along -x, the vortex turns it by 0.81 along +z.
    EXPECT_NEAR (moved[2].velocity.x, -3.0f, 1e-5f);
    EXPECT_NEAR (moved[2].velocity.y, 0.0f, 1e-6f);
    EXPECT_NEAR (moved[2].velocity.z, 0.81f, 1e-5f);
    // Catches the NaN or infinity that normalising a zero vector or dividing by a zero distance
    // would leave.
    for (const auto& p : moved)
        EXPECT_TRUE (std::isfinite (p.velocity.x) && std::isfinite (p.velocity.y) && std::isfinite (p.velocity.z) && std::isfinite (p.position.x));
}

TEST_F (SimpleFieldsGLTest, IntensityAndMasksWeighTheField)
{
    // The particles' ages differ; an age mask weighs each by its normalised age.
    const auto age = [] (const ref::Particle& p) { return p.life.x / p.life.y; };
    // Builds the text of one age mask. The formulas below name the same blending modes by number:
    // 0 for add, 1 for remove and 3 for replace.
    const auto ageMask = [] (const char* mode, double opacity) {
        return juce::String ("=> 'AgeVertexMask {blendingMode = \"") + mode + "\", opacity = " + juce::String (opacity) + "}";
    };
    // Masks blend onto a start value of zero, while a field with no masks acts at full intensity.
    // This is why multiply gives 0 and remove a negative weight. Sums are not clamped: 0.8 + 0.7
    // weighs 1.5. In the last row a normalised age of 0.05 gives 0.5 * (0.05 + 0.3 - 0.03) = 0.16.
    const struct
    {
        const char* name;
        juce::String masks;
        float intensity;
        Weight weight;
    } cases[] = {
        { "no mask: full intensity", "", 1.0f, constant (1.0f) },
        { "intensity 0", "", 0.0f, constant (0.0f) },
        { "add", ageMask ("add", 0.5), 0.8f, [=] (const ref::Particle& p) { return 0.8f * maskAgainstZero (age (p), 0, 0.5f); } },
        { "remove: the field turns round", ageMask ("remove", 0.5), 1.0f, [=] (const ref::Particle& p) { return maskAgainstZero (age (p), 1, 0.5f); } },
        { "multiply: against zero it gives 0", ageMask ("multiply", 1.0), 1.0f, constant (0.0f) },
        { "replace", ageMask ("replace", 0.25), 1.0f, [=] (const ref::Particle& p) { return maskAgainstZero (age (p), 3, 0.25f); } },
        { "inverse", "=> 'AgeVertexMask {inverse = True}", 1.0f,
          [=] (const ref::Particle& p) { return maskAgainstZero (age (p), 0, 1.0f, true); } },
        { "two masks add above 1", "=> 'FullVertexMask {opacity = 0.8}, => 'FullVertexMask {opacity = 0.7}", 1.0f, constant (1.5f) },
        { "three masks, one per mode", ageMask ("add", 1.0) + ", => 'FullVertexMask {opacity = 0.3}, " + ageMask ("remove", 0.6), 0.5f,
          [=] (const ref::Particle& p) { return 0.5f * (age (p) + 0.3f - 0.6f * age (p)); } },
    };
    const auto particles = someParticles();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The comma belongs to the masks entry, so a row without masks leaves no stray separator
        // in the text.
        const auto masks = c.masks.isEmpty() ? juce::String() : ", masks = {" + c.masks + "}";
        const auto intensity = "intensity = " + juce::String (c.intensity);
        FieldScene scene;
        // Both kinds of field get the same intensity and masks: gravity shows the weight as a
        // force, friction as a change of the damping.
        auto* gravityField = scene.addField ("GravityField", "{force = {x = 1.0, y = -2.0, z = 0.5}, " + intensity + masks + "}");
        auto* frictionField = scene.addField ("FrictionField", "{coefficient = 0.7, " + intensity + masks + "}");
        ASSERT_NE (gravityField, nullptr);
        ASSERT_NE (frictionField, nullptr);
        EXPECT_EQ (gravityField->masks.size(), frictionField->masks.size());
        std::vector<ref::Particle> moved;
        // The formulas stand in the order in which the fields were added to the scene.
        EXPECT_EQ (runStep (scene, particles, 0.25f, { gravity ({ 1.0f, -2.0f, 0.5f }, c.weight), friction (0.7f, c.weight) }, 1e-4f, &moved), "");
        // With weight 0 gravity adds nothing and the friction factor is exactly 1, so the
        // velocities must be equal to the bit, which is stricter than the 1e-4 above. The choice
        // goes by the row's name, so renaming the multiply row would drop this check.
        if (c.intensity == 0.0f || juce::String (c.name).startsWith ("multiply"))
        {
            for (std::size_t i = 0; i < moved.size(); ++i)
                EXPECT_EQ (moved[i].velocity, particles[i].velocity) << i;
        }
    }
}

TEST_F (SimpleFieldsGLTest, FrictionDependsOnTheStepLength)
{
    const std::vector<ref::Particle> particles = { particle ({ 1.0f, 2.0f, 3.0f }, { 4.0f, -2.0f, 1.0f }), particle ({ 0.0f, 0.0f, 0.0f }, { 0.0f, 0.5f, 0.0f }) };
    // The factor is 1 / (1 + coefficient * step); the last row gives 1 / (1 + 3 * 0.5) = 0.4.
    const struct
    {
        const char* text;
        double step;
        float factor;
    } cases[] = {
        { "{}", 1.0, 0.5f },                  // coefficient 1 at full intensity halves the velocity over 1 s
        { "{}", 0.0, 1.0f },                  // a step of 0 leaves it
        { "{coefficient = 0.0}", 1.0, 1.0f }, // so does coefficient 0
        { "{coefficient = 3.0}", 0.5, 0.4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " over " + juce::String (c.step));
        FieldScene scene;
        scene.addField ("FrictionField", c.text);
        FieldGpuSystem gpu;
        gpu.setParticles (*renderer, *context, particles);
        gpu.step (*renderer, scene, c.step);
        const auto moved = gpu.read (*context);
        ASSERT_EQ (moved.size(), particles.size());
        for (std::size_t i = 0; i < moved.size(); ++i)
        {
            // For the first particle and factor 0.5 the velocity becomes (2, -1, 0.5), and after 1
            // s the position is (3, 1, 3.5). Moving with the old velocity would give (5, 0, 4).
            const glm::vec3 velocity = particles[i].velocity * c.factor;
            EXPECT_NEAR (glm::length (moved[i].velocity - velocity), 0.0f, 1e-6f) << i;
            // The position moves with the damped velocity.
            EXPECT_NEAR (glm::length (moved[i].position - (particles[i].position + velocity * (float) c.step)), 0.0f, 1e-5f) << i;
        }
    }
}

TEST_F (SimpleFieldsGLTest, GroupFieldsActAfterTheSystemsOwn)
{
    // The group's friction damps the velocity the system's friction left; the group's inactive
    // gravity does not act; the system is moved, the fields act in world space.
    FieldScene scene (true);
    scene.addField ("AttractorField", "{position = {x = 2.0, y = 0.0, z = 0.0}, power = 1.0}");
    scene.addField ("FrictionField", "{coefficient = 2.0}");
    // The last argument puts the field into the enclosing group and not into the system.
    scene.addField ("FrictionField", "{coefficient = 0.5, intensity = 0.5}", true);
    // The force is large on purpose in its effect: if this field acted in spite of being inactive,
    // the comparison at the end would be far off.
    auto* inactive = scene.addField ("GravityField", "{force = {y = -100.0}}", true);
    scene.addField ("GravityField", "{force = {x = 0.0, y = 1.0, z = 0.0}}", true);
    inactive->activation.setValue (qel::ActivationState::inactive);
    const auto particles = someParticles();
    FieldGpuSystem gpu;
    // The four vectors are columns: a quarter turn around Y and a move by (1, 2, 3). The local
    // point (1, 0, 0) lands at (1, 2, 2), so a field evaluated in local space would give other
    // results.
    gpu.settings.worldMatrix = glm::mat4 (glm::vec4 (0, 0, -1, 0), glm::vec4 (0, 1, 0, 0), glm::vec4 (1, 0, 0, 0), glm::vec4 (1, 2, 3, 1));
    gpu.setParticles (*renderer, *context, particles);
    gpu.step (*renderer, scene, 0.5);
    // Five fields were added, but the inactive one must not enter the program: two of the system
    // and two of the group remain.
    EXPECT_EQ (gpu.shader->fields.size(), 4);
    // The system's own two formulas come first and the group's two after them. Over 0.5 s the
    // frictions scale by 1 / (1 + 2 * 0.5) = 0.5 and by 1 / (1 + 0.5 * 0.5 * 0.5), about 0.889.
    const auto expected = referenceStep (gpu.settings, particles, 0.5f,
                                         { attractor ({ 2.0f, 0.0f, 0.0f }, 1.0f, 1.0f, constant (1.0f)), friction (2.0f, constant (1.0f)), friction (0.5f, constant (0.5f)),
                                           gravity ({ 0.0f, 1.0f, 0.0f }, constant (1.0f)) });
    EXPECT_EQ (compare (gpu.read (*context), expected), "");
}

} // namespace simpleFieldsGLTest
