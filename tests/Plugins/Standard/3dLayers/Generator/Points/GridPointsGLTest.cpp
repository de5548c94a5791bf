// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The grid's shader struct on Mesa: a vertex-stage probe samples the grid at many seeds; each
// sample is the grid point the random values of seed, seed + 1 and seed + 2 pick (the shader
// library's hash written again here), with the grid's frame, and the grid is never in contact
// nor hit.
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"
#include "../../TransformFeedbackProbe.h"
#include "../../_3dLayersTestSupport.h"

#include "Plugins/Standard/3dLayers/Generator/Points/GridPointsGeometry.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace gridPointsGLTest
{
using layer3dtest::Held;

/** The one-at-a-time mixing of the float's bits, then the low 23 bits as a value in [0, 1). */
float hashRandom (float x)
{
    // Unsigned arithmetic matters here: the additions and shifts wrap modulo 2^32, as they do for
    // a GLSL uint.
    std::uint32_t h;
    // Copies the bit pattern; a cast would convert the value, and reading through an integer
    // pointer would break the aliasing rules.
    std::memcpy (&h, &x, 4);
    h += h << 10;
    h ^= h >> 6;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // The low 23 bits become the mantissa under the exponent of 1.0, which gives a float in [1,
    // 2). Subtracting 1 then leaves [0, 1), so the result never reaches 1 and a scaled index stays
    // below n for the grids used here.
    const std::uint32_t bits = (h & 0x007FFFFFu) | 0x3F800000u;
    float f;
    std::memcpy (&f, &bits, 4);
    return f - 1.0f;
}

struct Vertex
{
    glm::vec3 position;
    glm::vec2 texCoord; // x: the seed
};

// Receives one captured vertex by memcpy, so its members must stay five packed vec4 in the order
// of the captured names: 20 floats, 80 bytes.
struct Answers
{
    glm::vec4 sample, normal, tangent, bitangent, other;
};

// The probe's outputs carry the prefix var_ in the linked program. The position is not captured.
const char* const captured[] = { "var_sample", "var_normal", "var_tangent", "var_bitangent", "var_other" };

// Scalars travel in the unused w components: whether sampling succeeded, the two texture
// coordinates, and the product of the colour's four channels. The ray runs along z through the
// centre of the grid's cube, where a solid shape would be hit.
const char* const probe = R"(
struct Capture
{
    vec3 position;
    vec4 sample;
    vec4 normal;
    vec4 tangent;
    vec4 bitangent;
    vec4 other;
};

struct Probe
{
    Geometry geometry;

    Capture kglslMain (VertexAttributes v)
    {
        Capture o;
        o.position = v.position;
        BaseGeometryAttributes r;
        bool sampled = geometry.sampleSurfaceInfo (v.texCoord.x, r);
        o.sample = vec4 (r.position, sampled ? 1.0 : 0.0);
        o.normal = vec4 (r.normal, r.texCoord.x);
        o.tangent = vec4 (r.tangent, r.texCoord.y);
        o.bitangent = vec4 (r.bitangent, r.color.r * r.color.g * r.color.b * r.color.a);
        vec3 hit;
        vec3 hitNormal;
        vec3 contactNormal;
        o.other = vec4 (geometry.rayHitTest (vec3 (0.0, 0.0, -2.0), vec3 (0.0, 0.0, 2.0), hit, hitNormal) ? 1.0 : 0.0,
                        geometry.isInContact (r.position, contactNormal) ? 1.0 : 0.0, 0.0, 0.0);
        return o;
    }
};
)";

class GridPointsGLTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    // A machine that cannot create a context skips the test; GoogleTest does not run the body
    // after a skip in SetUp.
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    // Held as a member so that the context lives through the whole test body, whose GL calls need
    // it.
    std::unique_ptr<vimor::test::GLTestContext> gl;
};

TEST_F (GridPointsGLTest, ASamplePicksTheGridPointOfItsThreeRandomValues)
{
    auto c = layer3dshadertest::makeCase ({ "VertexAttributes.kglsl", "BaseGeometryAttributes.kglsl", "GridPointsGeometry.kglsl" }, probe,
                                          "Probe<geometry = GridPointsGeometry>", kglsl::vertexStage);
    // Takes the shader text registered in the plugin, so the probe runs against the grid's real
    // struct.
    const auto* source = vimor::find3dLayersShaderSource ("Generator/Points/GridPointsGeometry.kglsl");
    ASSERT_NE (source, nullptr);
    c.files.emplace_back ("GridPointsGeometry.kglsl", source->text);
    const auto program = generationTestSupport::generateProgram (c);
    ASSERT_TRUE (program.written) << program.messages;

    std::vector<Vertex> seeds;
    // The seeds run from -40 to about 178.6 in fractional steps, so negative and non-integer
    // values are hashed as well. The position is the same for each vertex and plays no part in the
    // sampling.
    for (int i = 0; i < 300; ++i)
        seeds.push_back ({ glm::vec3 (0.0f), { 0.731f * (float) i - 40.0f, 0.0f } });
    // Unequal counts reveal swapped axes, and 1, 1, 1 covers axes with a single point, where n - 1
    // is zero.
    for (const glm::ivec3 n : { glm::ivec3 (2, 1, 3), glm::ivec3 (10, 10, 10), glm::ivec3 (1, 1, 1) })
    {
        SCOPED_TRACE (std::to_string (n.x) + " " + std::to_string (n.y) + " " + std::to_string (n.z));
        // Runs one vertex per seed and returns the captured floats. The uniform is named
        // precision_ because precision is a reserved word in GLSL.
        const auto values = transformFeedbackProbe::run (
            program.text, seeds.data(), seeds.size(), sizeof (Vertex), { { "position", 3, offsetof (Vertex, position) }, { "texCoord", 2, offsetof (Vertex, texCoord) } },
            std::vector<const char*> (std::begin (captured), std::end (captured)), sizeof (Answers) / sizeof (float),
            [n] (GLuint id) { glUniform3i (glGetUniformLocation (id, "vertexShader.geometry.precision_"), n.x, n.y, n.z); });
        // 300 seeds give 6000 floats, which make 300 answers of 20 floats each.
        std::vector<Answers> results (values.size() * sizeof (float) / sizeof (Answers));
        std::memcpy (results.data(), values.data(), results.size() * sizeof (Answers));
        ASSERT_EQ (results.size(), seeds.size());

        // The grid's own points, from the geometry on the CPU.
        Held<vimor::GridPointsGeometry> grid ("GridPointsGeometry");
        // Uniform mode goes off first; while it is on, setting x makes the other axes follow.
        grid->precision.uniform.setValue (false, true);
        grid->precision.x.setValue (n.x, true);
        grid->precision.y.setValue (n.y, true);
        grid->precision.z.setValue (n.z, true);
        grid->ensureGenerated();
        // The pointer leads into the grid's own buffer, so the grid must stay alive and unchanged
        // during the loop.
        const auto* points = grid->findPositionBuffer()->getElements();
        for (std::size_t i = 0; i < results.size(); ++i)
        {
            const float s = seeds[i].texCoord.x;
            // The products are not negative, so the conversion to int rounds down: 0.37 with n =
            // 10 picks index 3. Each axis hashes its own seed, which makes the three choices
            // independent.
            const glm::ivec3 index (int (hashRandom (s) * (float) n.x), int (hashRandom (s + 1.0f) * (float) n.y), int (hashRandom (s + 2.0f) * (float) n.z));
            // Flattens the index with x outermost and z innermost. On the 2, 1, 3 grid, index (1,
            // 0, 2) becomes (1 * 1 + 0) * 3 + 2 = 5, the last of its six points.
            const auto expected = points[(index.x * n.y + index.y) * n.z + index.z];
            const auto& r = results[i];
            // The CPU steps by 1 / (n - 1), the shader divides by n - 1: within a rounding.
            ASSERT_LT (glm::length (glm::vec3 (r.sample) - expected), 1e-6f) << "seed " << s;
            EXPECT_EQ (r.sample.w, 1.0f);
            EXPECT_EQ (glm::vec3 (r.normal), glm::vec3 (0, 1, 0));
            EXPECT_EQ (glm::vec3 (r.tangent), glm::vec3 (1, 0, 0));
            EXPECT_EQ (glm::vec3 (r.bitangent), glm::vec3 (0, 0, 1));
            // The texture coordinates are x and z moved from [-0.5, 0.5] to [0, 1], with the same
            // rounding allowance as the position.
            EXPECT_LT (glm::length (glm::vec2 (r.normal.w, r.tangent.w) - glm::vec2 (expected.x + 0.5f, expected.z + 0.5f)), 1e-6f);
            // The colour's channels multiply to exactly 1, as they do for opaque white.
            EXPECT_EQ (r.bitangent.w, 1.0f);
            EXPECT_EQ (glm::vec2 (r.other), glm::vec2 (0.0f)); // never hit, never in contact
        }
    }
}

} // namespace gridPointsGLTest
