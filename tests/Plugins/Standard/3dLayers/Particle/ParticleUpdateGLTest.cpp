// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle update pass on Mesa through the engine's renderer: two particle buffers written in
// turn by the update shader, read back after chosen steps and compared particle by particle with
// the CPU reference (ParticleReference.h), for every position sampler and the direction samplers;
// then the edge cases of a pass (counts, lifetimes, speed, interpolation) and the sampling of a
// particle buffer by a probe stage.
#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../_3dLayersTestSupport.h"
#include "ParticleReference.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/DummyParticleRule.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace particleUpdateGLTest
{
namespace ref = particleReference;
using layer3dtest::Held;

void declareText (qel::DeclarationContext& c, const char* text)
{
    // Stores the source as an attribute of the class being declared, so the probe classes below
    // carry their shader text in C++ and need no shader file of their own.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (text)));
}

/** A direction sampler that marks its calls: its direction is not a number. */
class TestMarkingDirectionSampler : public vimor::DirectionSampler
{
    QEL_OBJECT (TestMarkingDirectionSampler, vimor::DirectionSampler)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // 0x7fc00000 is the bit pattern of a quiet NaN in single precision. A velocity computed
        // from this direction is NaN too, and NaN equals nothing, so a single call of the sampler
        // cannot pass unnoticed in a comparison.
        declareText (c, "#include \"DirectionSampler.kglsl\"\n"
                        "struct TestMarkingDirectionSampler : DirectionSampler\n"
                        "{\n"
                        "    float unused;\n"
                        "    vec3 sampleDirection (vec3 position, vec3 normal, float seed)\n"
                        "    {\n"
                        "        return vec3 (uintBitsToFloat (0x7fc00000u + uint (unused)));\n"
                        "    }\n"
                        "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestMarkingDirectionSampler::unused, "Real", "unused", { { "dynamic", "True" } }); }
    TestMarkingDirectionSampler() { unused.setParent (this); }

    qel::Real unused;
};

/** Asks its geometry for one surface sample per input point (the seed in texCoord.x), emitted
    when the geometry yields one; with twice set, every point is emitted twice. */
class TestSurfaceSamplingShader : public graphics::GeometryShader
{
    QEL_OBJECT (TestSurfaceSamplingShader, graphics::GeometryShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // max_vertices = 2 is the upper bound of the stage, so any value of copies above 1 emits
        // exactly two points. When the geometry has no sample to give, nothing is emitted and the
        // capture stays empty, which the sampling test uses for a buffer not yet written.
        declareText (c, "#include \"VertexAttributes.kglsl\"\n"
                        "#include \"Geometry.kglsl\"\n"
                        "layout (points) in;\n"
                        "layout (points, max_vertices = 2) out;\n"
                        "struct TestSurfaceSamplingShader\n"
                        "{\n"
                        "    Geometry geometry;\n"
                        "    int copies;\n"
                        "    BaseGeometryAttributes kglslMain (VertexAttributes vertices[])\n"
                        "    {\n"
                        "        BaseGeometryAttributes o;\n"
                        "        if (geometry.sampleSurfaceInfo (vertices[0].texCoord.x, o))\n"
                        "        {\n"
                        "            emitVertex (o);\n"
                        "            EndPrimitive();\n"
                        "            if (copies > 1)\n"
                        "            {\n"
                        "                emitVertex (o);\n"
                        "                EndPrimitive();\n"
                        "            }\n"
                        "        }\n"
                        "    }\n"
                        "};\n");
        // The attribute values carry their own quotes inside the C++ string. They name the same
        // primitive types as the two layout lines of the source and have to be changed together
        // with them.
        c.attribute ("inputGeometryType", "\"points\"");
        c.attribute ("outputGeometryType", "\"points\"");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestSurfaceSamplingShader::geometry, "WeakPointer(Geometry)", "geometry");
        c.variable (&TestSurfaceSamplingShader::copies, "Integer", "copies");
    }
    TestSurfaceSamplingShader() : GeometryShader (staticMetaClass)
    {
        geometry.setParent (this);
        copies.setParent (this);
    }
    // The probe refers to a geometry that belongs to the test, so the pointer is cleared while the
    // probe's members still exist.
    ~TestSurfaceSamplingShader() override { geometry.set (nullptr, false); }

    qel::WeakPointer<vimor::Geometry> geometry;
    // With the default of 1 there is one output point per input point, so record i belongs to seed
    // i. CaptureCountsWhatDidNotFit sets 2 to overfill the capture.
    qel::Integer copies { 1 };
};

/** Captured points of the standard record. */
class TestCapturedPoints : public vimor::PointsRenderedGeometry
{
    QEL_OBJECT (TestCapturedPoints, vimor::PointsRenderedGeometry)

public:
    TestCapturedPoints() : PointsRenderedGeometry (staticMetaClass) {}
};

class ParticleProbeLibrary : public qel::Library
{
public:
    ParticleProbeLibrary()
    {
        qel::declareClass<TestMarkingDirectionSampler> (*this, "TestMarkingDirectionSampler", "DirectionSampler");
        qel::declareClass<TestSurfaceSamplingShader> (*this, "TestSurfaceSamplingShader", "GeometryShader");
        qel::declareClass<TestCapturedPoints> (*this, "TestCapturedPoints", "PointsRenderedGeometry");
        // The points component registers the particles' vertex stage; here when it has not.
        if (qel::findClassByName ("ParticlesIdentityVertexShader") == nullptr)
            qel::declareClass<vimor::ParticlesIdentityVertexShader> (*this, "ParticlesIdentityVertexShader", "VertexShader");
    }
    juce::String getName() const override { return "ParticleProbes"; }
};

/** Loads the object text into object. */
void load (qel::Object& object, const juce::String& text)
{
    // The ASSERT leaves this function but not the calling test, which then continues with the
    // object unchanged. The failure is recorded either way, so the checks that follow in the
    // caller may fail as a consequence of it.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    ASSERT_NE (state, nullptr) << errors;
    qel::loadObjectFromState (object, context, state, qel::importDiscardsOutdated);
    EXPECT_EQ (errors, "") << text;
}

/** A particle system's two buffers and its update shader with the dummy rule. */
struct GpuSystem
{
    GpuSystem()
    {
        // The dummy rule is the one rule of every system here. It emits nothing, so the particles
        // in a buffer come from the kept input and the emitter slots alone, as in the reference's
        // step().
        shader->rules.set ({ rule.get() }, true);
        // Equals the default in the reference's Settings. apply() does not copy the threshold, so
        // a test that changes it in the settings would change the reference and not the shader.
        shader->ageThreshold.setValue (1.0, false);
    }
    // rule is declared after shader and therefore destroyed before it. Emptying the list here,
    // while both still exist, keeps the shader from listing a rule that is gone.
    ~GpuSystem() { shader->rules.set ({}, false); }

    /** Copies the settings into the shader (the samplers are set by the caller). */
    void apply (const ref::Settings& s, std::size_t emitted)
    {
        auto& u = *shader;
        u.seed.setValue (s.seed, true);
        u.time.setValue (s.time, true);
        u.deltaTime.setValue (s.deltaTime, true);
        u.numParticlesToEmit.setValue ((int) emitted, true);
        // Infinity is replaced by the largest double for the shader's variable, while the
        // reference keeps infinity. The neverDies cases depend on the shader ending up with a
        // lifetime for which age / lifetime is exactly 0.
        u.lifeTime.setValue (std::isinf (s.lifeTime) ? std::numeric_limits<double>::max() : (double) s.lifeTime, true);
        u.lifeTimeRandom.setValue (s.lifeTimeRandom, true);
        u.interpolateBetweenFrames.setValue (s.interpolateBetweenFrames, true);
        u.speed.setValue (s.speed, true);
        u.speedRandom.setValue (s.speedRandom, true);
        u.worldMatrix.setMatrix (s.worldMatrix);
        u.inverseWorldMatrix.setMatrix (s.inverseWorldMatrix);
    }

    /** One pass into the buffer not written last. */
    bool step (vimor::GraphicsRenderer& renderer, std::size_t emitted, std::size_t maximum, double dt)
    {
        // current is null before the first pass, so that pass writes a, the second writes b, the
        // third a again. The source and the target of a pass are thus never the same buffer.
        auto* next = current == a.get() ? b.get() : a.get();
        // The buffer written last is the input of this pass, null the first time. apply() must
        // have run before, because the time, matrices and emission settings are read from the
        // shader as it stands.
        const bool done = next->updateParticles (renderer, *shader, current, emitted, maximum, 0, dt);
        EXPECT_EQ (next->getLastError(), "");
        // The buffers change places even when the pass reports failure. The tests therefore assert
        // the result before they read the particles.
        current = next;
        return done;
    }

    std::vector<ref::Particle> read (graphics::GraphicsContext& context) const
    {
        std::vector<vimor::ParticlesGeometry::Particle> records;
        juce::String error;
        EXPECT_TRUE (current->downloadParticles (context, records, error)) << error;
        std::vector<ref::Particle> particles;
        // Unpacks the 14 floats in the order of the feedback layouts: position, velocity, seed,
        // life, color. The braces fill the members of ref::Particle in declaration order, so
        // reordering that struct would mix up the fields without a compile error.
        for (const auto& r : records)
            particles.push_back ({ { r[0], r[1], r[2] }, { r[3], r[4], r[5] }, r[6], { r[7], r[8], r[9] }, { r[10], r[11], r[12], r[13] } });
        return particles;
    }

    Held<vimor::ParticlesGeometry> a { "ParticlesGeometry" }, b { "ParticlesGeometry" };
    Held<vimor::UpdateParticlesGeometryShader> shader { "UpdateParticlesGeometryShader" };
    Held<vimor::DummyParticleRule> rule { "DummyParticleRule" };
    vimor::ParticlesGeometry* current = nullptr;
};

/** The first particle (and field) where the GPU and the reference differ by more than 1e-4
    relative (at least 1e-4 absolute); empty when they agree. */
juce::String compare (const std::vector<ref::Particle>& gpu, const std::vector<ref::Particle>& expected)
{
    // The counts are compared first, since the loop indexes both lists with one index. Particles
    // are matched by position in the buffer, so a different order is a difference as well.
    if (gpu.size() != expected.size())
        return "count " + juce::String ((int) gpu.size()) + " instead of " + juce::String ((int) expected.size());
    for (std::size_t i = 0; i < gpu.size(); ++i)
    {
        // The tolerance follows the expected value: 1e-4 up to a magnitude of 1, and 0.02 for 200.
        // Equality is tested first because infinity minus infinity is NaN. The tolerance test is
        // negated, so that a NaN on the GPU side satisfies neither condition and is reported.
        const auto g = gpu[i].toRecord(), e = expected[i].toRecord();
        for (int k = 0; k < 14; ++k)
            if (! (g[(size_t) k] == e[(size_t) k]) && ! (std::abs (g[(size_t) k] - e[(size_t) k]) <= 1e-4f * std::max (1.0f, std::abs (e[(size_t) k]))))
                return "particle " + juce::String ((int) i) + " float " + juce::String (k) + ": " + juce::String (g[(size_t) k], 7) + " instead of " + juce::String (e[(size_t) k], 7);
    }
    return {};
}

class ParticleUpdateGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top level library outlives the test suite, so the probes are added once and found
        // again if the suite is set up another time in the same process.
        if (top.findChildLibrary ("ParticleProbes") == nullptr)
            top.addChildLibrary (new ParticleProbeLibrary());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be asked for here. renderer and recorder then stay null, which TearDown() allows
        // for.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The target can be tiny because the tests judge buffers read back from the GPU, not
        // pixels.
        renderer = &beginTarget (false, 4, 4);
        recorder = new Recorder (reports);
        qel::getExecutionContext()->addView (recorder);
    }

    void TearDown() override
    {
        // The recorder writes into reports, a member of this fixture, so it has to leave the
        // execution context before the fixture is destroyed.
        if (recorder != nullptr)
            qel::getExecutionContext()->removeView (recorder);
        // A program that does not generate says why here.
        EXPECT_EQ (reports.joinIntoString ("\n"), "");
        // target may be null when SetUp() returned early. The render is finished before the base
        // class takes its part of the setup down.
        if (target != nullptr)
            target->finishRender (1);
        RendererGLTest::TearDown();
    }

    /** Keeps the errors reported while a test runs. */
    struct Recorder : qel::ExecutionContextView
    {
        // Keeps a pointer to the fixture's list and no copy, so that TearDown() sees errors
        // collected during the test. Reports that are not errors are not collected.
        explicit Recorder (juce::StringArray& e) : errors (&e) {}
        void error (const juce::String& text) override { errors->add (text); }
        juce::StringArray* errors;
    };

    vimor::GraphicsRenderer* renderer = nullptr;
    juce::StringArray reports;
    Recorder* recorder = nullptr;
};

/** A position sampler made from object text, with its formula. */
struct PositionCase
{
    const char* className;
    const char* text;
    // Takes the loaded sampler and returns the formula for it, so a case can read values such as a
    // matrix from the object instead of repeating them. It has to be called after the object text
    // is loaded.
    std::function<std::function<bool (float, ref::Sample&)> (vimor::PositionSampler&)> formula;
};

/** A direction sampler made from object text, with its formula. */
struct DirectionCase
{
    const char* className;
    const char* text;
    std::function<std::function<glm::vec3 (glm::vec3, glm::vec3, float)> (vimor::DirectionSampler&)> formula;
};

template <class F>
std::function<bool (float, ref::Sample&)> always (F f)
{
    // Adapts a formula that yields a sample for every seed to the signature that can refuse one. f
    // is captured by value, since the returned function lives on after the table's lambda has
    // returned.
    return [f] (float seed, ref::Sample& s) {
        s = f (seed);
        return true;
    };
}

const PositionCase pointCase { "PointPositionSampler", "{}", [] (vimor::PositionSampler& p) {
                                  auto& point = static_cast<vimor::PointPositionSampler&> (p);
                                  // The matrix is brought up to date before it is read. It is then
                                  // captured by value, so a later change to the sampler would
                                  // reach the GPU and not the reference.
                                  point.updateMatrix();
                                  const glm::mat4 m = point.matrix.getMatrix();
                                  return always ([m] (float seed) { return ref::pointSample (m, seed); });
                              } };

// Sizes and end points are written twice, once in the object text and once in the formula, and
// both have to be edited together. pointCase is copied into this table and must stay defined above
// it, because constants of one file are initialised in order.
const PositionCase positionCases[] = {
    pointCase,
    { "LinePositionSampler", "{segment = {begin = {x = 1.0, y = 2.0, z = 3.0}, end = {x = -1.0, y = 4.0, z = 0.5}}}",
      [] (vimor::PositionSampler&) { return always ([] (float seed) { return ref::lineSample ({ 1, 2, 3 }, { -1, 4, 0.5f }, seed); }); } },
    { "PlanePositionSampler", "{size = {width = 3.0, height = 2.0, linked = False}}",
      [] (vimor::PositionSampler& p) {
          auto& plane = static_cast<vimor::PlanePositionSampler&> (p);
          // The placement comes from the loaded object, whereas the size 3 by 2 repeats the text.
          // The reference takes the size as (x, z) of the plane before placement.
          const glm::mat4 m = plane.placement->getMatrix();
          return always ([m] (float seed) { return ref::planeSample (m, { 3.0f, 2.0f }, seed); });
      } },
    { "BoxPositionSampler", "{size = {linked = False, x = 2.0, y = 3.0, z = 4.0}}",
      [] (vimor::PositionSampler&) { return always ([] (float seed) { return ref::boxSample ({ 2, 3, 4 }, seed); }); } },
    { "SpherePositionSampler", "{sphere = {center = {x = 1.0, y = 0.0, z = -1.0}, radius = 2.0}, penetration = 0.5}",
      [] (vimor::PositionSampler&) { return always ([] (float seed) { return ref::sphereSample ({ 1, 0, -1 }, 2.0f, 0.5f, seed); }); } },
    { "CylinderPositionSampler", "{height = 2.0, radius = {width = 1.0, height = 0.5, linked = False}}",
      [] (vimor::PositionSampler&) { return always ([] (float seed) { return ref::cylinderSample (2.0f, { 1.0f, 0.5f }, seed); }); } },
};

std::function<glm::vec3 (glm::vec3, glm::vec3, float)> normalSpread (vimor::DirectionSampler& d)
{
    // The spread is read back from the loaded sampler and not repeated from the object text; the
    // reference takes it in radians.
    const float spread = (float) static_cast<vimor::NormalDirectionSampler&> (d).spread.getValue();
    return [spread] (glm::vec3, glm::vec3 normal, float seed) { return ref::sampleDirectionWithSpread (normal, spread, seed); };
}

std::function<glm::vec3 (glm::vec3, glm::vec3, float)> towardsTarget (vimor::DirectionSampler& d)
{
    auto& target = static_cast<vimor::TargetDirectionSampler&> (d);
    const glm::vec3 t = target.target.getVector();
    // The attractor case gives no spread in its text, so the sampler's own default applies.
    // Reading it from the object keeps the reference right whatever that default is.
    const float spread = (float) target.spread.getValue();
    const bool repulsor = target.mode.getValue() == 1;
    // An attractor points from the particle to the target, a repulsor the other way. A particle
    // created exactly at the target has a direction of length zero and, unless the spread is a
    // full turn, stays at rest.
    return [t, spread, repulsor] (glm::vec3 position, glm::vec3, float seed) { return ref::sampleDirectionWithSpread (repulsor ? position - t : t - position, spread, seed); };
}

// The order matters: the test pairs position case c with direction case c modulo the size of this
// table. Both tables have six entries, so each is used once, the box for example with the
// attractor. Inserting an entry shifts the pairs.
const DirectionCase directionCases[] = {
    { "NormalDirectionSampler", "{spread = 0.0}", normalSpread },
    { "NormalDirectionSampler", "{spread = 10.0}", normalSpread },
    { "NormalDirectionSampler", "{spread = 360.0}", normalSpread },
    { "TargetDirectionSampler", "{mode = \"attractor\", target = {x = 0.5, y = 3.0, z = -2.0}}", towardsTarget },
    { "TargetDirectionSampler", "{mode = \"repulsor\", target = {x = 0.5, y = 3.0, z = -2.0}, spread = 0.0}", towardsTarget },
    { "RandomDirectionSampler", "{}", [] (vimor::DirectionSampler&) {
         return std::function<glm::vec3 (glm::vec3, glm::vec3, float)> ([] (glm::vec3, glm::vec3, float seed) { return ref::sampleRandomDirection (seed); });
     } },
};

TEST_F (ParticleUpdateGLTest, StepsAgreeWithTheReferenceForEverySampler)
{
    constexpr double dt = 1.0 / 60.0, rate = 250.0;
    // Far above what can live at once: 250 per second with lifetimes up to 0.7 seconds comes to
    // about 175 particles. The maximum does not bind here;
    // PassKeepsTheOldestParticlesAndCreatesWithinTheMaximum covers it.
    constexpr std::size_t maximum = 1000;
    // The node moves twice: once early, once when particles of all ages are about.
    const glm::mat4 worlds[] = { glm::translate (glm::mat4 (1.0f), { 0.5f, -1.0f, 2.0f }) * glm::rotate (glm::mat4 (1.0f), 0.7f, glm::vec3 (0, 1, 0)),
                                 glm::translate (glm::mat4 (1.0f), { -2.0f, 0.0f, 1.0f }) * glm::scale (glm::mat4 (1.0f), { 2.0f, 2.0f, 2.0f }),
                                 glm::rotate (glm::mat4 (1.0f), -1.2f, glm::vec3 (1, 0, 0)) };
    for (std::size_t c = 0; c < std::size (positionCases); ++c)
    {
        const auto& positionCase = positionCases[c];
        const auto& directionCase = directionCases[c % std::size (directionCases)];
        SCOPED_TRACE (juce::String (positionCase.className) + " " + directionCase.className + " " + directionCase.text);
        Held<vimor::PositionSampler> positions (positionCase.className);
        Held<vimor::DirectionSampler> directions (directionCase.className);
        ASSERT_NE (positions.get(), nullptr);
        ASSERT_NE (directions.get(), nullptr);
        load (*positions, positionCase.text);
        load (*directions, directionCase.text);

        GpuSystem gpu;
        gpu.shader->positions.set (positions.get(), true);
        gpu.shader->directions.set (directions.get(), true);
        ref::Settings s;
        s.seed = 7 + (int) c;
        s.deltaTime = (float) dt;
        // With 0.2 random the lifetimes lie between 0.3 and 0.7 seconds, about 18 to 42 steps. The
        // reading after step 10 comes before the first deaths, the one after step 100 long after
        // many.
        s.lifeTime = 0.5f;
        s.lifeTimeRandom = 0.2f;
        s.speed = 1.5f;
        s.speedRandom = 0.5f;
        s.positions = positionCase.formula (*positions);
        s.directions = directionCase.formula (*directions);

        std::vector<ref::Particle> expected;
        // Lives outside the loop because the fraction passes from one step to the next; reset in
        // every step, the emission would be 4 each time and the sixth part of a particle would be
        // lost.
        double carried = 0.0;
        for (int stepIndex = 1; stepIndex <= 100; ++stepIndex)
        {
            // Steps 1 to 4 use the first matrix, 5 to 49 the second, the rest the third. Particles
            // are stored in the node's space, so a new matrix carries the living ones along with
            // the node.
            s.worldMatrix = worlds[stepIndex < 5 ? 0 : (stepIndex < 50 ? 1 : 2)];
            s.inverseWorldMatrix = glm::inverse (s.worldMatrix);
            // The time is that of the start of the step, so the first step runs at 0. It enters
            // the seeds of new particles, and both sides must get the same float.
            s.time = (float) ((stepIndex - 1) * dt);
            const auto emitted = ref::emissionCount (dt, rate, carried);
            gpu.apply (s, emitted);
            ASSERT_TRUE (gpu.step (*renderer, emitted, maximum, dt)) << stepIndex;
            // The reference continues from its own last output, never from what the GPU returned.
            // Rounding differences therefore add up over the 100 steps and still have to stay
            // within the tolerance of compare().
            expected = ref::step (s, expected, emitted, maximum);
            // Step 10 follows the first move of the node and step 100 the second. The steps in
            // between are not read back, but an error in one of them remains visible in the
            // particles that survive it.
            if (stepIndex == 1 || stepIndex == 10 || stepIndex == 100)
            {
                const auto particles = gpu.read (*context);
                EXPECT_EQ (compare (particles, expected), "") << "after step " << stepIndex;
                EXPECT_EQ (gpu.current->getNumDroppedParticles (*context), 0u);
                EXPECT_FALSE (particles.empty());
            }
        }
        // The carried fraction: 250 particles per second, 100 steps at 60 steps per second.
        EXPECT_NEAR (carried, std::fmod (100.0 * dt * rate, 1.0), 1e-9);
    }
}

/** A point sampler at the origin and a normal sampler without spread: new particles rise along y. */
struct EdgeSystem : GpuSystem
{
    EdgeSystem()
    {
        load (*directions, "{spread = 0.0}");
        shader->positions.set (positions.get(), true);
        shader->directions.set (directions.get(), true);
        settings.positions = pointCase.formula (*positions);
        // The normal is passed on as it is, without normalising. That agrees with the sampler as
        // long as the point sampler has no scale, which holds for the empty object text of
        // pointCase.
        settings.directions = [] (glm::vec3, glm::vec3 normal, float) { return normal; };
        settings.deltaTime = 0.01f;
        // Long enough that no particle dies of age in the passes of a test that keeps it, so the
        // counts follow from the emission and the maximum alone.
        settings.lifeTime = 1000.0f;
        settings.speed = 0.0f;
    }

    /** One pass on the GPU and in the reference. */
    bool run (vimor::GraphicsRenderer& renderer, std::size_t emitted, std::size_t maximum)
    {
        // The shader gets the settings before the pass, and the reference advances by the same
        // step. Calling step() directly would leave expected one pass behind, so a test that
        // compares has to go through run().
        apply (settings, emitted);
        expected = ref::step (settings, expected, emitted, maximum);
        return step (renderer, emitted, maximum, settings.deltaTime);
    }

    Held<vimor::PositionSampler> positions { "PointPositionSampler" };
    Held<vimor::DirectionSampler> directions { "NormalDirectionSampler" };
    ref::Settings settings;
    std::vector<ref::Particle> expected;
};

TEST_F (ParticleUpdateGLTest, PassKeepsTheOldestParticlesAndCreatesWithinTheMaximum)
{
    const struct
    {
        // kept is the smaller of before and maximum minus the emission, which is itself limited to
        // the maximum: 1000 - 20 = 980 in the first row, and 1000 - 1000 = 0 in the second.
        std::size_t maximum, before, emitted, kept, created;
    } cases[] = {
        { 1000, 990, 20, 980, 20 },   // the last 10 points of the input are dropped
        { 1000, 990, 1500, 0, 1000 }, // an emission above the maximum replaces every particle
        { 1000, 0, 0, 0, 0 },         // an empty input and nothing to emit
        { 1000, 5, 0, 5, 0 },
        { 0, 0, 10, 0, 0 }, // a maximum of 0 creates nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.maximum) + " " + juce::String ((int) c.before) + " " + juce::String ((int) c.emitted));
        EdgeSystem system;
        // The first pass only fills the buffer. Its maximum is raised to the wanted count if need
        // be, so that the limit under test acts in the second pass alone.
        ASSERT_TRUE (system.run (*renderer, c.before, std::max<std::size_t> (c.maximum, c.before)));
        const auto input = system.read (*context);
        ASSERT_EQ (input.size(), c.before);
        ASSERT_TRUE (system.run (*renderer, c.emitted, c.maximum));
        EXPECT_EQ (system.current->keptCount, c.kept);
        EXPECT_EQ (system.current->maximumCount, c.maximum);
        const auto output = system.read (*context);
        ASSERT_EQ (output.size(), c.kept + c.created);
        EXPECT_EQ (compare (output, system.expected), "");
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ (output[i].seed, input[i].seed) << i; // the same particles, in input order
        // Births are spread over the step, so a new particle is younger than one full step, while
        // a kept one has aged by at least a whole step. The age thus tells the two groups apart
        // without relying on the reference.
        for (std::size_t i = c.kept; i < output.size(); ++i)
            EXPECT_LT (output[i].life.x, system.settings.deltaTime) << i; // the new ones come last
        // update() comes before the questions about points and readiness, which concern the buffer
        // as a geometry to draw. read() above does not need it.
        system.current->update (*context);
        EXPECT_EQ (system.current->getNumPoints(), c.kept + c.created);
        EXPECT_TRUE (system.current->isReady (false));
        EXPECT_EQ (system.current->geometryBufferNumVertices.getValue(), (int) (c.kept + c.created));
    }
}

TEST_F (ParticleUpdateGLTest, NewParticlesFollowTheEmissionSettings)
{
    enum Check
    {
        neverDies,
        lifetimeFloor,
        atRest,
        spreadOverStep,
        atSampledPoint
    };
    const struct
    {
        const char* name;
        float lifeTime, lifeTimeRandom, speed;
        bool interpolate;
        Check check;
    } cases[] = {
        { "lifeTime +oo", INFINITY, 0.0f, 0.0f, true, neverDies },
        { "lifeTime +oo with random", INFINITY, 2.0f, 0.0f, true, neverDies },
        { "floor of lifeTimeRandom", 0.001f, 0.5f, 0.0f, true, lifetimeFloor },
        { "speed 0 never asks the direction", 10.0f, 0.0f, 0.0f, true, atRest },
        { "interpolated", 10.0f, 0.0f, 2.0f, true, spreadOverStep },
        { "not interpolated", 10.0f, 0.0f, 2.0f, false, atSampledPoint },
    };
    constexpr std::size_t emitted = 200;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EdgeSystem system;
        Held<vimor::DirectionSampler> marking ("TestMarkingDirectionSampler");
        // The marking sampler replaces the normal one on the GPU only. The reference keeps its
        // formula, so a single call would put a NaN into a velocity and fail both compare() and
        // the check below.
        if (c.check == atRest)
            system.shader->directions.set (marking.get(), true);
        system.settings.lifeTime = c.lifeTime;
        system.settings.lifeTimeRandom = c.lifeTimeRandom;
        system.settings.speed = c.speed;
        system.settings.interpolateBetweenFrames = c.interpolate;
        ASSERT_TRUE (system.run (*renderer, emitted, 1000));
        auto particles = system.read (*context);
        // The lifetimeFloor case makes its comparison in its own branch and does not demand a
        // fixed count. The other cases must return all 200 particles.
        if (c.check != lifetimeFloor)
        {
            ASSERT_EQ (particles.size(), emitted);
            EXPECT_EQ (compare (particles, system.expected), "");
        }
        switch (c.check)
        {
            case neverDies:
                // One step of a million seconds with no emission: any finite lifetime of these
                // settings would end in it. The age quotient must still be exactly 0, with
                // lifeTimeRandom as well, since infinity plus a finite number is infinity.
                system.settings.deltaTime = 1.0e6f;
                ASSERT_TRUE (system.run (*renderer, 0, 1000));
                particles = system.read (*context);
                EXPECT_EQ (particles.size(), emitted);
                for (const auto& p : particles)
                    EXPECT_EQ (p.life.x / p.life.y, 0.0f);
                break;
            case lifetimeFloor:
            {
                // Particles of the shortest lifetime die within the step that creates them.
                float shortest = INFINITY;
                for (const auto& p : particles)
                    shortest = std::min (shortest, p.life.y);
                // The raw lifetimes run from -0.499 to 0.501, so about half of them are below 0.01
                // and raised to it. With no particles shortest would stay infinite and pass, which
                // is why the reference is also required to hold some.
                EXPECT_GE (shortest, 0.01f);
                EXPECT_EQ (compare (particles, system.expected), "");
                ASSERT_TRUE (system.expected.size() > 0);
                break;
            }
            case atRest:
                for (const auto& p : particles)
                    EXPECT_EQ (p.velocity, glm::vec3 (0.0f));
                break;
            case spreadOverStep:
                // Output index i equals slot i because no slot is refused and none of these
                // particles dies. Slot 100 of 200 has an age of 0.01 × 0.5 = 0.005.
                for (std::size_t i = 0; i < particles.size(); ++i)
                    EXPECT_FLOAT_EQ (particles[i].life.x, system.settings.deltaTime * ((float) i / (float) emitted)) << i;
                break;
            case atSampledPoint:
                // Without interpolation a new particle gets a step of length 0: it has its
                // velocity but has neither aged nor left the sampled point, which is the origin.
                for (const auto& p : particles)
                {
                    EXPECT_EQ (p.life.x, 0.0f);
                    EXPECT_EQ (p.position, glm::vec3 (0.0f));
                    EXPECT_NE (p.velocity, glm::vec3 (0.0f));
                }
                break;
        }
    }

    // The marking sampler shows when it is asked: at a speed other than 0 the velocity is not a number.
    EdgeSystem control;
    Held<vimor::DirectionSampler> marking ("TestMarkingDirectionSampler");
    control.shader->directions.set (marking.get(), true);
    control.settings.speed = 1.0f;
    // apply() and step() are called without run(), because the reference's direction formula does
    // not produce NaN and would not match. Without this control the atRest case could pass with a
    // marking sampler that marks nothing.
    control.apply (control.settings, 10);
    ASSERT_TRUE (control.step (*renderer, 10, 1000, control.settings.deltaTime));
    const auto marked = control.read (*context);
    ASSERT_EQ (marked.size(), 10u);
    EXPECT_TRUE (std::isnan (marked[0].velocity.x));
}

/** Points at the origin whose texture coordinate's x holds the given seeds. */
void addSeedPoints (vimor::BufferArrayGeometry& points, const std::vector<float>& seeds)
{
    // One point per seed. The probe stage reads the value back as texCoord.x, while position and
    // normal are placeholders that it does not use.
    points.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) seeds.size());
    for (float seed : seeds)
        points.addIndexedVertex ({ 0, 0, 0 }, { 0, 0, 1 }, { seed, 0 });
}

TEST_F (ParticleUpdateGLTest, ParticleBufferSamplesAPointAlongAParticlesLastStep)
{
    EdgeSystem system;
    system.settings.speed = 2.0f;
    system.settings.lifeTime = 4.0f;
    Held<TestCapturedPoints> capture ("TestCapturedPoints");
    Held<TestSurfaceSamplingShader> probe ("TestSurfaceSamplingShader");
    Held<vimor::OwnedBufferArrayGeometry> points ("OwnedBufferArrayGeometry");
    std::vector<float> seeds;
    // The seeds run from 0.003 to about 0.987. The offset avoids 0, for which the hash returns 0
    // and the first particle would be picked without testing the hash.
    for (int i = 0; i < 64; ++i)
        seeds.push_back ((float) i / 64.0f + 0.003f);
    addSeedPoints (*points, seeds);
    // The probe is tied to b, not to the system's current buffer. Two passes are therefore needed
    // before it sees particles, since the first one goes to a.
    probe->geometry.set (system.b.get(), true);

    // Nothing written yet: no sample.
    juce::String error;
    ASSERT_TRUE (capture->renderPointsIntoFeedback (*renderer, *points, 1, seeds.size(), *probe, error)) << error;
    EXPECT_EQ (capture->getNumWrittenVertices (*context), 0u);
    // A new frame: programs bind their buffers again.
    context->collectGarbage();

    ASSERT_TRUE (system.run (*renderer, 10, 1000)); // into a
    ASSERT_TRUE (system.run (*renderer, 30, 1000)); // into b: 40 particles, 30 of them new
    ASSERT_EQ (system.current, system.b.get());
    const auto particles = system.read (*context);
    ASSERT_EQ (particles.size(), 40u);
    system.b->update (*context);
    ASSERT_TRUE (capture->renderPointsIntoFeedback (*renderer, *points, 1, seeds.size(), *probe, error)) << error;
    std::vector<vimor::RenderedGeometry::Record> records;
    ASSERT_TRUE (capture->downloadVertices (*context, records, error)) << error;
    ASSERT_EQ (records.size(), seeds.size());
    const float deltaTime = (float) system.b->deltaTime.getValue();
    for (std::size_t i = 0; i < seeds.size(); ++i)
    {
        const float s = seeds[i];
        // The seed serves twice: hashed, it picks the particle, and as it stands, it gives the
        // place along the step. random() is below 1, so the index is at most 39 and stays within
        // the 40 particles.
        const auto& p = particles[(std::size_t) std::floor (ref::random (s) * 40.0f)];
        // The point lies ahead of the stored position by the share s of one step. At speed 2 and a
        // step of 0.01 that is less than 0.02, so the tolerance of 1e-5 below can tell it from the
        // bare position.
        const glm::vec3 position = p.position + s * deltaTime * p.velocity;
        // A particle that hardly moves has no usable direction and gets a zero normal, so nothing
        // is divided by a length near 0.
        const glm::vec3 normal = glm::length (p.velocity) > 0.001f ? glm::normalize (p.velocity) : glm::vec3 (0.0f);
        // The captured record has its own order, unlike the particle's: position, seed, age as a
        // share of the lifetime, color, normal, tangent and bitangent, 18 floats in all.
        const auto& r = records[i];
        EXPECT_NEAR (r[0], position.x, 1e-5f) << i;
        EXPECT_NEAR (r[1], position.y, 1e-5f) << i;
        EXPECT_NEAR (r[2], position.z, 1e-5f) << i;
        EXPECT_NEAR (r[3], p.seed, 1e-6f) << i;
        EXPECT_NEAR (r[4], p.life.x / p.life.y, 1e-6f) << i;
        EXPECT_EQ (glm::vec4 (r[5], r[6], r[7], r[8]), p.color) << i;
        EXPECT_NEAR (r[9], normal.x, 1e-5f) << i;
        EXPECT_NEAR (r[10], normal.y, 1e-5f) << i;
        EXPECT_NEAR (r[11], normal.z, 1e-5f) << i;
        // The frame around the normal is orthonormal.
        const glm::vec3 tangent (r[12], r[13], r[14]), bitangent (r[15], r[16], r[17]);
        EXPECT_NEAR (glm::dot (tangent, normal), 0.0f, 1e-5f) << i;
        EXPECT_NEAR (glm::length (bitangent), 1.0f, 1e-5f) << i;
    }
}

TEST_F (ParticleUpdateGLTest, CaptureCountsWhatDidNotFit)
{
    // A stage emitting every sample twice into room for one each: half is dropped, and counted.
    EdgeSystem system;
    ASSERT_TRUE (system.run (*renderer, 20, 1000));
    system.current->update (*context);
    Held<TestCapturedPoints> capture ("TestCapturedPoints");
    Held<TestSurfaceSamplingShader> probe ("TestSurfaceSamplingShader");
    Held<vimor::OwnedBufferArrayGeometry> points ("OwnedBufferArrayGeometry");
    addSeedPoints (*points, { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f });
    probe->geometry.set (system.current, true);
    // Two points per seed against room for one each: five seeds generate 10 points, of which 5 are
    // written. The capture does not fail for that; the difference between its two counts shows it.
    probe->copies.setValue (2, true);
    juce::String error;
    ASSERT_TRUE (capture->renderPointsIntoFeedback (*renderer, *points, 1, 5, *probe, error)) << error;
    EXPECT_EQ (capture->getNumWrittenVertices (*context), 5u);
    EXPECT_EQ (capture->getNumGeneratedVertices (*context), 10u);
    // The loss belongs to the capture. The particle buffer that was sampled keeps its own count,
    // and its pass had room for all 20 particles.
    EXPECT_EQ (system.current->getNumDroppedParticles (*context), 0u);
}

} // namespace particleUpdateGLTest
