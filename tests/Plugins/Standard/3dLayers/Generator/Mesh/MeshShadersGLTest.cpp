// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shader structs of the cylinder, the capsule and the torus on Mesa: a vertex-stage probe asks
// a struct for the signed distance, the surface attributes and a surface sample at each input
// point; transform feedback captures the answers as 32-bit floats, which are checked against the
// formulas computed here, against the CPU mesh's vertex attributes and against the solids' own
// surfaces.
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"
#include "../../TransformFeedbackProbe.h"
#include "MeshCheckSupport.h"

#include "Plugins/Standard/3dLayers/Generator/Mesh/CapsuleGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/TorusGeometry.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace meshShadersGLTest
{
/** One probe: the point and the sampling seed. */
struct Vertex
{
    // The tests fill this struct by position, as point, seed, ray end, and run binds the members
    // by offset. For a ray this is the start; for the other probes it is the point in question.
    glm::vec3 position;
    // The probe passes x to sampleSurfaceInfo as the seed.
    glm::vec2 texCoord { 0.0f };
    glm::vec3 normal { 0.0f }; // the end of the ray from position
};

/** The answers for one probe, in capture order. */
struct Answers
{
    // The w components carry extra answers: u in surfaceNormal, v in surfaceTangent, the product
    // of the four colour channels in surfaceBitangent, and flags of 1 or 0 for a successful
    // sample, a ray hit and, in hitNormal, contact. The signed distance is in distance.x.
    glm::vec4 distance, surfaceNormal, surfaceTangent, surfaceBitangent, samplePosition, sampleNormal, hit, hitNormal;
};

// These are the members of the probe's Capture with the prefix var_, without position. Their order
// must match the members of Answers, because the captured floats are copied over that struct as
// raw bytes.
const char* const captured[] = { "var_distance", "var_surfaceNormal", "var_surfaceTangent", "var_surfaceBitangent",
                                 "var_samplePosition", "var_sampleNormal", "var_hit", "var_hitNormal" };
// Eight vec4 make 128 bytes, with no padding. This catches a missing or extra entry but not two
// swapped ones, which have the same size.
static_assert (sizeof (Answers) == std::size (captured) * sizeof (glm::vec4));

// Geometry is a parameter, filled in by generate with the struct under test, so one probe serves
// all three solids. The ray runs from v.position to v.normal, which holds an end point here and
// not a direction. Hit position and normal mean something only when the flag in hit.w is 1, so the
// tests look at that flag first.
const char* const probe = R"(
struct Capture
{
    vec3 position;
    vec4 distance;
    vec4 surfaceNormal;
    vec4 surfaceTangent;
    vec4 surfaceBitangent;
    vec4 samplePosition;
    vec4 sampleNormal;
    vec4 hit;
    vec4 hitNormal;
};

struct Probe
{
    Geometry geometry;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.distance = vec4 (geometry.computeSignedDistance (v.position), 0.0, 0.0, 0.0);
        BaseGeometryAttributes s;
        geometry.computeSurfaceInfo (v.position, s);
        o.surfaceNormal = vec4 (s.normal, s.texCoord.x);
        o.surfaceTangent = vec4 (s.tangent, s.texCoord.y);
        o.surfaceBitangent = vec4 (s.bitangent, s.color.r * s.color.g * s.color.b * s.color.a);
        BaseGeometryAttributes r;
        bool sampled = geometry.sampleSurfaceInfo (v.texCoord.x, r);
        o.samplePosition = vec4 (r.position, sampled ? 1.0 : 0.0);
        o.sampleNormal = vec4 (r.normal, 0.0);
        vec3 hitPosition;
        vec3 hitNormal;
        bool hits = geometry.rayHitTest (v.position, v.normal, hitPosition, hitNormal);
        o.hit = vec4 (hitPosition, hits ? 1.0 : 0.0);
        vec3 contactNormal;
        o.hitNormal = vec4 (hitNormal, geometry.isInContact (v.position, contactNormal) ? 1.0 : 0.0);
        return o;
    }
};
)";

/** The probe's program over the struct of the named class, or empty with a failure. */
std::string generate (const std::string& className)
{
    const std::string file = className + ".kglsl";
    // The struct's file is listed here by name and its text is added below under the same name.
    // The template argument puts the class in place of the probe's Geometry.
    auto c = layer3dshadertest::makeCase ({ "VertexAttributes.kglsl", "BaseGeometryAttributes.kglsl", file.c_str() }, probe, "Probe<geometry = " + className + ">", kglsl::vertexStage);
    const auto* source = vimor::find3dLayersShaderSource (("Generator/Mesh/" + file).c_str());
    // ASSERT macros return without a value and so cannot be used in a function that returns a
    // string. The failure is recorded with EXPECT and an empty string tells the caller to stop.
    EXPECT_NE (source, nullptr);
    if (source == nullptr)
        return {};
    c.files.emplace_back (file, source->text);
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << program.messages;
    return program.written ? program.text : std::string();
}

/** Sets the struct's members, uniforms of the probe's geometry. */
struct Uniforms
{
    GLuint program;
    GLint at (const std::string& name) const
    {
        // The probe is the vertex shader and holds the solid as its member geometry, hence the
        // prefix. GL answers -1 for a name that is not an active uniform and then silently ignores
        // writes to it, so the check keeps a misspelt or removed member from going unnoticed.
        const auto location = glGetUniformLocation (program, ("vertexShader.geometry." + name).c_str());
        EXPECT_GE (location, 0) << name;
        return location;
    }
    // The glUniform calls act on the program in use, not on the one stored here, so the two must
    // be the same when a setter runs.
    void real (const std::string& name, float value) const { glUniform1f (at (name), value); }
    void vec2 (const std::string& name, glm::vec2 value) const { glUniform2f (at (name), value.x, value.y); }
    void boolean (const std::string& name, bool value) const { glUniform1i (at (name), value ? 1 : 0); }
};

/** The answers of the probe for every vertex, captured by transform feedback. */
std::vector<Answers> run (const std::string& text, const std::vector<Vertex>& input, const std::function<void (const Uniforms&)>& set)
{
    // Positions and normals are three floats and texture coordinates two, read with a stride of
    // sizeof (Vertex). Each vertex yields 32 floats. The callback runs once a program exists and
    // wraps it in Uniforms, so that a test sets its members by their short names.
    const auto values = transformFeedbackProbe::run (
        text, input.data(), input.size(), sizeof (Vertex), { { "position", 3, offsetof (Vertex, position) }, { "texCoord", 2, offsetof (Vertex, texCoord) }, { "normal", 3, offsetof (Vertex, normal) } },
        std::vector<const char*> (std::begin (captured), std::end (captured)), sizeof (Answers) / sizeof (float), [&set] (GLuint program) { set ({ program }); });
    // Converts a count of floats into a count of records: 200 points give 6400 floats, times 4
    // bytes over 128 is 200. A short capture gives fewer records, which is why the callers compare
    // the sizes before indexing.
    std::vector<Answers> results (values.size() * sizeof (float) / sizeof (Answers));
    std::memcpy (results.data(), values.data(), results.size() * sizeof (Answers));
    return results;
}

void expectNear (glm::vec3 actual, glm::vec3 expected, double tolerance, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (actual[i], expected[i], tolerance) << what << ", component " << i;
}

/** 200 points in the box around a solid. */
std::vector<Vertex> randomPoints (glm::vec3 low, glm::vec3 high, unsigned seed)
{
    // A fixed seed gives the same points on each run, so a failing point index can be looked up
    // again.
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::vector<Vertex> points;
    // The seeds run from -1.1 at i = 0 to about 1.63 at i = 199, so negative values and values
    // above 1 are sampled as well as those between.
    for (int i = 0; i < 200; ++i)
        points.push_back ({ low + (high - low) * glm::vec3 (unit (random), unit (random), unit (random)), { 0.0137f * (float) i - 1.1f, 0.0f } });
    return points;
}

/** The vertices first to end of a mesh as probes, with the mesh's attributes to compare. */
struct MeshVertices
{
    // Runs parallel to indices: input[k] is the position of mesh vertex indices[k], and answer k
    // belongs to the same vertex.
    std::vector<Vertex> input;
    std::vector<std::uint32_t> indices;
};

void expectSurfaceInfoEqualsTheMesh (const std::vector<Answers>& results, const MeshVertices& vertices, vimor::ParametricGeometry& mesh)
{
    ASSERT_EQ (results.size(), vertices.input.size());
    const auto b = meshcheck::buffersOf (mesh);
    for (std::size_t k = 0; k < results.size(); ++k)
    {
        const auto i = vertices.indices[k];
        SCOPED_TRACE ("vertex " + std::to_string (i));
        const auto& r = results[k];
        expectNear (glm::vec3 (r.surfaceNormal), b.normals[i], 1e-4, "normal");
        expectNear (glm::vec3 (r.surfaceTangent), b.tangents[i], 1e-4, "tangent");
        expectNear (glm::vec3 (r.surfaceBitangent), b.bitangents[i], 1e-4, "bitangent");
        EXPECT_NEAR (r.surfaceNormal.w, b.texCoords[i].x, 1e-4) << "u";
        EXPECT_NEAR (r.surfaceTangent.w, b.texCoords[i].y, 1e-4) << "v";
        // The captured value is the product of red, green, blue and alpha, which is 1 for opaque
        // white.
        EXPECT_EQ (r.surfaceBitangent.w, 1.0f) << "colour";
        // Stops after the first vertex that differs instead of reporting hundreds. HasFailure
        // covers the whole test, so an earlier failure also ends this loop after one vertex.
        if (::testing::Test::HasFailure())
            return;
    }
}

class MeshShadersGLTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Makes a fresh context for each test. Without one the test is skipped with the reason, and
    // its body, which needs GL from the first run call on, does not start.
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    // Held by the fixture so that the context lives until the test body has finished its GL calls.
    std::unique_ptr<vimor::test::GLTestContext> gl;
};

//==============================================================================
// The formulas, on the CPU in single precision as the shaders compute them.

using meshcheck::capsuleDistance;
using meshcheck::cylinderDistance;
using meshcheck::torusDistance;

TEST_F (MeshShadersGLTest, TheCylinderAnswersItsFormulasItsMeshAndItsSurface)
{
    const auto text = generate ("CylinderGeometry");
    ASSERT_FALSE (text.empty());
    struct Setting
    {
        // x is the radius at the top rim and y the one at the bottom, as the side formula below
        // shows.
        glm::vec2 radius;
        float height;
        bool topCap, bottomCap;
    };
    // The second setting is a cone frustum open at the bottom. It tells the two radii apart and
    // checks that a missing cap is not sampled.
    for (const Setting s : { Setting { { 1.0f, 1.0f }, 2.0f, true, true }, Setting { { 0.5f, 1.25f }, 1.5f, true, false } })
    {
        SCOPED_TRACE (std::to_string (s.radius.x) + " " + std::to_string (s.radius.y));
        auto set = [&s] (const Uniforms& u) {
            u.vec2 ("radius", s.radius);
            u.real ("height", s.height);
            u.boolean ("topCap", s.topCap);
            u.boolean ("bottomCap", s.bottomCap);
        };
        const auto points = randomPoints ({ -2.0f, -1.0f, -2.0f }, { 2.0f, s.height + 1.0f, 2.0f }, 112);
        const auto results = run (text, points, set);
        ASSERT_EQ (results.size(), points.size());
        int caps = 0;
        for (std::size_t i = 0; i < results.size(); ++i)
        {
            SCOPED_TRACE ("point " + std::to_string (i));
            // The distance treats a frustum as a straight cylinder of the mean radius, 0.875 for
            // 0.5 and 1.25, whereas the samples checked below follow the real slanted side.
            EXPECT_NEAR (results[i].distance.x, cylinderDistance (points[i].position, s.radius, s.height), 1e-4);
            // The sample lies on the side (the cone through both rims) or on a cap that exists.
            ASSERT_EQ (results[i].samplePosition.w, 1.0f);
            const glm::vec3 p (results[i].samplePosition);
            // r is the distance from the axis and f the height as a fraction, 0 at the bottom and
            // 1 at the top. Halfway up the frustum the side is at 1.25 + (0.5 - 1.25) * 0.5 =
            // 0.875.
            const float r = std::hypot (p.x, p.z), f = p.y / s.height;
            const bool onSide = std::abs (r - (s.radius.y + (s.radius.x - s.radius.y) * f)) < 1e-4f && f > -1e-6f && f < 1.0f + 1e-6f;
            const bool onTop = s.topCap && std::abs (p.y - s.height) < 1e-5f && r <= s.radius.x + 1e-4f;
            const bool onBottom = s.bottomCap && std::abs (p.y) < 1e-5f && r <= s.radius.y + 1e-4f;
            EXPECT_TRUE (onSide || onTop || onBottom) << p.x << ", " << p.y << ", " << p.z;
            // A sample on a rim satisfies the side test too and counts as side, so this counts
            // samples that can only come from a cap.
            caps += ! onSide ? 1 : 0;
        }
        EXPECT_GT (caps, 5) << "caps are sampled";
    }

    // Segments: straight down onto the top cap, along the axis beside it, across the side, stopping
    // short of it, and pointing away; a start on the side is in contact.
    struct Segment
    {
        glm::vec3 start, end;
        bool hits;
        glm::vec3 position, normal;
    };
    // The numbers are for radius 1 and height 2. The first segment has 0.3^2 + 0.2^2 = 0.13,
    // inside the rim, and meets the top at y = 2; the second, at x = 1.5, passes outside. The
    // third enters the side at x = -1, and that nearer crossing is the expected one. Misses leave
    // position and normal empty, as they are not compared.
    const Segment segments[] = {
        { { 0.3f, 5.0f, 0.2f }, { 0.3f, -1.0f, 0.2f }, true, { 0.3f, 2.0f, 0.2f }, { 0.0f, 1.0f, 0.0f } },
        { { 1.5f, 5.0f, 0.0f }, { 1.5f, -1.0f, 0.0f }, false, {}, {} },
        { { -3.0f, 1.0f, 0.0f }, { 3.0f, 1.0f, 0.0f }, true, { -1.0f, 1.0f, 0.0f }, { -1.0f, 0.0f, 0.0f } },
        { { -3.0f, 1.0f, 0.0f }, { -2.0f, 1.0f, 0.0f }, false, {}, {} },
        { { 3.0f, 1.0f, 0.0f }, { 4.0f, 1.0f, 0.0f }, false, {}, {} },
    };
    std::vector<Vertex> rays;
    for (const auto& segment : segments)
        rays.push_back ({ segment.start, {}, segment.end });
    // An extra probe after the segments, starting at distance 1 from the axis and so on the side.
    // It is there for its contact flag, so the loop below runs over the segments and leaves it
    // out.
    rays.push_back ({ { 0.0f, 0.7f, 1.0f }, {}, { 0.0f, 0.7f, 2.0f } });
    const auto hits = run (text, rays, [] (const Uniforms& u) {
        u.vec2 ("radius", { 1.0f, 1.0f });
        u.real ("height", 2.0f);
        u.boolean ("topCap", true);
        u.boolean ("bottomCap", true);
    });
    ASSERT_EQ (hits.size(), rays.size());
    for (std::size_t i = 0; i < std::size (segments); ++i)
    {
        SCOPED_TRACE ("segment " + std::to_string (i));
        EXPECT_EQ (hits[i].hit.w, segments[i].hits ? 1.0f : 0.0f);
        if (segments[i].hits)
        {
            expectNear (glm::vec3 (hits[i].hit), segments[i].position, 1e-4, "hit");
            expectNear (glm::vec3 (hits[i].hitNormal), segments[i].normal, 1e-4, "hit normal");
        }
    }
    EXPECT_EQ (hits.back().hitNormal.w, 1.0f) << "in contact on the side";
    EXPECT_EQ (hits[0].hitNormal.w, 0.0f) << "not in contact far above";

    // Surface attributes at the vertices of a straight cylinder: the inner side rows, and the caps
    // (the rims belong to the caps; the seam column's u of 1 reads as 0).
    layer3dtest::Held<vimor::CylinderGeometry> mesh ("CylinderGeometry");
    // 24 steps around give 25 vertices a row, the last repeating the first at the seam; 6 steps in
    // height give rows 0 to 6.
    mesh->precision.x.setValue (24, true);
    mesh->precision.y.setValue (6, true);
    mesh->radius.setSize (0.75, 0.75);
    mesh->height.setValue (1.5, true);
    // These are pointers into the geometry's buffers, so they are taken after the last change to
    // its settings.
    const auto b = meshcheck::buffersOf (*mesh);
    MeshVertices vertices;
    // Rows 1 to 5 leave out both rims, and columns 0 to 23 the seam copy: indices 25 to 148, 120
    // vertices in all.
    for (std::uint32_t j = 1; j < 6; ++j)
        for (std::uint32_t k = 0; k < 24; ++k)
            vertices.indices.push_back (j * 25 + k);
    // The caps' vertices lie one after the other, the top cap first. The end is the bottom centre
    // plus itself and its ring of 25, hence 26.
    for (auto i = (std::uint32_t) mesh->getTopCentre(); i < (std::uint32_t) mesh->getBottomCentre() + 26; ++i)
        vertices.indices.push_back (i);
    for (const auto i : vertices.indices)
        vertices.input.push_back ({ b.positions[i] });
    // The uniforms repeat the mesh's radius and height; the attributes can agree only if both
    // describe the same solid.
    const auto results = run (text, vertices.input, [] (const Uniforms& u) {
        u.vec2 ("radius", { 0.75f, 0.75f });
        u.real ("height", 1.5f);
        u.boolean ("topCap", true);
        u.boolean ("bottomCap", true);
    });
    expectSurfaceInfoEqualsTheMesh (results, vertices, *mesh);
}

TEST_F (MeshShadersGLTest, TheCapsuleAnswersItsFormulasItsMeshAndItsSurface)
{
    const auto text = generate ("CapsuleGeometry");
    ASSERT_FALSE (text.empty());
    const float radius = 0.4f, height = 1.8f;
    auto set = [&] (const Uniforms& u) {
        u.real ("radius", radius);
        u.real ("height", height);
    };
    // The box extends half a unit below and above the capsule, which reaches from 0 to 1.8, so
    // points inside and outside are both covered.
    const auto points = randomPoints ({ -1.0f, -0.5f, -1.0f }, { 1.0f, 2.3f, 1.0f }, 113);
    const auto results = run (text, points, set);
    ASSERT_EQ (results.size(), points.size());
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        SCOPED_TRACE ("point " + std::to_string (i));
        EXPECT_NEAR (results[i].distance.x, capsuleDistance (points[i].position, radius, height), 1e-4);
        ASSERT_EQ (results[i].samplePosition.w, 1.0f);
        const glm::vec3 p (results[i].samplePosition);
        // The nearest point on the core segment, which runs from y = 0.4 to 1.4. A sample at y =
        // 1.7 is measured from the upper cap's centre at 1.4, one at y = 1 from its own height,
        // where the normal is horizontal.
        const glm::vec3 axis (0.0f, std::clamp (p.y, radius, height - radius), 0.0f);
        EXPECT_NEAR (glm::length (p - axis), radius, 1e-4) << "on the surface";
        expectNear (glm::vec3 (results[i].sampleNormal), glm::normalize (p - axis), 1e-3, "sample normal");
    }

    // Surface attributes at the vertices, the poles and the seam column left out.
    layer3dtest::Held<vimor::CapsuleGeometry> mesh ("CapsuleGeometry");
    // As the indices below show, capPrecision is the number of steps around the axis,
    // rotationPrecision the number of rows in each cap and heightPrecision that of the straight
    // part.
    mesh->capPrecision.setValue (16, true);
    mesh->rotationPrecision.setValue (6, true);
    mesh->heightPrecision.setValue (3, true);
    mesh->height.setValue (height, true);
    mesh->radius.setValue (radius, true);
    const auto b = meshcheck::buffersOf (*mesh);
    MeshVertices vertices;
    // Two caps of 6 steps and a side of 3 make 15 steps and so 16 rows of vertices.
    const std::uint32_t rows = 2 * 6 + 3 + 1;
    // Rows 1 to 14 skip the poles, where many vertices share one position, so that position alone
    // cannot tell the shader which u and tangent to return. The stride is 17, for 16 columns and
    // the seam copy.
    for (std::uint32_t m = 1; m + 1 < rows; ++m)
        for (std::uint32_t j = 0; j < 16; ++j)
            vertices.indices.push_back (m * 17 + j);
    for (const auto i : vertices.indices)
        vertices.input.push_back ({ b.positions[i] });
    // The same lambda as for the random points sets the uniforms, and the mesh was given the same
    // radius and height.
    expectSurfaceInfoEqualsTheMesh (run (text, vertices.input, set), vertices, *mesh);
}

TEST_F (MeshShadersGLTest, TheTorusAnswersItsFormulasAndItsMesh)
{
    const auto text = generate ("TorusGeometry");
    ASSERT_FALSE (text.empty());
    const float ring = 1.2f, thickness = 0.35f;
    auto set = [&] (const Uniforms& u) {
        u.real ("ringRadius", ring);
        u.real ("thickness", thickness);
    };
    // The ring lies in the xy plane around the z axis. It reaches 1.2 + 0.35 = 1.55 outwards and
    // 0.35 along z, so the box leaves a margin on each side.
    const auto points = randomPoints ({ -1.8f, -1.8f, -0.6f }, { 1.8f, 1.8f, 0.6f }, 114);
    const auto results = run (text, points, set);
    ASSERT_EQ (results.size(), points.size());
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_NEAR (results[i].distance.x, torusDistance (points[i].position, ring, thickness), 1e-4) << "point " << i;

    // Surface attributes at the vertices of an untwisted torus, the seam row and column left out.
    layer3dtest::Held<vimor::TorusGeometry> mesh ("TorusGeometry");
    mesh->precision.x.setValue (24, true);
    mesh->precision.y.setValue (10, true);
    mesh->ringRadius.setValue (ring, true);
    mesh->thickness.setValue (thickness, true);
    const auto b = meshcheck::buffersOf (*mesh);
    MeshVertices vertices;
    // Rows 0 to 9 and columns 0 to 23 of a grid with a stride of 25 give 240 vertices. Row 10 and
    // column 24 repeat the first positions with other texture coordinates, which a shader that
    // sees only the position cannot tell apart.
    for (std::uint32_t r = 0; r < 10; ++r)
        for (std::uint32_t i = 0; i < 24; ++i)
            vertices.indices.push_back (r * 25 + i);
    for (const auto i : vertices.indices)
        vertices.input.push_back ({ b.positions[i] });
    expectSurfaceInfoEqualsTheMesh (run (text, vertices.input, set), vertices, *mesh);
}

} // namespace meshShadersGLTest
