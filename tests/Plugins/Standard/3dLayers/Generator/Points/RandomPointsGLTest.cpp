// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Random points on Mesa through the engine's renderer: the points a sampler yields for each emitter
// slot, in slot order, read back from the capture; the same count, seed and sampler giving the same
// points; a sampler that never yields giving none; and the generator's answers without a sampler.
#include "../../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace randomPointsGLTest
{
using Record = vimor::RenderedGeometry::Record;
using vimor::GeometryProperty;

/** The one-at-a-time mixing of the float's bits, then the low 23 bits as a value in [0, 1). */
float hashRandom (float x)
{
    // The bits are copied with memcpy because the mixing works on the float's representation, not
    // on its value rounded to an integer. Zero has no bits set and every step leaves it at zero,
    // so hashRandom (0.0f) is exactly 0.
    std::uint32_t h;
    std::memcpy (&h, &x, 4);
    h += h << 10;
    h ^= h >> 6;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // Keeping 23 mantissa bits under the exponent of 1.0 gives a float in [1, 2), and the
    // subtraction below moves it to [0, 1). With low bits of 0x400000 the pattern is 0x3FC00000,
    // which is 1.5, and the result is 0.5. The result can never reach 1.
    const std::uint32_t bits = (h & 0x007FFFFFu) | 0x3F800000u;
    float f;
    std::memcpy (&f, &bits, 4);
    return f - 1.0f;
}

void declareSource (qel::DeclarationContext& c, const char* text)
{
    // The shader text is stored as state on the class being declared, not on an instance, so each
    // sampler class carries its own source from its declareAttributes.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (text)));
}

/** Yields (s, 2 s, -s) for a seed s of at least a quarter, nothing below. */
class QuarterPositionSampler : public vimor::PositionSampler
{
    QEL_OBJECT (QuarterPositionSampler, vimor::PositionSampler)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Position and texCoord follow from the seed while the other fields are constant, so a
        // captured record tells which seed produced it: 0.5 gives position (0.5, 1, -0.5) and
        // texCoord (0.5, 0.5). The returned bool decides whether the slot gives a point at all,
        // and exactly 0.25 still does.
        declareSource (c, "#include \"PositionSampler.kglsl\"\n"
                          "struct QuarterPositionSampler : PositionSampler\n"
                          "{\n"
                          "    bool sampleVertex (float seed, out BaseGeometryAttributes res)\n"
                          "    {\n"
                          "        res.position = vec3 (seed, 2.0 * seed, -seed);\n"
                          "        res.normal = vec3 (0.0, 0.0, 1.0);\n"
                          "        res.tangent = vec3 (1.0, 0.0, 0.0);\n"
                          "        res.bitangent = vec3 (0.0, 1.0, 0.0);\n"
                          "        res.texCoord = vec2 (seed, 0.5);\n"
                          "        res.color = vec4 (0.25, 0.5, 0.75, 1.0);\n"
                          "        return seed >= 0.25;\n"
                          "    }\n"
                          "};\n");
    }
};

/** Never yields. */
class BarrenPositionSampler : public vimor::PositionSampler
{
    QEL_OBJECT (BarrenPositionSampler, vimor::PositionSampler)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Every field is written although the result is false, since a GLSL out parameter that is
        // not assigned has an undefined value.
        declareSource (c, "#include \"PositionSampler.kglsl\"\n"
                          "struct BarrenPositionSampler : PositionSampler\n"
                          "{\n"
                          "    bool sampleVertex (float seed, out BaseGeometryAttributes res)\n"
                          "    {\n"
                          "        res.position = vec3 (seed);\n"
                          "        res.normal = vec3 (0.0);\n"
                          "        res.tangent = vec3 (0.0);\n"
                          "        res.bitangent = vec3 (0.0);\n"
                          "        res.texCoord = vec2 (0.0);\n"
                          "        res.color = vec4 (0.0);\n"
                          "        return false;\n"
                          "    }\n"
                          "};\n");
    }
};

// Registers the two probe samplers by name, which is how makeGenerator finds them through
// qel::findClassByName.
class ProbeLibrary : public qel::Library
{
public:
    ProbeLibrary()
    {
        qel::declareClass<QuarterPositionSampler> (*this, "QuarterPositionSampler", "PositionSampler");
        qel::declareClass<BarrenPositionSampler> (*this, "BarrenPositionSampler", "PositionSampler");
    }
    juce::String getName() const override { return "RandomPointsGLTests"; }
};

// Fixture that gives each test a renderer with a small target. Tests build a generator with
// makeGenerator, run it with generate and compare the records with values worked out on the CPU.
class RandomPointsGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The library stays registered in the process-wide top-level library after the suite ends,
        // so the lookup keeps a second suite setup from declaring the same classes again.
        if (top.findChildLibrary ("RandomPointsGLTests") == nullptr)
        {
            auto* probes = new ProbeLibrary();
            probes->initialize();
            top.addChildLibrary (probes);
        }
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // The base SetUp can skip or fail the test, and returning from it does not stop this
        // function. Without this check beginTarget would run after a setup that did not complete.
        if (IsSkipped() || HasFatalFailure())
            return;
        renderer = &beginTarget (false, 4, 4);
    }

    void TearDown() override
    {
        // SetUp can return before beginTarget, so the render is finished only where there is a
        // target, and before the base class tears down.
        if (target != nullptr)
            target->finishRender (1);
        RendererGLTest::TearDown();
    }

    /** A generator of count points at seed from a new sampler of the class. */
    static vimortest::Held makeGenerator (const char* sampler, int count, int seed)
    {
        vimortest::Held held (qel::findClassByName ("RandomPointsNodeGenerator")->createObject (nullptr));
        auto* generator = held.as<vimor::RandomPointsNodeGenerator>();
        // The sampler is created by class name and cast to PositionSampler, so any registered
        // sampler can be used, such as the GeometryPositionSampler of a later test.
        generator->positions.set (qel::dynamicCast<vimor::PositionSampler> (qel::findClassByName (sampler)->createObject (nullptr)), true);
        generator->count.setValue (count, true);
        // The seed belongs to the sampling shader inside the generator's geometry, whereas the
        // count is set on the generator itself.
        generator->geometry.samplingShader.seed.setValue (seed);
        return held;
    }

    /** The records the generator's points hold after a fresh pass and the geometry's update. */
    std::vector<Record> generate (const vimortest::Held& held)
    {
        auto& generator = *held.as<vimor::RandomPointsNodeGenerator>();
        // The generator hands out its own geometry member and not a new object, which is why tests
        // can also read results directly from generator->geometry.
        auto* geometry = dynamic_cast<vimor::RandomPointsGeometry*> (generator.getGeometry (*renderer));
        EXPECT_EQ (geometry, &generator.geometry);
        // The EXPECT above records a failure but lets the function run on, so a null geometry has
        // to leave here before it is dereferenced.
        if (geometry == nullptr)
            return {};
        // The order of these calls is the point. After getGeometry the points are not ready, even
        // when the same generator has run before; isReady (true) then succeeds, and only after
        // update does isReady (false) hold too. Reading the vertices earlier would not show the
        // result of this pass.
        EXPECT_FALSE (geometry->isReady (false));
        EXPECT_TRUE (geometry->isReady (true));
        geometry->update (*context);
        EXPECT_TRUE (geometry->isReady (false));
        std::vector<Record> records;
        juce::String error;
        EXPECT_TRUE (geometry->downloadVertices (*context, records, error)) << error;
        // The count the geometry reports has to match the number of captured records, so slots
        // that gave nothing must not be counted.
        EXPECT_EQ (geometry->getNumPoints(), records.size());
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        return records;
    }

    // Not owned: it points at the renderer beginTarget returned, and stays null if SetUp stopped
    // early.
    vimor::GraphicsRenderer* renderer = nullptr;
};

TEST_F (RandomPointsGLTest, EachSlotYieldsTheSampleOfItsSeedInSlotOrder)
{
    auto held = makeGenerator ("QuarterPositionSampler", 400, 7);
    auto* generator = held.as<vimor::RandomPointsNodeGenerator>();
    const auto records = generate (held);

    // Slot i draws with random (its seed + 7 + 51); samples below a quarter give no point.
    const auto* slotSeeds = generator->geometry.emitter.seed->getElements();
    // The emitter may hold more slots than the requested count, but fewer would make the loop
    // below read past the seeds.
    ASSERT_GE (generator->geometry.emitter.getNumSlots(), 400u);
    std::vector<float> expected;
    for (int i = 0; i < 400; ++i)
        if (const float s = hashRandom (slotSeeds[i] + 7.0f + 51.0f); s >= 0.25f)
            expected.push_back (s);
    // About three quarters of evenly spread values pass the threshold, so some 300 of 400 are
    // expected. The two bounds make sure that both kinds of slot occur, since a run where all or
    // none yield would prove nothing about the skipping.
    ASSERT_GT (expected.size(), 200u);
    ASSERT_LT (expected.size(), 400u);
    // Equal sizes are asserted first because the loop indexes both vectors with the same i. As
    // skipped slots leave no gap, record i belongs to the i-th yielding slot and not to slot i.
    ASSERT_EQ (records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const auto& r = records[i];
        // The comparison is exact, so the shader's hash and the CPU copy in hashRandom have to
        // agree to the last bit. For s = 0.5 the record starts 0.5, 1, -0.5, 0.5, 0.5.
        const float s = expected[i];
        // position, texCoord, colour, normal, tangent, bitangent
        ASSERT_EQ (Record ({ s, 2.0f * s, -s, s, 0.5f, 0.25f, 0.5f, 0.75f, 1.0f, 0, 0, 1, 1, 0, 0, 0, 1, 0 }), r) << "point " << i;
    }
}

TEST_F (RandomPointsGLTest, TheSameCountSeedAndSamplerGiveTheSamePoints)
{
    auto first = makeGenerator ("QuarterPositionSampler", 300, 3);
    const auto reference = generate (first);
    // An empty reference would make the equality checks below pass without comparing a point.
    ASSERT_FALSE (reference.empty());
    // Again, from the same generator and from another one: the same points.
    EXPECT_EQ (generate (first), reference);
    auto second = makeGenerator ("QuarterPositionSampler", 300, 3);
    EXPECT_EQ (generate (second), reference);

    // Another seed gives other points; more points start with the same ones.
    auto reseeded = makeGenerator ("QuarterPositionSampler", 300, 4);
    EXPECT_NE (generate (reseeded), reference);
    auto more = makeGenerator ("QuarterPositionSampler", 600, 3);
    const auto longer = generate (more);
    // The prefix comparison below advances an iterator by reference.size(), which stays in range
    // only if the longer run has at least that many records.
    ASSERT_GT (longer.size(), reference.size());
    EXPECT_EQ (std::vector<Record> (longer.begin(), longer.begin() + (std::ptrdiff_t) reference.size()), reference);
    // Fewer points reuse the emitter's slots: the first ones again.
    more.as<vimor::RandomPointsNodeGenerator>()->count.setValue (300, true);
    EXPECT_EQ (generate (more), reference);
}

TEST_F (RandomPointsGLTest, ASamplerThatNeverYieldsGivesNoPoint)
{
    // The counts cover many slots, a single slot and no slot; the expected outcome is the same for
    // all three.
    for (int count : { 1000, 1, 0 })
    {
        auto held = makeGenerator ("BarrenPositionSampler", count, 0);
        auto* generator = held.as<vimor::RandomPointsNodeGenerator>();
        EXPECT_TRUE (generate (held).empty()) << count;
        EXPECT_EQ (generator->geometry.getNumPoints(), 0u) << count;
        // The vertex count kept as a property has to say zero as well, not just the downloaded
        // records.
        EXPECT_EQ (generator->geometry.geometryBufferNumVertices.getValue(), 0) << count;
        qel::SuccessStatus status;
        // Giving no point is a legitimate result, so the generator still reports itself as valid.
        EXPECT_TRUE (generator->checkValidity (status)) << status.getMessage();
    }
    // A generator that had points and then none keeps none.
    auto held = makeGenerator ("QuarterPositionSampler", 100, 0);
    EXPECT_FALSE (generate (held).empty());
    // The sampler is swapped on the generator that has just produced points, so a count or buffer
    // left over from the earlier pass would show up here.
    held.as<vimor::RandomPointsNodeGenerator>()->positions.set (qel::dynamicCast<vimor::PositionSampler> (qel::findClassByName ("BarrenPositionSampler")->createObject (nullptr)), true);
    EXPECT_TRUE (generate (held).empty());
}

TEST_F (RandomPointsGLTest, SamplingTheRandomPointsPicksTheRecordOfTheSeedsRandomValue)
{
    auto source = makeGenerator ("QuarterPositionSampler", 100, 0);
    const auto points = generate (source);
    // About 75 of the 100 slots should yield. A cloud with few points would make picking the right
    // record by chance too likely.
    ASSERT_GT (points.size(), 50u);

    // A second cloud drawn on the first one: slot i picks record floor (random (s) n) of the n
    // points, s being the value the slot draws.
    auto held = makeGenerator ("GeometryPositionSampler", 200, 9);
    auto* generator = held.as<vimor::RandomPointsNodeGenerator>();
    auto* onPoints = dynamic_cast<vimor::GeometryPositionSampler*> (generator->positions.get());
    ASSERT_NE (onPoints, nullptr);
    // The link goes to the geometry member inside source's generator, so source has to stay alive
    // while held samples from it.
    onPoints->geometry.set (&source.as<vimor::RandomPointsNodeGenerator>()->geometry, true);
    vimortest::Held everywhere (qel::findClassByName ("FullVertexMask")->createObject (nullptr));
    onPoints->mask.set (everywhere.as<vimor::VertexMask>(), true);
    const auto samples = generate (held);
    // With the full mask every slot yields, so there are no gaps and sample i can be matched
    // directly to slot i below.
    ASSERT_EQ (samples.size(), 200u);
    const auto* slotSeeds = generator->geometry.emitter.seed->getElements();
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float s = hashRandom (slotSeeds[i] + 9.0f + 51.0f);
        // The value is hashed twice: s is what the slot draws, and hashing s again chooses the
        // record. With 75 points and a second value of 0.5 the index is floor (37.5) = 37. As the
        // hash stays below 1, the index stays below the number of points.
        const auto index = (std::size_t) std::floor (hashRandom (s) * (float) points.size());
        ASSERT_EQ (samples[i], points[index]) << "sample " << i;
    }
    // Locals are destroyed in reverse order, so the mask's holder goes before held. Both links are
    // cut here while all the objects involved still exist.
    onPoints->geometry.set (nullptr, false);
    onPoints->mask.set (nullptr, false);
}

TEST_F (RandomPointsGLTest, WithoutASamplerThereIsNoGeometry)
{
    layer3dtest::Held<vimor::RandomPointsNodeGenerator> generator ("RandomPointsNodeGenerator");
    // The slot is emptied explicitly, so the test does not depend on what a new generator starts
    // with. The bounding queries must then answer false, as there is no geometry to bound.
    generator->positions.set (nullptr, true);
    EXPECT_EQ (generator->getGeometry (*renderer), nullptr);
    EXPECT_FALSE (generator->hasBoundingBox());
    EXPECT_FALSE (generator->hasBoundingSphere());
}

} // namespace randomPointsGLTest
