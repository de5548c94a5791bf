// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Paths baked and shapes swept along them on Mesa: the intensity keeps the first segments, the
// baked frames carry the vertices' rotation and scale, the side surface and lines count and place
// the shape, the caps come from the triangulation with their windings, the shape can keep its
// placement relative to one path vertex, and the failures give their messages.
#include "../Utility/UtilityGLTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/ExtrudeModifiers.h"

#include <cmath>

namespace extrusionGLTest
{
using namespace utilityGLTestSupport;
using vimor::GeometryProperty;

glm::vec3 positionOf (const Record& r)
{
    return { r[0], r[1], r[2] };
}

/** Gives every vertex one rotation and one scale. */
class TestFrameVertexModifier : public vimor::VertexModifier
{
    QEL_OBJECT (TestFrameVertexModifier, vimor::VertexModifier)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader writes rotation and scale outright and ignores intensity and the mask, so
        // each vertex gets exactly the values set on the two variables and the expected frames can
        // be computed by hand. Its two vec3 members carry the names declared in declareVariables.
        modifierTestSupport::declareProbeText (c, "shaderSourceCode",
                                               "#include \"VertexModifier.kglsl\"\n"
                                               "struct TestFrameVertexModifier : VertexModifier\n"
                                               "{\n"
                                               "    vec3 rotation;\n"
                                               "    vec3 scale;\n"
                                               "    void compute (inout VertexAttributes attributes, float intensity, vec2 maskDerivative)\n"
                                               "    {\n"
                                               "        attributes.rotation = rotation;\n"
                                               "        attributes.scale = scale;\n"
                                               "    }\n"
                                               "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestFrameVertexModifier::rotation, "Vector3d", "rotation");
        c.variable (&TestFrameVertexModifier::scale, "Vector3d", "scale");
    }
    TestFrameVertexModifier() : VertexModifier (staticMetaClass)
    {
        rotation.setParent (this);
        scale.setParent (this);
    }

    graphics::Vector3d rotation, scale;
};

/** A path whose counts only the GPU knows. */
class UnreadyGeometry : public vimor::DummyGeometry
{
public:
    // It claims every property and plausible counts, 4 points and 3 lines, so that the false from
    // isReady is the one thing left for preparePath to object to.
    bool hasProperty (GeometryProperty::Value) const override { return true; }
    std::uint64_t getNumPoints() const override { return 4; }
    std::uint64_t getNumLines() const override { return 3; }
    bool isReady (bool) const override { return false; }
};

class ExtrusionProbeLibrary : public qel::Library
{
public:
    ExtrusionProbeLibrary() { qel::declareClass<TestFrameVertexModifier> (*this, "TestFrameVertexModifier", "VertexModifier"); }
    ~ExtrusionProbeLibrary() override
    {
        // The loop walks its own copy of the class list, so removing classes does not disturb the
        // iteration. Going backwards takes out a class before the ones declared earlier, on which
        // it may be based.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "ExtrusionProbes"; }
};

/** A renderer that also counts its front-face flips. */
class FlipCountingRenderer : public RecordingRenderer
{
public:
    using RecordingRenderer::RecordingRenderer;
    void flipFrontFace() override
    {
        ++flips;
        RecordingRenderer::flipFrontFace();
    }
    int flips = 0;
};

class ExtrusionGLTest : public UtilityGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // The probe library has to be in the top-level library before a test creates
        // TestFrameVertexModifier by name. It is looked up first, so a second run of the setup in
        // the same process does not add it twice.
        modifierTestSupport::ensureModifierTestLibraries();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("ExtrusionProbes") == nullptr)
            top.addChildLibrary (new ExtrusionProbeLibrary());
        UtilityGLTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        UtilityGLTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested again here before context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        renderer = std::make_unique<FlipCountingRenderer> (context.get(), resources.resources.get());
    }

    // The cast is unchecked and holds only because SetUp stores a FlipCountingRenderer in the base
    // fixture's pointer.
    FlipCountingRenderer& flipping() { return static_cast<FlipCountingRenderer&> (*renderer); }

    /** A straight path along z from 0 to 1 in segments segments, one line strip; vertex i has the
        frame x (bitangent), y (normal), z (tangent) and texture coordinates (0, i / segments). */
    static vimortest::Held makePath (int segments)
    {
        vimortest::Held held (new vimor::OwnedBufferArrayGeometry());
        auto& path = *held.as<vimor::OwnedBufferArrayGeometry>();
        // One vertex more than segments: makePath (10) gives 11 vertices 0.1 apart. segments must
        // be at least 1, since t divides by it.
        path.addPrimitive ("path", graphics::PrimitiveType::lineStrip, (std::uint32_t) segments + 1);
        for (int i = 0; i <= segments; ++i)
        {
            const float t = (float) i / (float) segments;
            path.addIndex (path.addVertexWithAllAttributes ({ 0.0f, 0.0f, t }, { 0, 1, 0 }, { 0.0f, t }, { 0, 0, 1 }, { 1, 0, 0 }, { 1, 1, 1, 1 }));
        }
        return held;
    }

    /** A circle generator of the given precision and radius. */
    static vimor::CircleNodeGenerator* circle (int precision, double radius)
    {
        // The new generator is returned as a plain pointer; callers hand it to a modifier's
        // generator variable or put it in a Held.
        auto* generator = maskTestSupport3d::create<vimor::CircleNodeGenerator> ("CircleNodeGenerator");
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*generator, "{radius = " + juce::String (radius) + ", precision = " + juce::String (precision) + "}", errors)) << errors;
        return generator;
    }

    /** The extrusion's intensity set directly, its path baked. */
    bool bake (vimor::ExtrudeGeometry& extrusion, vimor::Geometry& path, double intensity, juce::String& error)
    {
        // The path is updated on the context first, so its buffers are current when preparePath
        // reads them. Setting the intensity on the extrusion itself leaves the modifier classes
        // out of the test.
        path.update (*context);
        extrusion.intensity.setValue (intensity);
        return extrusion.preparePath (*renderer, path, error);
    }

    static void releaseAll (vimor::ExtrudeGeometry& extrusion, graphics::GraphicsContext& context) { extrusion.releaseGpuResources (context); }
};

TEST_F (ExtrusionGLTest, TheIntensityKeepsTheFirstSegmentsAndOneVertexMore)
{
    auto path = makePath (10);
    vimor::ExtrudeGeometry extrusion;
    struct Case
    {
        double intensity;
        std::uint64_t segments, vertices;
    };
    // The kept segments are 10 times the intensity, rounded down: 0.5 keeps 5, and 0.05, which
    // gives 0.5, keeps none. One vertex remains even then, hence the 1 in the last case. That case
    // has to stay last, because the check after the loop needs an extrusion without segments.
    for (const auto& c : { Case { 1.0, 10, 11 }, Case { 0.5, 5, 6 }, Case { 0.05, 0, 1 } })
    {
        SCOPED_TRACE (c.intensity);
        juce::String error;
        ASSERT_TRUE (bake (extrusion, *path.as<vimor::Geometry>(), c.intensity, error)) << error;
        EXPECT_EQ (extrusion.pathSegments.getNumLines(), c.segments);
        EXPECT_EQ (extrusion.pathVertices.getNumPoints(), c.vertices);
        // The end cap follows the shortened path: it sits at vertex 10, 5 or 0, the last one kept.
        EXPECT_EQ (extrusion.endCapGeometry.shader.pathVertexIndex.getValue(), (std::int64_t) c.vertices - 1);
        const auto vertices = download (extrusion.pathVertices, *context);
        ASSERT_EQ (vertices.size(), c.vertices);
        // A lower intensity cuts the path and does not squeeze it: the kept vertices stay 0.1
        // apart, so at 0.5 the path ends at z = 0.5.
        for (size_t i = 0; i < vertices.size(); ++i)
            EXPECT_NEAR (vertices[i][2], 0.1f * (float) i, 1e-6f) << i;
        if (c.segments == 0)
            continue;
        const auto segments = download (extrusion.pathSegments, *context);
        // Segments are baked as independent pairs, with inner vertices repeated: segment k takes
        // records 2k and 2k + 1. For k = 1 these are records 2 and 3, at z = 0.1 and 0.2.
        ASSERT_EQ (segments.size(), 2 * c.segments);
        for (size_t k = 0; k < c.segments; ++k)
        {
            EXPECT_NEAR (segments[2 * k][2], 0.1f * (float) k, 1e-6f);
            EXPECT_NEAR (segments[2 * k + 1][2], 0.1f * (float) (k + 1), 1e-6f);
        }
    }
    // No segment kept: the side surface refuses.
    juce::String error;
    EXPECT_FALSE (extrusion.sideSurface.compute (*renderer, error));
    EXPECT_EQ (error, "no lines input path segments geometry");
    releaseAll (extrusion, *context);
}

TEST_F (ExtrusionGLTest, PathsWithoutKnownCountsOrLinesAreRefused)
{
    vimor::ExtrudeGeometry extrusion;
    extrusion.intensity.setValue (1.0);
    juce::String error;
    UnreadyGeometry unready;
    EXPECT_FALSE (extrusion.preparePath (*renderer, unready, error));
    EXPECT_EQ (error, "input path have an undeterministic number of vertices");

    vimortest::Held points (new vimor::OwnedBufferArrayGeometry());
    auto& cloud = *points.as<vimor::OwnedBufferArrayGeometry>();
    cloud.addPrimitive ("points", graphics::PrimitiveType::points, 3);
    for (int i = 0; i < 3; ++i)
        cloud.addIndex (cloud.addVertex ({ (float) i, 0, 0 }, { 0, 0, 1 }, { 0, 0 }));
    // Cleared so that the message of the first refusal cannot pass for the second one's.
    error.clear();
    EXPECT_FALSE (extrusion.preparePath (*renderer, cloud, error));
    EXPECT_EQ (error, "no lines in input path geometry");
}

TEST_F (ExtrusionGLTest, BakedFramesAreTurnedByTheRotationColumnsAndStretchedByTheScale)
{
    auto path = makePath (2);
    auto* frame = maskTestSupport3d::create<TestFrameVertexModifier> ("TestFrameVertexModifier");
    vimortest::Held heldFrame (frame);
    // Three different angles and three different scales, so that a swapped axis or a scale applied
    // to the wrong vector changes the result.
    const glm::vec3 angles { 0.3f, -0.7f, 1.1f }, scale { 2.0f, 0.5f, 3.0f };
    frame->rotation.setValue (angles.x, angles.y, angles.z, false);
    frame->scale.setValue (scale.x, scale.y, scale.z, false);
    vimortest::Held turned (new vimor::VertexModifiedGeometry (path.as<vimor::Geometry>()));
    turned.as<vimor::VertexModifiedGeometry>()->modifier.set (frame, false);

    vimor::ExtrudeGeometry extrusion;
    juce::String error;
    ASSERT_TRUE (bake (extrusion, *turned.as<vimor::Geometry>(), 1.0, error)) << error;
    const auto records = download (extrusion.pathVertices, *context);
    ASSERT_EQ (records.size(), 3u);

    // The number in each name is not the axis order: 1 comes from x, 2 from z and 3 from y. With
    // only x set the columns below turn about the z axis, with only z about the x axis and with
    // only y about the y axis.
    const float s1 = std::sin (angles.x), c1 = std::cos (angles.x), s2 = std::sin (angles.z), c2 = std::cos (angles.z), s3 = std::sin (angles.y),
                c3 = std::cos (angles.y);
    const glm::vec3 columns[3] = { { c1 * c3 + s1 * s2 * s3, c1 * s2 * s3 + c3 * s1, -c2 * s3 },
                                   { -c2 * s1, c1 * c2, s2 },
                                   { c3 * s1 * s2 + c1 * s3, s1 * s3 - c1 * c3 * s2, c2 * c3 } };
    // Dotting with the columns multiplies by the transposed matrix. The tangent (0, 0, 1)
    // therefore becomes the third components of the columns, (-c2 * s3, s2, c2 * c3).
    const auto turn = [&] (glm::vec3 d) { return glm::vec3 (glm::dot (d, columns[0]), glm::dot (d, columns[1]), glm::dot (d, columns[2])); };
    // The normal is stretched by scale.y and the bitangent by scale.x. The tangent keeps unit
    // length, so scale.z = 3 must not show in it.
    const glm::vec3 normal = turn ({ 0, 1, 0 }) * scale.y, tangent = turn ({ 0, 0, 1 }), bitangent = turn ({ 1, 0, 0 }) * scale.x;
    for (const auto& r : records)
        for (int k = 0; k < 3; ++k)
        {
            // In a record the normal starts at float 9, the tangent at 12 and the bitangent at 15.
            EXPECT_NEAR (r[9 + k], normal[k], 1e-5f);
            EXPECT_NEAR (r[12 + k], tangent[k], 1e-5f);
            EXPECT_NEAR (r[15 + k], bitangent[k], 1e-5f);
        }
    EXPECT_NEAR (records[2][2], 1.0f, 1e-6f); // positions stay
    turned.as<vimor::VertexModifiedGeometry>()->modifier.set (nullptr, false);
    releaseAll (extrusion, *context);
}

TEST_F (ExtrusionGLTest, SolidifyTurnsAStraightPathIntoATubeAroundIt)
{
    auto path = makePath (10);
    auto held = maskTestSupport3d::make ("SolidifyPathNodeModifier");
    auto& solidify = *held.as<vimor::SolidifyPathNodeModifier>();
    ASSERT_NE (solidify.generator.get(), nullptr);
    solidify.generator.set (circle (32, 0.1), true);
    auto& extrusion = solidify.getExtrusion();

    ASSERT_EQ (solidify.apply (*renderer, *path.as<vimor::Geometry>(), nullptr), &solidify.getOutputGeometry()) << solidify.getError();
    // 10 path segments times 32 circle lines make 320 quads, each of two triangles; the side lines
    // below also count 10 x 32.
    EXPECT_EQ (extrusion.sideSurface.getNumTriangles(), 640u);
    EXPECT_EQ (extrusion.sideLines.getNumLines(), 320u);
    EXPECT_EQ (extrusion.getNumGeometries(), 3u); // no caps
    const auto sides = download (extrusion.sideSurface, *context);
    ASSERT_EQ (sides.size(), 640u * 3u);
    float nearest = 1e9f, farthest = 0.0f;
    for (const auto& r : sides)
    {
        // The path lies on the z axis, so the distance from it is just the length of x and y.
        // Comparing nearest with farthest shows that the tube is round; comparing nearest with 0.1
        // shows that it has the circle's radius.
        const float d = std::hypot (r[0], r[1]);
        nearest = std::min (nearest, d);
        farthest = std::max (farthest, d);
        ASSERT_GE (r[2], -1e-6f);
        ASSERT_LE (r[2], 1.0f + 1e-6f);
    }
    EXPECT_LT (farthest - nearest, 1e-5f);
    EXPECT_NEAR (nearest, 0.1f, 1e-5f);

    // The circle at every path vertex, baked for an instanced draw: its 32 lines on the tube at z = k / 10.
    EXPECT_EQ (extrusion.vertexShapes.getNumLines(), 11u * 32u);
    EXPECT_FALSE (extrusion.vertexShapes.hasProperty (GeometryProperty::triangles));
    juce::String message;
    ASSERT_TRUE (extrusion.vertexShapesIfInstanced.prepareRender (*renderer, GeometryProperty::lines, true, message)) << message;
    ASSERT_NE (extrusion.vertexShapesIfInstanced.getLinesCopy(), nullptr);
    const auto rings = download (*extrusion.vertexShapesIfInstanced.getLinesCopy(), *context);
    ASSERT_EQ (rings.size(), 11u * 32u * 2u);
    for (size_t i = 0; i < rings.size(); ++i)
    {
        ASSERT_NEAR (std::hypot (rings[i][0], rings[i][1]), 0.1f, 1e-5f) << i;
        // Two records for each of 32 lines make 64 per ring, and the integer division i / 64 gives
        // the path vertex: record 130 belongs to ring 2, at z = 0.2.
        ASSERT_NEAR (rings[i][2], 0.1f * (float) (i / 64), 1e-5f) << i;
    }

    solidify.intensity.setValue (0.5);
    ASSERT_NE (solidify.apply (*renderer, *path.as<vimor::Geometry>(), nullptr), nullptr) << solidify.getError();
    EXPECT_EQ (extrusion.sideSurface.getNumTriangles(), 320u);
    for (const auto& r : download (extrusion.sideSurface, *context))
        ASSERT_LE (r[2], 0.5f + 1e-6f);

    // An intensity keeping no segment fails, and the node shows nothing: the side lines, computed
    // last, give the message.
    solidify.intensity.setValue (0.05);
    EXPECT_EQ (solidify.apply (*renderer, *path.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_TRUE (solidify.getError().startsWith ("Unable to solidify geometry using shape ")) << solidify.getError();
    // The middle of the message depends on the shape, so only its two ends are compared. The side
    // surface words its refusal differently ("no lines input path segments geometry"), so this
    // ending shows that the message is not the side surface's.
    EXPECT_TRUE (solidify.getError().endsWith (": no lines in input path geometry")) << solidify.getError();
    releaseAll (extrusion, *context);
}

TEST_F (ExtrusionGLTest, TheShapeCanKeepItsPlacementRelativeToOnePathVertex)
{
    auto path = makePath (10);
    auto held = maskTestSupport3d::make ("SolidifyPathNodeModifier");
    auto& solidify = *held.as<vimor::SolidifyPathNodeModifier>();
    auto& extrusion = solidify.getExtrusion();
    extrusion.glueToPath.setValue (false);
    // The index is the position times the 10 segments, rounded down: 0.999 gives 9.99 and so
    // vertex 9, not the last vertex 10. Position 0.0 has to stay last, because the lines checked
    // after the loop are those of its apply.
    for (const auto& [position, index] : { std::pair { 0.5, 5 }, std::pair { 0.999, 9 }, std::pair { 0.0, 0 } })
    {
        SCOPED_TRACE (position);
        extrusion.shapePositionInPath.setValue (position);
        ASSERT_NE (solidify.apply (*renderer, *path.as<vimor::Geometry>(), nullptr), nullptr) << solidify.getError();
        // These five parts each hold their own copy of the index and need the same reference
        // vertex; one left behind would come apart from the rest.
        for (auto* value : { &extrusion.sideSurface.shader.shapeVertexIndexInPath, &extrusion.sideLines.shader.shapeVertexIndexInPath,
                             &extrusion.startCapGeometry.shader.shapeVertexIndexInPath, &extrusion.endCapGeometry.shader.shapeVertexIndexInPath,
                             &extrusion.vertexShapes.vertexModifier.shapeVertexIndexInPath })
            EXPECT_EQ (value->getValue(), index);
    }
    // Relative to vertex 0, the shape at the first vertex is where it lies: the circle at z = 0.
    const auto lines = download (extrusion.sideLines, *context);
    ASSERT_FALSE (lines.empty());
    EXPECT_NEAR (lines[0][2], 0.0f, 1e-6f);
    // No generator is set in this test, so 0.1 is the radius of the circle the modifier comes
    // with.
    EXPECT_NEAR (std::hypot (lines[0][0], lines[0][1]), 0.1f, 1e-5f);
    releaseAll (extrusion, *context);
}

TEST_F (ExtrusionGLTest, CapsComeFromTheTriangulationWithTheirWindings)
{
    auto held = maskTestSupport3d::make ("ExtrudeShapeNodeModifier");
    auto& extrude = *held.as<vimor::ExtrudeShapeNodeModifier>();
    auto& extrusion = extrude.getExtrusion();
    // Here the shape is the input and the modifier's own generator supplies the path, the reverse
    // of solidify. The shape's generator stays held for the whole test because the geometry it
    // returns is used until the last apply.
    vimortest::Held shapeGenerator (circle (16, 0.5));
    auto* shape = shapeGenerator.as<vimor::CircleNodeGenerator>()->generateGeometry (*renderer);
    ASSERT_NE (shape, nullptr);

    struct Case
    {
        int winding;
        bool sideFlipped, startFlipped, endFlipped;
    };
    // The two caps face opposite ways along the path, so for either order exactly one of them is
    // flipped. The sides go with the start cap: clockwise flips both, counter-clockwise flips the
    // end cap alone.
    for (const auto& c : { Case { graphics::WindingOrder::clockwise, true, true, false }, Case { graphics::WindingOrder::counterClockwise, false, false, true } })
    {
        SCOPED_TRACE (c.winding);
        extrusion.shapeWindingOrder.setValue (c.winding);
        ASSERT_EQ (extrude.apply (*renderer, *shape, nullptr), &extrude.getOutputGeometry()) << extrude.getError();
        const auto capTriangles = extrusion.triangulation.getNumTriangles();
        ASSERT_GT (capTriangles, 0u);
        EXPECT_EQ (extrusion.getNumGeometries(), 5u);
        EXPECT_EQ (extrusion.startCapGeometry.getNumTriangles(), capTriangles);
        EXPECT_EQ (extrusion.endCapGeometry.getNumTriangles(), capTriangles);
        EXPECT_EQ (extrusion.sideSurface.flipWinding, c.sideFlipped);
        EXPECT_EQ (extrusion.startCapGeometry.flipWinding, c.startFlipped);
        EXPECT_EQ (extrusion.endCapGeometry.flipWinding, c.endFlipped);
        // The start cap at the first path vertex, its normals against the path; the end cap at the last one.
        const auto start = download (extrusion.startCapGeometry, *context), end = download (extrusion.endCapGeometry, *context);
        ASSERT_EQ (start.size(), 3 * capTriangles);
        ASSERT_EQ (end.size(), 3 * capTriangles);
        for (size_t i = 0; i < start.size(); ++i)
        {
            ASSERT_NEAR (start[i][2], 0.0f, 1e-6f);
            ASSERT_NEAR (end[i][2], 1.0f, 1e-6f);
            ASSERT_LE (std::hypot (start[i][0], start[i][1]), 0.5f + 1e-5f);
            // Float 11 is the z component of the normal. The caps share the triangulation and its
            // vertex order, so record i of one can be compared with record i of the other.
            ASSERT_NEAR (start[i][11], -end[i][11], 1e-6f);
        }
        // Each flipped part inverts the winding around its draw and restores it.
        flipping().flips = 0;
        drawn (extrusion, GeometryProperty::triangles, 1);
        // Two flips per flipped part: clockwise expects 2 x 2 = 4, counter-clockwise 2 x 1 = 2. An
        // odd count would mean that a part leaves the winding inverted for the next draw.
        EXPECT_EQ (flipping().flips, 2 * ((int) c.sideFlipped + (int) c.startFlipped + (int) c.endFlipped));
    }

    // Switching the caps off takes them out of the compound itself instead of leaving them in it
    // empty: the count falls from 5 to 3.
    extrusion.startCap.setValue (false);
    extrusion.endCap.setValue (false);
    ASSERT_NE (extrude.apply (*renderer, *shape, nullptr), nullptr) << extrude.getError();
    EXPECT_EQ (extrusion.getNumGeometries(), 3u);
    releaseAll (extrusion, *context);
}

TEST_F (ExtrusionGLTest, FailuresAndWarningsGiveTheirMessages)
{
    auto path = makePath (4);
    auto solidifyHeld = maskTestSupport3d::make ("SolidifyPathNodeModifier");
    auto& solidify = *solidifyHeld.as<vimor::SolidifyPathNodeModifier>();
    auto extrudeHeld = maskTestSupport3d::make ("ExtrudeShapeNodeModifier");
    auto& extrude = *extrudeHeld.as<vimor::ExtrudeShapeNodeModifier>();
    qel::SuccessStatus status;

    // A shape of points only cannot make a side surface.
    vimortest::Held points (new vimor::OwnedBufferArrayGeometry());
    auto& cloud = *points.as<vimor::OwnedBufferArrayGeometry>();
    cloud.addPrimitive ("points", graphics::PrimitiveType::points, 3);
    for (int i = 0; i < 3; ++i)
        cloud.addIndex (cloud.addVertex ({ 0.1f * (float) i, 0.2f * (float) (i % 2), 0 }, { 0, 0, 1 }, { 0, 0 }));
    cloud.update (*context);
    EXPECT_EQ (extrude.apply (*renderer, cloud, nullptr), nullptr);
    EXPECT_EQ (extrude.getError(), "Unable to extrude shape geometry (" + cloud.getClassName() + "): no lines in input geometry!");
    // The failed apply is remembered by the node: a later checkValidity reports it without another
    // apply.
    EXPECT_FALSE (extrude.checkValidity (status));

    // A path with triangles is still extruded along its lines, with a warning.
    vimortest::Held mixed (new vimor::OwnedBufferArrayGeometry());
    auto& both = *mixed.as<vimor::OwnedBufferArrayGeometry>();
    addTriangles (both, 1);
    both.addPrimitive ("path", graphics::PrimitiveType::lineStrip, 3);
    for (int i = 0; i < 3; ++i)
        both.addIndex (both.addVertexWithAllAttributes ({ 0, 0, 0.5f * (float) i }, { 0, 1, 0 }, { 0, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 1, 1, 1, 1 }));
    ASSERT_NE (solidify.apply (*renderer, both, nullptr), nullptr) << solidify.getError();
    EXPECT_EQ (solidify.getWarning(), "input path is a triangle based geometry");
    // checkValidity answers false for a warning as well as for an error, so its result alone does
    // not tell whether apply returned a geometry.
    EXPECT_FALSE (solidify.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "input path is a triangle based geometry");
    releaseAll (solidify.getExtrusion(), *context);

    solidify.generator.set (nullptr, true);
    EXPECT_EQ (solidify.apply (*renderer, *path.as<vimor::Geometry>(), nullptr), nullptr);
    EXPECT_EQ (solidify.getError(), "Missing shape generator");
    extrude.generator.set (nullptr, true);
    // The cloud still has no lines, yet the missing generator is what gets reported, so the new
    // error takes the place of the earlier one.
    EXPECT_EQ (extrude.apply (*renderer, cloud, nullptr), nullptr);
    EXPECT_EQ (extrude.getError(), "Missing path generator");
    EXPECT_FALSE (extrude.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing path generator");
    releaseAll (extrude.getExtrusion(), *context);
}

} // namespace extrusionGLTest
