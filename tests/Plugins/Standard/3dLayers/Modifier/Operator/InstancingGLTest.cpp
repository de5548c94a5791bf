// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Instancing on Mesa through the engine's renderer: the first pass keeps the points its mask
// draws with their seeds and gives each a right-handed frame; the counts follow the intensity;
// the selector splits the instances between the generators, which the bake of an instanced draw
// shows record by record; errors and legacy names.
#include "../Utility/UtilityGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Instancing.h"

#include <string>

namespace instancingGLTest
{
using namespace utilityGLTestSupport;
using modifierTestSupport::expectNear;
using modifierTestSupport::TestConstantVertexMask;
using vimor::GeometryProperty;

glm::vec3 at (const Record& r)
{
    // The first three floats of a record are its position; the tests here need nothing else of it.
    return { r[0], r[1], r[2] };
}

/** Gives every vertex one seed. */
class TestSeedVertexModifier : public vimor::VertexModifier
{
    QEL_OBJECT (TestSeedVertexModifier, vimor::VertexModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct carries the class's name, and its field seed has the same name as the
        // variable declared below. The function ignores the intensity and the mask derivative, so
        // every vertex gets exactly the value set on the C++ side.
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"VertexModifier.kglsl\"\n"
                                               "struct TestSeedVertexModifier : VertexModifier\n"
                                               "{\n"
                                               "    float seed;\n"
                                               "    void compute (inout VertexAttributes attributes, float intensity, vec2 maskDerivative)\n"
                                               "    {\n"
                                               "        attributes.seed = seed;\n"
                                               "    }\n"
                                               "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestSeedVertexModifier::seed, "Real", "seed"); }
    TestSeedVertexModifier() : VertexModifier (staticMetaClass) { seed.setParent (this); }

    qel::Real seed;
};

class InstancingProbeLibrary : public qel::Library
{
public:
    InstancingProbeLibrary() { qel::declareClass<TestSeedVertexModifier> (*this, "TestSeedVertexModifier", "VertexModifier"); }
    ~InstancingProbeLibrary() override
    {
        // The list is copied first, so removing classes does not disturb the iteration, and it is
        // walked backwards so that the class declared last goes first.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "InstancingProbes"; }
};

class InstancingGLTest : public UtilityGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The modifier libraries come first because the probe class names VertexModifier as its
        // base when it is declared.
        modifierTestSupport::ensureModifierTestLibraries();
        auto& top = qel::getTopLevelLibrary();
        // The lookup keeps a repeated set-up in the same process, as with a repeated test run,
        // from registering the probe library twice.
        if (top.findChildLibrary ("InstancingProbes") == nullptr)
            top.addChildLibrary (new InstancingProbeLibrary());
        UtilityGLTest::SetUpTestSuite();
    }

    /** A geometry of points with the frame (tangent, normal, bitangent) given. */
    static vimortest::Held makePoints (const std::vector<glm::vec3>& positions, glm::vec3 tangent = { 1, 0, 0 }, glm::vec3 normal = { 0, 1, 0 },
                                       glm::vec3 bitangent = { 0, 0, 1 })
    {
        vimortest::Held held (new vimor::OwnedBufferArrayGeometry());
        auto& points = *held.as<vimor::OwnedBufferArrayGeometry>();
        // The primitive is opened with its final index count, which the loop then fills with one
        // index per position. All points share one frame, and it is handed on with the normal
        // before the tangent, unlike the order of this function's parameters.
        points.addPrimitive ("points", graphics::PrimitiveType::points, (std::uint32_t) positions.size());
        for (const auto& p : positions)
            points.addIndex (points.addVertexWithAllAttributes (p, normal, { 0.5f, 0.5f }, tangent, bitangent, { 1.0f, 0.5f, 0.25f, 1.0f }));
        return held;
    }

    static vimor::InstantiateNodeModifier& instancing (const vimortest::Held& held) { return *held.as<vimor::InstantiateNodeModifier>(); }

    /** A box generator of the given edge. */
    static vimor::BoxNodeGenerator* box (double edge)
    {
        auto* generator = maskTestSupport3d::create<vimor::BoxNodeGenerator> ("BoxNodeGenerator");
        juce::String errors;
        // A precision of one leaves each face undivided: two triangles on each of six faces make
        // the 12 triangles, or 36 vertices, that the counts in these tests build on.
        EXPECT_TRUE (vimortest::loadText (*generator, "{precision = {x=1, y=1, z=1}}", errors)) << errors;
        generator->size.setSize (edge, edge, edge);
        // Comes after the size is set, so that the matrix is made from the new edge.
        generator->updateMatrix();
        return generator;
    }

    /** A mask of one value everywhere. */
    static TestConstantVertexMask* constant (double value)
    {
        auto* mask = maskTestSupport3d::create<TestConstantVertexMask> ("TestConstantVertexMask");
        mask->value.setValue (value, false);
        return mask;
    }

    /** The records of the triangles the bake of an instanced draw wrote. */
    std::vector<Record> bakeInstances (vimor::InstantiateNodeModifier& modifier)
    {
        // Works on the result of the latest apply, so that has to succeed first. The bake writes
        // plain triangles, three records each, for every instance of every generator. Without a
        // copy the returned list is empty, which makes the size checks of the callers fail instead
        // of reading through a null pointer.
        juce::String message;
        auto& result = modifier.getResult();
        EXPECT_TRUE (result.prepareRender (*renderer, GeometryProperty::triangles, true, message)) << message;
        auto* copy = result.getTrianglesCopy();
        return copy != nullptr ? download (*copy, *context) : std::vector<Record> {};
    }
};

TEST_F (InstancingGLTest, HundredPointsOfBoxesCountTwelveHundredTrianglesAtFullIntensityOnly)
{
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 100; ++i)
        positions.push_back ({ 0.01f * (float) i, 0.0f, 0.0f });
    auto points = makePoints (positions);
    auto held = maskTestSupport3d::make ("InstantiateNodeModifier");
    auto& modifier = instancing (held);
    // The count below relies on a single default generator: 100 points times 12 triangles is 1200.
    ASSERT_EQ (modifier.getInstances().generators.size(), 1);

    ASSERT_EQ (modifier.apply (*renderer, *points.as<vimor::Geometry>(), nullptr), &modifier.getResult()) << modifier.getError();
    EXPECT_EQ (modifier.getResult().getNumTriangles(), 1200u);
    EXPECT_TRUE (modifier.getInstances().isReady (false));

    modifier.intensity.setValue (0.5, false);
    ASSERT_NE (modifier.apply (*renderer, *points.as<vimor::Geometry>(), nullptr), nullptr) << modifier.getError();
    // The count on the CPU is all or nothing: at any intensity short of full it is not scaled to
    // 600 but drops to zero.
    EXPECT_EQ (modifier.getResult().getNumTriangles(), 0u);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    // An instancing is never drawn instanced itself.
    EXPECT_FALSE (modifier.getInstances().render (*renderer, GeometryProperty::triangles, 2));
    // Frees the buffers explicitly while the context is at hand.
    modifier.getInstances().getInputGeometry().releaseGpuResources (*context);
}

TEST_F (InstancingGLTest, ASeedOfPointSevenNeedsAMaskAbovePointSeven)
{
    auto points = makePoints ({ { 0.0f, 0.0f, 0.0f } });
    TestSeedVertexModifier seed;
    seed.seed.setValue (0.7, false);
    // Wraps the point so that the fixed seed is applied when the instancing reads its input,
    // replacing whatever seed the point would otherwise have.
    vimortest::Held seeded (new vimor::VertexModifiedGeometry (points.as<vimor::Geometry>()));
    seeded.as<vimor::VertexModifiedGeometry>()->modifier.set (&seed, false);
    auto held = maskTestSupport3d::make ("InstantiateNodeModifier");
    auto& modifier = instancing (held);
    auto* mask = constant (0.5);
    modifier.masks.append (mask, false);

    // The mask value has to exceed the seed for the point to survive: 0.5 against 0.7 keeps none,
    // 0.8 keeps one. The same mask object stays in the list and only its value changes between the
    // passes.
    for (const auto& [value, kept] : { std::pair { 0.5, 0u }, std::pair { 0.8, 1u } })
    {
        mask->value.setValue (value, false);
        ASSERT_NE (modifier.apply (*renderer, *seeded.as<vimor::Geometry>(), nullptr), nullptr) << modifier.getError();
        auto& input = modifier.getInstances().getInputGeometry();
        // This number comes from the GPU, as the vertices the first pass really wrote, unlike the
        // triangle count checked next.
        EXPECT_EQ (input.getNumWrittenVertices (*context), kept) << "mask " << value;
        // The counts follow the mask's intensity (1 here), whatever the mask keeps; drawing asks the GPU.
        EXPECT_EQ (modifier.getResult().getNumTriangles(), 12u);
        input.releaseGpuResources (*context);
    }
    // The seed modifier is a local object, so the geometry lets go of it before the test's locals
    // are destroyed.
    seeded.as<vimor::VertexModifiedGeometry>()->modifier.set (nullptr, false);
}

TEST_F (InstancingGLTest, AMaskKeepingHalfThePointsAtFullIntensityDrawsExactlyTheKeptInstances)
{
    std::vector<glm::vec3> positions;
    // A grid of ten by ten, 0.05 apart; the integer division gives the row, so point 37 lies at
    // (0.35, 0.15, 0).
    for (int i = 0; i < 100; ++i)
        positions.push_back ({ 0.05f * (float) (i % 10), 0.05f * (float) (i / 10), 0.0f });
    auto points = makePoints (positions);
    auto held = maskTestSupport3d::make ("InstantiateNodeModifier");
    auto& modifier = instancing (held);
    modifier.masks.append (constant (0.5), false);

    ASSERT_NE (modifier.apply (*renderer, *points.as<vimor::Geometry>(), nullptr), nullptr) << modifier.getError();
    const auto kept = modifier.getInstances().getInputGeometry().getNumWrittenVertices (*context);
    // Which points survive depends on their seeds, which this test does not set, so about half of
    // the 100 is accepted within a wide range instead of one exact number.
    EXPECT_GT (kept, 20u);
    EXPECT_LT (kept, 80u);
    // The counts follow the documented rule (intensity 1: every point), the draw the GPU's count: no
    // record left from an earlier pass is drawn as a ghost instance.
    EXPECT_EQ (modifier.getResult().getNumTriangles(), 1200u);
    const auto records = bakeInstances (modifier);
    // The baked size follows the kept points, not the 100 of the input: 50 kept points would give
    // 1800 records, where 3600 would mean that dropped points were drawn too.
    EXPECT_EQ (records.size(), (size_t) kept * 36u);
    for (const auto& r : records)
    {
        float nearest = 1e9f;
        for (const auto& p : positions)
            nearest = std::min (nearest, glm::distance (at (r), p));
        // Every vertex has to lie close to one of the input points, so an instance placed from
        // stale or unwritten data would show up as a vertex far from the grid.
        ASSERT_LT (nearest, 0.09f);
    }
    modifier.getResult().releaseGpuResources (*context);
    modifier.getInstances().getInputGeometry().releaseGpuResources (*context);
}

TEST_F (InstancingGLTest, TheSelectorSplitsTheInstancesBetweenTheGenerators)
{
    // The points are at least 1 apart, more than twice the 0.433 reach of the larger box, so the
    // nearest point of a vertex is the one its instance belongs to.
    const std::vector<glm::vec3> positions { { 0.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } };
    auto points = makePoints (positions);
    auto held = maskTestSupport3d::make ("InstantiateNodeModifier");
    auto& modifier = instancing (held);
    auto& generators = modifier.getInstances().generators;
    // The default generator is removed first, so the small box is the first of exactly two and the
    // big one the second.
    generators.clear (false);
    generators.append (box (0.1), false);
    generators.append (box (0.5), false);

    // Which generator each instance shows: its vertices within the small box's reach, the big
    // one's, or none near any point (sent off screen).
    const auto largestOffset = [&] (const std::vector<Record>& records) {
        float largest = 0.0f;
        int near = 0;
        for (const auto& r : records)
        {
            float nearest = 1e9f;
            for (const auto& p : positions)
                nearest = std::min (nearest, glm::distance (at (r), p));
            // Vertices farther out belong to instances of the generator that was not chosen; they
            // are left out of both the count and the largest distance.
            if (nearest < 0.5f)
            {
                ++near;
                largest = std::max (largest, nearest);
            }
        }
        return std::pair { near, largest };
    };
    struct Case
    {
        double selector;
        int nearVertices;
        float lo, hi;
    };
    // A corner lies half the edge times the square root of three from the centre: 0.087 for the
    // 0.1 box and 0.433 for the 0.5 box, which the two ranges tell apart. With two generators 0.25
    // picks the first and 0.75 the second, while a selector of 0 picks neither, so no vertex stays
    // near a point.
    for (const auto& c : { Case { 0.25, 3 * 36, 0.08f, 0.09f }, Case { 0.75, 3 * 36, 0.4f, 0.45f }, Case { 0.0, 0, 0.0f, 0.0f } })
    {
        modifier.getInstances().selector.set (constant (c.selector), true);
        ASSERT_NE (modifier.apply (*renderer, *points.as<vimor::Geometry>(), nullptr), nullptr) << modifier.getError();
        const auto records = bakeInstances (modifier);
        // The total does not depend on the selector: both generators draw all three instances, 3
        // times 2 times 36, or 216 records. Only the 108 of the chosen generator land near the
        // points.
        ASSERT_EQ (records.size(), 3u * 2u * 36u) << "selector " << c.selector;
        const auto [near, largest] = largestOffset (records);
        EXPECT_EQ (near, c.nearVertices) << "selector " << c.selector;
        EXPECT_GE (largest, c.lo) << "selector " << c.selector;
        EXPECT_LE (largest, c.hi) << "selector " << c.selector;
    }
    modifier.getResult().releaseGpuResources (*context);
}

TEST_F (InstancingGLTest, FramesAreMadeRightHandedAndMoveTheInstances)
{
    // The point's frame: tangent x, normal y, bitangent -z (left-handed).
    const glm::vec3 at0 (0.5f, -0.25f, 0.0f);
    auto points = makePoints ({ at0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, -1 });
    auto held = maskTestSupport3d::make ("InstantiateNodeModifier");
    auto& modifier = instancing (held);
    // A constant selector makes the choice definite; with one generator in the list the middle
    // value selects it.
    modifier.getInstances().selector.set (constant (0.5), true);
    auto& generators = modifier.getInstances().generators;
    generators.clear (false);
    auto* flat = box (1.0);
    // Three different extents replace the cube's edge, so an axis swapped while the frame is built
    // would change the measured corners.
    flat->size.setSize (0.2, 0.4, 0.6);
    flat->updateMatrix();
    generators.append (flat, false);

    ASSERT_NE (modifier.apply (*renderer, *points.as<vimor::Geometry>(), nullptr), nullptr) << modifier.getError();
    const auto records = bakeInstances (modifier);
    ASSERT_EQ (records.size(), 36u);
    // k = normalize (k x j) for i, then i x j for k: (x, y, z), right-handed; the box keeps its
    // extents along x, y and z about the point.
    glm::vec3 lo (1e9f), hi (-1e9f);
    for (const auto& r : records)
    {
        lo = glm::min (lo, at (r));
        hi = glm::max (hi, at (r));
    }
    // Half of each extent lies on either side of the point (0.5, -0.25, 0), so the corners are
    // (0.4, -0.45, -0.3) and (0.6, -0.05, 0.3).
    expectNear (lo, at0 - glm::vec3 (0.1f, 0.2f, 0.3f), 1e-5, "low corner");
    expectNear (hi, at0 + glm::vec3 (0.1f, 0.2f, 0.3f), 1e-5, "high corner");
    modifier.getResult().releaseGpuResources (*context);
}

TEST_F (InstancingGLTest, MissingGeneratorsAndFailuresAreReported)
{
    auto held = maskTestSupport3d::make ("InstantiateNodeModifier");
    auto& modifier = instancing (held);
    qel::SuccessStatus fine;
    // A new modifier is valid because it already comes with a generator; emptying the list is what
    // makes the next check fail.
    EXPECT_TRUE (modifier.checkValidity (fine)) << fine.getMessage();

    modifier.getInstances().generators.clear (false);
    qel::SuccessStatus missing;
    EXPECT_FALSE (modifier.checkValidity (missing));
    EXPECT_EQ (missing.getMessage(), "Missing generator");

    // Without points the first pass fails with the compute service's message.
    vimortest::Held empty (new vimor::OwnedBufferArrayGeometry());
    // A second modifier is needed, as the first has lost its generators and would fail for that
    // reason instead.
    auto again = maskTestSupport3d::make ("InstantiateNodeModifier");
    EXPECT_EQ (instancing (again).modify (*renderer, *empty.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (instancing (again).getError(), "no points in input geometry!");
    qel::SuccessStatus failed;
    // The modifier remembers the failure of its last pass, so the validity check repeats that
    // message although its generators are in place.
    EXPECT_FALSE (instancing (again).checkValidity (failed));
    EXPECT_EQ (failed.getMessage(), "no points in input geometry!");

    // Without selector: no geometry, no message.
    auto points = makePoints ({ { 0.0f, 0.0f, 0.0f } });
    // The modifier that has just failed is used again, now with a valid point, so the last check
    // also shows that the earlier message does not outlive the next pass.
    instancing (again).getInstances().selector.set (nullptr, true);
    EXPECT_EQ (instancing (again).modify (*renderer, *points.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (instancing (again).getError(), "");
}

} // namespace instancingGLTest
