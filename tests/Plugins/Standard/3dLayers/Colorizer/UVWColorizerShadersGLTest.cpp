// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D textures, triplanar texture sets and 3D-coordinate colorizers' shader structs on Mesa: a
// vertex probe evaluates them at each vertex's volume coordinate (and, for the colorizers, with
// the vertex normal as the fragment's view normal) and transform feedback captures the colour.
// A test set of pictures answers its axis as colour (x red, y green, z blue) and its side flag as
// alpha, so a blend reads back as its weights.
#include "../PluginShaderProbe.h"

#include "Support/GLTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace uvwColorizerShadersGLTest
{
using pluginShaderProbe::Uniforms;
using pluginShaderProbe::Vertex;

const char* const definitions = R"(
#include "UniformTexture.kglsl"
#include "SixTriplanarTextures.kglsl"
#include "CheckerBoard3dTexture.kglsl"
#include "Triplanar3dTexture.kglsl"
#include "Texture3dColorizer.kglsl"
#include "TriplanarColorizer.kglsl"

struct TestAxisTextures : TriplanarTextures
{
    vec4 lookUpTextures (int axis, bool side, mat3 coordinates, ivec4 wrapModes)
    {
        return vec4 (axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0, side ? 1.0 : 0.0);
    }
};

struct Capture { vec3 position; vec4 c; };

// A 3D texture at the vertex's volume coordinate.
struct SolidProbe
{
    Texture3d t;

    Capture kglslMain (VertexAttributes a)
    {
        Capture o;
        o.position = a.position;
        o.c = t.compute (a.volumeUVW);
        return o;
    }
};

// A set's blend at the volume coordinate, weighted by the vertex colour.
struct SetProbe
{
    TriplanarTextures s;

    Capture kglslMain (VertexAttributes a)
    {
        Capture o;
        o.position = a.position;
        o.c = s.computeTriplanar (a.volumeUVW, a.color.rgb, ivec4 (3));
        return o;
    }
};

// A colorizer on a fragment whose view normal is the vertex normal.
struct ColorizerProbe
{
    FragmentColorShader f;

    Capture kglslMain (VertexAttributes a)
    {
        FragmentAttributes fa;
        fa.color = a.color;
        fa.windowPosition = vec4 (a.position, 1.0);
        fa.orientation = mat3 (a.tangent, a.bitangent, a.normal);
        fa.coordinates = mat3 (vec3 (EPSILON, 0.0, 0.0), vec3 (0.0, EPSILON, 0.0), vec3 (a.texCoord, 1.0));
        fa.volumeUVW = a.volumeUVW;
        fa.volumeSignedDistance = 0.0;
        fa.seed = 0.0;
        fa.age = 0.0;
        Capture o;
        o.position = a.position;
        o.c = f.compute (fa);
        return o;
    }
};
)";

/** A vertex at volume coordinate uvw with normal n and colour c. */
Vertex at (glm::vec3 uvw, glm::vec3 n = glm::vec3 (0.0f, 0.0f, 1.0f), glm::vec4 c = glm::vec4 (1.0f))
{
    Vertex v;
    v.volumeUVW = uvw;
    v.normal = n;
    v.color = c;
    return v;
}

std::string text (const glm::vec3& v)
{
    return "(" + std::to_string (v.x) + ", " + std::to_string (v.y) + ", " + std::to_string (v.z) + ")";
}

class UVWColorizerShadersGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** The captured colour per vertex of the probe bound by signature. */
    std::vector<glm::vec4> run (const std::string& signature, const std::vector<Vertex>& vertices, const std::function<void (const Uniforms&)>& uniforms)
    {
        const auto results = pluginShaderProbe::run (pluginShaderProbe::generate (definitions, signature), vertices, { "var_c" }, [&] (GLuint p) {
            Uniforms u { p };
            u.global ("inverseModelView", glm::mat4 (1.0f));
            uniforms (u);
        });
        std::vector<glm::vec4> colours;
        for (const auto& row : results)
            colours.push_back (row[0]);
        EXPECT_EQ (colours.size(), vertices.size()) << signature;
        colours.resize (vertices.size(), glm::vec4 (-1.0f));
        return colours;
    }

    /** The checker board's uniforms under prefix: black and white, count 2, no offset. */
    static void checker (const Uniforms& u, const std::string& prefix, glm::vec3 balance)
    {
        u.vec4 (prefix + "oddColor", glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f));
        u.vec4 (prefix + "evenColor", glm::vec4 (1.0f));
        u.vec3 (prefix + "count", glm::vec3 (2.0f));
        u.vec3 (prefix + "offset", glm::vec3 (0.0f));
        u.vec3 (prefix + "balance", balance);
    }

    static void expectNear (const glm::vec4& got, const glm::vec4& want, const std::string& where, float tolerance = 1e-5f)
    {
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FALSE (std::isnan (got[i])) << where << ", channel " << i;
            EXPECT_NEAR (got[i], want[i], tolerance) << where << ", channel " << i;
        }
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (UVWColorizerShadersGLTest, TheCheckerBoardCountsTheAxesBelowTheirSplit)
{
    const glm::vec4 white (1.0f), black (0.0f, 0.0f, 0.0f, 1.0f);
    // pos = uvw × 4: (0.1, 0.1, 0.1) has all three fractions (0.4) below 0.5, an odd count;
    // (0.15, 0.1, 0.1) has x at 0.6, an even count.
    const std::vector<Vertex> vertices { at ({ 0.1f, 0.1f, 0.1f }), at ({ 0.15f, 0.1f, 0.1f }), at ({ 0.15f, 0.15f, 0.1f }), at ({ 0.6f, 0.9f, 0.35f }) };
    const std::vector<glm::vec4> balanced { white, black, white, black };
    auto colours = run ("SolidProbe<t = CheckerBoard3dTexture>", vertices, [] (const Uniforms& u) { checker (u, "t.", glm::vec3 (0.0f)); });
    for (std::size_t i = 0; i < vertices.size(); ++i)
        expectNear (colours[i], balanced[i], "balanced at " + text (vertices[i].volumeUVW));

    // Balance -1 splits each cell at 0: no axis is ever below it, so odd everywhere.
    colours = run ("SolidProbe<t = CheckerBoard3dTexture>", vertices, [] (const Uniforms& u) { checker (u, "t.", glm::vec3 (-1.0f)); });
    for (std::size_t i = 0; i < vertices.size(); ++i)
        expectNear (colours[i], black, "balance -1 at " + text (vertices[i].volumeUVW));

    // Through the colorizer the coordinate is first moved by uvwTransform: +0.05 along x turns the
    // white point black.
    colours = run ("ColorizerProbe<f = Texture3dColorizer<texture = CheckerBoard3dTexture>>", { vertices[0] }, [] (const Uniforms& u) {
        checker (u, "f.texture.", glm::vec3 (0.0f));
        u.mat4 ("f.uvwTransform", glm::translate (glm::mat4 (1.0f), glm::vec3 (0.05f, 0.0f, 0.0f)));
    });
    expectNear (colours[0], black, "moved by uvwTransform");
}

TEST_F (UVWColorizerShadersGLTest, TheTriplanarTextureWeighsTheProjectionsByNearnessToTheFaces)
{
    struct Case
    {
        glm::vec3 uvw;
        glm::vec3 weights;
    };
    // Raw weights 0.5 - min (uvw, 1 - uvw), squared, then divided by their sum; the very centre
    // has no weight at all and gets equal thirds.
    const float third = 1.0f / 3.0f;
    const Case cases[] = {
        { { 0.0f, 0.5f, 0.5f }, { 1.0f, 0.0f, 0.0f } },
        { { 0.5f, 1.0f, 0.5f }, { 0.0f, 1.0f, 0.0f } },
        { { 0.5f, 0.5f, 0.5f }, { third, third, third } },
        { { 0.9f, 0.3f, 0.5f }, { 0.16f / 0.2f, 0.04f / 0.2f, 0.0f } },
    };
    std::vector<Vertex> vertices;
    for (const auto& c : cases)
        vertices.push_back (at (c.uvw));
    const auto colours = run ("SolidProbe<t = Triplanar3dTexture<textures = TestAxisTextures>>", vertices, [] (const Uniforms& u) {
        u.real ("t.blendExponent", 2.0f);
        glUniform4i (u.at ("t.wrapModes"), 3, 3, 3, 3);
    });
    for (std::size_t i = 0; i < std::size (cases); ++i)
        expectNear (glm::vec4 (glm::vec3 (colours[i]), 0.0f), glm::vec4 (cases[i].weights, 0.0f), "weights at " + text (cases[i].uvw));
}

TEST_F (UVWColorizerShadersGLTest, TheTriplanarColorizerWeighsByTheNormalInItsVolume)
{
    struct Case
    {
        glm::vec3 normal;
        glm::vec3 weights;
    };
    const float third = 1.0f / 3.0f;
    const Case cases[] = {
        { { 1.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f } },
        { { -2.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f } },
        { { 0.0f, 0.6f, 0.8f }, { 0.36f, 0.0f, 0.64f } },
        { { 0.0f, 0.0f, 0.0f }, { third, third, third } },
    };
    std::vector<Vertex> vertices;
    for (const auto& c : cases)
        vertices.push_back (at ({ 0.3f, 0.6f, 0.7f }, c.normal));
    const auto colours = run ("ColorizerProbe<f = TriplanarColorizer<textures = TestAxisTextures>>", vertices, [] (const Uniforms& u) {
        u.mat4 ("f.uvwTransform", glm::mat4 (1.0f));
        u.real ("f.blendExponent", 2.0f);
        glUniform4i (u.at ("f.wrapModes"), 3, 3, 3, 3);
    });
    // The swizzle (0.6, 0.8) becomes (0.36, 0.64) along y and z of the green and blue channels.
    const glm::vec3 swizzled[] = { cases[0].weights, cases[1].weights, { 0.0f, 0.36f, 0.64f }, cases[3].weights };
    for (std::size_t i = 0; i < std::size (cases); ++i)
        expectNear (glm::vec4 (glm::vec3 (colours[i]), 0.0f), glm::vec4 (swizzled[i], 0.0f), "normal " + text (cases[i].normal));
}

TEST_F (UVWColorizerShadersGLTest, TheSixSetShowsEachSideItsOwnPicture)
{
    // Each side a colour of its own; the weight picks one axis at a time. The side flag is true on
    // the negative-x, positive-y and positive-z halves, false on the centre plane.
    const char* sides[] = { "front", "left", "top", "back", "right", "bottom" };
    const auto colourOf = [] (int side) { return glm::vec4 (0.1f * (float) (side + 1), 0.05f, 1.0f - 0.1f * (float) side, 1.0f); };
    struct Case
    {
        glm::vec3 uvw;
        glm::vec3 axis;
        int side;
    };
    const Case cases[] = {
        { { 0.2f, 0.5f, 0.5f }, { 1, 0, 0 }, 1 },
        { { 0.8f, 0.5f, 0.5f }, { 1, 0, 0 }, 4 },
        { { 0.5f, 0.5f, 0.5f }, { 1, 0, 0 }, 4 },
        { { 0.5f, 0.8f, 0.5f }, { 0, 1, 0 }, 2 },
        { { 0.5f, 0.2f, 0.5f }, { 0, 1, 0 }, 5 },
        { { 0.5f, 0.5f, 0.8f }, { 0, 0, 1 }, 0 },
        { { 0.5f, 0.5f, 0.2f }, { 0, 0, 1 }, 3 },
    };
    std::vector<Vertex> vertices;
    for (const auto& c : cases)
        vertices.push_back (at (c.uvw, glm::vec3 (0.0f, 0.0f, 1.0f), glm::vec4 (c.axis, 1.0f)));
    std::string signature = "SetProbe<s = SixTriplanarTextures<";
    for (int i = 0; i < 6; ++i)
        signature += std::string (i > 0 ? ", " : "") + sides[i] + " = UniformTexture";
    const auto colours = run (signature + ">>", vertices, [&] (const Uniforms& u) {
        for (int i = 0; i < 6; ++i)
            u.vec4 (std::string ("s.") + sides[i] + ".color", colourOf (i));
    });
    for (std::size_t i = 0; i < std::size (cases); ++i)
        expectNear (colours[i], colourOf (cases[i].side), std::string ("expecting ") + sides[cases[i].side] + " at " + text (cases[i].uvw));
}

} // namespace uvwColorizerShadersGLTest
