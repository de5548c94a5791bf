// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colliders' shader code on Mesa: a probe asks a collider, for each vertex, whether the
// vertex's position touches (and the normal there) and whether the move from it to the point in
// the vertex's colour crosses the surface (where, and the normal there). Matrices are uploaded
// as the engine binds them: a point p becomes M·p.
#include "../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace colliderGLTest
{
const char* const probe = R"(
#include "NullCollider.kglsl"
#include "GeometryCollider.kglsl"
#include "CompositeCollider.kglsl"
#include "PlaneGeometry.kglsl"
#include "BaseSphereGeometry.kglsl"
// The unit ball with nothing but its distance and normal: the geometry's own contact and ray tests.
struct TestBall : Geometry
{
    float computeSignedDistance (vec3 p) { return length (p) - 1.0; }
    void computeSurfaceInfo (vec3 p, out BaseGeometryAttributes a)
    {
        a.position = p;
        a.normal = normalize (p);
        a.tangent = vec3 (0.0);
        a.bitangent = vec3 (0.0);
        a.texCoord = vec2 (0.0);
        a.color = vec4 (1.0);
    }
};
struct Capture { vec3 position; vec4 contact; vec4 hit; vec4 hitPosition; };
struct Probe
{
    Collider c;
    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        vec3 n;
        bool touching = c.isInContact (v.position, n);
        o.contact = vec4 (touching ? n : vec3 (0.0), touching ? 1.0 : 0.0);
        CollisionResponse r;
        bool crossing = c.rayCollide (v.position, v.color.xyz, r);
        o.hit = vec4 (crossing ? r.normal : vec3 (0.0), crossing ? 1.0 : 0.0);
        o.hitPosition = vec4 (crossing ? r.position : vec3 (0.0), 0.0);
        return o;
    }
};
)";

/** A position and the end of its move. */
struct Move
{
    glm::vec3 start, end;
};

/** What the collider answered for one move. */
struct Answer
{
    bool touching;
    glm::vec3 contactNormal;
    bool crossing;
    glm::vec3 hitNormal, hitPosition;
};

/** The answers of the collider of signature for each move; matrices named by uniform ("c." is
    prefixed) as local-to-world glm matrices. */
std::vector<Answer> ask (const std::string& signature, const std::vector<Move>& moves, const std::vector<std::pair<std::string, glm::mat4>>& matrices = {})
{
    const auto text = pluginShaderProbe::generate (probe, "Probe<c = " + signature + ">");
    std::vector<pluginShaderProbe::Vertex> vertices (moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        vertices[i].position = moves[i].start;
        vertices[i].color = glm::vec4 (moves[i].end, 1.0f);
    }
    const auto rows = pluginShaderProbe::run (text, vertices, { "var_contact", "var_hit", "var_hitPosition" }, [&] (GLuint program) {
        const pluginShaderProbe::Uniforms u { program };
        for (const auto& [name, m] : matrices)
            u.mat4 ("c." + name, m);
    });
    std::vector<Answer> answers;
    for (const auto& row : rows)
        answers.push_back ({ row[0].w == 1.0f, glm::vec3 (row[0]), row[1].w == 1.0f, glm::vec3 (row[1]), glm::vec3 (row[2]) });
    EXPECT_EQ (answers.size(), moves.size()) << signature;
    return answers;
}

/** The matrices of a geometry collider placed by world. */
std::vector<std::pair<std::string, glm::mat4>> placed (const std::string& prefix, const glm::mat4& world)
{
    return { { prefix + "worldMatrix", world }, { prefix + "inverseWorldMatrix", glm::inverse (world) } };
}

void expectNear (glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-5f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (actual[k], expected[k], tolerance) << what << ", component " << k;
}

class ColliderGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (ColliderGLTest, TheNullColliderAndAnEmptyCompositeNeverTouchNorHit)
{
    // On the plane, crossing it, crossing the unit sphere, at rest at the origin.
    const std::vector<Move> moves { { { 0.0f, 0.0f, 0.0f }, { 0.0f, -1.0f, 0.0f } },
                                    { { 0.1f, 1.0f, 0.2f }, { 0.1f, -1.0f, 0.2f } },
                                    { { 0.0f, 3.0f, 0.0f }, { 0.0f, -3.0f, 0.0f } },
                                    { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f } } };
    for (const char* signature : { "NullCollider", "CompositeCollider<colliders = []>" })
        for (const auto& a : ask (signature, moves))
        {
            EXPECT_FALSE (a.touching) << signature;
            EXPECT_FALSE (a.crossing) << signature;
        }
}

TEST_F (ColliderGLTest, APlacedGeometryAnswersInWorldSpace)
{
    // The unit plane turned a quarter about z (its normal now -x), doubled and moved to x = 3:
    //
    //        y
    //        |    |  <- the plane x = 3, y and z in [-1, 1], facing -x
    //        +----|---> x
    const glm::mat4 world = glm::rotate (glm::scale (glm::translate (glm::mat4 (1.0f), { 3.0f, 0.0f, 0.0f }), glm::vec3 (2.0f)), glm::radians (90.0f), { 0.0f, 0.0f, 1.0f });
    const auto answers = ask ("GeometryCollider<geometry = PlaneGeometry>",
                              { { { 3.0f, 0.5f, -0.5f }, { 3.0f, 0.5f, -0.5f } },
                                { { 1.0f, 0.2f, 0.4f }, { 5.0f, 0.2f, 0.4f } },
                                { { 1.0f, 1.5f, 0.0f }, { 5.0f, 1.5f, 0.0f } },
                                { { 1.0f, 0.0f, 0.0f }, { 2.5f, 0.0f, 0.0f } } },
                              placed ("", world));
    ASSERT_EQ (answers.size(), 4u);
    EXPECT_TRUE (answers[0].touching);
    expectNear (answers[0].contactNormal, { -1.0f, 0.0f, 0.0f }, "contact normal");
    EXPECT_FALSE (answers[1].touching);
    EXPECT_TRUE (answers[1].crossing);
    expectNear (answers[1].hitPosition, { 3.0f, 0.2f, 0.4f }, "hit point");
    expectNear (answers[1].hitNormal, { -1.0f, 0.0f, 0.0f }, "hit normal");
    EXPECT_FALSE (answers[2].crossing) << "beyond the plane's edge";
    EXPECT_FALSE (answers[3].crossing) << "a move that stops short";
}

TEST_F (ColliderGLTest, TheNearestHitWinsAndTheEarlierColliderAtEqualDistance)
{
    // Two planes: A at y = 0 facing up, B at y = -1 facing down. A move from y = 1 to y = -2
    // crosses both; A's hit is nearer whatever the order.
    const glm::mat4 up (1.0f);
    // Mirrors in y turn a plane over exactly, so that equal distances are equal to the last bit.
    const glm::mat4 downLevel = glm::scale (glm::mat4 (1.0f), { 1.0f, -1.0f, 1.0f });
    const glm::mat4 downLow = glm::translate (glm::mat4 (1.0f), { 0.0f, -1.0f, 0.0f }) * downLevel;
    const std::string two = "CompositeCollider<colliders = [GeometryCollider<geometry = PlaneGeometry>, GeometryCollider<geometry = PlaneGeometry>]>";
    const std::vector<Move> moves { { { 0.1f, 1.0f, 0.0f }, { 0.1f, -2.0f, 0.0f } } };
    struct Case
    {
        const char* what;
        glm::mat4 first, second;
        glm::vec3 position, normal;
    };
    const Case cases[] = {
        { "nearer first", up, downLow, { 0.1f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f } },
        { "nearer second", downLow, up, { 0.1f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f } },
        { "equal, up first", up, downLevel, { 0.1f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f } },
        { "equal, down first", downLevel, up, { 0.1f, 0.0f, 0.0f }, { 0.0f, -1.0f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        auto matrices = placed ("colliders_0.", c.first);
        for (auto& m : placed ("colliders_1.", c.second))
            matrices.push_back (m);
        const auto answers = ask (two, moves, matrices);
        ASSERT_EQ (answers.size(), 1u) << c.what;
        EXPECT_TRUE (answers[0].crossing) << c.what;
        expectNear (answers[0].hitPosition, c.position, c.what);
        expectNear (answers[0].hitNormal, c.normal, c.what);
    }
}

TEST_F (ColliderGLTest, ContactGoesToTheFirstColliderInOrderEvenWhenAnotherIsCloser)
{
    // A at y = 0 facing up, B at y = 0.0005 facing down; the point at y = 0.0008 touches both and
    // is closer to B.
    const glm::mat4 a (1.0f);
    const glm::mat4 b = glm::scale (glm::translate (glm::mat4 (1.0f), { 0.0f, 0.0005f, 0.0f }), { 1.0f, -1.0f, 1.0f });
    const std::string two = "CompositeCollider<colliders = [GeometryCollider<geometry = PlaneGeometry>, GeometryCollider<geometry = PlaneGeometry>]>";
    const std::vector<Move> moves { { { 0.2f, 0.0008f, 0.1f }, { 0.2f, 0.0008f, 0.1f } }, { { 0.2f, 0.01f, 0.1f }, { 0.2f, 0.01f, 0.1f } } };
    for (const bool aFirst : { true, false })
    {
        auto matrices = placed ("colliders_0.", aFirst ? a : b);
        for (auto& m : placed ("colliders_1.", aFirst ? b : a))
            matrices.push_back (m);
        const auto answers = ask (two, moves, matrices);
        ASSERT_EQ (answers.size(), 2u);
        EXPECT_TRUE (answers[0].touching) << aFirst;
        expectNear (answers[0].contactNormal, { 0.0f, aFirst ? 1.0f : -1.0f, 0.0f }, aFirst ? "A first" : "B first");
        EXPECT_FALSE (answers[1].touching) << "1 cm away";
    }
}

TEST_F (ColliderGLTest, UnderANonUniformScaleTheNormalIsTheScaledSpheresOwn)
{
    // The unit sphere stretched to an ellipsoid x²/4 + y² + z² = 1 and moved by (1, 2, 3): the
    // surface normal at p is along (x/4, y, z) around the centre.
    const glm::vec3 centre (1.0f, 2.0f, 3.0f);
    const glm::mat4 world = glm::scale (glm::translate (glm::mat4 (1.0f), centre), { 2.0f, 1.0f, 1.0f });
    const auto analytic = [&] (glm::vec3 p) {
        const glm::vec3 q = p - centre;
        return glm::normalize (glm::vec3 (q.x / 4.0f, q.y, q.z));
    };
    const float s = std::sqrt (0.5f);
    // Moves from outside along assorted directions towards the centre, and points on the surface.
    const std::vector<glm::vec3> onSurface { { 2.0f * s, s, 0.0f }, { 2.0f * 0.6f, 0.0f, 0.8f }, { 2.0f * 0.36f, 0.48f, 0.8f }, { 0.0f, 1.0f, 0.0f } };
    std::vector<Move> moves;
    for (const auto& local : onSurface)
        moves.push_back ({ centre + 3.0f * local, centre });
    for (const auto& local : onSurface)
        moves.push_back ({ centre + local, centre + local });
    const auto answers = ask ("GeometryCollider<geometry = BaseSphereGeometry>", moves, placed ("", world));
    ASSERT_EQ (answers.size(), moves.size());
    for (std::size_t i = 0; i < onSurface.size(); ++i)
    {
        const glm::vec3 p = centre + onSurface[i];
        const auto what = "point " + std::to_string (i);
        EXPECT_TRUE (answers[i].crossing) << what;
        expectNear (answers[i].hitPosition, p, what + ", hit point", 1e-4f);
        expectNear (answers[i].hitNormal, analytic (p), what + ", hit normal", 1e-4f);
        EXPECT_TRUE (answers[i + onSurface.size()].touching) << what;
        expectNear (answers[i + onSurface.size()].contactNormal, analytic (p), what + ", contact normal", 1e-4f);
    }

    // The contact threshold stays 0.001 in local units: 0.002 along x in the world, 0.001 along y.
    const auto threshold = ask ("GeometryCollider<geometry = TestBall>",
                                { { centre + glm::vec3 (2.0018f, 0.0f, 0.0f), {} },
                                  { centre + glm::vec3 (2.0022f, 0.0f, 0.0f), {} },
                                  { centre + glm::vec3 (0.0f, 1.0009f, 0.0f), {} },
                                  { centre + glm::vec3 (0.0f, 1.0011f, 0.0f), {} } },
                                placed ("", world));
    ASSERT_EQ (threshold.size(), 4u);
    EXPECT_TRUE (threshold[0].touching);
    expectNear (threshold[0].contactNormal, { 1.0f, 0.0f, 0.0f }, "contact normal along x");
    EXPECT_FALSE (threshold[1].touching);
    EXPECT_TRUE (threshold[2].touching);
    EXPECT_FALSE (threshold[3].touching);
}

TEST_F (ColliderGLTest, TheDefaultRayTestMissesShortMovesAndFarStarts)
{
    // The unit ball moved to (0, 0, -2), asked through the geometry's default sphere tracing.
    const glm::vec3 centre (0.0f, 0.0f, -2.0f);
    const auto answers = ask ("GeometryCollider<geometry = TestBall>",
                              { { centre + glm::vec3 (0.0f, 3.0f, 0.0f), centre + glm::vec3 (0.0f, 1.5f, 0.0f) },
                                { centre + glm::vec3 (0.0f, 5.0f, 0.0f), centre + glm::vec3 (0.0f, 4.5f, 0.0f) },
                                { centre + glm::vec3 (0.0f, 3.0f, 0.0f), centre },
                                { centre + glm::vec3 (3.0f, 0.0f, 0.0f), centre + glm::vec3 (-3.0f, 0.0f, 0.0f) } },
                              placed ("", glm::translate (glm::mat4 (1.0f), centre)));
    ASSERT_EQ (answers.size(), 4u);
    EXPECT_FALSE (answers[0].crossing) << "stops short of the surface";
    EXPECT_FALSE (answers[1].crossing) << "starts farther than the move is long";
    EXPECT_TRUE (answers[2].crossing);
    expectNear (answers[2].hitPosition, centre + glm::vec3 (0.0f, 1.0f, 0.0f), "hit from above", 1e-3f);
    expectNear (answers[2].hitNormal, { 0.0f, 1.0f, 0.0f }, "normal from above", 1e-3f);
    EXPECT_TRUE (answers[3].crossing);
    expectNear (answers[3].hitPosition, centre + glm::vec3 (1.0f, 0.0f, 0.0f), "hit from the side", 1e-3f);
}

} // namespace colliderGLTest
