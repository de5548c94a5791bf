// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shader structs of the parametric shapes, groups and signed-distance options
// on Mesa: a fragment stage asks one question and writes the answer as a colour.
#include "GeometryGLTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SphereGeometry.h"

namespace geometryFragmentsGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

/** Asks its geometry one question chosen by probe; answers are mapped into [0, 1] as noted. */
class TestSurfaceProbe : public qel::Object
{
    QEL_OBJECT (TestSurfaceProbe, qel::Object)

public:
    // Stores the fragment stage as text. A coordinate or distance is written as value / 4 + 0.5,
    // so [-2, 2] fills the range of a colour component and one byte step is 4 / 255, about 0.016
    // units. Components of a normal use value / 2 + 0.5. Expected bytes in the tests must follow
    // the same mapping, so change both together.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Probe 0 packs the hit flag, p.x, p.z and n.y into one colour; p.y is not reported. Probe
        // 1 tests contact at start and measures distances at start and end. Probe 2 samples with
        // the fixed number 0.37 and divides the length by 4 without the 0.5 offset, since a length
        // is not negative. Other values of probe write the surface normal with the u coordinate in
        // alpha.
        geometrytest::declareTestSource (c, "shaderSourceCode",
                                         "#include \"GeometryTestStages.kglsl\"\n"
                                         "#include \"Geometry.kglsl\"\n"
                                         "struct TestSurfaceProbe\n"
                                         "{\n"
                                         "    Geometry geometry;\n"
                                         "    int probe;\n"
                                         "    vec3 start;\n"
                                         "    vec3 end;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        FragmentOutput o;\n"
                                         "        o.color0 = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                                         "        if (probe == 0)\n"
                                         "        {\n"
                                         "            vec3 p;\n"
                                         "            vec3 n;\n"
                                         "            bool hit = geometry.rayHitTest (start, end, p, n);\n"
                                         "            o.color0 = vec4 (hit ? 1.0 : 0.0, p.x / 4.0 + 0.5, p.z / 4.0 + 0.5, n.y / 2.0 + 0.5);\n"
                                         "        }\n"
                                         "        else if (probe == 1)\n"
                                         "        {\n"
                                         "            vec3 n;\n"
                                         "            bool contact = geometry.isInContact (start, n);\n"
                                         "            o.color0 = vec4 (contact ? 1.0 : 0.0, geometry.computeSignedDistance (start) / 4.0 + 0.5, "
                                         "geometry.computeSignedDistance (end) / 4.0 + 0.5, 1.0);\n"
                                         "        }\n"
                                         "        else if (probe == 2)\n"
                                         "        {\n"
                                         "            BaseGeometryAttributes a;\n"
                                         "            bool sampled = geometry.sampleSurfaceInfo (0.37, a);\n"
                                         "            o.color0 = vec4 (sampled ? 1.0 : 0.0, a.position.y / 4.0 + 0.5, length (a.position - start) / 4.0, 1.0);\n"
                                         "        }\n"
                                         "        else\n"
                                         "        {\n"
                                         "            BaseGeometryAttributes a;\n"
                                         "            geometry.computeSurfaceInfo (start, a);\n"
                                         "            o.color0 = vec4 (a.normal * 0.5 + 0.5, a.texCoord.x);\n"
                                         "        }\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The names repeat the fields of the shader struct above, in the same order; rename a
        // field in both places.
        c.variable (&TestSurfaceProbe::geometry, "WeakPointer(Object)", "geometry");
        c.variable (&TestSurfaceProbe::probe, "Integer", "probe");
        c.variable (&TestSurfaceProbe::start, "Vector3d", "start");
        c.variable (&TestSurfaceProbe::end, "Vector3d", "end");
    }
    TestSurfaceProbe() : Object (staticMetaClass)
    {
        // The element type is spelled out because the four members have different classes, and a
        // bare braced list of their addresses would not deduce a common pointer type.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &geometry, &probe, &start, &end })
            member->setParent (this);
    }

    qel::WeakPointer<qel::Object> geometry;
    qel::Integer probe;
    graphics::Vector3d start, end;
};

/** Merges two distances with its options: writes merged / 2 + 0.5. */
class TestMergeProbe : public qel::Object
{
    QEL_OBJECT (TestMergeProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Red, green and blue carry the three results of the options for the same pair of
        // distances. Dividing by 2 instead of 4 maps [-1, 1] to the full range: a merged distance
        // of 0.5 would be written as 0.75.
        geometrytest::declareTestSource (c, "shaderSourceCode",
                                         "#include \"GeometryTestStages.kglsl\"\n"
                                         "#include \"SdfMergeOptions.kglsl\"\n"
                                         "struct TestMergeProbe\n"
                                         "{\n"
                                         "    SdfMergeOptions options;\n"
                                         "    vec2 distances;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        FragmentOutput o;\n"
                                         "        o.color0 = vec4 (options.mergeDistances (distances.x, distances.y) / 2.0 + 0.5, "
                                         "options.sdfMin (distances.x, distances.y) / 2.0 + 0.5, options.sdfMax (distances.x, distances.y) / 2.0 + 0.5, 1.0);\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // As in the surface probe, the names are those of the shader struct's fields.
        c.variable (&TestMergeProbe::options, "WeakPointer(Object)", "options");
        c.variable (&TestMergeProbe::distances, "Vector2d", "distances");
    }
    TestMergeProbe() : Object (staticMetaClass)
    {
        options.setParent (this);
        distances.setParent (this);
    }

    qel::WeakPointer<qel::Object> options;
    graphics::Vector2d distances;
};

class GeometryFragmentsTestLibrary : public qel::Library
{
public:
    GeometryFragmentsTestLibrary()
    {
        qel::declareClass<TestSurfaceProbe> (*this, "TestSurfaceProbe", "Object");
        qel::declareClass<TestMergeProbe> (*this, "TestMergeProbe", "Object");
    }
    // SetUpTestSuite looks the library up by this same name; if the two strings differed, the
    // lookup would miss it and a repeated setup would add it again.
    juce::String getName() const override { return "GeometryFragmentsTests"; }
};

class GeometryFragmentsGLTest : public opengltest::OpenGLContextTest
{
protected:
    // The base class goes first, then the graphics and geometry libraries with the pass-through
    // stage, and the probes last, because they declare variables of types such as Vector3d by
    // name.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        geometrytest::ensureGeometryGLTestLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so a second run in the same process may find
        // the probes already registered.
        if (top.findChildLibrary ("GeometryFragmentsTests") == nullptr)
            top.addChildLibrary (new GeometryFragmentsTestLibrary());
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    // Prepares the shader registry anew for each test, once the libraries of the suite are in
    // place.
    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // The registry is shut down and started again, and the recorded lines are emptied in
        // between, so that afterwards they belong to this start alone.
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
    }

    /** Draws a triangle covering the target with fragment and reads the centre. */
    Pixel draw (qel::Object& fragment)
    {
        // Created on the first draw of a test and reused by later ones. The context manages the
        // buffer; target only points to it.
        if (target == nullptr)
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 16, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        EXPECT_TRUE (target != nullptr && target->bind());
        context->clearColor (0, 0, 0, 0);
        // Collects what is reported while the program is built, so that a failed useProgram shows
        // those lines in the test output.
        opengltest::ReportRecorder recorder;
        bool changed = false;
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &fragment, nullptr, nullptr, changed)) << recorder.lines.joinIntoString ("\n");

        // The probes ignore their interpolated input, so each covered pixel gets the same colour
        // and one pixel is enough to read the answer.
        EXPECT_TRUE (drawCoveringTriangle());
        return readPixel (8, 8);
    }

    // Fills the probe, draws once and returns the raw bytes. The meaning of the points depends on
    // probe: 0 takes a segment from start to end, 1 takes two separate points, 2 uses start as the
    // point from which the sample's distance is measured, and 3 evaluates the surface at start.
    // Probes 2 and 3 ignore end.
    Pixel ask (qel::Object& geometry, int probe, const glm::vec3& start, const glm::vec3& end)
    {
        surface.geometry.set (&geometry, false);
        surface.probe.setValue (probe, false);
        surface.start.setValue (start, false);
        surface.end.setValue (end, false);
        return draw (surface);
    }

    // Allows two byte steps per component for rounding and shader precision. For a coordinate that
    // is 2 * 4 / 255, about 0.03 units, and for a component of a normal about 0.016.
    static void expectNear (const Pixel& actual, const Pixel& expected, const char* what)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[(size_t) i], expected[(size_t) i], 2) << what << ", component " << i;
    }

    /** value / 4 + 0.5 as a byte. */
    static std::uint8_t quarter (float value) { return (std::uint8_t) std::lround ((value / 4.0f + 0.5f) * 255.0f); }

    // Fetched from the context in SetUp, and still null when the test is skipped there. GoogleTest
    // builds a new fixture for each test, so target also starts as null every time.
    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    geometrytest::GeometryTestPassThrough vertex;
    TestSurfaceProbe surface;
};

// Checks both shapes against values worked out by hand. A zero maps to 127.5, which quarter rounds
// to 128; this is why 128 stands for a zero component in the expected normals.
TEST_F (GeometryFragmentsGLTest, ThePlaneAndTheSphereAnswerRaysDistancesAndSamplesAnalytically)
{
    // The expectations describe a square in the plane y = 0 reaching 0.5 from the origin along x
    // and z, with its normal along +y. The hit at x = 0.2 is read as 0.55 * 255, about 140.
    vimortest::Held plane (new vimor::PlaneGeometry());
    // A segment crossing y = 0 at (0.2, 0, 0.1) hits; one that stays above does not.
    expectNear (ask (*plane.object, 0, { 0.2f, 1, 0.1f }, { 0.2f, -1, 0.1f }), { 255, quarter (0.2f), quarter (0.1f), 255 }, "plane hit");
    // Only the flag is compared on a miss, as the position and normal have no agreed value then.
    EXPECT_EQ (ask (*plane.object, 0, { 0.2f, 1, 0.1f }, { 0.2f, 0.5f, 0.1f })[0], 0);
    // On the square there is contact; (1, 0.5, 0) is sqrt (0.5) away from its edge.
    expectNear (ask (*plane.object, 1, { 0.3f, 0, 0.3f }, { 1, 0.5f, 0 }), { 255, quarter (0.0f), quarter (std::sqrt (0.5f)), 255 }, "plane distance");
    // Samples lie on the square.
    const auto sampled = ask (*plane.object, 2, { 0, 0, 0 }, { 0, 0, 0 });
    // The flag must be exact, while the height may be off by one step because 127.5 can round
    // either way.
    EXPECT_EQ (sampled[0], 255);
    EXPECT_NEAR (sampled[1], quarter (0.0f), 1);
    // The corners are the farthest points of the square, sqrt (0.5) or about 0.707 from the
    // centre. Divided by 4 and scaled that gives 45, so with one step of tolerance the byte may be
    // at most 46.
    EXPECT_LE (sampled[2], (int) std::lround (std::sqrt (0.5f) / 4.0f * 255.0f) + 1);

    // A sphere of radius 1 around the origin. In the crossing case below, the line also meets the
    // sphere at x = -1, behind the start, so the answer has to be the exit point at x = 1.
    vimortest::Held sphere (new vimor::SphereGeometry());
    // From z = 5 towards z = -5: the hit is (0, 0, 1), its normal has no y.
    expectNear (ask (*sphere.object, 0, { 0, 0, 5 }, { 0, 0, -5 }), { 255, quarter (0.0f), quarter (1.0f), 128 }, "sphere hit");
    // A short segment crossing the surface from inside.
    expectNear (ask (*sphere.object, 0, { 0.5f, 0, 0 }, { 1.5f, 0, 0 }), { 255, quarter (1.0f), quarter (0.0f), 128 }, "sphere crossing");
    // This line runs parallel to the z axis at x = 2, one unit outside the sphere, and misses it.
    EXPECT_EQ (ask (*sphere.object, 0, { 2, 0, 5 }, { 2, 0, -5 })[0], 0);
    // The point (0, 1, 0) lies on the surface and counts as contact. The point (0, 0, 3) is 2
    // away, which maps to exactly 1 and so to 255, the upper end of what quarter can express.
    expectNear (ask (*sphere.object, 1, { 0, 1, 0 }, { 0, 0, 3 }), { 255, quarter (0.0f), quarter (2.0f), 255 }, "sphere distance");
    // Samples lie on the unit sphere: at distance 1 from the centre.
    const auto onSphere = ask (*sphere.object, 2, { 0, 0, 0 }, { 0, 0, 0 });
    EXPECT_EQ (onSphere[0], 255);
    // A length of 1 is written as 1 / 4, and 0.25 * 255 is 63.75, hence 64.
    EXPECT_NEAR (onSphere[2], 64, 2);
    // The surface frame at +x: normal +x, u = 0.5 + atan (1, 0) / 2 pi = 0.75.
    expectNear (ask (*sphere.object, 3, { 1, 0, 0 }, { 0, 0, 0 }), { 255, 128, 128, 191 }, "sphere frame");
}

// Asks the group the same questions as its members, first empty and then with a plane and a
// sphere. In the last question u is 0.5 + atan (0, 1) / 2 pi = 0.5, which gives the 128 in alpha.
TEST_F (GeometryFragmentsGLTest, AGroupTakesTheNearestHitAndTheSmallestDistance)
{
    vimortest::Held plane (new vimor::PlaneGeometry());
    vimortest::Held sphere (new vimor::SphereGeometry());
    vimortest::Held group (new vimor::SelectionGroupGeometry());
    auto* members = group.as<vimor::SelectionGroupGeometry>();
    // Without members: no hit and the distance 1e9.
    EXPECT_EQ (ask (*group.object, 0, { 0, 0, 5 }, { 0, 0, -5 })[0], 0);
    // Green holds the distance at start. The huge value is clamped to 1 when the colour is
    // written, so it reads as 255.
    EXPECT_EQ (ask (*group.object, 1, { 0, 3, 0 }, { 0, 0, 3 })[1], 255);

    members->setGeometries ({ plane.as<vimor::Geometry>(), sphere.as<vimor::Geometry>() });
    // From above, the sphere's top (y = 1) comes before the plane (y = 0), though the plane is first.
    const auto hit = ask (*group.object, 0, { 0.1f, 3, 0 }, { 0.1f, -3, 0 });
    EXPECT_EQ (hit[0], 255);
    EXPECT_NEAR (hit[1], quarter (0.1f), 2);
    // The smaller distance: (0, 3, 0) is 2 from the sphere, (3, 0, 0) is 2 from the sphere and 2.5 from the plane.
    expectNear (ask (*group.object, 1, { 0, 3, 0 }, { 3, 0, 0 }), { 0, quarter (2.0f), quarter (2.0f), 255 }, "group distance");
    // Sampling picks a member and samples it.
    EXPECT_EQ (ask (*group.object, 2, { 0, 0, 0 }, { 0, 0, 0 })[0], 255);
    // On the sphere at +z, far from the plane's square: the sphere's normal and texture coordinate.
    expectNear (ask (*group.object, 3, { 0, 0, 1 }, { 0, 0, 0 }), { 128, 128, 255, 128 }, "group frame");
    // The fixture's surface lives longer than the local group, so its pointer is cleared before
    // the group goes out of scope.
    surface.geometry.set (nullptr, false);
}

// Builds a program from the merge probe without drawing it, then looks in the registry's cache for
// the fragment shader and asks for its compile status.
TEST_F (GeometryFragmentsGLTest, MergeOptionsGenerateAFragmentTheDriverCompiles)
{
    TestMergeProbe merge;
    vimortest::Held held (new vimor::SdfMergeOptions());
    merge.options.set (held.object, false);
    opengltest::ReportRecorder recorder;
    bool changed = false;
    // The return value is not checked here; the verdict comes from the shader's own compile status
    // below.
    registry->useProgram (&vertex, nullptr, &merge, nullptr, nullptr, changed);
    int checked = 0;
    // Entries of another shader type give a null cast and are passed over, as are shaders whose
    // name does not mention the probe.
    for (auto& entry : registry->getShaderCache (2))
        if (auto* shader = dynamic_cast<graphics::KglslShader*> (entry.second.get()); shader != nullptr && shader->getName().contains ("TestMergeProbe"))
        {
            ++checked;
            EXPECT_TRUE (shader->compileStatus.isSuccess()) << shader->compileStatus.getMessage();
            EXPECT_TRUE (shader->source.getValue().contains ("mergeDistances"));
        }
    // Without this count the loop could find no shader at all and the test would still pass.
    EXPECT_EQ (checked, 1);
    // merge is declared before held and therefore destroyed after it, so the pointer is cleared
    // while the options still exist.
    merge.options.set (nullptr, false);
}

} // namespace geometryFragmentsGLTest
