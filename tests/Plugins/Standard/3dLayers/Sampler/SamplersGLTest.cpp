// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The samplers on Mesa through the engine's renderer: a test geometry stage bound to a real
// sampler element draws one sample per input point (its seed in the point's texture coordinate
// x) and transform feedback captures it, so the samplers' properties reach the GPU as the engine
// binds them. The box's normal rule is probed on its own at chosen points.
#include "../Modifier/Utility/UtilityGLTestSupport.h"
#include "../PluginShaderProbe.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace samplersGLTest
{
using utilityGLTestSupport::Record;
using vimortest::Held;

/** One sample of positions per input point, emitted when the sampler yields one. */
class TestPositionSamplingShader : public graphics::GeometryShader
{
    QEL_OBJECT (TestPositionSamplingShader, graphics::GeometryShader)

public:
    // The shader text travels as an attribute of the class, so the GLSL struct, its positions
    // field and the variable declared below must keep matching names.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // A record is emitted only when sampleVertex returns true, so a rejected seed leaves no
        // trace in the capture. The number of records is therefore a result in itself, and the
        // mask test counts on it. One input point gives at most one record.
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"VertexAttributes.kglsl\"\n"
                                               "#include \"BaseGeometryAttributes.kglsl\"\n"
                                               "#include \"PositionSampler.kglsl\"\n"
                                               "layout (points) in;\n"
                                               "layout (points, max_vertices = 1) out;\n"
                                               "struct TestPositionSamplingShader\n"
                                               "{\n"
                                               "    PositionSampler positions;\n"
                                               "    BaseGeometryAttributes kglslMain (VertexAttributes vertices[])\n"
                                               "    {\n"
                                               "        BaseGeometryAttributes o;\n"
                                               "        if (positions.sampleVertex (vertices[0].texCoord.x, o))\n"
                                               "            emitVertex (o);\n"
                                               "        EndPrimitive();\n"
                                               "    }\n"
                                               "};\n");
        // The inner quotes are part of the value. Both types repeat the layout lines of the shader
        // text and have to change together with them.
        c.attribute ("inputGeometryType", "\"points\"");
        c.attribute ("outputGeometryType", "\"points\"");
    }
    // The last name is the one the shader's struct uses for its sampler field.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestPositionSamplingShader::positions, "WeakPointer(PositionSampler)", "positions"); }
    TestPositionSamplingShader() : GeometryShader (staticMetaClass) { positions.setParent (this); }
    // The pointer is cleared while the stage is still whole. The sampler itself belongs to the
    // test, not to the stage.
    ~TestPositionSamplingShader() override { positions.set (nullptr, false); }

    // The sampler bound here has to stay alive for the whole capture.
    qel::WeakPointer<vimor::PositionSampler> positions;
};

/** The direction of directions for each input point's position, reference normal and seed, as
    the record's position. The reference comes in the colour, which the vertex stage passes as it
    is (a zero normal would not be). */
class TestDirectionSamplingShader : public graphics::GeometryShader
{
    QEL_OBJECT (TestDirectionSamplingShader, graphics::GeometryShader)

public:
    // This stage emits without a condition, unlike the position stage: a sampler that finds no
    // direction still produces a record, holding the zero vector. That lets directions() insist on
    // one result per seed.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The other outputs are filled with plain values so that no captured field is left
        // undefined; the tests read back just the position, which holds the direction.
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"VertexAttributes.kglsl\"\n"
                                               "#include \"BaseGeometryAttributes.kglsl\"\n"
                                               "#include \"DirectionSampler.kglsl\"\n"
                                               "layout (points) in;\n"
                                               "layout (points, max_vertices = 1) out;\n"
                                               "struct TestDirectionSamplingShader\n"
                                               "{\n"
                                               "    DirectionSampler directions;\n"
                                               "    BaseGeometryAttributes kglslMain (VertexAttributes vertices[])\n"
                                               "    {\n"
                                               "        BaseGeometryAttributes o;\n"
                                               "        o.position = directions.sampleDirection (vertices[0].position, vertices[0].color.rgb, vertices[0].texCoord.x);\n"
                                               "        o.normal = vertices[0].normal;\n"
                                               "        o.tangent = vec3 (0.0);\n"
                                               "        o.bitangent = vec3 (0.0);\n"
                                               "        o.texCoord = vertices[0].texCoord;\n"
                                               "        o.color = vec4 (1.0);\n"
                                               "        emitVertex (o);\n"
                                               "        EndPrimitive();\n"
                                               "    }\n"
                                               "};\n");
        c.attribute ("inputGeometryType", "\"points\"");
        c.attribute ("outputGeometryType", "\"points\"");
    }
    // The name matches the directions field of the shader's struct.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestDirectionSamplingShader::directions, "WeakPointer(DirectionSampler)", "directions"); }
    TestDirectionSamplingShader() : GeometryShader (staticMetaClass) { directions.setParent (this); }
    // Cleared before the member goes, as in the position stage.
    ~TestDirectionSamplingShader() override { directions.set (nullptr, false); }

    // Set by directions() for one capture; the sampler has to outlive it.
    qel::WeakPointer<vimor::DirectionSampler> directions;
};

/** A geometry whose shader keeps the interface's sampling, which never yields a point. */
class TestUnsampledGeometry : public vimor::DummyGeometry
{
    QEL_OBJECT (TestUnsampledGeometry, vimor::DummyGeometry)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct overrides nothing, so any sampling call ends in what Geometry.kglsl defines.
        // The unused field is there because GLSL does not allow a struct without members.
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"Geometry.kglsl\"\n"
                                               "struct TestUnsampledGeometry : Geometry\n"
                                               "{\n"
                                               "    float unused;\n"
                                               "};\n");
    }
    // The base is built without a class argument here, unlike the two stages, so the object is
    // given its own class in the body. Its shader text hangs on that class.
    TestUnsampledGeometry() { setClass (staticMetaClass); }
};

// Makes the three probe classes known to the class system by name, beside the engine's own
// libraries. It is added once per process and then stays in the top-level library.
class SamplerProbeLibrary : public qel::Library
{
public:
    SamplerProbeLibrary()
    {
        // The second string names the base class as the class system knows it, which for the
        // geometry is Geometry and not the C++ base DummyGeometry.
        qel::declareClass<TestPositionSamplingShader> (*this, "TestPositionSamplingShader", "GeometryShader");
        qel::declareClass<TestDirectionSamplingShader> (*this, "TestDirectionSamplingShader", "GeometryShader");
        qel::declareClass<TestUnsampledGeometry> (*this, "TestUnsampledGeometry", "Geometry");
    }
    ~SamplerProbeLibrary() override
    {
        // The loop walks its own copy of the list, since removeClass changes the library's list
        // meanwhile. It goes backwards, so the classes leave in the reverse of the listed order.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // SetUpTestSuite looks the library up by this very string; if the two differed, the check
    // there would not find the library and would add another.
    juce::String getName() const override { return "SamplerProbes"; }
};

// This accessor and the four below fix the record layout the tests rely on: position in floats 0
// to 2, texture coordinate in 3 and 4, normal in 9 to 11, tangent in 12 to 14, bitangent in 15 to
// 17. Floats 5 to 8 are not read here. If the captured layout changes, these indices must follow.
glm::vec3 position (const Record& r)
{
    return { r[0], r[1], r[2] };
}
glm::vec2 texCoord (const Record& r)
{
    return { r[3], r[4] };
}
glm::vec3 normal (const Record& r)
{
    return { r[9], r[10], r[11] };
}
glm::vec3 tangent (const Record& r)
{
    return { r[12], r[13], r[14] };
}
glm::vec3 bitangent (const Record& r)
{
    return { r[15], r[16], r[17] };
}

// The tolerance is absolute and applies to each component, so long vectors need a wider one. A NaN
// component fails too, because EXPECT_NEAR accepts nothing that does not compare as near.
void expectVector (glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-5f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (actual[k], expected[k], tolerance) << what << ", component " << k;
}

/** The angle in degrees between two unit vectors. */
double degreesBetween (glm::vec3 a, glm::vec3 b)
{
    // Rounding can push the dot product of two unit floats just past 1, where acos would return
    // NaN; the clamp turns that into 0 degrees.
    return glm::degrees (std::acos (std::clamp ((double) glm::dot (a, b), -1.0, 1.0)));
}

// The helpers form a chain: makePoints turns seeds into input points, capture draws them through a
// stage and reads the feedback, and sample and directions wrap both for one kind of sampler. The
// renderer and the context come from the base fixture.
class SamplersGLTest : public utilityGLTestSupport::UtilityGLTest
{
protected:
    // The probe classes are registered before the base fixture sets itself up. The lookup by name
    // keeps a second run of the suite in the same process from adding the library twice.
    static void SetUpTestSuite()
    {
        modifierTestSupport::ensureModifierTestLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("SamplerProbes") == nullptr)
            top.addChildLibrary (new SamplerProbeLibrary());
        UtilityGLTest::SetUpTestSuite();
    }

    /** Points with the seeds given, at position, with normal n (also in the colour). */
    static Held makePoints (const std::vector<float>& seeds, glm::vec3 at = glm::vec3 (0.0f), glm::vec3 n = { 0.0f, 1.0f, 0.0f })
    {
        // The reference below points into the held object, which stays alive through the return
        // because the Held is what is handed back.
        Held held (new vimor::OwnedBufferArrayGeometry());
        auto& points = *held.as<vimor::OwnedBufferArrayGeometry>();
        // The primitive is announced with its full point count before its indices are added, so
        // the count must equal the number of turns of the loop.
        points.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) seeds.size());
        // Vertices are added in seed order, so record i belongs to seed i as long as no sample is
        // rejected. The seed is the x of the texture coordinate, and the last argument is the
        // colour, which carries n unchanged to the direction stage.
        for (const float seed : seeds)
            points.addIndex (points.addVertexWithAllAttributes (at, n, { seed, 0.0f }, { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f }, { n, 1.0f }));
        return held;
    }

    /** n seeds spread evenly over [0, 1), the first 0. */
    static std::vector<float> evenSeeds (int n)
    {
        // Seed i is i / n, so 4 seeds are 0, 0.25, 0.5 and 0.75, and 1 is not reached. The list is
        // the same on every run, which keeps the statistical checks repeatable.
        std::vector<float> seeds;
        for (int i = 0; i < n; ++i)
            seeds.push_back ((float) i / (float) n);
        return seeds;
    }

    /** The records one pass of stage writes over input. */
    std::vector<Record> capture (graphics::GeometryShader& stage, vimor::Geometry& input, std::uint64_t count)
    {
        // A fresh output per call means no records from an earlier capture can be mixed in.
        vimortest::Held held (new vimor::IdentityPointsRenderedGeometry());
        auto& output = *held.as<vimor::IdentityPointsRenderedGeometry>();
        juce::String error;
        // On failure the message becomes a test failure and the result is empty. Callers that loop
        // over the records then check nothing further, but the test has already failed.
        if (! output.renderPointsIntoFeedback (*renderer, input, 1, count, stage, error))
        {
            ADD_FAILURE() << error;
            return {};
        }
        EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        auto records = utilityGLTestSupport::download (output, *context);
        // The download may hold more records than the stage emitted, so it is cut to the number
        // written. That number is asked for before the GPU resources are released.
        records.resize ((std::size_t) output.getNumWrittenVertices (*context));
        output.releaseGpuResources (*context);
        input.releaseGpuResources (*context);
        return records;
    }

    /** The samples of sampler for the seeds. */
    std::vector<Record> sample (vimor::PositionSampler& sampler, const std::vector<float>& seeds)
    {
        // The stage lives for this one capture and drops its pointer when it goes. Fewer records
        // than seeds may come back, so a test that pairs records with seeds checks the size first.
        TestPositionSamplingShader stage;
        stage.positions.set (&sampler, false);
        auto points = makePoints (seeds);
        return capture (stage, *points.as<vimor::Geometry>(), seeds.size());
    }

    /** The directions of sampler for the seeds, born at position with the reference normal. */
    std::vector<glm::vec3> directions (vimor::DirectionSampler& sampler, const std::vector<float>& seeds, glm::vec3 at, glm::vec3 n)
    {
        // The same points carry n twice, as normal and as colour; the shader takes its reference
        // from the colour.
        TestDirectionSamplingShader stage;
        stage.directions.set (&sampler, false);
        auto points = makePoints (seeds, at, n);
        std::vector<glm::vec3> result;
        for (const auto& r : capture (stage, *points.as<vimor::Geometry>(), seeds.size()))
            result.push_back (position (r));
        // The stage emits for each point, so a missing direction means the capture itself went
        // wrong, not that the sampler declined.
        EXPECT_EQ (result.size(), seeds.size());
        return result;
    }

    // Gives the held object as its concrete type. The reference is good for as long as the Held
    // lives.
    template <class T>
    static T& as (Held& held)
    {
        auto* object = held.as<T>();
        EXPECT_NE (object, nullptr);
        return *object;
    }
};

// The first half runs the sampler without a placement, the second with one whose size differs on
// each axis, so that swapped axes or a lost scale would show.
TEST_F (SamplersGLTest, APointSamplerGivesItsPlacementsOriginAndScaledAxes)
{
    auto held = maskTestSupport3d::make ("PointPositionSampler");
    auto& point = as<vimor::PointPositionSampler> (held);
    // The seeds differ but the expected record is the same, since a point has nothing to spread
    // over.
    for (const auto& r : sample (point, { 0.0f, 0.3f, 0.9f }))
    {
        expectVector (position (r), glm::vec3 (0.0f), "no placement: the origin");
        expectVector (tangent (r), { 1.0f, 0.0f, 0.0f }, "unit x");
        expectVector (normal (r), { 0.0f, 1.0f, 0.0f }, "unit y");
        expectVector (bitangent (r), { 0.0f, 0.0f, 1.0f }, "unit z");
        EXPECT_EQ (texCoord (r), glm::vec2 (0.0f));
    }

    // The placement is created through the class system rather than with new, and the cast
    // confirms that the class found by name is the expected C++ type.
    auto* sizedClass = qel::findClassByName ("PositionOrientationSize3dPlacement");
    ASSERT_NE (sizedClass, nullptr);
    auto* placement = qel::dynamicCast<vimor::PositionOrientationSize3dPlacement> (sizedClass->createObject (nullptr));
    ASSERT_NE (placement, nullptr);
    // Set with true, unlike the masks and geometries elsewhere in these tests, which are set with
    // false: no Held keeps this placement.
    point.placement.set (placement, true);
    placement->position.setValue (glm::vec3 (1.0f, 2.0f, 3.0f), true);
    placement->size.setSize (2.0, 3.0, 4.0);
    vimor::FrameInformation frame;
    // The sampler gets its postUpdate after the placement has changed and before the next capture.
    // The test of older files makes the same call for its point sampler.
    point.postUpdate (frame);
    const auto records = sample (point, { 0.0f, 0.5f });
    ASSERT_EQ (records.size(), 2u);
    for (const auto& r : records)
    {
        // The position is the placement's origin alone; the size scales the three axes and leaves
        // the point where it is.
        expectVector (position (r), { 1.0f, 2.0f, 3.0f }, "the placement's origin");
        expectVector (tangent (r), { 2.0f, 0.0f, 0.0f }, "x scaled");
        // The normal has length 3 here, so code reading it from a point sampler cannot take it for
        // a unit vector.
        expectVector (normal (r), { 0.0f, 3.0f, 0.0f }, "y scaled, not normalised");
        expectVector (bitangent (r), { 0.0f, 0.0f, 4.0f }, "z scaled");
    }
}

TEST_F (SamplersGLTest, ALineSamplerMovesLinearlyWithTheSeedFromItsBegin)
{
    auto held = maskTestSupport3d::make ("LinePositionSampler");
    auto& line = as<vimor::LinePositionSampler> (held);
    // The segment runs along (2, 2, 0), so seed 0.25 must give (1.5, -0.5, 2) and the unchanged z
    // shows that no other axis leaks in.
    const glm::vec3 b (1.0f, -1.0f, 2.0f), e (3.0f, 1.0f, 2.0f);
    line.segment.begin.setValue (b, true);
    line.segment.end.setValue (e, true);
    const std::vector<float> seeds { 0.0f, 0.25f, 0.5f, 0.999f };
    const auto records = sample (line, seeds);
    ASSERT_EQ (records.size(), seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i)
    {
        const auto what = "seed " + std::to_string (seeds[i]);
        expectVector (position (records[i]), b + (e - b) * seeds[i], what);
        // Both components equal the seed. The comparison is exact because the seed is expected to
        // pass through without arithmetic.
        EXPECT_EQ (texCoord (records[i]), glm::vec2 (seeds[i])) << what;
        // The tangent is the whole segment, not a unit vector, and does not change with the seed.
        expectVector (tangent (records[i]), e - b, what);
        // The normal and the bitangent are unit vectors across the line, and across each other.
        EXPECT_NEAR (glm::length (normal (records[i])), 1.0f, 1e-5f) << what;
        EXPECT_NEAR (glm::length (bitangent (records[i])), 1.0f, 1e-5f) << what;
        // The line's direction is not normalised here; at a length of about 2.83 this makes the
        // check slightly stricter than one on unit vectors.
        EXPECT_NEAR (glm::dot (normal (records[i]), e - b), 0.0f, 1e-5f) << what;
        EXPECT_NEAR (glm::dot (bitangent (records[i]), e - b), 0.0f, 1e-5f) << what;
        EXPECT_NEAR (glm::dot (normal (records[i]), bitangent (records[i])), 0.0f, 1e-5f) << what;
    }
    expectVector (position (records[0]), b, "seed 0: the begin point");

    // A segment of no length still gives a frame of unit vectors rather than NaN.
    line.segment.end.setValue (b, true);
    // A frame built by normalising the zero direction would be NaN and fail these length checks.
    // The tangent is not looked at, as the segment has no direction to give.
    for (const auto& r : sample (line, { 0.5f }))
    {
        expectVector (position (r), b, "a point segment");
        EXPECT_NEAR (glm::length (normal (r)), 1.0f, 1e-5f);
        EXPECT_NEAR (glm::length (bitangent (r)), 1.0f, 1e-5f);
    }
}

TEST_F (SamplersGLTest, APlaneSamplerFillsItsPlacedRectangleButKeepsAnUpwardNormal)
{
    auto held = maskTestSupport3d::make ("PlanePositionSampler");
    auto& plane = as<vimor::PlanePositionSampler> (held);
    plane.size.setSize (4.0, 2.0);
    auto* placement = plane.placement.get();
    // The sampler comes with a placement of its own, so the test turns that one instead of setting
    // another.
    ASSERT_NE (placement, nullptr);
    // Turned a quarter about X and moved: the rectangle stands in the XY plane around (0, 5, 0).
    const auto placedMatrix = glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.0f, 5.0f, 0.0f }), glm::radians (90.0f), glm::vec3 (1.0f, 0.0f, 0.0f));
    // The quarter turn takes local Y to world Z and local Z to world -Y.
    placement->setMatrix (placedMatrix);
    // The placement keeps angles: its matrix is the one asked for to within their precision.
    const auto m = placement->getMatrix();
    // Confirms that the placement really turned before the samples are judged by it; otherwise an
    // ignored matrix would agree with itself. The wider tolerance allows for the detour through
    // angles.
    expectVector (glm::vec3 (m * glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f)), { 0.0f, -1.0f, 0.0f }, "turned", 1e-3f);
    const auto records = sample (plane, evenSeeds (64));
    ASSERT_EQ (records.size(), 64u);
    for (const auto& r : records)
    {
        // Rebuilds the local point from the texture coordinate, so the check needs no knowledge of
        // the random numbers. For (0.75, 0.25) the local point is (1, 0, -0.5), which the
        // placement puts at about (1, 5.5, 0).
        const auto local = glm::vec3 ((texCoord (r).x - 0.5f) * 4.0f, 0.0f, (texCoord (r).y - 0.5f) * 2.0f);
        expectVector (position (r), glm::vec3 (m * glm::vec4 (local, 1.0f)), "placed point", 1e-4f);
        // The bound is looser than that on the placed point because z is compared with an ideal
        // quarter turn, while m is the matrix the placement could keep.
        EXPECT_NEAR (position (r).z, 0.0f, 3e-3f) << "in the turned rectangle";
        // Half the width on x, and below it half the height around y = 5, as the turn has stood
        // the height upright.
        EXPECT_LE (std::abs (position (r).x), 2.0f);
        EXPECT_LE (std::abs (position (r).y - 5.0f), 1.0f);
        // Turned with the rectangle the normal would be +Z. The sampler leaves it at +Y, and this
        // check pins that behaviour.
        expectVector (normal (r), { 0.0f, 1.0f, 0.0f }, "the normal is not turned");
        // The w of 0 leaves the translation out, as is right for a direction. Tangent and
        // bitangent span the full width and height, so they have lengths 4 and 2.
        expectVector (tangent (r), glm::vec3 (m * glm::vec4 (4.0f, 0.0f, 0.0f, 0.0f)), "width along x", 1e-5f);
        expectVector (bitangent (r), glm::vec3 (m * glm::vec4 (0.0f, 0.0f, 2.0f, 0.0f)), "height turned");
    }
}

TEST_F (SamplersGLTest, ABoxSamplerFillsItsBoxAndTakesTheNormalOfTheLargestCoordinate)
{
    auto held = maskTestSupport3d::make ("BoxPositionSampler");
    auto& box = as<vimor::BoxPositionSampler> (held);
    // The link between the sizes is undone first, since the three values that follow differ.
    box.size.linked.setValue (false, true);
    box.size.setSize (4.0, 2.0, 6.0);
    const auto records = sample (box, evenSeeds (64));
    ASSERT_EQ (records.size(), 64u);
    for (const auto& r : records)
    {
        const auto p = position (r);
        // The box is centred on the origin, so the limits are half of 4, 2 and 6.
        EXPECT_TRUE (std::abs (p.x) <= 2.0f && std::abs (p.y) <= 1.0f && std::abs (p.z) <= 3.0f) << p.x << " " << p.y << " " << p.z;
        const auto a = glm::abs (p);
        // Raw coordinates are compared, not their share of the box's size. The point (1.5, 1, 0)
        // lies on the top face, yet its normal is +X because 1.5 exceeds 1. The strict comparisons
        // let a tie fall through to the later axis.
        const int axis = a.x > a.y && a.x > a.z ? 0 : a.y > a.z ? 1
                                                                : 2;
        glm::vec3 expected (0.0f);
        // A coordinate of exactly 0 falls on the negative side.
        expected[axis] = p[axis] > 0.0f ? 1.0f : -1.0f;
        expectVector (normal (r), expected, "normal");
        // Tangent and bitangent stay the width along x and the height along y whatever the normal
        // is, so a normal along x is parallel to the tangent.
        expectVector (tangent (r), { 4.0f, 0.0f, 0.0f }, "tangent");
        expectVector (bitangent (r), { 0.0f, 2.0f, 0.0f }, "bitangent");
    }

    // A box of no size puts every sample at the exact centre, which takes -Z.
    box.size.setSize (0.0, 0.0, 0.0);
    // With all coordinates 0 both comparisons fail, which selects z, and 0 is not greater than 0,
    // which selects the minus sign.
    for (const auto& r : sample (box, { 0.1f, 0.7f }))
    {
        expectVector (position (r), glm::vec3 (0.0f), "the centre");
        expectVector (normal (r), { 0.0f, 0.0f, -1.0f }, "the centre's normal");
    }

    // The rule on its own at chosen points: ties go to the later axis, zero counts as negative.
    const char* const probe = "#include \"BoxPositionSampler.kglsl\"\n"
                              "struct Capture { vec3 position; vec4 n; };\n"
                              "struct Probe\n{\n"
                              "    BoxPositionSampler b;\n"
                              "    Capture kglslMain (VertexAttributes v)\n    {\n"
                              "        Capture o;\n"
                              "        o.position = v.position;\n"
                              "        o.n = vec4 (b.computeNormal (v.position), 0.0);\n"
                              "        return o;\n    }\n};\n";
    // Worked through: (2, -2, 1) ties x with y and gives -Y; (1, 1, 1) ties all three and gives
    // +Z; (-0.5, 0.2, 0.5) ties x with z and gives +Z; (0.1, -3, 2.9) has y ahead by a little and
    // gives -Y.
    const struct
    {
        glm::vec3 p, n;
    } cases[] = { { { 2.0f, -2.0f, 1.0f }, { 0.0f, -1.0f, 0.0f } }, { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, -1.0f } }, { { 3.0f, 1.0f, -2.0f }, { 1.0f, 0.0f, 0.0f } }, { { 1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 1.0f } }, { { -0.5f, 0.2f, 0.5f }, { 0.0f, 0.0f, 1.0f } }, { { 0.1f, -3.0f, 2.9f }, { 0.0f, -1.0f, 0.0f } } };
    // One vertex per case, in the same order, so that result i can be held against case i.
    std::vector<pluginShaderProbe::Vertex> vertices (std::size (cases));
    for (std::size_t i = 0; i < std::size (cases); ++i)
        vertices[i].position = cases[i].p;
    const auto text = pluginShaderProbe::generate (probe, "Probe");
    // The probe runs without the engine's binding, and the empty callback sets no uniforms: the
    // rule is asked about the vertex position alone. The struct's member n is captured under the
    // name var_n.
    const auto results = pluginShaderProbe::run (text, vertices, { "var_n" }, [] (GLuint) {});
    // Stops the test before the loop below could index past a short result.
    ASSERT_EQ (results.size(), std::size (cases));
    for (std::size_t i = 0; i < std::size (cases); ++i)
        expectVector (glm::vec3 (results[i][0]), cases[i].n, "case " + std::to_string (i));
}

TEST_F (SamplersGLTest, ASphereSamplerOfPenetrationZeroPutsEveryPointOnItsRadius)
{
    auto held = maskTestSupport3d::make ("SpherePositionSampler");
    auto& sphere = as<vimor::SpherePositionSampler> (held);
    // A centre away from the origin makes sure that distances and normals are measured from the
    // centre.
    const glm::vec3 centre (1.0f, 2.0f, -1.0f);
    sphere.sphere.center.setValue (centre, true);
    sphere.sphere.radius.setValue (3.0, true);
    struct Case
    {
        // The share of the radius, counted inwards from the surface, that samples may fill: 0.25
        // of radius 3 leaves an inner radius of 2.25.
        double penetration;
        float innerRadius; // the shell runs from here to the radius
    };
    // Three cases: the bare surface, a shell and the full ball.
    for (const Case c : { Case { 0.0, 3.0f }, Case { 0.25, 2.25f }, Case { 1.0, 0.0f } })
    {
        sphere.penetration.setValue (c.penetration, true);
        const auto records = sample (sphere, evenSeeds (200));
        ASSERT_EQ (records.size(), 200u);
        // Starts above any possible distance, so the first record replaces it.
        float nearest = 1e9f;
        for (const auto& r : records)
        {
            const auto what = "penetration " + std::to_string (c.penetration);
            const auto offset = position (r) - centre;
            const float d = glm::length (offset);
            nearest = std::min (nearest, d);
            EXPECT_GE (d, c.innerRadius - 1e-4f) << what;
            EXPECT_LE (d, 3.0f + 1e-4f) << what;
            // The normal is the direction from the centre, also for points inside the ball. The
            // wider tolerance covers the digits lost in subtracting the centre from the position.
            expectVector (normal (r), offset / d, what + ", the normal points out", 1e-4f);
            EXPECT_NEAR (glm::dot (tangent (r), normal (r)), 0.0f, 1e-3f) << what;
            // The tangent follows the circle of latitude, so it has no y part.
            EXPECT_NEAR (tangent (r).y, 0.0f, 1e-5f) << what;
            // Its length is the circumference at the equator, about 18.85, at any latitude; it
            // does not shrink towards the poles.
            EXPECT_NEAR (glm::length (tangent (r)), 3.0f * 2.0f * glm::pi<float>(), 1e-3f) << what;
            // The bitangent is the diameter straight up and so is not perpendicular to the normal
            // in general.
            expectVector (bitangent (r), { 0.0f, 6.0f, 0.0f }, what);
            EXPECT_TRUE (texCoord (r).x >= 0.0f && texCoord (r).x <= 1.0f && texCoord (r).y >= 0.0f && texCoord (r).y <= 1.0f) << what;
        }
        // Guards against a full penetration that still leaves a hollow. If the points fill the
        // ball evenly, about 200 / 27, or 7, of them lie within a third of the radius.
        if (c.penetration == 1.0)
        {
            EXPECT_LT (nearest, 1.0f) << "points fill the ball";
        }
    }
}

TEST_F (SamplersGLTest, ASphereSampleWithoutARayIsTheCentreFacingUpNotNaN)
{
    // The rejection loop yields the zero vector when it finds no point: the sample made from it,
    // and from the poles, where the circle of latitude has no direction.
    const char* const probe = "#include \"SpherePositionSampler.kglsl\"\n"
                              "struct Capture { vec3 position; vec4 p; vec4 n; vec4 t; vec4 b; vec4 uv; };\n"
                              "struct Probe\n{\n"
                              "    SpherePositionSampler s;\n"
                              "    Capture kglslMain (VertexAttributes v)\n    {\n"
                              "        BaseGeometryAttributes a;\n"
                              "        s.sampleBallPoint (v.position, a);\n"
                              "        Capture o;\n"
                              "        o.position = v.position;\n"
                              "        o.p = vec4 (a.position, 0.0);\n"
                              "        o.n = vec4 (a.normal, 0.0);\n"
                              "        o.t = vec4 (a.tangent, 0.0);\n"
                              "        o.b = vec4 (a.bitangent, 0.0);\n"
                              "        o.uv = vec4 (a.texCoord, 0.0, 0.0);\n"
                              "        return o;\n    }\n};\n";
    const glm::vec3 centre (1.0f, 2.0f, 3.0f);
    // One turn round the equator is 4 pi, about 12.57, the length expected of each tangent below.
    const float radius = 2.0f, turn = 2.0f * glm::pi<float>() * radius;
    // p is the ball point handed to the sampler in place of a random one; the penetration picks
    // the run in which the case is checked.
    struct Case
    {
        glm::vec3 p;
        float penetration;
        glm::vec3 position, normal, tangent;
    };
    // Away from the zero vector the expected distance is radius * (1 - penetration + penetration *
    // length of p). For p = (0.5, 0, 0) at penetration 0.5 that is 2 * (0.5 + 0.25) = 1.5. The
    // zero vector goes to the centre even at penetration 0, and where the latitude circle vanishes
    // the tangent falls back to +X.
    const Case cases[] = {
        { glm::vec3 (0.0f), 1.0f, centre, { 0.0f, 1.0f, 0.0f }, { turn, 0.0f, 0.0f } },
        { glm::vec3 (0.0f), 0.0f, centre, { 0.0f, 1.0f, 0.0f }, { turn, 0.0f, 0.0f } },
        { { 0.0f, 0.5f, 0.0f }, 0.0f, centre + glm::vec3 (0.0f, radius, 0.0f), { 0.0f, 1.0f, 0.0f }, { turn, 0.0f, 0.0f } },
        { { 0.0f, -0.5f, 0.0f }, 1.0f, centre + glm::vec3 (0.0f, -1.0f, 0.0f), { 0.0f, -1.0f, 0.0f }, { turn, 0.0f, 0.0f } },
        { { 0.5f, 0.0f, 0.0f }, 0.5f, centre + glm::vec3 (1.5f, 0.0f, 0.0f), { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, turn } },
    };
    std::vector<pluginShaderProbe::Vertex> vertices (std::size (cases));
    for (std::size_t i = 0; i < std::size (cases); ++i)
        vertices[i].position = cases[i].p;
    const auto text = pluginShaderProbe::generate (probe, "Probe");
    // The penetration is a uniform, one value per draw, so all cases are drawn three times and
    // each is checked in the run that carries its value.
    for (const float penetration : { 0.0f, 0.5f, 1.0f })
    {
        const auto results = pluginShaderProbe::run (text, vertices, { "var_p", "var_n", "var_t", "var_b", "var_uv" }, [&] (GLuint program) {
            const pluginShaderProbe::Uniforms uniforms { program };
            // No engine binds the sampler here, so its uniforms are set by hand: the centre in xyz
            // and the radius in w.
            uniforms.vec4 ("s.sphere", glm::vec4 (centre, radius));
            uniforms.real ("s.penetration", penetration);
        });
        ASSERT_EQ (results.size(), std::size (cases));
        for (std::size_t i = 0; i < std::size (cases); ++i)
        {
            // Comparing floats exactly is sound, as both sides come from the same literals 0, 0.5
            // and 1.
            if (cases[i].penetration != penetration)
                continue;
            const auto what = "case " + std::to_string (i);
            expectVector (glm::vec3 (results[i][0]), cases[i].position, what + ", position");
            expectVector (glm::vec3 (results[i][1]), cases[i].normal, what + ", normal");
            expectVector (glm::vec3 (results[i][2]), cases[i].tangent, what + ", tangent", 1e-4f);
            expectVector (glm::vec3 (results[i][3]), { 0.0f, 2.0f * radius, 0.0f }, what + ", bitangent");
            // Only the first two components hold the texture coordinate. Its value is left open
            // here; what matters is that no NaN or infinity comes out of the missing direction.
            for (int k = 0; k < 2; ++k)
                EXPECT_TRUE (std::isfinite (results[i][4][k])) << what << ", texCoord " << k;
        }
    }
}

// Counts the samples in cells of equal volume and compares the counts with an even spread. A
// sampler that crowds the centre, the poles or one side would exceed the critical value.
TEST_F (SamplersGLTest, ASphereSamplersBallPassesAChiSquareTestOfUniformVolume)
{
    auto held = maskTestSupport3d::make ("SpherePositionSampler");
    auto& sphere = as<vimor::SpherePositionSampler> (held);
    // The penetration is left at its default, so the test also depends on that default filling the
    // whole ball.
    sphere.sphere.radius.setValue (2.0, true);
    constexpr int n = 100000;
    const auto records = sample (sphere, evenSeeds (n));
    ASSERT_EQ (records.size(), (std::size_t) n);
    // Cells of equal volume: 8 shells of equal volume (by the cube of the radius), 4 bands of
    // equal area (by y over the radius), 4 sectors around y: 128 cells of n / 128 expected.
    constexpr int shells = 8, bands = 4, sectors = 4, cells = shells * bands * sectors;
    std::vector<int> counts (cells, 0);
    for (const auto& r : records)
    {
        // Divided by the radius set above, so the cells are worked out in the unit ball. The 2 has
        // to follow that radius.
        const auto p = position (r) / 2.0f;
        const double k = glm::length (p);
        // Rounding may put a point a hair outside the ball; anything further out ends the test.
        ASSERT_LE (k, 1.0 + 1e-5);
        // Volume grows with the cube of the distance, so equal steps of the cube are equal
        // volumes: 0.9 gives 0.729 * 8 = 5.8, shell 5. The min keeps a distance of 1 or just above
        // in the last shell.
        const int shell = std::min (shells - 1, (int) (k * k * k * shells));
        // Slices of a sphere of equal height have equal area, so y / k can be cut evenly: 0.3
        // gives 0.65 * 4 = 2.6, band 2. A point at the exact centre has no direction and goes to
        // band 0 instead of dividing by zero.
        const int band = k > 0.0 ? std::clamp ((int) ((p.y / k + 1.0) / 2.0 * bands), 0, bands - 1) : 0;
        // The angle runs from -pi to pi inclusive, so exactly pi would give sector 4; the clamp
        // puts it in sector 3.
        const int sector = std::clamp ((int) ((std::atan2 (p.z, p.x) + glm::pi<double>()) / (2.0 * glm::pi<double>()) * sectors), 0, sectors - 1);
        // Flattens the three indices: shell 5, band 2, sector 1 is (5 * 4 + 2) * 4 + 1 = 89 of 0
        // to 127.
        ++counts[(std::size_t) ((shell * bands + band) * sectors + sector)];
    }
    // 100000 / 128 = 781.25 per cell, far more than the handful per cell that a chi-square test
    // needs.
    const double expected = (double) n / cells;
    double chiSquare = 0.0;
    for (const int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // The 1 % critical value for 127 degrees of freedom (Wilson–Hilferty): 166.99.
    const double k = cells - 1, z = 2.326348;
    // The bracket is about 1 - 0.0017 + 0.0973 = 1.0956; its cube times 127 is about 167.0. One
    // degree of freedom is lost because the counts have to add up to n.
    const double critical = k * std::pow (1.0 - 2.0 / (9.0 * k) + z * std::sqrt (2.0 / (9.0 * k)), 3.0);
    // Checks the formula itself, so that a slip in it cannot quietly loosen the test.
    EXPECT_NEAR (critical, 166.99, 0.5);
    // Chance alone would pass this limit for one in a hundred random seed sets, so a change to the
    // shader's random numbers can fail here without the spread being wrong.
    EXPECT_LT (chiSquare, critical);
}

TEST_F (SamplersGLTest, ACylinderWithNoTopRadiusIsAConeWithHorizontalNormals)
{
    auto held = maskTestSupport3d::make ("CylinderPositionSampler");
    auto& cylinder = as<vimor::CylinderPositionSampler> (held);
    cylinder.height.setValue (2.0, true);
    // The link is undone before the radii are set, since top and bottom differ.
    cylinder.radius.linked.setValue (false, true);
    cylinder.radius.setSize (0.0, 1.0); // top 0, bottom 1
    const auto records = sample (cylinder, evenSeeds (100));
    ASSERT_EQ (records.size(), 100u);
    for (const auto& r : records)
    {
        const auto p = position (r);
        // The share of the height, measured from the base: the cylinder stands on y = 0 and is not
        // centred on it.
        const float y = p.y / 2.0f;
        ASSERT_TRUE (y >= 0.0f && y <= 1.0f) << p.y;
        // The allowed radius shrinks linearly from 1 at the base to 0 at the tip; at p.y = 0.5 the
        // share is 0.25 and the limit 0.75.
        EXPECT_LE (std::hypot (p.x, p.z), (1.0f - y) + 1e-5f) << "inside the cone at its height";
        // The wall of a cone slopes, but the normal does not lean with it.
        EXPECT_NEAR (normal (r).y, 0.0f, 1e-6f) << "horizontal";
        EXPECT_NEAR (glm::length (normal (r)), 1.0f, 1e-5f);
        EXPECT_EQ (texCoord (r).x, 0.0f);
        // The second coordinate runs downwards, 0 at the top and 1 at the base, in step with the
        // bitangent, which points down with the full height as its length.
        EXPECT_NEAR (texCoord (r).y, 1.0f - y, 1e-5f);
        expectVector (bitangent (r), { 0.0f, -2.0f, 0.0f }, "down the height");
    }
}

TEST_F (SamplersGLTest, AGeometrySamplerKeepsWhatItsMaskKeepsAndNothingFromAGeometryThatCannotSample)
{
    auto held = maskTestSupport3d::make ("GeometryPositionSampler");
    auto& sampler = as<vimor::GeometryPositionSampler> (held);
    Held plane (new vimor::PlaneGeometry());
    // The raw pointer is kept beside the Held so that the value can be changed between captures.
    auto* mask = maskTestSupport3d::create<modifierTestSupport::TestConstantVertexMask> ("TestConstantVertexMask");
    ASSERT_NE (mask, nullptr);
    Held heldMask (mask);
    sampler.geometry.set (plane.as<vimor::Geometry>(), false);
    sampler.mask.set (mask, false);

    // Seeds (i + 1) / 101 for i = 0 .. 99, and the one exact 0.
    std::vector<float> seeds { 0.0f };
    // The extra 0 sits at the limit of a zero mask, and the largest seed is 100 / 101, still below
    // 1.
    for (int i = 0; i < 100; ++i)
        seeds.push_back ((float) (i + 1) / 101.0f);
    struct Case
    {
        double mask;
        std::size_t kept;
    };
    // A point survives when its seed does not exceed the mask: 0 keeps the seed 0 alone.
    for (const Case c : { Case { 1.0, 101 }, Case { 0.5, 51 }, Case { 0.0, 1 } })
    {
        mask->value.setValue (c.mask, false);
        const auto records = sample (sampler, seeds);
        EXPECT_EQ (records.size(), c.kept) << "mask " << c.mask;
        for (const auto& r : records)
        {
            // The plane is used at its default size, a unit square around the origin at y = 0.
            EXPECT_NEAR (position (r).y, 0.0f, 1e-6f) << "on the plane";
            EXPECT_TRUE (std::abs (position (r).x) <= 0.5f && std::abs (position (r).z) <= 0.5f);
            expectVector (normal (r), { 0.0f, 1.0f, 0.0f }, "the plane's normal");
        }
    }

    // The loop left the mask at 0. At 1 it rejects none of the seeds, so an empty result below
    // comes from the geometry and not from the mask.
    mask->value.setValue (1.0, false);
    Held unsampled (new TestUnsampledGeometry());
    sampler.geometry.set (unsampled.as<vimor::Geometry>(), false);
    EXPECT_TRUE (sample (sampler, seeds).empty());
    // Locals go in reverse order, so the geometries and the mask would go before the sampler; its
    // pointers to them are cleared first.
    sampler.geometry.set (nullptr, false);
    sampler.mask.set (nullptr, false);
}

TEST_F (SamplersGLTest, OlderFilesPositionAndSizesReachTheShader)
{
    juce::String errors;
    auto point = maskTestSupport3d::parse ("'PointPositionSampler {position = {x = 1.0, y = -2.0, z = 4.0}}", errors);
    ASSERT_NE (point.object, nullptr) << errors;
    vimor::FrameInformation frame;
    // Needed for the same reason as in the point sampler's own test: the position reaches the
    // sampler through its placement.
    as<vimor::PointPositionSampler> (point).postUpdate (frame);
    for (const auto& r : sample (as<vimor::PointPositionSampler> (point), { 0.5f }))
        expectVector (position (r), { 1.0f, -2.0f, 4.0f }, "legacy position");

    auto plane = maskTestSupport3d::parse ("'PlanePositionSampler {width = 4.0, height = 1.0}", errors);
    ASSERT_NE (plane.object, nullptr) << errors;
    auto box = maskTestSupport3d::parse ("'BoxPositionSampler {width = 4.0, height = 1.0, length = 0.5}", errors);
    ASSERT_NE (box.object, nullptr) << errors;
    // One seed is enough, as tangent and bitangent carry the sizes whatever the seed.
    const auto planes = sample (as<vimor::PlanePositionSampler> (plane), { 0.2f });
    const auto boxes = sample (as<vimor::BoxPositionSampler> (box), { 0.2f });
    ASSERT_EQ (planes.size(), 1u);
    ASSERT_EQ (boxes.size(), 1u);
    expectVector (tangent (planes[0]), { 4.0f, 0.0f, 0.0f }, "legacy width");
    expectVector (bitangent (planes[0]), { 0.0f, 0.0f, 1.0f }, "legacy height");
    expectVector (tangent (boxes[0]), { 4.0f, 0.0f, 0.0f }, "legacy width");
    expectVector (bitangent (boxes[0]), { 0.0f, 1.0f, 0.0f }, "legacy height");
    // The length has no vector of its own in the record, so it shows only as a bound on z, half of
    // 0.5.
    EXPECT_LE (std::abs (position (boxes[0]).z), 0.25f) << "legacy length";
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (SamplersGLTest, DirectionSamplersSpreadAroundTheirAxis)
{
    const auto seeds = evenSeeds (400);
    // The birth point lies off the origin, so a target sampler that ignored it would aim along (1,
    // 0, 3) instead of +Z.
    const glm::vec3 at (1.0f, 0.0f, 0.0f), up (0.0f, 1.0f, 0.0f);
    auto normalHeld = maskTestSupport3d::make ("NormalDirectionSampler");
    auto parallelHeld = maskTestSupport3d::make ("ParallelDirectionSampler");
    auto targetHeld = maskTestSupport3d::make ("TargetDirectionSampler");
    auto& normalSampler = as<vimor::NormalDirectionSampler> (normalHeld);
    auto& parallel = as<vimor::ParallelDirectionSampler> (parallelHeld);
    auto& target = as<vimor::TargetDirectionSampler> (targetHeld);
    // The length of 2 is deliberate input: the directions still have to come out with length 1.
    parallel.direction.setDirection (glm::vec3 (0.0f, 0.0f, -2.0f));
    target.target.setValue (glm::vec3 (1.0f, 0.0f, 3.0f), true); // +Z from the birth point

    struct Sampler
    {
        const char* name;
        vimor::DirectionSampler* sampler;
        // Points at the spread of the concrete sampler, so that one loop can set it for all three
        // kinds.
        qel::SingleTurnAngle* spread;
        glm::vec3 axis;
    };
    const Sampler samplers[] = { { "normal", &normalSampler, &normalSampler.spread, up },
                                 { "parallel", &parallel, &parallel.spread, { 0.0f, 0.0f, -1.0f } },
                                 { "target", &target, &target.spread, { 0.0f, 0.0f, 1.0f } } };
    for (const auto& s : samplers)
        for (const double degrees : { 0.0, 10.0, 360.0 })
        {
            const auto what = std::string (s.name) + ", spread " + std::to_string (degrees);
            s.spread->setValue (glm::radians (degrees), true);
            // The reference normal is up for all three, and the axis differs from it for the
            // parallel and target samplers, so following the normal by mistake would show.
            const auto result = directions (*s.sampler, seeds, at, up);
            double widest = 0.0;
            glm::dvec3 sum (0.0);
            for (const auto& d : result)
            {
                EXPECT_NEAR (glm::length (d), 1.0f, 1e-5f) << what;
                widest = std::max (widest, degreesBetween (d, s.axis));
                sum += glm::dvec3 (d);
            }
            if (degrees == 0.0)
            {
                // One float step below 1 in the dot product already reads as about 0.02 degrees,
                // so this limit in effect asks for the axis itself.
                EXPECT_LT (widest, 1e-3) << what << ": exactly the axis";
            }
            else if (degrees == 10.0)
            {
                // The spread is the full opening of the cone, so 10 degrees allow 5 to either side
                // of the axis. The second check keeps a sampler that barely leaves the axis from
                // passing.
                EXPECT_LE (widest, 5.0 + 1e-3) << what << ": within half the opening";
                EXPECT_GT (widest, 4.0) << what << ": reaching it";
            }
            else
            {
                // The mean of 400 evenly spread unit vectors is typically about 1 / 20 = 0.05
                // long, while a half sphere would give about 0.5.
                EXPECT_LT (glm::length (sum / (double) result.size()), 0.1) << what << ": no preferred direction";
            }
        }
}

TEST_F (SamplersGLTest, TargetSamplersAttractOrRepelAndAZeroAxisGivesNoDirectionBelowAFullTurn)
{
    auto held = maskTestSupport3d::make ("TargetDirectionSampler");
    auto& target = as<vimor::TargetDirectionSampler> (held);
    target.target.setValue (glm::vec3 (0.0f, 2.0f, 0.0f), true);
    target.spread.setValue (0.0, true);
    // The normal lies across the line to the target, so neither expected direction can come from
    // it.
    const glm::vec3 at (0.0f, -1.0f, 0.0f), n (1.0f, 0.0f, 0.0f);
    struct Case
    {
        int mode;
        glm::vec3 birth;
        double spreadDegrees;
        glm::vec3 expected; // zero: none; otherwise the one direction
    };
    const Case cases[] = {
        { 0, at, 0.0, { 0.0f, 1.0f, 0.0f } },                // attractor: towards the target
        { 1, at, 0.0, { 0.0f, -1.0f, 0.0f } },               // repulsor: away from it
        { 0, { 0.0f, 2.0f, 0.0f }, 10.0, glm::vec3 (0.0f) }, // born on the target
        { 1, { 0.0f, 2.0f, 0.0f }, 0.0, glm::vec3 (0.0f) },
    };
    for (const auto& c : cases)
    {
        target.mode.setValue (c.mode);
        target.spread.setValue (glm::radians (c.spreadDegrees), true);
        // Two seeds suffice: with no spread or no axis the result must not depend on the seed. A
        // zero vector is expected as such, and NaN would fail.
        for (const auto& d : directions (target, { 0.1f, 0.6f }, c.birth, n))
            expectVector (d, c.expected, "mode " + std::to_string (c.mode) + ", spread " + std::to_string (c.spreadDegrees));
    }

    // A full turn gives a direction even on the target, for every kind with a spread.
    target.spread.setValue (glm::radians (360.0), true);
    // The mode is still 1 from the last case. With a full turn the axis no longer matters, so its
    // absence does not either.
    for (const auto& d : directions (target, evenSeeds (16), { 0.0f, 2.0f, 0.0f }, n))
        EXPECT_NEAR (glm::length (d), 1.0f, 1e-5f);
    auto normalHeld = maskTestSupport3d::make ("NormalDirectionSampler");
    auto& normalSampler = as<vimor::NormalDirectionSampler> (normalHeld);
    // The second value is the expected length: 0 means no direction, 1 a unit vector.
    for (const auto& [degrees, length] : { std::pair { 10.0, 0.0f }, std::pair { 360.0, 1.0f } })
    {
        normalSampler.spread.setValue (glm::radians (degrees), true);
        for (const auto& d : directions (normalSampler, evenSeeds (8), at, glm::vec3 (0.0f)))
            EXPECT_NEAR (glm::length (d), length, 1e-5f) << "a zero normal, spread " << degrees;
    }

    // The random sampler ignores position and normal.
    auto randomHeld = maskTestSupport3d::make ("RandomDirectionSampler");
    const auto a = directions (as<vimor::RandomDirectionSampler> (randomHeld), evenSeeds (8), at, n);
    // Same sampler and seeds as above, with another position and a zero normal, so any use of
    // either would change the result.
    const auto b = directions (as<vimor::RandomDirectionSampler> (randomHeld), evenSeeds (8), glm::vec3 (5.0f), glm::vec3 (0.0f));
    ASSERT_EQ (a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // Exact equality holds because the same seeds go through the same arithmetic; NaN would
        // fail, as it does not equal itself.
        EXPECT_EQ (a[i], b[i]);
        EXPECT_NEAR (glm::length (a[i]), 1.0f, 1e-5f);
    }
}

} // namespace samplersGLTest
