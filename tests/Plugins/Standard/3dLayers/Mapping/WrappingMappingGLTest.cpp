// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The cylindrical and spherical mappings on Mesa, through the Mapping3d interface: a vertex probe
// captures compute and getUVConstantDir at chosen points by transform feedback, checked against
// the formulas evaluated here; a point is kept when u and v lie in [0, 1] (the interface discards
// the rest).
#include "../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace wrappingMappingGLTest
{
using pluginShaderProbe::Vertex;

const char* const probe = R"(
#include "Cylindrical3dMapping.kglsl"
#include "Spherical3dMapping.kglsl"

struct Capture { vec3 position; vec4 uvw; vec4 t; vec4 n; vec4 b; };

struct Probe
{
    Mapping3d m;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.uvw = vec4 (m.compute (v.position, mat3 (1.0)), 0.0);
        mat3 f = m.getUVConstantDir (v.position);
        o.t = vec4 (f[0], 0.0);
        o.n = vec4 (f[1], 0.0);
        o.b = vec4 (f[2], 0.0);
        return o;
    }
};
)";

using Vec3 = glm::dvec3;
constexpr double pi = 3.14159265358979323846;

/** The horizontal coordinate of both mappings for the fraction of a turn w. */
double around (Vec3 p, double w)
{
    const double theta = std::acos (std::clamp (p.x / std::hypot (p.x, p.z), -1.0, 1.0));
    const double s = p.z > 0.0 ? (theta - pi) / pi : (pi - theta) / pi;
    return (s / w + 1.0) / 2.0;
}

struct Expected
{
    Vec3 uvw, t, n, b;
};

Expected cylinder (Vec3 p, double width, double height)
{
    const Vec3 n = glm::normalize (Vec3 (p.x, 0.0, p.z));
    return { { around (p, width), -p.y / height + 1.0, 0.0 }, { n.z, 0.0, -n.x }, n, { 0.0, -1.0, 0.0 } };
}

Expected sphere (Vec3 p, glm::dvec2 scale)
{
    const Vec3 t = glm::normalize (Vec3 (p.z, 0.0, -p.x)), n = glm::normalize (p);
    return { { around (p, scale.x), std::acos (n.y) / pi / scale.y, 0.0 }, t, n, glm::cross (t, n) };
}

bool kept (const glm::vec4& uvw)
{
    return uvw.x >= 0.0f && uvw.x <= 1.0f && uvw.y >= 0.0f && uvw.y <= 1.0f;
}

class WrappingMappingGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** The captures (uvw, t, n, b) of the mapping signature at the points. */
    std::vector<std::vector<glm::vec4>> evaluate (
        const std::string& mapping, const std::vector<glm::vec3>& points, const std::function<void (GLuint)>& setUniforms = [] (GLuint) {})
    {
        std::vector<Vertex> vertices (points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            vertices[i].position = points[i];
        const auto text = pluginShaderProbe::generate (probe, "Probe<m = " + mapping + ">");
        auto results = pluginShaderProbe::run (text, vertices, { "var_uvw", "var_t", "var_n", "var_b" }, setUniforms);
        EXPECT_EQ (results.size(), points.size());
        return results;
    }

    static void expectCapture (const std::vector<glm::vec4>& actual, const Expected& e, const std::string& what)
    {
        const Vec3* columns[] = { &e.uvw, &e.t, &e.n, &e.b };
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k)
                // acos near ±1 loses a few digits in single precision.
                EXPECT_NEAR (actual[(std::size_t) c][k], (*columns[c])[k], c == 0 ? 1e-4 : 1e-5) << what << ", capture " << c << ", component " << k;
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (WrappingMappingGLTest, TheCylinderWrapsAroundItsAxisAndKeepsItsCoveredPartOnly)
{
    struct Case
    {
        glm::vec3 p;
        bool keptWithFullTurn, keptWithHalfTurn;
    };
    // Seen from above (y up, out of the page); the image's centre faces -x, the seam lies at +x:
    //
    //            -z (u 0.75)
    //   -x (u 0.5)   o   +x (seam)
    //            +z (u 0.25)
    const Case cases[] = {
        { { -1.0f, 0.0f, 0.0f }, true, true },    // u 0.5, v 1 at the base
        { { 0.0f, 0.5f, 1.0f }, true, true },     // u 0.25
        { { 0.0f, 0.5f, -1.0f }, true, true },    // u 0.75
        { { -2.0f, 2.0f, 0.5f }, true, true },    // at the top: v 0
        { { -0.2f, 1.0f, -1.0f }, true, true },   // just inside the half turn
        { { 0.2f, 1.0f, -1.0f }, true, false },   // just outside it, towards +x
        { { 1.0f, 0.3f, 0.2f }, true, false },    // beside the seam
        { { 0.7f, 1.5f, -0.7f }, true, false },   // +x half
        { { -1.0f, 2.01f, 0.0f }, false, false }, // above the top
        { { -1.0f, -0.01f, 0.0f }, false, false } // below the base
    };
    std::vector<glm::vec3> points;
    for (const auto& c : cases)
        points.push_back (c.p);
    for (const double width : { 1.0, 0.5 })
    {
        const auto results = evaluate ("Cylindrical3dMapping<width = " + std::to_string (width) + ", height = 2.0>", points);
        ASSERT_EQ (results.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const auto what = "width " + std::to_string (width) + ", point " + std::to_string (i);
            expectCapture (results[i], cylinder (points[i], width, 2.0), what);
            EXPECT_EQ (kept (results[i][0]), width == 1.0 ? cases[i].keptWithFullTurn : cases[i].keptWithHalfTurn) << what;
        }
        EXPECT_NEAR (results[0][0].x, 0.5f, 1e-6);
        EXPECT_NEAR (results[0][0].y, 1.0f, 1e-6);
        EXPECT_NEAR (results[3][0].y, 0.0f, 1e-6);
    }
}

TEST_F (WrappingMappingGLTest, TheSphereGoesFromPoleToPoleAndAroundLikeTheCylinder)
{
    const std::vector<glm::vec3> points { { -1.0f, 0.0f, 0.0f }, { 0.0f, 3.0f, 0.0001f }, { 0.0f, -2.0f, -0.0001f }, { 0.3f, 0.8f, -0.5f }, { 0.0f, -0.4f, 2.0f }, { 0.9f, 0.1f, 0.05f } };
    for (const glm::dvec2 scale : { glm::dvec2 (1.0, 1.0), glm::dvec2 (0.5, 2.0) })
    {
        // A vector cannot be fixed in the probe's signature: scale is set as a uniform.
        const auto results = evaluate ("Spherical3dMapping", points, [&] (GLuint program) { pluginShaderProbe::Uniforms { program }.vec2 ("m.scale", glm::vec2 (scale)); });
        ASSERT_EQ (results.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            expectCapture (results[i], sphere (points[i], scale), "scale " + std::to_string (scale.x) + ", point " + std::to_string (i));
        if (scale.x == 1.0)
        {
            EXPECT_NEAR (results[0][0].x, 0.5f, 1e-6) << "(-1, 0, 0): the image's centre";
            EXPECT_NEAR (results[0][0].y, 0.5f, 1e-6) << "on the equator";
            EXPECT_NEAR (results[1][0].y, 0.0f, 1e-3) << "the upward pole";
            EXPECT_NEAR (results[2][0].y, 1.0f, 1e-3) << "the downward pole";
        }
    }
}

} // namespace wrappingMappingGLTest
