// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The custom shader, group, reference and dummy fields on Mesa: one GPU update step read back
// through EGL against the CPU reference, or against the field the user's code imitates; and a
// field whose code does not compile, run through the particle simulation beside a gravity field.
#include "FieldTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GroupField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ReferenceField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ShaderField.h"
#include "Plugins/Standard/3dLayers/Particle/ParticleSimulation.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"

namespace shaderAndGroupFieldsGLTest
{
using namespace fieldtest;

/** Particles inside, on the edge of and outside the unit sphere, moving in several directions. */
std::vector<ref::Particle> someParticles()
{
    // Their distances from the origin are 0, 0.61, 0.68, 1 and 3.74, so a sphere of radius 0.75
    // about the origin holds the first three and leaves out the last two.
    return { particle ({ 0.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f }, 0.1f), particle ({ 0.5f, 0.25f, -0.25f }, { 0.0f, 2.0f, 0.5f }, 0.2f),
             particle ({ -0.3f, 0.6f, 0.1f }, { -1.0f, -1.0f, 0.0f }, 0.3f), particle ({ 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, -3.0f }, 0.4f),
             particle ({ 2.0f, -1.0f, 3.0f }, { 0.5f, 0.5f, 0.5f }, 0.5f) };
}

// The code adds to forces instead of assigning, so what other fields have gathered is kept. Its
// vector must equal the one in gravity() below, which serves as its reference.
const char* const gravityMain = "void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)\n"
                                "{\n    forces += intensity * vec3(0.0, -0.1, 0.0);\n}\n";

/** Two masks summed on their own: a sphere added, a smaller one removed at half opacity. */
const char* const masksText = "masks = {=> 'SphereVertexMask {sphere = {center = {x = 0.2}, radius = 1.5}}, "
                              "=> 'SphereVertexMask {sphere = {radius = 0.75}, blendingMode = \"remove\", opacity = 0.5}}";

/** A gravity of (0, -0.1 × intensity, 0) for every particle. */
FieldFormula gravity (float intensity)
{
    // At intensity 0.7 the force is -0.07 in y, which over a step of 0.5 changes the velocity by
    // -0.035.
    return [intensity] (ref::Particle&, glm::vec3& forces, float) { forces += intensity * glm::vec3 (0.0f, -0.1f, 0.0f); };
}

FieldFormula friction (float coefficient, float intensity)
{
    // The velocity is divided by 1 + |coefficient| × intensity × dt, so for an intensity and step
    // that are not negative it shrinks without changing direction. Coefficient 3, intensity 0.5
    // and dt 0.5 give 1 / 1.75, about 0.57. The absolute value makes a negative coefficient damp
    // as well.
    return [coefficient, intensity] (ref::Particle& p, glm::vec3&, float dt) { p.velocity *= 1.0f / (1.0f + std::abs (coefficient) * intensity * dt); };
}

// This stands for a field without effect: the particles still travel by their own velocity during
// the step, but gain nothing.
const FieldFormula nothing = [] (ref::Particle&, glm::vec3&, float) {};

class ShaderAndGroupFieldsGLTest : public FieldGLTest
{
protected:
    /** The particles after one GPU step of deltaTime under the fields scene gathers. */
    std::vector<ref::Particle> gpuStep (const FieldScene& scene, float deltaTime)
    {
        std::vector<ref::Particle> moved;
        // No formula is passed and the returned message is dropped, since only the particles read
        // back are wanted. Judging them is left to the caller, which compares two such runs.
        runStep (scene, someParticles(), deltaTime, {}, 1e-4f, &moved);
        return moved;
    }
};

//==============================================================================
TEST_F (ShaderAndGroupFieldsGLTest, ANewShaderFieldChangesNothing)
{
    FieldScene scene;
    scene.addField ("ShaderField");
    EXPECT_EQ (runStep (scene, someParticles(), 0.5f, { nothing }), "");
}

TEST_F (ShaderAndGroupFieldsGLTest, AMainAddingIntensityTimesAForceActsAsAGravityFieldMasksIncluded)
{
    for (const bool masked : { false, true })
    {
        SCOPED_TRACE (masked ? "masked" : "without masks");
        // The leading comma continues the list after the intensity, so the same masks can be put
        // into either field's text.
        const juce::String masks = masked ? juce::String (", ") + masksText : juce::String();
        FieldScene byGravity, byShader;
        byGravity.addField ("GravityField", "{intensity = 0.7" + masks + "}");
        auto* shader = byShader.addField ("ShaderField", "{intensity = 0.7" + masks + "}");
        static_cast<vimor::ShaderField*> (shader)->shaderSourceCode.setValue (gravityMain, true);
        const auto expected = gpuStep (byGravity, 0.5f);
        // If both runs returned no particles they would compare as equal, so the count is checked
        // first.
        ASSERT_EQ (expected.size(), someParticles().size());
        EXPECT_EQ (compare (gpuStep (byShader, 0.5f), expected, 1e-6f), "");
        // The formula knows nothing of masks, so only the unmasked run can also be held against
        // the CPU. That rules out both fields being wrong in the same way.
        if (! masked)
        {
            EXPECT_EQ (runStep (byShader, someParticles(), 0.5f, { gravity (0.7f) }), "");
        }
    }
}

TEST_F (ShaderAndGroupFieldsGLTest, AUniformsValueReachesTheUsersCode)
{
    FieldScene scene;
    auto& field = *static_cast<vimor::ShaderField*> (scene.addField ("ShaderField", "{intensity = 0.5}"));
    field.shaderSourceCode.setValue ("uniform float k = 0.5;\n"
                                     "void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)\n"
                                     "{\n    forces.x += k * intensity;\n    attributes.velocity.z *= k;\n}\n",
                                     true);
    // The variables are brought up to date after the new source is set, so that the uniform k
    // appears among them before it is looked up.
    qel::updateDynamicVariables (field.dynamicVariables);
    ASSERT_EQ (field.dynamicVariables.size(), 1);
    auto* k = dynamic_cast<qel::Real*> (field.dynamicVariables[0]->getValue());
    ASSERT_NE (k, nullptr);
    // The first value equals the initialiser in the code, the second does not. Code that kept its
    // initial 0.5 would pass the first round and fail the second, where the force in x is 2 × 0.5
    // = 1 instead of 0.25.
    for (const float value : { 0.5f, 2.0f })
    {
        k->setValue (value, true);
        // The force acts along x and the scaling along z, so the result does not depend on which
        // of the two is applied first.
        const FieldFormula formula = [value] (ref::Particle& p, glm::vec3& forces, float) {
            forces.x += value * 0.5f;
            p.velocity.z *= value;
        };
        EXPECT_EQ (runStep (scene, someParticles(), 0.25f, { formula }), "") << "k = " << value;
    }
}

TEST_F (ShaderAndGroupFieldsGLTest, CodeThatDoesNotCompileShowsTheMessageWhileAGravityFieldBesideItStillActs)
{
    FieldScene scene;
    auto& broken = *static_cast<vimor::ShaderField*> (scene.addField ("ShaderField"));
    // The statement lacks its semicolon, which is what stops the GLSL from compiling.
    broken.shaderSourceCode.setValue ("void main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f += vec3(i) }", true);
    scene.addField ("GravityField", "{intensity = 2.0}");
    qel::SuccessStatus status;
    EXPECT_FALSE (broken.checkValidity (status));
    EXPECT_EQ (status.getState(), qel::SuccessStatus::error);
    // The status has to carry the same message the static check returns for this source. The next
    // line makes sure that it is not merely two empty messages agreeing.
    EXPECT_EQ (status.getMessage(), vimor::ShaderField::checkSourceCode (broken.shaderSourceCode.getValue()));
    EXPECT_TRUE (status.getMessage().isNotEmpty());

    // Through the particle simulation: emitted particles stand still in their first step (no
    // interpolation), then fall under the gravity alone in the second.
    layer3dtest::Held<vimor::ParticlesEmissionParameters> parameters ("ParticlesEmissionParameters");
    ASSERT_NE (parameters.get(), nullptr);
    // With speed 0 the particles have no velocity of their own, so whatever the records show later
    // was added by a field.
    load (*parameters, "{rate = 8.0, lifeTime = 100.0, speed = 0.0, interpolateBetweenFrames = False}");
    qel::Selection<vimor::Field> fields;
    vimor::collectFields (*scene.generator, fields);
    // Both fields are collected, the broken one too. It is missing only from the update shader's
    // list, which is checked after the steps.
    ASSERT_EQ (fields.size(), 2);
    qel::OwnedVector<vimor::ParticleRule> rules;
    vimor::ParticleSimulation simulation;
    // The inputs hold plain pointers to the objects around them, so those have to outlive both
    // simulation steps.
    const vimor::ParticleSimulation::Inputs inputs { .context = context.get(),
                                                     .parameters = parameters.get(),
                                                     .positions = scene.generator->positions.get(),
                                                     .directions = scene.generator->directions.get(),
                                                     .fields = &fields,
                                                     .rules = &rules };
    ASSERT_NE (inputs.positions, nullptr);
    simulation.simulateStep (inputs, 0.5, 0.0);
    // The first step emits 8 × 0.5 = 4 particles. Setting the rate to 0 keeps the second from
    // adding younger ones, so all records have the same history.
    parameters->rate.setValue (0.0, true);
    simulation.simulateStep (inputs, 0.5, 0.5);
    EXPECT_EQ (simulation.getUpdateShader().fields.size(), 1) << "the gravity field only";
    std::vector<vimor::ParticlesGeometry::Particle> records;
    juce::String error;
    ASSERT_NE (simulation.getCurrentBuffer(), nullptr);
    ASSERT_TRUE (simulation.getCurrentBuffer()->downloadParticles (*context, records, error)) << error;
    ASSERT_EQ (records.size(), 4u) << "8 per second over half a second";
    // Components 3 to 5 hold the velocity. One step of gravity gives 2 × -0.1 × 0.5 = -0.1 in y;
    // had gravity already acted in the first step as well, it would be -0.2.
    for (const auto& r : records)
    {
        EXPECT_NEAR (r[3], 0.0f, 1e-6f);
        EXPECT_NEAR (r[4], 2.0f * -0.1f * 0.5f, 1e-6f);
        EXPECT_NEAR (r[5], 0.0f, 1e-6f);
    }
    simulation.releaseParticleBuffers();
}

//==============================================================================
TEST_F (ShaderAndGroupFieldsGLTest, AGroupOfGravityAndFrictionAppliesTheForceThenTheDampingWithTheGroupsIntensity)
{
    FieldScene scene;
    auto& group = *static_cast<vimor::GroupField*> (scene.addField ("GroupField", "{intensity = 0.5}"));
    auto* gravityField = layertest::make<vimor::Field> ("GravityField");
    auto* frictionField = layertest::make<vimor::Field> ("FrictionField");
    auto* inactive = layertest::make<vimor::Field> ("GravityField");
    ASSERT_TRUE (gravityField != nullptr && frictionField != nullptr && inactive != nullptr);
    // The order of appending is the order the reference below follows: gravity first, then
    // friction.
    group.fields.append (gravityField, true);
    group.fields.append (frictionField, true);
    group.fields.append (inactive, true);
    // The child's own intensity of 0.2 must not count. The group's 0.5 takes its place, giving a
    // force of (0.5, -1, 0.25) instead of (0.2, -0.4, 0.1).
    load (*gravityField, "{intensity = 0.2, force = {x = 1.0, y = -2.0, z = 0.5}}");
    // This tiny mask would spare the particles away from its centre if it were applied. The
    // reference damps all of them, so the test also shows that a child's masks are ignored inside
    // the group.
    load (*frictionField, "{coefficient = 3.0, masks = {=> 'SphereVertexMask {sphere = {radius = 0.01}}}}");
    load (*inactive, "{force = {x = 100.0}}");
    // The force of 100 is large enough to break the comparison at once if the inactive field were
    // included.
    inactive->setActive (false);

    const FieldFormula force = [] (ref::Particle&, glm::vec3& forces, float) { forces += 0.5f * glm::vec3 (1.0f, -2.0f, 0.5f); };
    // Gravity only gathers into forces, while friction changes the velocity directly, so within
    // this formula the damping does not scale the force just added.
    const FieldFormula groupFormula = [force] (ref::Particle& p, glm::vec3& forces, float dt) {
        force (p, forces, dt);
        friction (3.0f, 0.5f) (p, forces, dt);
    };
    EXPECT_EQ (runStep (scene, someParticles(), 0.5f, { groupFormula }), "");
}

TEST_F (ShaderAndGroupFieldsGLTest, AnEmptyGroupDoesNothing)
{
    FieldScene scene;
    // An intensity other than 0 makes sure that the missing effect comes from the group being
    // empty.
    scene.addField ("GroupField", "{intensity = 3.0}");
    EXPECT_EQ (runStep (scene, someParticles(), 0.5f, { nothing }), "");
}

//==============================================================================
TEST_F (ShaderAndGroupFieldsGLTest, AnUnresolvedReferenceLeavesParticlesUntouched)
{
    FieldScene scene;
    auto& reference = *static_cast<vimor::ReferenceField*> (scene.addField ("ReferenceField", "{intensity = 2.0}"));
    EXPECT_EQ (runStep (scene, someParticles(), 0.5f, { nothing }), "");
    // With no target found, the reference points to its own dummy member instead of to nothing,
    // which is why the step above could run.
    EXPECT_EQ (reference.targetField.get(), &reference.dummy);
}

TEST_F (ShaderAndGroupFieldsGLTest, AReferenceToGravityActsAtTheReferencesIntensityAndMasks)
{
    // The referenced gravity lives in another system's fields; its own intensity does not matter.
    FieldScene elsewhere;
    // The target's scene is declared outside the loop, so it outlives each reference made to it.
    auto* target = elsewhere.addField ("GravityField", "{intensity = 0.2, force = {x = 0.5, y = -1.0, z = 2.0}}");
    for (const bool masked : { false, true })
    {
        SCOPED_TRACE (masked ? "masked" : "without masks");
        const juce::String masks = masked ? juce::String (", ") + masksText : juce::String();
        FieldScene scene;
        auto& reference = *static_cast<vimor::ReferenceField*> (scene.addField ("ReferenceField", "{intensity = 0.5" + masks + "}"));
        reference.referencer.address.setDirectTarget (target);
        // The reference has to resolve its new target before the steps below, or they would run
        // with the dummy.
        ASSERT_TRUE (reference.preload());
        FieldScene byGravity;
        // The field compared against takes the force from the target, but the intensity and masks
        // from the reference.
        byGravity.addField ("GravityField", "{intensity = 0.5, force = {x = 0.5, y = -1.0, z = 2.0}" + masks + "}");
        EXPECT_EQ (compare (gpuStep (scene, 0.5f), gpuStep (byGravity, 0.5f), 1e-6f), "");
        EXPECT_NE (reference.targetField.get(), &reference.dummy);
        if (! masked)
        {
            // The expected force is (0.25, -0.5, 1). Had the target's own intensity of 0.2 been
            // used, it would be (0.1, -0.2, 0.4).
            const FieldFormula formula = [] (ref::Particle&, glm::vec3& forces, float) { forces += 0.5f * glm::vec3 (0.5f, -1.0f, 2.0f); };
            EXPECT_EQ (runStep (scene, someParticles(), 0.5f, { formula }), "");
        }
        // This pairs with the preload above and runs while both the reference and its target still
        // exist.
        reference.unload();
    }
}

} // namespace shaderAndGroupFieldsGLTest
