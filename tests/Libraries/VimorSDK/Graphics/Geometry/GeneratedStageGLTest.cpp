// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Geometry shader structs on Mesa through generated fragment stages: one vertex passed through a
// modifier, two distances merged, captured points sampled from their records.
#include "GeometryTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/ShaderLanguage/Generation/GenerationTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"

namespace generatedStageGLTest
{
/** The fragment stage of modifier: position = the modified vertexPosition, at intensity (1 through modify). */
std::string generateProbe (const std::string& modifier)
{
    generationTestSupport::ProgramCase c;
    geometrytest::addGeometryShaderFiles (c);
    c.files.emplace_back ("ModifierProbe.kglsl", "#include \"Common.kglsl\"\n"
                                                 "#include \"VertexModifier.kglsl\"\n"
                                                 "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                                 "struct FragmentOutput { vec4 color0; };\n"
                                                 "struct ModifierProbe\n"
                                                 "{\n"
                                                 "    VertexModifier modifier;\n"
                                                 "    vec3 vertexPosition;\n"
                                                 "    float intensity;\n"
                                                 "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                                 "    {\n"
                                                 "        VertexAttributes vertex;\n"
                                                 "        vertex.position = vertexPosition;\n"
                                                 "        vertex.normal = vec3 (0.0, 0.0, 1.0);\n"
                                                 "        vertex.tangent = vec3 (1.0, 0.0, 0.0);\n"
                                                 "        vertex.bitangent = vec3 (0.0, 1.0, 0.0);\n"
                                                 "        if (intensity == 1.0)\n"
                                                 "            modifier.modify (vertex);\n"
                                                 "        else\n"
                                                 "            modifier.compute (vertex, intensity, vec2 (0.0));\n"
                                                 "        FragmentOutput o;\n"
                                                 "        o.color0 = vec4 (vertex.position / 8.0 + 0.5, 1.0);\n"
                                                 "        return o;\n"
                                                 "    }\n"
                                                 "};\n");
    c.signature = "ModifierProbe<modifier = " + modifier + ">";
    c.stage = kglsl::fragmentStage;
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << program.messages;
    return program.text;
}

/** The fragment stage of the render-to-UV modifier under globals with a model matrix: (position.xy, color.z). */
std::string generateRenderToUVProbe()
{
    generationTestSupport::ProgramCase c;
    geometrytest::addGeometryShaderFiles (c);
    c.files.emplace_back ("UVProbe.kglsl", "#include \"Common.kglsl\"\n"
                                           "#include \"RenderToUVVertexModifier.kglsl\"\n"
                                           "struct TestGlobals { mat4 model; };\n"
                                           "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                           "struct FragmentOutput { vec4 color0; };\n"
                                           "struct UVProbe\n"
                                           "{\n"
                                           "    VertexModifier modifier;\n"
                                           "    vec3 vertexPosition;\n"
                                           "    float intensity;\n"
                                           "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                           "    {\n"
                                           "        VertexAttributes vertex;\n"
                                           "        vertex.position = vertexPosition;\n"
                                           "        vertex.texCoord = vec2 (0.3, 0.6);\n"
                                           "        vertex.color = vec4 (0.0);\n"
                                           "        modifier.modify (vertex);\n"
                                           "        FragmentOutput o;\n"
                                           "        o.color0 = vec4 (vec3 (vertex.position.xy, vertex.color.z) / 8.0 + 0.5, vertex.color.w);\n"
                                           "        return o;\n"
                                           "    }\n"
                                           "};\n");
    c.signature = "UVProbe<modifier = RenderToUVVertexModifier>";
    c.stage = kglsl::fragmentStage;
    c.globals = "TestGlobals";
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << program.messages;
    return program.text;
}

/** The fragment stage of merge options: (merged, sdfMin, sdfMax) of vertexPosition.xy, the existing and the added distance. */
std::string generateMergeProbe()
{
    generationTestSupport::ProgramCase c;
    geometrytest::addGeometryShaderFiles (c);
    c.files.emplace_back ("MergeProbe.kglsl", "#include \"Common.kglsl\"\n"
                                              "#include \"SdfMergeOptions.kglsl\"\n"
                                              "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                              "struct FragmentOutput { vec4 color0; };\n"
                                              "struct MergeProbe\n"
                                              "{\n"
                                              "    SdfMergeOptions options;\n"
                                              "    vec3 vertexPosition;\n"
                                              "    float intensity;\n"
                                              "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                              "    {\n"
                                              "        float e = vertexPosition.x;\n"
                                              "        float a = vertexPosition.y;\n"
                                              "        FragmentOutput o;\n"
                                              "        o.color0 = vec4 (vec3 (options.mergeDistances (e, a), options.sdfMin (e, a), options.sdfMax (e, a)) / 8.0 + 0.5, intensity);\n"
                                              "        return o;\n"
                                              "    }\n"
                                              "};\n");
    c.signature = "MergeProbe<options = SdfMergeOptions>";
    c.stage = kglsl::fragmentStage;
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << program.messages;
    return program.text;
}

/** The fragment stage sampling captured points: (sampled, position). */
std::string generateSampleProbe()
{
    generationTestSupport::ProgramCase c;
    geometrytest::addGeometryShaderFiles (c);
    c.files.emplace_back ("SampleProbe.kglsl", "#include \"Common.kglsl\"\n"
                                               "#include \"Geometry.kglsl\"\n"
                                               "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                               "struct FragmentOutput { vec4 color0; };\n"
                                               "struct SampleProbe\n"
                                               "{\n"
                                               "    Geometry geometry;\n"
                                               "    vec3 vertexPosition;\n"
                                               "    float intensity;\n"
                                               "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                               "    {\n"
                                               "        BaseGeometryAttributes a;\n"
                                               "        bool sampled = geometry.sampleSurfaceInfo (vertexPosition.x, a);\n"
                                               "        FragmentOutput o;\n"
                                               "        o.color0 = vec4 (sampled ? a.position / 8.0 + 0.5 : vec3 (0.0), 1.0);\n"
                                               "        return o;\n"
                                               "    }\n"
                                               "};\n");
    c.signature = "SampleProbe<geometry = PointsRenderedGeometry>";
    c.stage = kglsl::fragmentStage;
    const auto program = generationTestSupport::generateProgram (c);
    EXPECT_TRUE (program.written) << program.messages;
    return program.text;
}

const char* const passThrough = "#version 330 core\n"
                                "in vec3 attribute0;\n"
                                "out vec4 var_position;\n"
                                "out vec2 var_uv;\n"
                                "void main() { var_position = vec4 (attribute0, 1.0); var_uv = attribute0.xy; gl_Position = var_position; }\n";

class GeneratedStageGLTest : public opengltest::OpenGLContextTest
{
protected:
    /** Draws a covering triangle with the generated stage after setUniforms and returns the decoded position. */
    glm::vec3 run (const std::string& fragmentSource, const glm::vec3& position, float intensity, const std::function<void (GLuint)>& setUniforms)
    {
        auto program = drawtest::makeProgram (*context, passThrough, fragmentSource.c_str(), { "attribute0" });
        EXPECT_TRUE (program->linkStatus.isSuccess()) << program->linkStatus.getMessage() << "\n"
                                                      << fragmentSource;
        if (! program->linkStatus.isSuccess())
            return glm::vec3 (-1.0f);
        if (target == nullptr)
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        EXPECT_TRUE (target != nullptr && target->bind());
        context->clearColor (0, 0, 0, 0);
        functions->useProgram (program->programId);
        auto& gl = functions->gl;
        gl.uniform3f (gl.getUniformLocation (program->programId, "fragmentShader.vertexPosition"), position.x, position.y, position.z);
        gl.uniform1f (gl.getUniformLocation (program->programId, "fragmentShader.intensity"), intensity);
        setUniforms (program->programId);

        EXPECT_TRUE (drawCoveringTriangle());
        const auto pixel = readPixel (2, 2);
        return (glm::vec3 (pixel[0], pixel[1], pixel[2]) / 255.0f - 0.5f) * 8.0f;
    }

    static void expectNear (const glm::vec3& actual, const glm::vec3& expected, const char* what)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR (actual[i], expected[i], 0.04f) << what << ", component " << i;
    }

    graphics::GLFrameBuffer* target = nullptr;
};

TEST_F (GeneratedStageGLTest, TheHomogeneousModifierBlendsLinearlyByItsIntensity)
{
    const auto source = generateProbe ("HomogeneousVertexModifier");
    // (p, 1) times the matrix: a translation by (2, 0, -1) in the fourth row.
    auto translate = [this] (GLuint programId) {
        const float matrix[16] = { 1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 1 };
        functions->gl.uniformMatrix4fv (functions->gl.getUniformLocation (programId, "fragmentShader.modifier.matrix"), 1, GL_FALSE, matrix);
    };
    expectNear (run (source, { 1, 2, 1 }, 1.0f, translate), { 3, 2, 0 }, "full");
    expectNear (run (source, { 1, 2, 1 }, 0.5f, translate), { 2, 2, 0.5f }, "half");
    expectNear (run (source, { 1, 2, 1 }, 0.0f, translate), { 1, 2, 1 }, "none");
}

TEST_F (GeneratedStageGLTest, SphericalToCartesianTurnsXIntoAnAngleAndYIntoTheRadius)
{
    const auto source = generateProbe ("SphericalToCartesianVertexModifier");
    auto none = [] (GLuint) {};
    // (0.25, 2, 3): a quarter turn of radius 2 is (2, 0, 0); z is lost.
    expectNear (run (source, { 0.25f, 2, 3 }, 1.0f, none), { 2, 0, 0 }, "quarter turn");
    expectNear (run (source, { 0.5f, 1.5f, 3 }, 1.0f, none), { 0, 0, -1.5f }, "half turn");
}

TEST_F (GeneratedStageGLTest, RenderToUVLaysTheVertexOnItsTextureCoordinatesAndKeepsItsWorldPosition)
{
    const auto source = generateRenderToUVProbe();
    auto model = [this] (GLuint programId) {
        const float matrix[16] = { 1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1 };
        functions->gl.uniformMatrix4fv (functions->gl.getUniformLocation (programId, "globals.model"), 1, GL_FALSE, matrix);
    };
    // (0.5, 0.5, 0.5) moved by (1, 2, 3) is (1.5, 2.5, 3.5) in the world; it is drawn at uv (0.3, 0.6).
    expectNear (run (source, { 0.5f, 0.5f, 0.5f }, 1.0f, model), { 0.3f, 0.6f, 3.5f }, "render to uv");
}

TEST_F (GeneratedStageGLTest, MergeOptionsJoinAndBlendDistances)
{
    const auto source = generateMergeProbe();
    auto options = [this] (int joiner, float radius, int merger, float opacity) {
        return [this, joiner, radius, merger, opacity] (GLuint programId) {
            auto& gl = functions->gl;
            gl.uniform1i (gl.getUniformLocation (programId, "fragmentShader.options.joiner"), joiner);
            gl.uniform1f (gl.getUniformLocation (programId, "fragmentShader.options.joinerRadius"), radius);
            gl.uniform1f (gl.getUniformLocation (programId, "fragmentShader.options.joinerExponent"), 2.0f);
            gl.uniform1i (gl.getUniformLocation (programId, "fragmentShader.options.joinerCount"), 5);
            gl.uniform1i (gl.getUniformLocation (programId, "fragmentShader.options.merger"), merger);
            gl.uniform1f (gl.getUniformLocation (programId, "fragmentShader.options.mergeOpacity"), opacity);
        };
    };
    // Radius 0: hard minimum and maximum whatever the joiner; opacity 0 leaves the existing distance.
    for (int joiner = 0; joiner < 6; ++joiner)
        expectNear (run (source, { 0.2f, 0.5f, 0 }, 1.0f, options (joiner, 0.0f, 4, 0.0f)), { 0.2f, 0.2f, 0.5f }, "hard edges");
    // A fillet of radius 1 rounds the union below both inputs, 1 - length (0.5, 0.5), and the intersection above.
    expectNear (run (source, { 0.5f, 0.5f, 0 }, 1.0f, options (0, 1.0f, 2, 1.0f)), { 1.0f - std::sqrt (0.5f), 1.0f - std::sqrt (0.5f), std::sqrt (4.5f) - 1.0f }, "fillet");
    // Replace at opacity 0.25 moves a quarter of the way to the added distance.
    expectNear (run (source, { -0.4f, 0.8f, 0 }, 1.0f, options (0, 0.0f, 1, 0.25f)), { 0.75f * -0.4f + 0.25f * 0.8f, -0.4f, 0.8f }, "replace");
    // Subtract at full opacity: max (e, -a).
    expectNear (run (source, { 0.3f, -0.6f, 0 }, 1.0f, options (0, 0.0f, 3, 1.0f)), { 0.6f, -0.6f, 0.3f }, "subtract");
}

/** A points producer's geometry. */
class TestSampledPoints : public vimor::PointsRenderedGeometry
{
public:
    TestSampledPoints() : PointsRenderedGeometry (qel::findClassByName ("PointsRenderedGeometry")) {}
};

TEST_F (GeneratedStageGLTest, CapturedPointsAreSampledFromTheirRecords)
{
    geometrytest::ensureGeometryLibrary();
    vimortest::Held held (new TestSampledPoints());
    auto& points = *held.as<TestSampledPoints>();
    // Four records at (1, 2, -0.5), told apart by their texture coordinates only.
    auto emit = drawtest::makeProgram (*context,
                                       "#version 330\n"
                                       "out vec3 position; out vec2 texCoord; out vec4 color; out vec3 normal; out vec3 tangent; out vec3 bitangent;\n"
                                       "void main() { position = vec3 (1.0, 2.0, -0.5); texCoord = vec2 (float (gl_VertexID)); color = vec4 (1.0);\n"
                                       "normal = vec3 (0.0, 1.0, 0.0); tangent = vec3 (1.0, 0.0, 0.0); bitangent = vec3 (0.0, 0.0, 1.0);\n"
                                       "gl_Position = vec4 (0.0, 0.0, 0.0, 1.0); }\n",
                                       nullptr, {}, {}, { "position", "texCoord", "color", "normal", "tangent", "bitangent" });
    ASSERT_TRUE (emit->linkStatus.isSuccess()) << emit->linkStatus.getMessage();
    target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
    ASSERT_TRUE (target != nullptr && target->bind());
    GLuint vertexArray = 0;
    functions->gl.genVertexArrays (1, &vertexArray);
    functions->bindVertexArray (vertexArray);
    functions->useProgram (emit->programId);
    juce::String error;
    ASSERT_TRUE (points.beginCapture (*context, 4, graphics::GeometryType::points, error)) << error;
    functions->gl.drawArrays (GL_POINTS, 0, 4);
    points.endCapture (*context, 4);
    functions->bindVertexArray (0);
    functions->gl.deleteVertexArrays (1, &vertexArray);
    points.update (*context);
    ASSERT_EQ (points.geometryBufferNumVertices.getValue(), 4);

    auto* adapter = dynamic_cast<graphics::GLBufferAdapter*> (points.geometryBuffer.get());
    ASSERT_NE (adapter, nullptr);
    const auto texture = adapter->getBuffer()->getTextureBuffer (qel::BufferLayout (1, qel::BufferComponentType::float32, 0, 0));
    ASSERT_NE (texture, 0u);
    const auto source = generateSampleProbe();
    auto bind = [&] (int count) {
        return [this, texture, count] (GLuint programId) {
            auto& gl = functions->gl;
            gl.activeTexture (GL_TEXTURE0);
            gl.bindTexture (GL_TEXTURE_BUFFER, texture);
            gl.uniform1i (gl.getUniformLocation (programId, "fragmentShader.geometry.geometryBuffer"), 0);
            gl.uniform1i (gl.getUniformLocation (programId, "fragmentShader.geometry.geometryBufferNumVertices"), count);
        };
    };
    for (float seed : { 0.1f, 0.37f, 0.9f })
        expectNear (run (source, { seed, 0, 0 }, 1.0f, bind (4)), { 1, 2, -0.5f }, "sampled record");
    // Without vertices nothing is sampled: the probe writes 0, decoded as -4.
    expectNear (run (source, { 0.37f, 0, 0 }, 1.0f, bind (0)), { -4, -4, -4 }, "nothing sampled");
    functions->gl.bindTexture (GL_TEXTURE_BUFFER, 0);
    points.releaseGpuResources (*context);
}

} // namespace generatedStageGLTest
