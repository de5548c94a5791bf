// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sea mask's shader struct on Mesa: a probe calls computeMask over a grid of plane vertices
// (with varied heights), transform feedback captures the results, which are checked against the
// texture's formula at the world x and z times the scale and its forward differences.
#include "../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"
#include "../../Standard/3dLayers/TransformFeedbackProbe.h"

#include "Plugins/Miscellaneous/Demoscene/DemosceneShaderSources.h"
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace seaVertexMaskGLTest
{
/** One plane vertex, laid out as the attributes are bound. */
struct Vertex
{
    glm::vec3 position;
    glm::vec2 texCoord { 0.0f };
    glm::vec3 normal { 0.0f, 1.0f, 0.0f };
    glm::vec3 tangent { 1.0f, 0.0f, 0.0f };
    glm::vec3 bitangent { 0.0f, 0.0f, 1.0f };
};

const char* const definitions = R"(
// A horizontal gradient with a vertical tilt; its footprint's width adds to the red, so that the
// footprint the mask asks for shows.
struct TestGradientTexture : Texture
{
    vec4 compute (mat3 coordinates)
    {
        return vec4 (0.2 + 0.05 * coordinates[2].x + 0.02 * coordinates[2].y + 0.3 * coordinates[0].x, 0.0, 0.0, 1.0);
    }
};

struct TestWhiteTexture : Texture
{
    vec4 compute (mat3 coordinates)
    {
        return vec4 (1.0);
    }
};

struct Capture { vec3 position; vec4 result; };

struct Probe
{
    VertexMask k;
    float epsilon;

    Capture kglslMain (VertexAttributes a)
    {
        Capture o;
        o.result = vec4 (k.computeMask (a, epsilon), 0.0);
        o.position = a.position;
        return o;
    }
};
)";

constexpr double epsilon = 0.01;

std::string number (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9f", value);
    return text;
}

/** The probe's program over a sea mask of that texture and scale, or empty with a failure. */
std::string generate (const std::string& texture, double scale)
{
    auto c = layer3dshadertest::makeCase ({ "VertexMask.kglsl", "Texture.kglsl", "Sampler2dTexture.kglsl", "SeaVertexMask.kglsl" }, "", "", kglsl::vertexStage);
    for (int i = 0; i < vimor::numDemosceneShaderSources; ++i)
        c.files.emplace_back (vimor::demosceneShaderSources[i].name, vimor::demosceneShaderSources[i].text);
    for (auto& file : c.files)
        if (file.first == "Probe.kglsl")
            file.second += definitions;
    c.signature = "Probe<k = SeaVertexMask<seaTexture = " + texture + ", seaTextureScale = " + number (scale) + ", blendingMode = 0, opacity = 1.0, inverse = false>, epsilon = " + number (epsilon) + ">";
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << c.signature << "\n"
                                  << program.messages;
    return program.written ? program.text : std::string();
}

/** A 9 x 9 grid over [-2, 2] in x and z, at heights that vary from vertex to vertex. */
std::vector<Vertex> makePlane()
{
    std::vector<Vertex> plane;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            plane.push_back ({ glm::vec3 (-2.0f + 0.5f * (float) i, 0.37f * (float) ((i * 7 + j * 3) % 5) - 0.8f, -2.0f + 0.5f * (float) j) });
    return plane;
}

/** The gradient's red at p, with a footprint of epsilon times the scale. */
double gradient (glm::dvec2 p, double scale)
{
    return 0.2 + 0.05 * p.x + 0.02 * p.y + 0.3 * epsilon * scale;
}

class SeaVertexMaskGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = vimor::test::GLTestContext::create();
        if (gl == nullptr)
            GTEST_SKIP() << vimor::test::GLTestContext::lastError();
    }

    /** The mask's (value, slope along x, slope along z) at every vertex, under model. */
    std::vector<glm::vec3> run (const std::string& texture, double scale, const glm::mat4& model = glm::mat4 (1.0f))
    {
        const std::vector<transformFeedbackProbe::Attribute> attributes { { "position", 3, offsetof (Vertex, position) },
                                                                          { "texCoord", 2, offsetof (Vertex, texCoord) },
                                                                          { "normal", 3, offsetof (Vertex, normal) },
                                                                          { "tangent", 3, offsetof (Vertex, tangent) },
                                                                          { "bitangent", 3, offsetof (Vertex, bitangent) } };
        const auto values = transformFeedbackProbe::run (generate (texture, scale), plane.data(), plane.size(), sizeof (Vertex), attributes, { "var_result" }, 4,
                                                         [&] (GLuint program) {
                                                             // Row-vector matrices: uploaded transposed, so that v * M is glm's M * v.
                                                             glUniformMatrix4fv (glGetUniformLocation (program, "globals.model"), 1, GL_TRUE, glm::value_ptr (model));
                                                         });
        std::vector<glm::vec3> results;
        for (size_t i = 0; i + 3 < values.size(); i += 4)
            results.emplace_back (values[i], values[i + 1], values[i + 2]);
        return results;
    }

    std::unique_ptr<vimor::test::GLTestContext> gl;
    std::vector<Vertex> plane = makePlane();
};

TEST_F (SeaVertexMaskGLTest, TheGradientIsReadAtTheWorldXAndZTimesTheScaleWithForwardDifferences)
{
    const double scale = 0.5;
    const auto results = run ("TestGradientTexture", scale);
    ASSERT_EQ (results.size(), plane.size());
    for (size_t i = 0; i < plane.size(); ++i)
    {
        const glm::dvec2 p = glm::dvec2 (plane[i].position.x, plane[i].position.z) * scale;
        const double value = gradient (p, scale);
        const double slopeX = (gradient (p + glm::dvec2 (epsilon, 0.0), scale) - value) / epsilon;
        const double slopeZ = (gradient (p + glm::dvec2 (0.0, epsilon), scale) - value) / epsilon;
        EXPECT_NEAR (results[i].x, value, 1.0 / 255.0) << i;
        EXPECT_NEAR (results[i].y, slopeX, 1.0 / 255.0) << i;
        EXPECT_NEAR (results[i].z, slopeZ, 1.0 / 255.0) << i;
    }
}

TEST_F (SeaVertexMaskGLTest, WhiteIsOneWithFlatSlopesAndAZeroScaleIsOneValueEverywhere)
{
    for (const auto& r : run ("TestWhiteTexture", 0.5))
        EXPECT_EQ (r, glm::vec3 (1.0f, 0.0f, 0.0f));
    const auto flat = run ("TestGradientTexture", 0.0);
    ASSERT_FALSE (flat.empty());
    for (const auto& r : flat)
        EXPECT_EQ (r, flat.front());
    EXPECT_NEAR (flat.front().x, 0.2, 1.0e-6);
}

TEST_F (SeaVertexMaskGLTest, AMovedModelSamplesTheMovedXAndZAndIgnoresHeight)
{
    const double scale = 0.8;
    const glm::mat4 model = glm::translate (glm::mat4 (1.0f), glm::vec3 (1.5f, 4.0f, -0.75f)) * glm::rotate (glm::mat4 (1.0f), 0.6f, glm::vec3 (0.0f, 1.0f, 0.0f));
    const auto results = run ("TestGradientTexture", scale, model);
    ASSERT_EQ (results.size(), plane.size());
    for (size_t i = 0; i < plane.size(); ++i)
    {
        const auto world = glm::dvec3 (model * glm::vec4 (plane[i].position, 1.0f));
        const glm::dvec2 p = glm::dvec2 (world.x, world.z) * scale;
        EXPECT_NEAR (results[i].x, gradient (p, scale), 1.0 / 255.0) << i;
    }
}

TEST_F (SeaVertexMaskGLTest, ASampledImageIsReadInTheVertexStageWithOrWithoutLevels)
{
    // No texture bound reads black: the program of each sampler state compiles and runs there.
    for (const char* levelFree : { "true", "false" })
    {
        SCOPED_TRACE (levelFree);
        const auto results = run (std::string ("Sampler2dTexture<bottomToTop = true, alphaInterpreter = StraightAlphaInterpreter, ignoreGamma = true, levelFree = ") + levelFree + ">", 0.5);
        ASSERT_EQ (results.size(), plane.size());
        for (const auto& r : results)
            EXPECT_EQ (r, glm::vec3 (0.0f));
    }
}

} // namespace seaVertexMaskGLTest
