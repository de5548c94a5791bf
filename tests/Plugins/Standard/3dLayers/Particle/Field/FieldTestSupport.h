// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Force fields on Mesa: a particle system (a node, optionally inside a 3D group) holding fields,
// known particles written into its particle buffer, one GPU update step that gathers the fields
// the way the particle system does, and the particles read back. Beside it, the CPU reference of
// that step with a callback per field: fields act in world space before the integration, in the
// order of gathering, and the force they add is applied with a mass of 1.
//
//     FieldScene scene (true);                          // inside a Group3d
//     auto* gravity = scene.addField ("GravityField", "{force = {x = 1.0}}");
//     FieldGpuSystem gpu;
//     gpu.setParticles (*renderer, *context, particles);
//     gpu.step (*renderer, scene, 0.5);                 // gathers, then one pass of 0.5 s
//     auto moved = gpu.read (*context);
//     auto expected = fieldtest::referenceStep (gpu.settings, particles, 0.5f, { gravityFormula });
#pragma once

#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../../../Tool/ToolTestSupport.h"
#include "../../_3dLayersTestSupport.h"
#include "../ParticleReference.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <glm/glm.hpp>

#include <cstring>
#include <functional>
#include <vector>

namespace fieldtest
{
namespace ref = particleReference;
using layer3dtest::Held;

/** Loads the object text into object; the errors, if any, fail the test. */
inline void load (qel::Object& object, const juce::String& text)
{
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    ASSERT_NE (state, nullptr) << errors;
    qel::loadObjectFromState (object, context, state, qel::importDiscardsOutdated);
    EXPECT_EQ (errors, "") << text;
}

/** A particle at position with velocity; age 0 of a 100 s lifetime, group 1, opaque white. */
inline ref::Particle particle (glm::vec3 position, glm::vec3 velocity, float seed = 0.25f)
{
    ref::Particle p;
    p.position = position;
    p.velocity = velocity;
    p.seed = seed;
    p.life = { 0.0f, 100.0f, 1.0f };
    p.color = glm::vec4 (1.0f);
    return p;
}

//==============================================================================
// The CPU reference.

/** What one field does to a particle in world space, as its processParticle does: it may change
    the particle and adds to forces. The mask and intensity are the callback's business (see
    maskValue). */
using FieldFormula = std::function<void (ref::Particle& particle, glm::vec3& forces, float deltaTime)>;

/** The value of one vertex mask of mode (0 add, 1 remove, 2 multiply, 3 replace) blended on its own
    against zero, as the field's mask sum takes it: value is the mask's own weight. */
inline float maskAgainstZero (float value, int mode, float opacity, bool inverse = false)
{
    float s = std::clamp (value, 0.0f, 1.0f);
    if (inverse)
        s = 1.0f - s;
    switch (mode)
    {
        case 0:
            return opacity * s;
        case 1:
            return -opacity * s;
        case 2:
            return 0.0f; // 0 × mix (1, s, opacity)
        case 3:
            return opacity * s;
        default:
            return 0.0f;
    }
}

/** One step of a live particle: to world space, aged, the fields in order, the integration (the
    position with the velocity from before the forces), back to local space. False when it dies. */
inline bool referenceStep (const ref::Settings& s, ref::Particle& p, float stepTime, const std::vector<FieldFormula>& fields)
{
    p.position = ref::transformPoint (s.worldMatrix, p.position);
    p.velocity = ref::transformDirection (s.worldMatrix, p.velocity);
    p.life.x += stepTime;
    if (p.life.x / p.life.y >= s.ageThreshold)
        return false;
    glm::vec3 forces (0.0f);
    for (const auto& field : fields)
        field (p, forces, stepTime);
    p.position += p.velocity * stepTime;
    p.velocity += forces * stepTime;
    p.position = ref::transformPoint (s.inverseWorldMatrix, p.position);
    p.velocity = ref::transformDirection (s.inverseWorldMatrix, p.velocity);
    return true;
}

/** The survivors of one step of every particle, in order. */
inline std::vector<ref::Particle> referenceStep (const ref::Settings& s, std::vector<ref::Particle> particles, float stepTime, const std::vector<FieldFormula>& fields)
{
    std::vector<ref::Particle> output;
    for (auto& p : particles)
        if (referenceStep (s, p, stepTime, fields))
            output.push_back (p);
    return output;
}

/** The first particle (and float) where the GPU and the reference differ by more than tolerance
    relative to the expected value (absolute below 1); empty when they agree. */
inline juce::String compare (const std::vector<ref::Particle>& gpu, const std::vector<ref::Particle>& expected, float tolerance = 1e-4f)
{
    if (gpu.size() != expected.size())
        return "count " + juce::String ((int) gpu.size()) + " instead of " + juce::String ((int) expected.size());
    for (std::size_t i = 0; i < gpu.size(); ++i)
    {
        const auto g = gpu[i].toRecord(), e = expected[i].toRecord();
        for (std::size_t k = 0; k < 14; ++k)
            if (! (g[k] == e[k]) && ! (std::abs (g[k] - e[k]) <= tolerance * std::max (1.0f, std::abs (e[k]))))
                return "particle " + juce::String ((int) i) + " float " + juce::String ((int) k) + ": " + juce::String (g[k], 7) + " instead of " + juce::String (e[k], 7);
    }
    return {};
}

//==============================================================================
// The scene.

/** A particle system node, inside a Group3d when asked: fields go to the system or the group. */
struct FieldScene
{
    explicit FieldScene (bool insideGroup = false)
    {
        generator = layertest::make<vimor::ParticlesNodeGenerator> ("ParticlesNodeGenerator");
        node = vimor::createNode (generator, nullptr);
        if (node != nullptr)
        {
            node->addReference();
            if (insideGroup && group.get() != nullptr)
                group->renderables.append (node, true);
        }
    }
    ~FieldScene()
    {
        if (node != nullptr)
            node->releaseReference();
    }
    FieldScene (const FieldScene&) = delete;
    FieldScene& operator= (const FieldScene&) = delete;

    /** A new field of the class className loaded from text, appended to the system's fields (the
        group's with toGroup); null when the class is unknown. */
    vimor::Field* addField (const char* className, const juce::String& text = "{}", bool toGroup = false)
    {
        auto* field = layertest::make<vimor::Field> (className);
        EXPECT_NE (field, nullptr) << className;
        if (field == nullptr)
            return nullptr;
        (toGroup ? group->fields : generator->fields).append (field, true);
        load (*field, text);
        return field;
    }

    /** The fields the particle system gathers, in order, each prepared. */
    std::vector<vimor::Field*> gather() const
    {
        qel::Selection<vimor::Field> selection;
        vimor::collectFields (*generator, selection);
        std::vector<vimor::Field*> fields;
        for (int i = 0; i < selection.size(); ++i)
            fields.push_back (selection.get (i));
        return fields;
    }

    /** Always made; holds the node only when the scene is inside it. */
    Held<vimor::Group3d> group { "Group3d" };
    vimor::Node* node = nullptr;
    vimor::ParticlesNodeGenerator* generator = nullptr;
};

//==============================================================================
// The GPU side.

/** Two particle buffers and the update shader with the dummy rule: known particles go into one
    buffer, a step writes the other. */
struct FieldGpuSystem
{
    FieldGpuSystem()
    {
        shader->rules.set ({ rule.get() }, true);
        shader->positions.set (positions.get(), true);
        shader->directions.set (directions.get(), true);
        settings.lifeTime = 1000.0f;
        settings.speed = 0.0f;
    }
    ~FieldGpuSystem()
    {
        shader->fields.set ({}, false);
        shader->rules.set ({}, false);
    }

    /** Writes particles into the input buffer: a pass creates as many, whose records are then
        replaced by these. */
    void setParticles (vimor::GraphicsRenderer& renderer, graphics::GraphicsContext& context, const std::vector<ref::Particle>& particles)
    {
        apply (0.0);
        shader->fields.set ({}, true);
        ASSERT_TRUE (a->updateParticles (renderer, *shader, nullptr, particles.size(), particles.size(), 0, 0.0)) << a->getLastError();
        ASSERT_EQ (a->getNumWrittenVertices (context), particles.size());
        auto& array = a->getBufferArray();
        ASSERT_GT (array.size(), 0);
        auto* buffer = array.get (0)->getBuffer();
        ASSERT_NE (buffer, nullptr);
        ASSERT_GE (buffer->getSizeInBytes(), particles.size() * sizeof (vimor::ParticlesGeometry::Particle));
        void* bytes = buffer->lockForWriting();
        ASSERT_NE (bytes, nullptr);
        for (std::size_t i = 0; i < particles.size(); ++i)
        {
            const auto record = particles[i].toRecord();
            std::memcpy (static_cast<char*> (bytes) + i * sizeof (record), record.data(), sizeof (record));
        }
        buffer->unlockForWriting (bytes);
        current = a.get();
    }

    /** One update pass of deltaTime over the current particles through the given fields in
        order; emitted new particles (at the origin, at rest, settings.interpolateBetweenFrames
        saying whether they are spread over the step) come after them; extra is the room kept
        for particles that rules create. */
    void step (vimor::GraphicsRenderer& renderer, const std::vector<vimor::Field*>& fields, double deltaTime, std::size_t emitted = 0, std::uint64_t extra = 0)
    {
        apply (deltaTime);
        shader->fields.clear (false);
        for (auto* field : fields)
            shader->fields.add (field, false, false);
        shader->fields.changed();
        auto* next = current == a.get() ? b.get() : a.get();
        EXPECT_TRUE (next->updateParticles (renderer, *shader, current, emitted, 100000, extra, deltaTime)) << next->getLastError();
        current = next;
    }

    /** One pass through the fields that scene gathers, as the particle system does every step. */
    void step (vimor::GraphicsRenderer& renderer, const FieldScene& scene, double deltaTime, std::size_t emitted = 0)
    {
        step (renderer, scene.gather(), deltaTime, emitted);
    }

    /** The particles of the last pass. */
    std::vector<ref::Particle> read (graphics::GraphicsContext& context) const
    {
        std::vector<vimor::ParticlesGeometry::Particle> records;
        juce::String error;
        EXPECT_TRUE (current->downloadParticles (context, records, error)) << error;
        std::vector<ref::Particle> particles;
        for (const auto& r : records)
            particles.push_back ({ { r[0], r[1], r[2] }, { r[3], r[4], r[5] }, r[6], { r[7], r[8], r[9] }, { r[10], r[11], r[12], r[13] } });
        return particles;
    }

    /** The settings of the passes; worldMatrix places the system (its inverse follows). */
    ref::Settings settings;

    Held<vimor::ParticlesGeometry> a { "ParticlesGeometry" }, b { "ParticlesGeometry" };
    Held<vimor::UpdateParticlesGeometryShader> shader { "UpdateParticlesGeometryShader" };
    Held<vimor::DummyParticleRule> rule { "DummyParticleRule" };
    Held<vimor::PositionSampler> positions { "PointPositionSampler" };
    Held<vimor::DirectionSampler> directions { "NormalDirectionSampler" };
    vimor::ParticlesGeometry* current = nullptr;

private:
    void apply (double deltaTime)
    {
        auto& u = *shader;
        settings.deltaTime = (float) deltaTime;
        settings.inverseWorldMatrix = glm::inverse (settings.worldMatrix);
        u.seed.setValue (settings.seed, true);
        u.time.setValue (settings.time, true);
        u.deltaTime.setValue (deltaTime, true);
        u.numParticlesToEmit.setValue (0, true);
        u.lifeTime.setValue (settings.lifeTime, true);
        u.lifeTimeRandom.setValue (0.0, true);
        u.interpolateBetweenFrames.setValue (settings.interpolateBetweenFrames, true);
        u.speed.setValue (0.0, true);
        u.speedRandom.setValue (0.0, true);
        u.worldMatrix.setMatrix (settings.worldMatrix);
        u.inverseWorldMatrix.setMatrix (settings.inverseWorldMatrix);
    }
};

/** The GL suite of field tests: the plugin loaded before the context is made; a 4 × 4 target
    bound while a test runs; errors reported while it runs (a program that does not generate says
    why there) fail it unless the test takes them with takeReports. */
class FieldGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        toolTestSupport::ensureToolLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        renderer = &beginTarget (false, 4, 4);
        recorder = new Recorder (reports);
        qel::getExecutionContext()->addView (recorder);
    }

    void TearDown() override
    {
        if (recorder != nullptr)
            qel::getExecutionContext()->removeView (recorder);
        EXPECT_EQ (reports.joinIntoString ("\n"), "");
        if (target != nullptr)
            target->finishRender (1);
        RendererGLTest::TearDown();
    }

    /** The errors reported so far, forgotten. */
    juce::StringArray takeReports() { return std::exchange (reports, {}); }

    /** One step of deltaTime of particles under the fields scene gathers, on the GPU and in the
        reference with the formulas (one per gathered field, same order), the system placed by
        worldMatrix; the disagreement, empty when within tolerance. */
    juce::String runStep (const FieldScene& scene, const std::vector<ref::Particle>& particles, float deltaTime, const std::vector<FieldFormula>& formulas,
                          float tolerance = 1e-4f, std::vector<ref::Particle>* gpuOut = nullptr, const glm::mat4& worldMatrix = glm::mat4 (1.0f))
    {
        FieldGpuSystem gpu;
        gpu.settings.worldMatrix = worldMatrix;
        gpu.setParticles (*renderer, *context, particles);
        gpu.step (*renderer, scene, deltaTime);
        const auto moved = gpu.read (*context);
        if (gpuOut != nullptr)
            *gpuOut = moved;
        return compare (moved, referenceStep (gpu.settings, particles, deltaTime, formulas), tolerance);
    }

    /** Keeps the errors reported while a test runs. */
    struct Recorder : qel::ExecutionContextView
    {
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
        juce::StringArray* errors;
    };

    vimor::GraphicsRenderer* renderer = nullptr;
    juce::StringArray reports;
    Recorder* recorder = nullptr;
};

} // namespace fieldtest
