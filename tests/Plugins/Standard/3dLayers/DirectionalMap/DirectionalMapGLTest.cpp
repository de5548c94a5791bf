// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The directional maps' shader structs on Mesa, through a vertex probe: the uniform map, the cube
// map's row order and gamma, and the box-projected lookup against a reference computed here.
#include "../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace directionalMapGLTest
{
using pluginShaderProbe::Uniforms;
using pluginShaderProbe::Vertex;

// One vertex drives both lookups: a holds the colour read along the normal, and b holds the
// direction that comes back for the point in position and the input direction in tangent. The
// tests fetch these as var_a and var_b, in that order, so results[i][0] is the colour and
// results[i][1] the direction.
const char* const probe = R"(
struct Capture { vec3 position; vec4 a; vec4 b; };

struct Probe
{
    DirectionalMap m;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        o.a = m.computeRotated (v.normal, 1.0);
        o.b = vec4 (m.getProjectedDirection (v.position, v.tangent), 0.0);
        return o;
    }
};
)";

/** The colour of cube face i (+X, -X, +Y, -Y, +Z, -Z). */
glm::vec4 faceColour (int i)
{
    // Red alone tells the faces apart, running from 0.1 for +X to 0.6 for -Z, so a wrong face
    // shows up in channel 0. Green and blue differ from each other so that swapped channels are
    // noticed too.
    return { 0.1f * (float) (i + 1), 0.5f, 0.25f, 1.0f };
}

/** A cube map of one texel per face, each of faceColour, as 32-bit floats. */
GLuint makeCube()
{
    // The caller owns the returned texture and must delete it while the context is alive. It is
    // still bound to the active unit on return.
    GLuint cube = 0;
    glGenTextures (1, &cube);
    glBindTexture (GL_TEXTURE_CUBE_MAP, cube);
    for (int i = 0; i < 6; ++i)
    {
        const auto c = faceColour (i);
        // The six face targets have consecutive values in this same order, so adding i to the +X
        // target selects face i.
        glTexImage2D (GL_TEXTURE_CUBE_MAP_POSITIVE_X + (GLenum) i, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, &c.x);
    }
    // Nearest filtering returns one face's texel unblended, so the results can be compared with
    // faceColour directly.
    glTexParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return cube;
}

/** The box projection computed here, the zero-axis rule included. */
glm::dvec3 boxProjected (glm::dvec3 p, glm::dvec3 d, glm::dvec3 centre, glm::dvec3 size)
{
    // With a unit direction, t below is a distance, and the length of the input does not matter.
    d = glm::normalize (d);
    const auto lo = centre - 0.5 * size, hi = centre + 0.5 * size;
    double t = 1e30;
    // Along an axis the ray can only leave through the wall it heads for, and the nearest such
    // wall wins. From (5.5, 0, 0) along (0.2, 1, 0) in the box of the last test, x reaches 6 after
    // about 2.55 and y reaches 5 after about 5.10. The hit is therefore (6, 2.5, 0), which gives
    // (0.894, 0.447, 0) as seen from the centre. A zero component is skipped because it would
    // divide by zero.
    for (int k = 0; k < 3; ++k)
        if (d[k] != 0.0)
            t = std::min (t, ((d[k] > 0.0 ? hi[k] : lo[k]) - p[k]) / d[k]);
    return glm::normalize (p + t * d - centre);
}

class DirectionalMapGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Where no context can be made, the skip keeps the test body from running, so the bodies
        // use GL without checking gl.
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (DirectionalMapGLTest, TheUniformMapGivesItsColourWhateverTheOrientation)
{
    std::vector<Vertex> vertices (4);
    vertices[0].normal = { 0, 1, 0 };
    vertices[1].normal = { -1, 0, 0 };
    vertices[2].normal = glm::normalize (glm::vec3 (0.3f, -0.4f, 0.8f));
    vertices[3].normal = { 0, 0, -1 };
    const auto text = pluginShaderProbe::generate (probe, "Probe<m = UniformDirectionalMap>");
    // The axis need not be of unit length, since glm::rotate normalises it.
    const auto turned = glm::mat3 (glm::rotate (glm::mat4 (1.0f), 0.7f, glm::vec3 (0.2f, 1.0f, 0.1f)));
    const auto results = pluginShaderProbe::run (text, vertices, { "var_a", "var_b" }, [&] (GLuint p) {
        Uniforms u { p };
        u.mat3 ("m.rotationMatrix", turned);
        u.vec4 ("m.color", glm::vec4 (1.0f));
    });
    ASSERT_EQ (results.size(), vertices.size());
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        EXPECT_EQ (results[i][0], glm::vec4 (1.0f)) << i;
        EXPECT_EQ (glm::vec3 (results[i][1]), vertices[i].tangent) << "no box: the direction as given, " << i;
    }
}

TEST_F (DirectionalMapGLTest, TheCubeMapReadsRowsBottomToTopAndConvertsGamma)
{
    const GLuint cube = makeCube();
    std::vector<Vertex> vertices (3);
    vertices[0].normal = { 0, 1, 0 };
    vertices[1].normal = { 0, -1, 0 };
    vertices[2].normal = { 1, 0, 0 };

    // Turning bottomToTop on swaps the two Y faces: the upward normal then reads face 3 (-Y) and
    // the downward one face 2 (+Y). The +X lookup reads face 0 either way.
    struct Case
    {
        bool bottomToTop;
        double gamma;
        std::array<int, 3> faces; // the face read for each vertex
    };
    for (const Case& c : { Case { true, 1.0, { 3, 2, 0 } }, Case { false, 1.0, { 2, 3, 0 } }, Case { true, 2.2, { 3, 2, 0 } } })
    {
        SCOPED_TRACE (testing::Message() << "bottomToTop " << c.bottomToTop << ", gamma " << c.gamma);
        const auto text = pluginShaderProbe::generate (probe, std::string ("Probe<m = SamplerCubeDirectionalMap<bottomToTop = ") + (c.bottomToTop ? "true" : "false") + ", gamma = " + std::to_string (c.gamma) + ", boxProjection = false, alphaInterpreter = StraightAlphaInterpreter>>");
        const auto results = pluginShaderProbe::run (text, vertices, { "var_a", "var_b" }, [&] (GLuint p) {
            Uniforms u { p };
            u.mat3 ("m.rotationMatrix", glm::mat3 (1.0f));
            // The sampler uniform holds a unit number, so the 0 set below has to match the unit
            // made active here.
            glActiveTexture (GL_TEXTURE0);
            glBindTexture (GL_TEXTURE_CUBE_MAP, cube);
            u.integer ("m.sampler", 0);
            u.globalReal ("renderingGamma", 1.0f);
        });
        ASSERT_EQ (results.size(), vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i)
        {
            const auto expected = faceColour (c.faces[i]);
            // Only the colour channels are raised to the gamma; 0.5 becomes about 0.218 at 2.2.
            // Alpha is checked apart and must stay exactly 1.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR (results[i][0][k], std::pow (expected[k], c.gamma), 1e-5) << "vertex " << i << ", channel " << k;
            EXPECT_EQ (results[i][0].a, 1.0f);
        }
    }
    glDeleteTextures (1, &cube);
}

TEST_F (DirectionalMapGLTest, BoxProjectionMatchesTheReferenceAndSkipsAxesTheRayRunsAlong)
{
    // A box of size 10 about (1, 0, 0); lookups from its centre, near a wall and off-centre, in
    // directions with zero components among them.
    //
    //        +-----------+
    //        |     ^     |   from the centre: the direction itself
    //        |  c  |  p->|   from p near the +X wall: bent towards the wall's hit point
    //        +-----------+
    const glm::dvec3 centre (1, 0, 0), size (10, 10, 10);
    std::vector<Vertex> vertices;
    auto add = [&] (glm::vec3 p, glm::vec3 d) {
        Vertex v;
        v.position = p;
        v.tangent = d;
        vertices.push_back (v);
    };
    add ({ 1, 0, 0 }, glm::normalize (glm::vec3 (0.3f, 0.5f, -0.2f)));
    add ({ 5.5f, 0, 0 }, glm::normalize (glm::vec3 (0.2f, 1.0f, 0.0f)));
    add ({ 5.5f, 1, -2 }, { 1, 0, 0 });
    add ({ 0, 0, 0 }, { 0, 0, -1 });
    add ({ -2, 3, 1 }, { 0, 1, 0 });
    add ({ 2, -1, 0.5f }, glm::normalize (glm::vec3 (-1.0f, 0.0f, 2.0f)));

    const auto text = pluginShaderProbe::generate (probe, "Probe<m = SamplerCubeDirectionalMap<bottomToTop = true, gamma = 1.0, boxProjection = true, "
                                                          "alphaInterpreter = StraightAlphaInterpreter>>");
    // Only var_b is compared in this test, so no cube is bound and no rendering gamma is set.
    const auto results = pluginShaderProbe::run (text, vertices, { "var_a", "var_b" }, [&] (GLuint p) {
        Uniforms u { p };
        u.mat3 ("m.rotationMatrix", glm::mat3 (1.0f));
        u.vec3 ("m.boxPosition", glm::vec3 (centre));
        u.vec3 ("m.boxSize", glm::vec3 (size));
    });
    ASSERT_EQ (results.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const auto expected = boxProjected (vertices[i].position, vertices[i].tangent, centre, size);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE (std::isfinite (results[i][1][k])) << "vertex " << i;
            EXPECT_NEAR (results[i][1][k], expected[k], 1e-5) << "vertex " << i << ", component " << k;
        }
    }
    // From the centre the hit point is centre + t * d, so subtracting the centre and normalising
    // gives d back.
    EXPECT_NEAR (glm::distance (glm::dvec3 (results[0][1]), glm::dvec3 (vertices[0].tangent)), 0.0, 1e-5) << "from the centre, the direction itself";
    // The input has x of about 0.196 and the projected direction about 0.894, so a lookup that
    // ignored the box would fail here.
    EXPECT_GT (results[1][1].x, 0.5f) << "near the +X wall the lookup bends towards it";
}

} // namespace directionalMapGLTest
