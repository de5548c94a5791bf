// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The box's shader struct on Mesa: a vertex-stage probe asks it for distances, contacts, ray hits,
// surface attributes and surface samples, one point per vertex; transform feedback captures the
// answers as 32-bit floats, which are checked against the same formulas computed here and against
// the CPU mesh's own vertex attributes.
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"
#include "../../TransformFeedbackProbe.h"
#include "../../_3dLayersTestSupport.h"

#include "Libraries/VimorSDK/Type/Precision.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace boxGeometryGLTest
{
/** One probe: the point (also the ray's start), the ray's end and the sampling seed. */
struct Vertex
{
    glm::vec3 position;
    glm::vec3 normal { 0.0f };
    glm::vec2 texCoord { 0.0f };
};

/** The answers for one probe, in capture order. */
struct Answers
{
    glm::vec4 distance, contact, hit, hitNormal, surfaceNormal, surfaceTangent, surfaceBitangent, samplePosition, sampleNormal, sampleTangent, sampleBitangent;
};

const char* const captured[] = { "var_distance", "var_contact", "var_hit", "var_hitNormal", "var_surfaceNormal", "var_surfaceTangent", "var_surfaceBitangent",
                                 "var_samplePosition", "var_sampleNormal", "var_sampleTangent", "var_sampleBitangent" };
constexpr int numCaptured = (int) (sizeof (captured) / sizeof (captured[0]));
static_assert (sizeof (Answers) == numCaptured * sizeof (glm::vec4));

const char* const probe = R"(
struct Capture
{
    vec3 position;
    vec4 distance;
    vec4 contact;
    vec4 hit;
    vec4 hitNormal;
    vec4 surfaceNormal;
    vec4 surfaceTangent;
    vec4 surfaceBitangent;
    vec4 samplePosition;
    vec4 sampleNormal;
    vec4 sampleTangent;
    vec4 sampleBitangent;
};

struct Probe
{
    Geometry geometry;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.distance = vec4 (geometry.computeSignedDistance (v.position), 0.0, 0.0, 0.0);
        vec3 contactNormal;
        bool touches = geometry.isInContact (v.position, contactNormal);
        o.contact = vec4 (contactNormal, touches ? 1.0 : 0.0);
        vec3 hitPosition;
        vec3 hitNormal;
        bool hits = geometry.rayHitTest (v.position, v.normal, hitPosition, hitNormal);
        o.hit = vec4 (hitPosition, hits ? 1.0 : 0.0);
        o.hitNormal = vec4 (hitNormal, 0.0);
        BaseGeometryAttributes s;
        geometry.computeSurfaceInfo (v.position, s);
        o.surfaceNormal = vec4 (s.normal, s.texCoord.x);
        o.surfaceTangent = vec4 (s.tangent, s.texCoord.y);
        o.surfaceBitangent = vec4 (s.bitangent, s.color.r * s.color.g * s.color.b * s.color.a);
        BaseGeometryAttributes r;
        bool sampled = geometry.sampleSurfaceInfo (v.texCoord.x, r);
        o.samplePosition = vec4 (r.position, sampled ? 1.0 : 0.0);
        o.sampleNormal = vec4 (r.normal, r.texCoord.x);
        o.sampleTangent = vec4 (r.tangent, r.texCoord.y);
        o.sampleBitangent = vec4 (r.bitangent, r.color.r * r.color.g * r.color.b * r.color.a);
        return o;
    }
};
)";

/** The probe's program over the box's struct, or empty with a failure. */
std::string generate()
{
    auto c = layer3dshadertest::makeCase ({ "VertexAttributes.kglsl", "BaseGeometryAttributes.kglsl", "BoxGeometry.kglsl" }, probe, "Probe<geometry = BoxGeometry>",
                                          kglsl::vertexStage);
    const auto* box = vimor::find3dLayersShaderSource ("Generator/Mesh/BoxGeometry.kglsl");
    EXPECT_NE (box, nullptr);
    if (box == nullptr)
        return {};
    c.files.emplace_back ("BoxGeometry.kglsl", box->text);
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << program.messages;
    return program.written ? program.text : std::string();
}

/** The answers of the probe for every vertex, captured by transform feedback. */
std::vector<Answers> run (const std::string& text, const std::vector<Vertex>& input)
{
    const auto values = transformFeedbackProbe::run (text, input.data(), input.size(), sizeof (Vertex),
                                                     { { "position", 3, offsetof (Vertex, position) }, { "normal", 3, offsetof (Vertex, normal) }, { "texCoord", 2, offsetof (Vertex, texCoord) } },
                                                     std::vector<const char*> (std::begin (captured), std::end (captured)), sizeof (Answers) / sizeof (float));
    std::vector<Answers> results (values.size() * sizeof (float) / sizeof (Answers));
    std::memcpy (results.data(), values.data(), results.size() * sizeof (Answers));
    return results;
}

// ---- The box's formulas, on the CPU in single precision as the shader computes them.

constexpr float epsilon = 0.001f; // the shaders' EPSILON

float signedDistance (glm::vec3 p)
{
    const glm::vec3 d = glm::abs (p) - glm::vec3 (0.5f);
    const glm::vec3 inside = glm::min (d, glm::vec3 (0.0f));
    return glm::length (glm::max (d, glm::vec3 (0.0f))) + std::max (inside.x, std::max (inside.y, inside.z));
}

bool inContactWithPlane (float i, float j, float n)
{
    return std::min (std::abs (n - 0.5f), std::abs (n + 0.5f)) <= epsilon && i >= -0.5f && i <= 0.5f && j >= -0.5f && j <= 0.5f;
}

/** Whether p touches the box, with the positive axis of the face found. */
bool inContact (glm::vec3 p, glm::vec3& normal)
{
    if (inContactWithPlane (p.x, p.y, p.z))
        return normal = { 0, 0, 1 }, true;
    if (inContactWithPlane (p.z, p.x, p.y))
        return normal = { 0, 1, 0 }, true;
    if (inContactWithPlane (p.y, p.z, p.x))
        return normal = { 1, 0, 0 }, true;
    return false;
}

/** The segment's first crossing of a face plane, when that point touches the box. */
bool rayHit (glm::vec3 start, glm::vec3 end, glm::vec3& position, glm::vec3& normal)
{
    float best = 10e6f;
    for (int axis = 0; axis < 3; ++axis)
        for (const float threshold : { 0.5f, -0.5f })
        {
            const float a = start[axis], b = end[axis];
            if ((a > threshold && threshold > b) || (b > threshold && threshold > a))
                best = std::min (best, std::clamp ((threshold - a) / (b - a), 0.0f, 1.0f));
        }
    if (best == 10e6f)
        return false;
    position = start * (1.0f - best) + end * best;
    return inContact (position, normal);
}

/** The face (0 = +X … 5 = -Z) nearest to p in [0, 1]³, earlier faces winning ties. */
int faceOf (glm::vec3 p)
{
    const float candidates[] = { std::abs (1.0f - p.x), std::abs (p.x), std::abs (1.0f - p.y), std::abs (p.y), std::abs (1.0f - p.z), std::abs (p.z) };
    int face = -1;
    float best = 1e6f;
    for (int i = 0; i < 6; ++i)
        if (candidates[i] < best)
        {
            best = candidates[i];
            face = i;
        }
    return face;
}

void expectNear (glm::vec3 actual, glm::vec3 expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-5) << what << ", component " << i;
}

class BoxGeometryGLTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
        text = generate();
        ASSERT_FALSE (text.empty());
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
    std::string text;
};

TEST_F (BoxGeometryGLTest, DistancesContactsAndRayHitsFollowTheFormulas)
{
    // Inside, on faces, edges and corners, just off and just beyond the contact tolerance, outside
    // next to a face, an edge and a corner, and far away. Each point is also a ray's start; the
    // ray ends at the paired point (through the box, along a face, through an edge or a corner,
    // stopping on a face, missing it, or staying inside). Rays that end on an edge or a corner
    // cross at fractions exact in binary, so that both sides land exactly on the box.
    struct Probe
    {
        glm::vec3 point, end;
    };
    const Probe probes[] = {
        { { 0, 0, 0 }, { 0.1f, 0.1f, 0.1f } },
        { { 0, 0, -2 }, { 0, 0, 2 } },
        { { 0.5f, 0, 0 }, { 2, 0.2f, 0.1f } },
        { { -0.5f, 0.25f, -0.1f }, { -2, 0.25f, -0.1f } },
        { { 0.1f, 0.5f, 0.3f }, { 0.1f, -2, 0.3f } },
        { { 0.2f, -0.5f, -0.4f }, { 0.2f, 3, -0.4f } },
        { { 0.3f, -0.2f, 0.5f }, { 0.3f, -0.2f, -0.5f } },
        { { 0.5f, 0.5f, 0 }, { -1.5f, -1.5f, 0 } },
        { { 0.5f, 0.5f, 0.5f }, { -1.5f, -1.5f, -1.5f } },
        { { -0.5f, -0.5f, -0.5f }, { 1.5f, 1.5f, 1.5f } },
        { { -1, -1, -1 }, { 1, 1, 1 } },
        { { -1, -1, 0 }, { 1, 1, 0 } },
        { { 0, 0.5f, 2 }, { 0, 0.5f, -2 } },
        { { 0.5005f, 0, 0 }, { -3, 0, 0 } },
        { { 0.502f, 0, 0 }, { 0.502f, 0, 1 } },
        { { 0, 0, -2 }, { 0, 0, -0.5f } },
        { { 2, 2, -2 }, { 2, 2, 2 } },
        { { 0.8f, 0.1f, -0.2f }, { -0.8f, 0.9f, 0.3f } },
        { { 0.7f, 0.7f, 0.1f }, { 0.7f, -0.7f, 0.1f } },
        { { 0.9f, -0.8f, 0.75f }, { -0.9f, 0.8f, -0.75f } },
        { { -0.3f, 0.45f, 0.49f }, { 0.2f, 0.45f, 0.49f } },
        { { 10, -20, 5 }, { -10, 20, -5 } },
        { { 0.25f, 2, -0.25f }, { 0.25f, 0.4f, -0.25f } },
    };
    std::vector<Vertex> input;
    for (const auto& p : probes)
        input.push_back ({ p.point, p.end });
    const auto results = run (text, input);
    ASSERT_EQ (results.size(), input.size());

    int hits = 0, contacts = 0;
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        SCOPED_TRACE ("probe " + std::to_string (i));
        const auto& r = results[i];
        EXPECT_NEAR (r.distance.x, signedDistance (probes[i].point), 1e-5);

        glm::vec3 normal (0.0f);
        const bool touches = inContact (probes[i].point, normal);
        EXPECT_EQ (r.contact.w, touches ? 1.0f : 0.0f);
        if (touches)
        {
            expectNear (glm::vec3 (r.contact), normal, "contact normal");
            ++contacts;
        }

        glm::vec3 position (0.0f), hitNormal (0.0f);
        const bool hit = rayHit (probes[i].point, probes[i].end, position, hitNormal);
        EXPECT_EQ (r.hit.w, hit ? 1.0f : 0.0f);
        if (hit)
        {
            expectNear (glm::vec3 (r.hit), position, "hit position");
            expectNear (glm::vec3 (r.hitNormal), hitNormal, "hit normal");
            ++hits;
        }
    }
    // The table reaches both answers of each question.
    EXPECT_GT (hits, 5);
    EXPECT_LT (hits, (int) input.size() - 3);
    EXPECT_GT (contacts, 5);
    EXPECT_LT (contacts, (int) input.size() - 3);

    // Independent checks: the ray from (0, 0, -2) meets the -Z face at its centre, normal +Z; the
    // distance of (1, 1, 0.5) is the corner distance sqrt (0.5).
    expectNear (glm::vec3 (results[1].hit), { 0, 0, -0.5f }, "hit from (0, 0, -2)");
    expectNear (glm::vec3 (results[1].hitNormal), { 0, 0, 1 }, "normal from (0, 0, -2)");
    EXPECT_NEAR (signedDistance ({ 1, 1, 0.5f }), std::sqrt (0.5f), 1e-6);
    EXPECT_NEAR (signedDistance ({ 0, 0, 0 }), -0.5f, 1e-6);
}

TEST_F (BoxGeometryGLTest, SurfaceInfoEqualsTheMeshAttributesAtEveryVertex)
{
    // Vertices on an edge or a corner lie on several faces: the surface answer is that of the
    // earliest face, so it is compared with that face's mesh vertex at the same position (the
    // same within rounding: each face computes its grid positions along its own axes).
    struct Setting
    {
        int x, y, z;
    };
    for (const Setting setting : { Setting { 10, 10, 10 }, Setting { 3, 2, 5 } })
    {
        SCOPED_TRACE (std::to_string (setting.x) + " " + std::to_string (setting.y) + " " + std::to_string (setting.z));
        layer3dtest::Held<vimor::BoxGeometry> box ("BoxGeometry");
        box->precision.uniform.setValue (false, true);
        box->precision.x.setValue (setting.x, true);
        box->precision.y.setValue (setting.y, true);
        box->precision.z.setValue (setting.z, true);
        box->ensureGenerated();

        // The grid vertices of each face (the line strips' end points after them are not on the box).
        const int n[] = { setting.x + 1, setting.y + 1, setting.z + 1 };
        const int uAxis[] = { 2, 2, 0, 0, 0, 0 }, vAxis[] = { 1, 1, 2, 2, 1, 1 };
        std::vector<int> faceOfVertex (box->getNumVertices(), -1);
        for (int face = 0; face < 6; ++face)
            for (std::int64_t i = 0, first = box->getFaceFirstVertex (face); i < (std::int64_t) n[uAxis[face]] * n[vAxis[face]]; ++i)
                faceOfVertex[(std::size_t) (first + i)] = face;
        const auto* positions = box->findPositionBuffer()->getElements();
        const auto* normals = box->getNormalBuffer().getElements();
        const auto* tangents = box->findTangentBuffer()->getElements();
        const auto* bitangents = box->findBitangentBuffer()->getElements();
        const auto* texCoords = box->findTexCoordBuffer()->getElements();

        std::vector<Vertex> input;
        std::vector<std::uint32_t> expectedVertex, vertexOfInput;
        for (std::uint32_t i = 0; i < box->getNumVertices(); ++i)
        {
            if (faceOfVertex[i] < 0)
                continue;
            const int face = faceOf (positions[i] + glm::vec3 (0.5f));
            std::uint32_t match = i;
            if (face != faceOfVertex[i])
            {
                match = ~0u;
                for (std::uint32_t j = 0; j < box->getNumVertices() && match == ~0u; ++j)
                    if (faceOfVertex[j] == face && glm::length (positions[j] - positions[i]) < 1e-6f)
                        match = j;
                ASSERT_NE (match, ~0u) << "vertex " << i << " has no twin on face " << face;
            }
            input.push_back ({ positions[i] });
            vertexOfInput.push_back (i);
            expectedVertex.push_back (match);
        }
        const auto twins = std::count_if (expectedVertex.begin(), expectedVertex.end(), [&, k = std::size_t (0)] (std::uint32_t m) mutable {
            return m != vertexOfInput[k++];
        });
        EXPECT_GT (twins, 0) << "edges and corners are among the vertices";

        const auto results = run (text, input);
        ASSERT_EQ (results.size(), input.size());
        for (std::size_t k = 0; k < input.size(); ++k)
        {
            SCOPED_TRACE ("vertex at " + std::to_string (input[k].position.x) + ", " + std::to_string (input[k].position.y) + ", " + std::to_string (input[k].position.z));
            const auto m = expectedVertex[k];
            const auto& r = results[k];
            expectNear (glm::vec3 (r.surfaceNormal), normals[m], "normal");
            expectNear (glm::vec3 (r.surfaceTangent), tangents[m], "tangent");
            expectNear (glm::vec3 (r.surfaceBitangent), bitangents[m], "bitangent");
            EXPECT_NEAR (r.surfaceNormal.w, texCoords[m].x, 1e-5) << "u";
            EXPECT_NEAR (r.surfaceTangent.w, texCoords[m].y, 1e-5) << "v";
            EXPECT_EQ (r.surfaceBitangent.w, 1.0f) << "colour";
        }
    }
}

TEST_F (BoxGeometryGLTest, SamplesLieOnTheFaceTheirFrameDescribes)
{
    // Per face (by its outward normal): the tangent and bitangent, and where the two draws x and y
    // (the texture coordinate) place the point.
    struct Face
    {
        glm::vec3 normal, tangent, bitangent;
        glm::vec3 (*place) (float x, float y);
    };
    const Face faces[] = {
        { { 1, 0, 0 }, { 0, 0, -1 }, { 0, -1, 0 }, [] (float x, float y) { return glm::vec3 (0.5f, x - 0.5f, y - 0.5f); } },
        { { -1, 0, 0 }, { 0, 0, 1 }, { 0, -1, 0 }, [] (float x, float y) { return glm::vec3 (-0.5f, x - 0.5f, y - 0.5f); } },
        { { 0, 1, 0 }, { -1, 0, 0 }, { 0, 0, -1 }, [] (float x, float y) { return glm::vec3 (x - 0.5f, 0.5f, y - 0.5f); } },
        { { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, -1 }, [] (float x, float y) { return glm::vec3 (x - 0.5f, -0.5f, y - 0.5f); } },
        { { 0, 0, 1 }, { 1, 0, 0 }, { 0, -1, 0 }, [] (float x, float y) { return glm::vec3 (x - 0.5f, y - 0.5f, 0.5f); } },
        { { 0, 0, -1 }, { -1, 0, 0 }, { 0, -1, 0 }, [] (float x, float y) { return glm::vec3 (x - 0.5f, y - 0.5f, -0.5f); } },
    };
    std::vector<Vertex> input;
    for (int i = 0; i < 96; ++i)
        input.push_back ({ glm::vec3 (0.0f), glm::vec3 (0.0f), glm::vec2 (0.0173f * (float) i - 0.4f, 0.0f) });
    const auto results = run (text, input);
    ASSERT_EQ (results.size(), input.size());

    std::set<int> seen;
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        SCOPED_TRACE ("seed " + std::to_string (input[i].texCoord.x));
        const auto& r = results[i];
        EXPECT_EQ (r.samplePosition.w, 1.0f);
        EXPECT_EQ (r.sampleBitangent.w, 1.0f) << "colour";
        const glm::vec3 position (r.samplePosition), normal (r.sampleNormal);
        const float x = r.sampleNormal.w, y = r.sampleTangent.w;
        EXPECT_NEAR (signedDistance (position), 0.0f, 1e-5) << "on the surface";
        glm::vec3 touched;
        EXPECT_TRUE (inContact (position, touched));
        EXPECT_TRUE (x >= 0.0f && x < 1.0f && y >= 0.0f && y < 1.0f) << x << ", " << y;
        const auto face = std::find_if (std::begin (faces), std::end (faces), [&] (const Face& f) { return glm::length (f.normal - normal) < 1e-6f; });
        ASSERT_NE (face, std::end (faces)) << "normal " << normal.x << ", " << normal.y << ", " << normal.z;
        seen.insert ((int) (face - std::begin (faces)));
        expectNear (position, face->place (x, y), "position from the texture coordinate");
        expectNear (glm::vec3 (r.sampleTangent), face->tangent, "tangent");
        expectNear (glm::vec3 (r.sampleBitangent), face->bitangent, "bitangent");
    }
    EXPECT_EQ (seen.size(), 6u) << "every face is sampled";
}

} // namespace boxGeometryGLTest
