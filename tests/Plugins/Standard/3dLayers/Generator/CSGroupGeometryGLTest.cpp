// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The CSG group's shader struct on Mesa, through the real program registry: a group generator
// with box, sphere, capsule and torus members, asked by a fragment probe for signed distances and surface
// attributes over a grid of points, written to an RGBA32F target and compared with the same
// formulas computed here.
#include "../../../../Libraries/VimorSDK/Graphics/Geometry/GeometryGLTestSupport.h"
#include "../_3dLayersTestSupport.h"
#include "Mesh/MeshCheckSupport.h"

#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Generator/GroupNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace csGroupGeometryGLTest
{
using Rgba = std::array<float, 4>;

/** Asks its geometry about the point origin + uv.x axisU + uv.y axisV of each fragment: probe 0
    writes (distance, normal), probe 1 (texture coordinate, colour's red, distance of the answered
    position from the point), probe 2 (tangent, bitangent's length). */
class TestCsgProbe : public qel::Object
{
    QEL_OBJECT (TestCsgProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The kglsl struct reads fields named geometry, probe, origin, axisU and axisV, the same
        // names that declareVariables gives the C++ members, so a rename has to be made in both
        // places. computeSurfaceInfo runs before the branch for every probe value; the signed
        // distance is asked for in probe 0 alone.
        geometrytest::declareTestSource (c, "shaderSourceCode",
                                         "#include \"GeometryTestStages.kglsl\"\n"
                                         "#include \"Geometry.kglsl\"\n"
                                         "struct TestCsgProbe\n"
                                         "{\n"
                                         "    Geometry geometry;\n"
                                         "    int probe;\n"
                                         "    vec3 origin;\n"
                                         "    vec3 axisU;\n"
                                         "    vec3 axisV;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        vec3 p = origin + v.uv.x * axisU + v.uv.y * axisV;\n"
                                         "        BaseGeometryAttributes a;\n"
                                         "        geometry.computeSurfaceInfo (p, a);\n"
                                         "        FragmentOutput o;\n"
                                         "        if (probe == 0)\n"
                                         "            o.color0 = vec4 (geometry.computeSignedDistance (p), a.normal);\n"
                                         "        else if (probe == 1)\n"
                                         "            o.color0 = vec4 (a.texCoord, a.color.r, length (a.position - p));\n"
                                         "        else\n"
                                         "            o.color0 = vec4 (a.tangent, length (a.bitangent));\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestCsgProbe::geometry, "WeakPointer(Object)", "geometry");
        c.variable (&TestCsgProbe::probe, "Integer", "probe");
        c.variable (&TestCsgProbe::origin, "Vector3d", "origin");
        c.variable (&TestCsgProbe::axisU, "Vector3d", "axisU");
        c.variable (&TestCsgProbe::axisV, "Vector3d", "axisV");
    }
    TestCsgProbe() : Object (staticMetaClass)
    {
        // The constructor attaches this object's own five members, while declareVariables
        // describes them through member pointers. A new variable has to be added to both lists.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &geometry, &probe, &origin, &axisU, &axisV })
            member->setParent (this);
    }

    // Filled anew by ask with the geometry the group generates, and emptied in TearDown before the
    // group is released, because the probe outlives the group within the fixture.
    qel::WeakPointer<qel::Object> geometry;
    // Selects what the single RGBA target carries: 0 and 1 have their own branches, and any other
    // value takes the tangent branch.
    qel::Integer probe;
    graphics::Vector3d origin, axisU, axisV;
};

class CsgProbeLibrary : public qel::Library
{
public:
    CsgProbeLibrary() { qel::declareClass<TestCsgProbe> (*this, "TestCsgProbe", "Object"); }
    // SetUpTestSuite searches the top-level library for exactly this name before adding the
    // library, so the two strings must stay equal.
    juce::String getName() const override { return "CsgProbeTests"; }
};

// ---- The members' and the merge's formulas, on the CPU in single precision.

/** A member placed by matrix m: the box of size scale (the member's local matrix) or the unit sphere. */
struct Member
{
    // Chooses between cube and sphere in distance while solid is empty, and in normal whatever
    // solid holds.
    bool box;
    // Maps the member's own space to the group's; both methods invert it to bring a point back to
    // the unit solid.
    glm::mat4 m;
    /** The solid's own distance in its space; empty for the box and the unit sphere. */
    std::function<float (glm::vec3)> solid {};

    // Brings p into the member's space, evaluates the unit solid there and scales the result back.
    // A solid that has been set takes precedence over the box flag.
    float distance (glm::vec3 p) const
    {
        const glm::vec3 q = glm::vec3 (glm::inverse (m) * glm::vec4 (p, 1.0f));
        // The longest column of m is the largest axis scale, so under uneven scaling the result is
        // not the Euclidean gap. For the box of size (1, 0.6, 0.8) s is 1: a point 0.5 above its
        // centre has q.y = 0.8333 and gets 0.3333, although the face is 0.2 away. The reference
        // has to keep this scaling to agree with the shader's answers.
        const float s = std::max (glm::length (glm::vec3 (m[0])), std::max (glm::length (glm::vec3 (m[1])), glm::length (glm::vec3 (m[2]))));
        if (solid)
            return s * solid (q);
        if (! box)
            return s * (glm::length (q) - 1.0f);
        const glm::vec3 d = glm::abs (q) - glm::vec3 (0.5f);
        const glm::vec3 inside = glm::min (d, glm::vec3 (0.0f));
        // The first term counts outside the cube and the second inside; the other one is zero in
        // each case. At the centre d is -0.5 on all axes, which gives -0.5 times s.
        return s * (glm::length (glm::max (d, glm::vec3 (0.0f))) + std::max (inside.x, std::max (inside.y, inside.z)));
    }

    // Takes the unit solid's normal at p and carries it into the group's space. The sphere branch
    // needs p away from the member's centre, where q has no direction to normalise. The solid
    // function plays no part here, so members that set one are compared by distance alone.
    glm::vec3 normal (glm::vec3 p) const
    {
        const glm::vec3 q = glm::vec3 (glm::inverse (m) * glm::vec4 (p, 1.0f));
        glm::vec3 n;
        if (! box)
            n = glm::normalize (q);
        else
        {
            // The nearest face of the unit cube, earlier faces winning ties.
            const glm::vec3 c = q + 0.5f;
            // Distances from the point to the six faces, in the same order as normals below. For
            // (-1.3, 0.1, 0) on the test box c is (0, 0.667, 0.5), so the second entry is 0 and
            // the normal is -X. The strict comparison in the loop keeps the earlier face on a tie.
            const float candidates[] = { std::abs (1.0f - c.x), std::abs (c.x), std::abs (1.0f - c.y), std::abs (c.y), std::abs (1.0f - c.z), std::abs (c.z) };
            const glm::vec3 normals[] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
            int face = 0;
            for (int i = 1; i < 6; ++i)
                if (candidates[i] < candidates[face])
                    face = i;
            n = normals[face];
        }
        // With w = 0 the translation drops out but the scale stays, so the result need not have
        // unit length: the +Y normal of a box 0.6 high comes back with length 0.6. The blend in
        // the normals test relies on these lengths and normalises the sum afterwards.
        return glm::vec3 (m * glm::vec4 (n, 0.0f));
    }
};

// The smaller of a and b, rounded where both are below r. With a = b = 0.1 and r = 0.2, u is (0.5,
// 0.5) and the result is 0.2 * (1 - 0.7071) = 0.0586 instead of 0.1. As soon as one distance
// reaches r its part of u is zero and the plain minimum comes out: 0.5 and 0.1 give 0.1.
float hardOrFilletMin (float a, float b, float r)
{
    // Radius 0 stands for the hard minimum and has to leave before the divisions by r.
    if (r == 0.0f)
        return std::min (a, b);
    const float d1 = a / r, d2 = b / r;
    const glm::vec2 u = glm::max (glm::vec2 (1.0f - d1, 1.0f - d2), glm::vec2 (0.0f));
    return r * (std::max (1.0f, std::min (d1, d2)) - glm::length (u));
}

float hardOrFilletMax (float a, float b, float r)
{
    if (r == 0.0f)
        return std::max (a, b);
    const float d1 = a / r, d2 = b / r;
    const glm::vec2 u = glm::max (glm::vec2 (1.0f + d1, 1.0f + d2), glm::vec2 (0.0f));
    return r * (std::min (-1.0f, std::max (d1, d2)) + glm::length (u));
}

/** The merge of added into existing by merger at opacity, hard or through a fillet of radius r. */
float merge (int merger, float e, float a, float opacity, float r)
{
    // Mergers without a case of their own, 0 and 2 among those the tests use, end in the default
    // branch, the union. The order of the arguments matters: e is the running distance, a the
    // member being merged into it.
    float merged;
    switch (merger)
    {
        case 1: merged = a; break;
        case 3: merged = hardOrFilletMax (e, -a, r); break;
        case 4: merged = hardOrFilletMax (e, a, r); break;
        // Solid where exactly one of the two is. Hard and at full opacity, e = -0.3 and a = -0.1
        // give min (0.1, 0.3) = 0.1, outside, while e = -0.3 and a = 0.2 give -0.2, inside.
        // Opacity enters here and again in the final blend: at 0.6 the first pair gives merged =
        // -0.06 and then -0.156.
        case 5: merged = hardOrFilletMin (hardOrFilletMax (e, e + (-a - e) * opacity, r), hardOrFilletMax (-e, a, r), r); break;
        // A tube of radius r around the curve where both surfaces meet; with r = 0 the value never
        // falls below zero.
        case 6: merged = glm::length (glm::vec2 (e, a)) - r; break;
        // Cuts a notch with slanted sides into e along the surface of a. The merge is not neutral
        // for r = 0: e = -1 and a = 0 give -0.707.
        case 7: merged = std::max (e, (e + r - std::abs (a)) * std::sqrt (0.5f)); break;
        // Removes a channel of depth r and half width r along the surface of a: e = -0.1, a = 0
        // and r = 0.2 give min (0.1, 0.2) = 0.1, which is outside.
        case 8: merged = std::max (e, std::min (e + r, r - std::abs (a))); break;
        // The counterpart of the channel, a raised ridge: e = 0.1, a = 0 and r = 0.2 give max
        // (-0.1, -0.2) = -0.1, which is inside.
        case 9: merged = std::min (e, std::max (e - r, std::abs (a) - r)); break;
        default: merged = hardOrFilletMin (e, a, r); break;
    }
    // Opacity moves from the running distance towards the merged one. Replacing e = 0.5 by a = 0.1
    // at 0.6 gives 0.26, and at 0 the result is e for every merger.
    return e + (merged - e) * opacity;
}

class CSGroupGeometryGLTest : public opengltest::OpenGLContextTest
{
protected:
    // Edge length of the square target in pixels. pointOf, the read-back and the row indexing in
    // the tests all count on the same value.
    static constexpr int size = 16;

    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        geometrytest::ensureGeometryGLTestLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite, so the lookup keeps a repeated suite set-up
        // from adding a second copy.
        if (top.findChildLibrary ("CsgProbeTests") == nullptr)
            top.addChildLibrary (new CsgProbeLibrary());
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skipped or failed base set-up leaves nothing to test with. Leaving here keeps group
        // null, which TearDown checks for.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // The registry is taken down and initialised again for every test, after the suite set-up
        // has registered the probe's library.
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
        group = scenetest::make<vimor::GroupNodeGenerator> ("GroupNodeGenerator");
        ASSERT_NE (group, nullptr);
        // The fixture's own reference, given back in TearDown.
        group->addReference();
    }

    void TearDown() override
    {
        // The probe's geometry comes from the group, so the pointer is dropped before the group
        // may go. The base class tears down last, after both.
        probe.geometry.set (nullptr, false);
        if (group != nullptr)
            group->releaseReference();
        opengltest::OpenGLContextTest::TearDown();
    }

    /** A member of class name at position; its CPU twin is appended to members. */
    void addMember (const char* name, glm::vec3 position, glm::vec3 boxSize = glm::vec3 (1.0f))
    {
        auto* member = scenetest::make<vimor::NodeGenerator> (name);
        ASSERT_NE (member, nullptr) << name;
        group->generators.append (member, true);
        auto* placement = scenetest::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        placement->position.setValue (position.x, position.y, position.z);
        member->placement.set (placement, true);
        // Only a box takes boxSize. For any other class the argument has no effect, and the CPU
        // twin is left unscaled to match.
        const bool box = dynamic_cast<vimor::BoxNodeGenerator*> (member) != nullptr;
        if (box)
            static_cast<vimor::BoxNodeGenerator*> (member)->size.setSize (boxSize.x, boxSize.y, boxSize.z);
        // Called after placement and size have their values, so that the matrix can take up both.
        member->updateMatrix();
        // Scale is applied first and translation second, so the position itself is not scaled.
        // Twins are appended in the order of group->generators; the tests index members by that
        // order, and mergers that treat their two inputs differently depend on it.
        members.push_back ({ box, glm::translate (glm::mat4 (1.0f), position) * (box ? glm::scale (glm::mat4 (1.0f), boxSize) : glm::mat4 (1.0f)) });
    }

    /** The box of size (1, 0.6, 0.8) around (-0.8, 0, 0), then the unit sphere around (0.6, 0, 0). */
    void addBoxAndSphere()
    {
        addMember ("BoxNodeGenerator", { -0.8f, 0.0f, 0.0f }, { 1.0f, 0.6f, 0.8f });
        addMember ("ParametricNodeGenerator(SphereGeometry)", { 0.6f, 0.0f, 0.0f });
    }

    /** The point of pixel (x, y) of the grid spanning origin ± axisU ± axisV. */
    static glm::vec3 pointOf (int x, int y, glm::vec3 origin, glm::vec3 axisU, glm::vec3 axisV)
    {
        // The pixel's centre mapped to -1..1, the counterpart of v.uv in the probe's shader: with
        // size 16, x = 0 gives -0.9375, x = 8 gives 0.0625 and x = 15 gives 0.9375.
        return origin + ((2.0f * (float) x + 1.0f) / size - 1.0f) * axisU + ((2.0f * (float) y + 1.0f) / size - 1.0f) * axisV;
    }

    /** Every pixel's answer to probe over the grid, rows from the bottom. */
    std::vector<Rgba> ask (int which, glm::vec3 origin, glm::vec3 axisU = glm::vec3 (0.0f), glm::vec3 axisV = glm::vec3 (0.0f))
    {
        // The geometry is requested again on every call, since tests change the group's merger,
        // offset or inverse between calls.
        auto* geometry = group->generateGeometry (renderer);
        EXPECT_NE (geometry, nullptr);
        probe.geometry.set (geometry, false);
        probe.probe.setValue (which, false);
        probe.origin.setValue (origin, false);
        probe.axisU.setValue (axisU, false);
        probe.axisV.setValue (axisV, false);
        // Created by a test's first call and reused by its later ones. The 32-bit float format
        // brings back negative distances and values as large as 1e9 unclamped.
        if (target == nullptr)
        {
            graphics::FrameBufferParameters parameters (size, size, 1, false);
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false, false,
                                             graphics::CubeFace::positiveX);
            target = context->createManagedFrameBuffer (parameters, nullptr, "Target");
        }
        EXPECT_TRUE (target != nullptr && target->bind());
        context->clearColor (0, 0, 0, 0);
        // Has to exist before useProgram so that reports made while the program is built can be
        // printed with the failure.
        opengltest::ReportRecorder recorder;
        bool changed = false;
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &probe, nullptr, nullptr, changed)) << recorder.lines.joinIntoString ("\n");
        EXPECT_TRUE (drawCoveringTriangle());
        std::vector<Rgba> pixels ((size_t) (size * size));
        // OpenGL binds read and draw frame buffers separately, and readPixels takes the read
        // binding, so it is pointed at the target just drawn. Rows arrive from the bottom, which
        // makes y * size + x the pixel that pointOf (x, y) describes.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, size, size, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }

    /** The distances the group's shader answers over the grid against reference. */
    void expectDistances (const std::function<float (glm::vec3)>& reference, const std::string& what)
    {
        // The grid runs over x from -1.7 to 1.3 and y from -1.025 to 1.225, and its tilt takes z
        // from about -0.15 to 0.41, so it passes through the inside, the surface and the outside
        // of the members.
        const glm::vec3 origin (-0.2f, 0.1f, 0.13f), axisU (1.6f, 0.0f, 0.0f), axisV (0.0f, 1.2f, 0.3f);
        const auto pixels = ask (0, origin, axisU, axisV);
        // Both loops stop at four mismatches, as one wrong formula would otherwise report up to
        // 256 points.
        int failures = 0;
        for (int y = 0; y < size && failures < 4; ++y)
            for (int x = 0; x < size && failures < 4; ++x)
            {
                const auto p = pointOf (x, y, origin, axisU, axisV);
                const float expected = reference (p), actual = pixels[(size_t) (y * size + x)][0];
                if (std::abs (actual - expected) > 1e-4f)
                {
                    ++failures;
                    ADD_FAILURE() << what << " at (" << p.x << ", " << p.y << ", " << p.z << "): " << actual << " instead of " << expected;
                }
            }
    }

    graphics::ShaderProgramRegistry* registry = nullptr;
    // Stays null until the first ask.
    graphics::GLFrameBuffer* target = nullptr;
    geometrytest::GeometryTestPassThrough vertex;
    TestCsgProbe probe;
    vimor::DummyGraphicsRenderer renderer;
    vimor::GroupNodeGenerator* group = nullptr;
    // CPU twins of the group's members, index for index.
    std::vector<Member> members;
};

TEST_F (CSGroupGeometryGLTest, EveryMergerGivesTheMembersMergedDistance)
{
    addBoxAndSphere();
    for (int merger = 0; merger <= 9; ++merger)
        for (const float opacity : { 1.0f, 0.6f })
            for (const bool joined : { false, true })
            {
                group->merger.setValue (merger);
                group->mergeOpacity.setValue (opacity);
                group->joiner.enabled.setValue (joined);
                // The radius is set even while the joiner is disabled, so those passes also show
                // that a disabled joiner's radius has no effect.
                group->joiner.radius.setValue (0.2);
                // Pipe, engrave, groove and tongue use the radius, which is 0 without a joiner.
                const float r = joined ? 0.2f : 0.0f;
                // The box was added first and is the running distance; the sphere is merged into
                // it.
                expectDistances ([&] (glm::vec3 p) { return merge (merger, members[0].distance (p), members[1].distance (p), opacity, r); },
                                 "merger " + std::to_string (merger) + " at " + std::to_string (opacity) + (joined ? " joined" : ""));
            }
}

TEST_F (CSGroupGeometryGLTest, AddingIsTheUnionShiftedByTheOffsetAndInverseTurnsItInsideOut)
{
    addBoxAndSphere();
    const auto unionOf = [this] (glm::vec3 p) { return std::min (members[0].distance (p), members[1].distance (p)); };
    for (const auto merger : { vimor::SdfMerger::passThrough, vimor::SdfMerger::add })
    {
        group->merger.setValue (merger);
        expectDistances (unionOf, "union");
        // The offset is subtracted from the distance, so the solid grows: a point 0.25 outside the
        // union now lies on the surface.
        group->getGroupGeometry().distanceOffset.setValue (0.25);
        expectDistances ([&] (glm::vec3 p) { return unionOf (p) - 0.25f; }, "offset union");
        group->getGroupGeometry().inverse.setValue (true);
        // Inversion negates the distance after the offset has been applied: -(d - 0.25) = 0.25 -
        // d.
        expectDistances ([&] (glm::vec3 p) { return 0.25f - unionOf (p); }, "inverse");
        // Back to neutral values, because the next merger starts with the plain union again.
        group->getGroupGeometry().distanceOffset.setValue (0.0);
        group->getGroupGeometry().inverse.setValue (false);
    }
    // At 0 % each merge keeps the running distance: the first member alone.
    group->mergeOpacity.setValue (0.0);
    // The merger is still add from the loop's last pass, so the box alone can only result from the
    // opacity.
    expectDistances ([this] (glm::vec3 p) { return members[0].distance (p); }, "opacity 0");
}

TEST_F (CSGroupGeometryGLTest, ABoxACapsuleAndATorusAddUpToTheirUnion)
{
    addMember ("BoxNodeGenerator", { -0.8f, 0.0f, 0.0f }, { 1.0f, 0.6f, 0.8f });
    addMember ("CapsuleNodeGenerator", { 0.6f, -0.5f, 0.0f });
    // The capsule's twin has no scale, so s is 1 and the function's value passes through
    // unchanged. The assignment must directly follow its addMember, as back() means the newest
    // member, and the numbers must agree with the sizes the generator has when none are set.
    members.back().solid = [] (glm::vec3 q) { return meshcheck::capsuleDistance (q, 0.1f, 1.0f); };
    addMember ("TorusNodeGenerator", { 0.2f, 0.3f, 0.0f });
    members.back().solid = [] (glm::vec3 q) { return meshcheck::torusDistance (q, 1.0f, 0.2f); };
    // Merging one member after another by minimum gives the same value as the minimum of all
    // three, so the order of addition doesn't matter here.
    const auto unionOf = [this] (glm::vec3 p) { return std::min (members[0].distance (p), std::min (members[1].distance (p), members[2].distance (p))); };
    for (const auto merger : { vimor::SdfMerger::passThrough, vimor::SdfMerger::add })
    {
        group->merger.setValue (merger);
        expectDistances (unionOf, "union of three");
        group->getGroupGeometry().distanceOffset.setValue (0.25);
        group->getGroupGeometry().inverse.setValue (true);
        expectDistances ([&] (glm::vec3 p) { return 0.25f - unionOf (p); }, "inverse offset union of three");
        group->getGroupGeometry().distanceOffset.setValue (0.0);
        group->getGroupGeometry().inverse.setValue (false);
    }
}

TEST_F (CSGroupGeometryGLTest, NormalsBlendNearTheSeamAndComeFromTheNearestMemberElsewhere)
{
    addBoxAndSphere();
    // Far from both surfaces' bands, on each surface, and across the seam: the blend of the
    // members' normals weighted over normalsBlend + 0.001.
    const float r2 = 0.1f + 0.001f;
    // The 0.1 in r2 has to equal the group's normalsBlend, which the test leaves as it is.
    const glm::vec3 origin (-0.3f, 0.0f, 0.1f), axisU (1.5f, 0.0f, 0.0f), axisV (0.0f, 1.1f, 0.0f);
    const auto pixels = ask (0, origin, axisU, axisV);
    int failures = 0;
    for (int y = 0; y < size && failures < 4; ++y)
        for (int x = 0; x < size && failures < 4; ++x)
        {
            const auto p = pointOf (x, y, origin, axisU, axisV);
            glm::vec3 sum (0.0f);
            float weights = 0.0f, nearest = 1e30f;
            int nearestIndex = 0;
            std::vector<float> w;
            for (size_t i = 0; i < members.size(); ++i)
            {
                const float d = std::abs (members[i].distance (p));
                // The weight is 1 on a surface, exp (-2) = 0.135 at half the band and exp (-8) =
                // 0.0003 at its edge, then 0. The absolute distance treats points inside and
                // outside alike.
                w.push_back (d <= r2 ? std::exp (-8.0f * (d / r2) * (d / r2)) : 0.0f);
                weights += w.back();
                if (d < nearest)
                    nearest = d, nearestIndex = (int) i;
            }
            // Without a noticeable weight the nearest member takes over with weight 1. The divisor
            // keeps the tiny old weights, which does no harm: it scales all terms alike and the
            // sum is normalised.
            if (weights < 1e-3f)
            {
                w[(size_t) nearestIndex] = 1.0f;
                weights += 1.0f;
            }
            for (size_t i = 0; i < members.size(); ++i)
                if (w[i] > 0.0f)
                    sum += w[i] / weights * members[i].normal (p);
            // Normalising comes after the blend, so a box normal shortened by its scale pulls less
            // on the direction than a sphere normal of length 1.
            const glm::vec3 expected = glm::normalize (sum);
            const auto& actual = pixels[(size_t) (y * size + x)];
            if (glm::length (glm::vec3 (actual[1], actual[2], actual[3]) - expected) > 1e-4f)
            {
                ++failures;
                ADD_FAILURE() << "normal at (" << p.x << ", " << p.y << "): (" << actual[1] << ", " << actual[2] << ", " << actual[3] << ") instead of (" << expected.x
                              << ", " << expected.y << ", " << expected.z << ")";
            }
        }

    // A point on the sphere far from the box takes the sphere's normal; one on the box's -X face the box's.
    const auto onSphere = ask (0, { 0.6f, 1.0f, 0.0f })[0];
    // With both axes left at zero every pixel asks about the same point, so pixel 0 is enough. The
    // box is about 1.47 away here, far beyond the band of 0.101, and has no share in the normal.
    EXPECT_NEAR (onSphere[0], 0.0f, 1e-5f);
    EXPECT_NEAR (onSphere[2], 1.0f, 1e-5f);
    const auto onBox = ask (0, { -1.3f, 0.1f, 0.0f })[0];
    // The sphere is about 0.9 away from this point, so the box's face normal comes back unblended.
    EXPECT_NEAR (onBox[0], 0.0f, 1e-5f);
    EXPECT_NEAR (onBox[1], -1.0f, 1e-5f);
}

TEST_F (CSGroupGeometryGLTest, FarFromEveryMemberTheNearestStillAnswers)
{
    addBoxAndSphere();
    // 2e6 above the sphere and farther from the box: the sphere's normal, straight up.
    const auto far = ask (0, { 0.6f, 2e6f, 0.0f })[0];
    // Both weights are zero at this range, so the nearest member decides: about 2e6 for the sphere
    // against 3.3e6 for the box, whose distance is stretched by its height of 0.6. Channels 1 to 3
    // hold the normal.
    EXPECT_NEAR (far[1], 0.0f, 1e-4f);
    EXPECT_NEAR (far[2], 1.0f, 1e-4f);
    EXPECT_NEAR (far[3], 0.0f, 1e-4f);
}

TEST_F (CSGroupGeometryGLTest, AGroupWithoutMembersAnswersUpAndNothingElse)
{
    group->getGroupGeometry().distanceOffset.setValue (0.5);
    const glm::vec3 p (0.3f, -0.2f, 0.7f);
    const auto distance = ask (0, p)[0];
    // An empty group starts from 1e9 and still subtracts the offset. Floats of that size are 64
    // apart, so 1e9f - 0.5f rounds back to 1e9f.
    EXPECT_FLOAT_EQ (distance[0], 1e9f - 0.5f);
    EXPECT_EQ (distance[1], 0.0f);
    EXPECT_EQ (distance[2], 1.0f);
    EXPECT_EQ (distance[3], 0.0f);
    EXPECT_EQ (ask (1, p)[0], (Rgba { 0.0f, 0.0f, 0.0f, 0.0f })); // no texture coordinate or colour; the position is the point
    // The tangent is zero, and so is the length of the bitangent.
    EXPECT_EQ (ask (2, p)[0], (Rgba { 0.0f, 0.0f, 0.0f, 0.0f }));
}

} // namespace csGroupGeometryGLTest
