// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shader interfaces of the geometry classes on Mesa: a fragment stage asks a geometry bound
// from its object for UVW coordinates, position indices, samples and ray hits.
#include "GeometryGLTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Generation/GenerationTestSupport.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace geometryShaderGLTest
{
using geometrytest::Mesh;
using Pixel = std::array<std::uint8_t, 4>;

/** A geometry whose shader struct is a sphere of radius 1 at the origin. */
class TestUnitSphereGeometry : public vimor::Geometry
{
    QEL_OBJECT (TestUnitSphereGeometry, vimor::Geometry)

public:
    // The struct supplies only the distance and the surface attributes. The ray and contact
    // queries the probe makes come from the Geometry struct it extends. At (2, 0, 0) the distance
    // is 2 - 1 = 1, so a ray along x = 2 misses.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        geometrytest::declareTestSource (c, "shaderSourceCode",
                                         "#include \"GeometryTestStages.kglsl\"\n"
                                         "#include \"Geometry.kglsl\"\n"
                                         "struct TestUnitSphereGeometry : Geometry\n"
                                         "{\n"
                                         "    float computeSignedDistance (vec3 p) { return length (p) - 1.0; }\n"
                                         "    void computeSurfaceInfo (vec3 p, out BaseGeometryAttributes a)\n"
                                         "    {\n"
                                         "        a.position = p;\n"
                                         "        a.normal = normalize (p);\n"
                                         "        a.tangent = vec3 (0.0);\n"
                                         "        a.bitangent = vec3 (0.0);\n"
                                         "        a.texCoord = vec2 (0.0);\n"
                                         "        a.color = vec4 (1.0);\n"
                                         "    }\n"
                                         "};\n");
    }
    TestUnitSphereGeometry() : Geometry (staticMetaClass) {}

    // The C++ side claims no property and no primitives, since the tests use this geometry only
    // through its shader struct.
    bool hasProperty (vimor::GeometryProperty::Value) const override { return false; }
    std::uint64_t getNumPoints() const override { return 0; }
    std::uint64_t getNumLines() const override { return 0; }
    std::uint64_t getNumTriangles() const override { return 0; }
};

/** A decorator that only forwards, through the shader struct it inherits. */
class TestForwardingGeometry : public vimor::DecoratorGeometry
{
    QEL_OBJECT (TestForwardingGeometry, vimor::DecoratorGeometry)

public:
    // Declares no shader source of its own, so drawing with it exercises the inherited one. The
    // default argument allows an instance without a target.
    explicit TestForwardingGeometry (vimor::Geometry* target = nullptr) : DecoratorGeometry (staticMetaClass, target) {}
};

/** The fragment stage: asks its geometry one question chosen by probe and writes the answer as a colour. */
class TestGeometryProbe : public qel::Object
{
    QEL_OBJECT (TestGeometryProbe, qel::Object)

public:
    // Answers are scaled to fit a colour channel: indices are divided by 255, so the byte read
    // back is the index itself, and lengths by 4, so 2 reads as about 128. Flags become 0 or 255.
    // Probe 5 writes a constant 0.5 in blue, which tells its two expected misses from a branch
    // that never ran. An unknown number leaves opaque black.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        geometrytest::declareTestSource (c, "shaderSourceCode",
                                         "#include \"GeometryTestStages.kglsl\"\n"
                                         "#include \"Geometry.kglsl\"\n"
                                         "struct TestGeometryProbe\n"
                                         "{\n"
                                         "    Geometry geometry;\n"
                                         "    int probe;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        FragmentOutput o;\n"
                                         "        o.color0 = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                                         "        if (probe == 0)\n"
                                         "            o.color0.xyz = geometry.getUVW (vec3 (1.0, 1.0, 2.0));\n"
                                         "        else if (probe == 1)\n"
                                         "            o.color0.xyz = vec3 (float (geometry.getVertexToPositionIndex (2)), float (geometry.getVertexToPositionIndex (7)), 0.0) / 255.0;\n"
                                         "        else if (probe == 2)\n"
                                         "        {\n"
                                         "            BaseGeometryAttributes a;\n"
                                         "            bool sampled = geometry.sampleSurfaceInfo (0.25, a);\n"
                                         "            GeometryAttributes g;\n"
                                         "            g.normal = a.normal;\n"
                                         "            o.color0.xyz = vec3 (sampled ? 1.0 : 0.0, a.position.x, g.normal.z);\n"
                                         "        }\n"
                                         "        else if (probe == 3)\n"
                                         "        {\n"
                                         "            vec3 p;\n"
                                         "            vec3 n;\n"
                                         "            bool hit = geometry.rayHitTest (vec3 (2.0, 0.0, 5.0), vec3 (2.0, 0.0, -5.0), p, n);\n"
                                         "            o.color0.xyz = vec3 (hit ? 1.0 : 0.0, p.z / 4.0, n.z);\n"
                                         "        }\n"
                                         "        else if (probe == 5)\n"
                                         "        {\n"
                                         "            vec3 p;\n"
                                         "            vec3 n;\n"
                                         "            bool contact = geometry.isInContact (vec3 (2.0, 2.1, 0.0), n);\n"
                                         "            bool hit = geometry.rayHitTest (vec3 (2.0, 0.0, 5.0), vec3 (2.0, 0.0, 4.0), p, n);\n"
                                         "            o.color0.xyz = vec3 (contact ? 1.0 : 0.0, hit ? 1.0 : 0.0, 0.5);\n"
                                         "        }\n"
                                         "        else if (probe == 4)\n"
                                         "        {\n"
                                         "            vec3 n;\n"
                                         "            bool contact = geometry.isInContact (vec3 (2.0, 2.0, 0.0), n);\n"
                                         "            o.color0.xyz = vec3 (contact ? 1.0 : 0.0, n.y, geometry.computeSignedDistance (vec3 (2.0, 0.0, 4.0)) / 4.0);\n"
                                         "        }\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n");
    }
    // The names match the members of the shader struct, which is how the values set in draw reach
    // the stage. The geometry is declared as a plain Object here, while the shader sees it as a
    // Geometry.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestGeometryProbe::geometry, "WeakPointer(Object)", "geometry");
        c.variable (&TestGeometryProbe::probe, "Integer", "probe");
    }
    TestGeometryProbe() : Object (staticMetaClass) {}

    // Does not keep the geometry alive: the test must hold its own reference while it draws.
    qel::WeakPointer<qel::Object> geometry;
    qel::Integer probe;
};

// Registers the three test classes, each with the name of its base class, so that they can be
// found by name like the SDK's own.
class GeometryShaderTestLibrary : public qel::Library
{
public:
    GeometryShaderTestLibrary()
    {
        qel::declareClass<TestUnitSphereGeometry> (*this, "TestUnitSphereGeometry", "Geometry");
        qel::declareClass<TestForwardingGeometry> (*this, "TestForwardingGeometry", "DecoratorGeometry");
        qel::declareClass<TestGeometryProbe> (*this, "TestGeometryProbe", "Object");
    }
    // SetUpTestSuite searches for this same text, so the two must change together.
    juce::String getName() const override { return "GeometryShaderTests"; }
};

// Gives each test a fresh registry state and draws single pixels whose colour is the shader's
// answer. The stages are members, so they stay valid from one draw to the next.
class GeometryShaderGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        // Must come before the test library is added, because the test classes derive from classes
        // this one registers.
        geometrytest::ensureGeometryGLTestLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library may already hold the test library when the suite is set up again
        // in the same process, and it must not be added twice.
        if (top.findChildLibrary ("GeometryShaderTests") == nullptr)
            top.addChildLibrary (new GeometryShaderTestLibrary());
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A return or skip in the base SetUp leaves only that function, so it is checked again
        // here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // Reset and initialised again so that the sources are collected with the test classes
        // registered. The lines are cleared in between, so they describe this initialisation
        // alone.
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
    }

    /** Draws a triangle covering the 16 by 16 target with the probe and reads the centre. */
    Pixel draw (qel::Object& geometry, int probe)
    {
        // Created by the first draw of a test and reused by the later ones. Each test has its own
        // fixture object, so the pointer starts out null again.
        if (target == nullptr)
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 16, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        EXPECT_TRUE (target != nullptr && target->bind());
        // The clear leaves alpha at 0 while the probe writes 1, so an alpha of 255 shows that the
        // pixel was really drawn.
        context->clearColor (0, 0, 0, 0);
        fragment.geometry.set (&geometry, false);
        fragment.probe.setValue (probe, false);

        // Created before the program is built, so that messages reported while building it appear
        // in the failure text.
        opengltest::ReportRecorder recorder;
        bool changed = false;
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &fragment, nullptr, nullptr, changed)) << recorder.lines.joinIntoString ("\n");

        EXPECT_TRUE (drawCoveringTriangle());
        // The centre of the 16 by 16 target, well inside the covering triangle.
        return readPixel (8, 8);
    }

    static void expectNear (const Pixel& actual, const Pixel& expected)
    {
        // A tolerance of 2 absorbs rounding: 0.5 is 127.5 of 255 and may be read as 127 or 128.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[(size_t) i], expected[(size_t) i], 2) << "component " << i;
    }

    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    geometrytest::GeometryTestPassThrough vertex;
    TestGeometryProbe fragment;
};

TEST_F (GeometryShaderGLTest, TheGeometryClassesRegisterTheirSourcesAndSharedIncludesOnce)
{
    // These lines come from initializeGlsl in SetUp. Several classes share includes, and
    // registering them must not report a clash.
    EXPECT_FALSE (initialisation.lines.joinIntoString ("\n").contains ("conflict")) << initialisation.lines.joinIntoString ("\n");
    const auto& files = registry->getSourceLibrary()->getFiles();
    for (const char* name : { "Geometry.kglsl", "BufferArrayGeometry.kglsl", "DecoratorGeometry.kglsl", "HomogeneousTransformGeometry.kglsl",
                              "BaseGeometryAttributes.kglsl", "Common.kglsl", "Random.kglsl", "CreateReferential.kglsl" })
        EXPECT_EQ (files.count (name), 1u) << name;
    // The owned variant adds no shader file under its own name, although Mesh uses that class in
    // the tests below.
    EXPECT_EQ (files.count ("OwnedBufferArrayGeometry.kglsl"), 0u);

    auto* cls = qel::findClassByName ("HomogeneousTransformGeometry");
    // Stops the test here, since the next line dereferences the class.
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "Graphics/Geometry/HomogeneousTransformGeometry.kglsl");
}

TEST_F (GeometryShaderGLTest, ABufferArrayGeometryMapsPositionsToItsBoxAndIndicesToSharedPositions)
{
    Mesh mesh;
    // The sides differ so that mixed-up axes show: (1, 1, 2) divided by (2, 4, 8) is (0.5, 0.25,
    // 0.25), which reads as 128, 64, 64.
    geometrytest::addBox (*mesh, glm::vec3 (0.0f), glm::vec3 (2.0f, 4.0f, 8.0f));
    // The bounds are computed before the draw, because the UVW answer is relative to the box.
    ASSERT_TRUE (mesh->updateBounds (*context));
    mesh->update (*context);
    // (1, 1, 2) in the box from 0 to (2, 4, 8).
    expectNear (draw (*mesh, 0), { 128, 64, 64, 255 });

    // Without a table every vertex is its own position; with one, the table's entry.
    expectNear (draw (*mesh, 1), { 2, 7, 0, 255 });
    // Vertex 2 now maps to 5, while vertex 7 lies past the three entries and still maps to itself.
    // No update follows, so the next draw has to pick up the table by itself.
    mesh->setVertexToPositionIndices ({ 9, 9, 5 }, 10);
    expectNear (draw (*mesh, 1), { 5, 7, 0, 255 });
}

TEST_F (GeometryShaderGLTest, ABufferArrayGeometrySamplesItsTrianglesOnlyWhenItHasSome)
{
    Mesh mesh;
    mesh->addPrimitive ("quad", graphics::PrimitiveType::triangles, 6);
    // Two triangles with six separate vertices. The corners (0, 0), (1, 0), (1, 1) run
    // counter-clockwise seen from +z, and so do those of the second triangle.
    for (auto corner : { glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 0), glm::vec2 (1, 1), glm::vec2 (0, 1) })
        mesh->addIndexedVertex (glm::vec3 (corner, 0.0f), glm::vec3 (0, 0, 1), corner);
    mesh->update (*context);
    // Red says whether a sample was found and blue holds the normal's z. Green, the sample's x, is
    // not checked, as it depends on where the sample lands.
    const auto sampled = draw (*mesh, 2);
    EXPECT_EQ (sampled[0], 255);
    EXPECT_EQ (sampled[2], 255); // counter-clockwise: normal +z

    Mesh empty;
    empty->update (*context);
    // With no triangles only the flag in red carries an answer: it must be 0.
    EXPECT_EQ (draw (*empty, 2)[0], 0);
}

// Probe 5 checks the near misses on the sphere of radius 2 around (2, 0, 0). The point (2, 2.1, 0)
// is 0.1 outside it, and the ray from z = 5 ends at z = 4, 1 along a path that needs 3 to reach
// the surface at z = 2.
TEST_F (GeometryShaderGLTest, ATransformedGeometryIsHitContactedAndMeasuredWhereTheMatrixPutsIt)
{
    auto* sphere = new TestUnitSphereGeometry();
    // The test holds one counted reference to each of the three geometries and gives them back at
    // the end.
    sphere->addReference();
    // The unit sphere at the origin: the ray at x = 2 misses it.
    EXPECT_EQ (draw (*sphere, 3)[0], 0);

    // Doubled and moved to x = 2: the ray from z = 5 hits (2, 0, 2) with normal +z.
    auto* transformed = new vimor::HomogeneousTransformGeometry (sphere);
    transformed->addReference();
    // glm multiplies on the right, so the scale applies first and the move second: the centre is
    // (2, 0, 0) and the radius 2. In the other order the centre would land at x = 4.
    transformed->localMatrix.setMatrix (glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (2, 0, 0)), glm::vec3 (2.0f)));
    // The hit at z = 2 is written as 2 / 4 and reads as 128, and the normal's z of 1 reads as 255.
    expectNear (draw (*transformed, 3), { 255, 128, 255, 255 });

    // (2, 2, 0) lies on its surface with normal +y; (2, 0, 4) is 2 away, as twice the local distance of 1.
    expectNear (draw (*transformed, 4), { 255, 255, 128, 255 });
    // Off the surface there is no contact; a segment shorter than the distance to the surface misses.
    expectNear (draw (*transformed, 5), { 0, 0, 128, 255 });

    // A forwarding decorator answers as the geometry it decorates.
    auto* forwarding = new TestForwardingGeometry (transformed);
    forwarding->addReference();
    // Two decorators are chained here, so the same bytes as for the transformed geometry show that
    // neither the hit nor the distance is altered on the way.
    expectNear (draw (*forwarding, 3), { 255, 128, 255, 255 });
    expectNear (draw (*forwarding, 4), { 255, 255, 128, 255 });

    // The reference compiler accepts every fragment stage generated above.
    int checked = 0;
    for (auto& entry : registry->getShaderCache (2))
        if (auto* shader = dynamic_cast<graphics::KglslShader*> (entry.second.get()))
        {
            // Counted so that the loop cannot pass by finding no shader at all.
            ++checked;
            EXPECT_EQ (generationTestSupport::validatorComplaints (shader->source.getValue().toStdString(), kglsl::fragmentStage), "");
        }
    // Six draws but three shaders, one for each geometry class bound: the probe number is a
    // variable, so changing it needs no new source.
    EXPECT_EQ (checked, 3);
    // The fragment stage is a fixture member and outlives the geometries, so it lets go of the
    // last one before that is released.
    fragment.geometry.set (nullptr, false);
    // Released from the outside in, so a decorator goes before the geometry it points to.
    forwarding->releaseReference();
    transformed->releaseReference();
    sphere->releaseReference();
}
} // namespace geometryShaderGLTest
