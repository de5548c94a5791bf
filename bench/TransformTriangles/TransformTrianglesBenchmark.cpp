// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The triangle transform of a 10^5-triangle mesh (a 224 × 224 grid of quads, each triangle with its
// own corners, tangent frames turning across the grid): each iteration applies the node modifier
// (translation, rotation and scale in every triangle's own frame) as a node does, which computes the
// moved triangles into a buffer on the GPU; against a hand-written transform-feedback pass (a
// pass-through vertex shader and a geometry shader doing the same maths, the values as uniforms)
// writing the same 18-float records, on the headless EGL display. The two run interleaved after a
// common warm-up (PairedRatio.h): the median of the per-pair ratios of process CPU time, its
// quartiles and the load average are printed. The set-up fails the program (exit 1, the reason
// printed) on a GL error, when the two buffers differ by more than 1e-4 on a value or when the
// transform moves nothing.
#include "../Support/PluginBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/TransformTriangles.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace transformTrianglesBench
{
using namespace graphics;

constexpr int side = 224;
// 224 * 224 * 2 = 100352 triangles, and 301056 vertices because no corner is shared.
constexpr int numTriangles = side * side * 2;
constexpr int numVertices = numTriangles * 3;
// Position 3, texture coordinates 2, colour 4, normal 3, tangent 3 and bitangent 3. The vertex
// array, the captured varyings and the comparison all rely on this order.
constexpr int recordFloats = 18;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

// Given to both sides, as parameters of the engine's shader and as uniforms of the hand-written
// one. The hand shader passes the rotation straight to sin and cos, so it is in radians.
const glm::vec3 translation (0.0f, 0.02f, 0.01f), rotation (0.3f, 0.2f, 0.1f), scale (0.8f, 0.9f, 0.7f);

// The position goes through gl_Position without any projection, so that the geometry shader reads
// the mesh's own coordinates from gl_in. The output names must match that shader's input arrays.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
in vec2 texCoord;
in vec4 color;
in vec3 normal;
in vec3 tangent;
in vec3 bitangent;
out vec2 vertexTexCoord;
out vec4 vertexColor;
out vec3 vertexNormal;
out vec3 vertexTangent;
out vec3 vertexBitangent;
void main()
{
    gl_Position = vec4 (position, 1.0);
    vertexTexCoord = texCoord;
    vertexColor = color;
    vertexNormal = normal;
    vertexTangent = tangent;
    vertexBitangent = bitangent;
}
)";

// The frame of a triangle has the averaged tangent, the face normal and the averaged bitangent as
// axes and the centroid as origin. With row vectors, the product reads from left to right: inverse
// (frame) brings a point into the triangle's frame, the transform acts there, and frame brings it
// back. Directions use w = 0, which leaves the translation out. Only the normal is normalised
// again, so tangents and bitangents carry the scale. One triangle goes out for each that comes in,
// which keeps the capture at numVertices records in the input order.
const char* const handGeometryShader = R"(#version 330 core
layout (triangles) in;
layout (triangle_strip, max_vertices = 3) out;
in vec2 vertexTexCoord[];
in vec4 vertexColor[];
in vec3 vertexNormal[];
in vec3 vertexTangent[];
in vec3 vertexBitangent[];
out vec3 var_position;
out vec2 var_texCoord;
out vec4 var_color;
out vec3 var_normal;
out vec3 var_tangent;
out vec3 var_bitangent;
uniform vec3 translation;
uniform vec3 rotation;
uniform vec3 scale;

// Row vectors: a point p is transformed as vec4 (p, 1) * m. Translate, rotate, then scale.
mat4 transformMatrix()
{
    float ch = cos (rotation.y), sh = sin (rotation.y), ca = cos (rotation.z), sa = sin (rotation.z), cb = cos (rotation.x), sb = sin (rotation.x);
    mat4 rotate = mat4 (ch * ca, sh * sb - ch * sa * cb, ch * sa * sb + sh * cb, 0.0, sa, ca * cb, -ca * sb, 0.0, -sh * ca, sh * sa * cb + ch * sb,
                        -sh * sa * sb + ch * cb, 0.0, 0.0, 0.0, 0.0, 1.0);
    mat4 translate = mat4 (1.0, 0.0, 0.0, translation.x, 0.0, 1.0, 0.0, translation.y, 0.0, 0.0, 1.0, translation.z, 0.0, 0.0, 0.0, 1.0);
    mat4 scaling = mat4 (scale.x, 0.0, 0.0, 0.0, 0.0, scale.y, 0.0, 0.0, 0.0, 0.0, scale.z, 0.0, 0.0, 0.0, 0.0, 1.0);
    return translate * rotate * scaling;
}

void main()
{
    vec3 a = gl_in[0].gl_Position.xyz;
    vec3 b = gl_in[1].gl_Position.xyz;
    vec3 c = gl_in[2].gl_Position.xyz;
    vec3 n = normalize (cross (b - a, c - a));
    vec3 t = normalize (vertexTangent[0] + vertexTangent[1] + vertexTangent[2]);
    vec3 bt = normalize (vertexBitangent[0] + vertexBitangent[1] + vertexBitangent[2]);
    vec3 center = (a + b + c) / 3.0;
    mat4 frame = transpose (mat4 (vec4 (t, 0.0), vec4 (n, 0.0), vec4 (bt, 0.0), vec4 (center, 1.0)));
    mat4 transform = inverse (frame) * transformMatrix() * frame;
    for (int i = 0; i < 3; ++i)
    {
        vec4 q = vec4 (gl_in[i].gl_Position.xyz, 1.0) * transform;
        var_position = q.xyz / q.w;
        var_texCoord = vertexTexCoord[i];
        var_color = vertexColor[i];
        var_normal = normalize ((vec4 (vertexNormal[i], 0.0) * transform).xyz);
        var_tangent = (vec4 (vertexTangent[i], 0.0) * transform).xyz;
        var_bitangent = (vec4 (vertexBitangent[i], 0.0) * transform).xyz;
        EmitVertex();
    }
    EndPrimitive();
}
)";

/** Corner k (0-2) of triangle i: a grid over [-1, 1]^2 with a gentle height, its frame turning. */
void makeCorner (int i, int k, glm::vec3& position, glm::vec2& uv, glm::vec4& color, glm::vec3& normal, glm::vec3& tangent, glm::vec3& bitangent)
{
    // Both triangles of a quad contain its diagonal from (0, 0) to (1, 1).
    static const int corners[2][3][2] = { { { 0, 0 }, { 1, 0 }, { 1, 1 } }, { { 0, 0 }, { 1, 1 }, { 0, 1 } } };
    // Triangle 451, corner 1: the quad is 225, in column 1 and row 1, and the odd triangle's
    // corner adds (1, 1), which gives x = 2 and y = 2. On the far edges x and y reach 224, so uv
    // covers 0 to 1 inclusive.
    const int quad = i / 2, x = quad % side + corners[i % 2][k][0], y = quad / side + corners[i % 2][k][1];
    uv = { (float) x / (float) side, (float) y / (float) side };
    position = { 2.0f * uv.x - 1.0f, 0.1f * std::sin (6.0f * uv.x) * std::cos (5.0f * uv.y), 1.0f - 2.0f * uv.y };
    // The angle runs from 0 to 5 radians across the grid but changes by at most 5 / 224, about
    // 0.022, within a triangle. The averaged tangents of a triangle therefore stay far from zero
    // and can be normalised.
    const float a = 3.0f * uv.x + 2.0f * uv.y;
    tangent = { std::cos (a), 0.0f, std::sin (a) };
    bitangent = { -std::sin (a), 0.0f, std::cos (a) };
    // Constant, and not the slope of the height. The hand shader takes the frame's middle axis
    // from the corners and only transforms this value.
    normal = { 0.0f, 1.0f, 0.0f };
    color = { uv.x, uv.y, 0.5f, 1.0f };
}

struct Scene
{
    // The libraries are registered before the set-up because makeEngineSide looks up its modifier
    // by class name. The member initialisers have run by then, so the handles start at null or 0
    // and the destructor can tell what was made.
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    // Copes with a scene whose set-up stopped half-way: what was not made is still null or 0, and
    // GL ignores a buffer name of 0. The GL objects go first, while the context still exists.
    ~Scene()
    {
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            GLuint buffers[] = { handVertices, handCapture };
            gl.deleteBuffers (2, buffers);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, 0, handFrameBuffer, handTexture);
            // The deletions above bypass the state cache, which could otherwise still hold the
            // deleted names as bound.
            functions->invalidate();
            if (modifier != nullptr)
                modifier->getGeometry().releaseGpuResources (*gpu.context);
        }
        // Reset by hand so that the renderer goes before the modifier and the mesh. Left to the
        // member destructors, it would go after them.
        target.reset();
        if (modifier != nullptr)
            modifier->releaseReference();
        if (mesh != nullptr)
            mesh->releaseReference();
    }

    bool makeEngineSide()
    {
        mesh = new vimor::OwnedBufferArrayGeometry();
        mesh->addReference();
        // Room for every corner of every triangle, with all the attributes, so that filling the
        // mesh matches the hand side's array record for record.
        mesh->reserveVertexAttributes ((std::uint32_t) numVertices, true, true, true, true, true, true);
        mesh->addPrimitive ("grid", PrimitiveType::triangles, (std::uint32_t) numVertices);
        for (int i = 0; i < numTriangles; ++i)
            for (int k = 0; k < 3; ++k)
            {
                glm::vec3 p, n, t, b;
                glm::vec2 uv;
                glm::vec4 c;
                makeCorner (i, k, p, uv, c, n, t, b);
                // Each corner becomes a vertex of its own, so the indices follow the corner order.
                // The arguments are in a different order from the 18-float record: the normal
                // comes second and the colour last.
                mesh->addIndex (mesh->addVertexWithAllAttributes (p, n, uv, t, b, c));
            }

        // An object of another class gives null here, which is reported below.
        modifier = qel::dynamicCast<vimor::TransformTrianglesNodeModifier> (qel::findClassByName ("TransformTrianglesNodeModifier")->createObject (nullptr));
        if (modifier == nullptr)
        {
            std::fprintf (stderr, "The triangle transform cannot be made\n");
            return false;
        }
        modifier->addReference();
        auto& shader = modifier->getGeometry().shader;
        shader.translation.setValue (translation.x, translation.y, translation.z, false);
        shader.rotation.setAngles (rotation);
        shader.scale.setSize (scale.x, scale.y, scale.z);

        // One pixel is enough: the renderer needs a target to run the modifier, but the comparison
        // reads the computed vertices and not the image.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Triangles", false);
        return true;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        // Made first, because the attribute locations queried below exist only once the program is
        // linked.
        handProgram = makeProgram();
        if (handProgram == 0)
            return false;
        std::vector<float> vertices ((size_t) numVertices * recordFloats);
        for (int i = 0; i < numTriangles; ++i)
            for (int k = 0; k < 3; ++k)
            {
                glm::vec3 p, n, t, b;
                glm::vec2 uv;
                glm::vec4 c;
                makeCorner (i, k, p, uv, c, n, t, b);
                // Corner 2 of triangle 1 is vertex 5 and starts at float 5 * 18 = 90.
                float* v = &vertices[((size_t) i * 3 + (size_t) k) * recordFloats];
                std::copy_n (glm::value_ptr (p), 3, v);
                std::copy_n (glm::value_ptr (uv), 2, v + 3);
                std::copy_n (glm::value_ptr (c), 4, v + 5);
                std::copy_n (glm::value_ptr (n), 3, v + 9);
                std::copy_n (glm::value_ptr (t), 3, v + 12);
                std::copy_n (glm::value_ptr (b), 3, v + 15);
            }
        // A surfaceless context has no default frame buffer: a draw needs one even with rasterisation off.
        if (! headlessGLBench::makeColorTarget (*functions, 1, 1, handTexture, handFrameBuffer))
        {
            std::fprintf (stderr, "The hand side's frame buffer is not complete\n");
            return false;
        }
        // The vertex array object remembers the attribute layout and the buffer each attribute
        // reads, so handFrame only has to bind it again.
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (float)), vertices.data(), GL_STATIC_DRAW);
        // The order and sizes must follow the copies above: the running offsets are 0, 3, 5, 9, 12
        // and 15.
        const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "texCoord", 2 }, { "color", 4 }, { "normal", 3 }, { "tangent", 3 }, { "bitangent", 3 } };
        int offset = 0;
        for (const auto& [name, components] : attributes)
        {
            // The location is -1 for an attribute the linker dropped. Its offset is still added
            // below, so that the following attributes stay aligned.
            if (const GLint location = gl.getAttribLocation (handProgram, name); location >= 0)
            {
                gl.enableVertexAttribArray ((GLuint) location);
                gl.vertexAttribPointer ((GLuint) location, components, GL_FLOAT, GL_FALSE, recordFloats * sizeof (float), (const void*) (offset * sizeof (float)));
            }
            offset += components;
        }
        gl.genBuffers (1, &handCapture);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, handCapture);
        // Holds exactly one full capture, 301056 * 18 * 4 = 21676032 bytes. Its contents are
        // undefined until handFrame has run.
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) numVertices * recordFloats * (GLsizeiptr) sizeof (float), nullptr, GL_DYNAMIC_COPY);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, 0);
        gl.bindVertexArray (0);
        // The bindings above were made by raw calls, so the cached state must be forgotten before
        // the engine draws again.
        functions->invalidate();
        return true;
    }

    /** The hand-written vertex and geometry shaders, their records captured interleaved; 0 (the
        log printed) when they do not compile or link. */
    GLuint makeProgram()
    {
        auto& gl = functions->gl;
        const auto program = gl.createProgram();
        for (const auto& [type, source] : { std::pair { (GLenum) GL_VERTEX_SHADER, handVertexShader }, std::pair { (GLenum) GL_GEOMETRY_SHADER, handGeometryShader } })
        {
            const auto shader = gl.createShader (type);
            gl.shaderSource (shader, 1, &source, nullptr);
            gl.compileShader (shader);
            gl.attachShader (program, shader);
            // Only marks the shader for deletion: it lives on while it is attached and goes with
            // the program.
            gl.deleteShader (shader);
        }
        const char* varyings[] = { "var_position", "var_texCoord", "var_color", "var_normal", "var_tangent", "var_bitangent" };
        // Must come before the link, which is when the captured outputs are fixed. Their order
        // here sets the layout of the interleaved record.
        gl.transformFeedbackVaryings (program, 6, varyings, GL_INTERLEAVED_ATTRIBS);
        gl.linkProgram (program);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        // A shader that failed to compile makes the link fail too, so this one check covers both
        // steps.
        if (linked == 0)
        {
            char log[4096] = {};
            gl.getProgramInfoLog (program, sizeof (log), nullptr, log);
            std::fprintf (stderr, "The hand-written program does not link: %s\n", log);
            gl.deleteProgram (program);
            return 0;
        }
        return program;
    }

    /** An iteration of the engine: the modifier applied to the mesh as a node does. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        // A null result means that the modifier computed nothing. The flag is kept for compare, as
        // the frame itself returns nothing.
        computed = modifier->apply (renderer, *mesh, nullptr) != nullptr;
        target->finishRender (-1);
        // Waits until the GPU is done, as handFrame does, so that no work of one side runs on into
        // the other's turn.
        gl.finish();
    }

    /** The same records through the hand-written pass. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.useProgram (handProgram);
        gl.uniform3f (gl.getUniformLocation (handProgram, "translation"), translation.x, translation.y, translation.z);
        gl.uniform3f (gl.getUniformLocation (handProgram, "rotation"), rotation.x, rotation.y, rotation.z);
        gl.uniform3f (gl.getUniformLocation (handProgram, "scale"), scale.x, scale.y, scale.z);
        gl.bindVertexArray (handVertexArray);
        // The interleaved varyings are written to binding point 0. Each frame starts again at the
        // beginning of the buffer and overwrites the records before.
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        // Primitives are dropped after the capture, so no fragment is shaded. It must be switched
        // off again afterwards, or later draws would leave no pixels.
        gl.enable (GL_RASTERIZER_DISCARD);
        // The primitive mode has to agree with the geometry shader's output: its triangle strips
        // are captured as separate triangles.
        gl.beginTransformFeedback (GL_TRIANGLES);
        gl.drawArrays (GL_TRIANGLES, 0, numVertices);
        gl.endTransformFeedback();
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    // Meaningful only after handFrame, which fills the buffer.
    std::vector<float> readHand()
    {
        return headlessGLBench::readCapturedFloats (*functions, handCapture, (size_t) numVertices * recordFloats);
    }

    /** Both sides wrote the same records, and the transform moved the triangles. */
    bool compare()
    {
        engineFrame();
        std::vector<vimor::RenderedGeometry::Record> engine;
        juce::String error;
        // Evaluated from left to right: nothing is downloaded when the modifier failed, and the
        // size check guarantees that the loop below can index every record.
        if (! computed || ! modifier->getGeometry().downloadVertices (*gpu.context, engine, error) || engine.size() != (size_t) numVertices)
        {
            std::fprintf (stderr, "The engine computed %d of %d records: %s %s\n", (int) engine.size(), numVertices, modifier->getError().toRawUTF8(),
                          error.toRawUTF8());
            return false;
        }
        // The engine has just drawn and downloaded, so the cache is dropped before the raw calls
        // of the hand pass.
        functions->invalidate();
        handFrame();
        const auto hand = readHand();
        float worst = 0.0f, moved = 0.0f;
        for (size_t i = 0; i < (size_t) numVertices; ++i)
        {
            const float* h = &hand[i * recordFloats];
            for (size_t k = 0; k < (size_t) recordFloats; ++k)
                worst = std::max (worst, std::abs (engine[i][k] - h[k]));
            glm::vec3 p, n, t, b;
            glm::vec2 uv;
            glm::vec4 c;
            // Vertex i is corner i % 3 of triangle i / 3, which rebuilds its position before the
            // transform without keeping a copy of the mesh.
            makeCorner ((int) i / 3, (int) i % 3, p, uv, c, n, t, b);
            moved = std::max (moved, glm::distance (p, glm::vec3 (engine[i][0], engine[i][1], engine[i][2])));
        }
        std::printf ("%d triangles; largest difference %g; largest move %g\n", numTriangles, worst, moved);
        std::fflush (stdout);
        // Both conditions are needed: two sides that left the mesh untouched would agree
        // perfectly. The move is a maximum over all the corners, so it takes just one that moved
        // by 0.01.
        if (worst > 1e-4f || moved < 0.01f)
        {
            std::fprintf (stderr, "The engine's and the hand pass's records differ, or nothing moved\n");
            return false;
        }
        return true;
    }

    // Declared first so that it is destroyed last, after the renderer that was initialised with
    // its context.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    // The mesh and the modifier are raw pointers, each held by one reference taken in
    // makeEngineSide and given back in the destructor.
    vimor::OwnedBufferArrayGeometry* mesh = nullptr;
    vimor::TransformTrianglesNodeModifier* modifier = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    bool computed = false;
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handCapture = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

/** The engine's triangle transform against the hand-written pass, interleaved. */
void BM_TransformTrianglesAgainstHandWritten (benchmark::State& state)
{
    // The pair count is read when the benchmark runs, by which time main has applied the command
    // line.
    pairedRatio::measureScene (state, pairedRatio::sceneOf (sceneInstance), pairs, "10^5 triangles through the triangle transform / hand-written transform-feedback pass");
}

BENCHMARK (BM_TransformTrianglesAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace transformTrianglesBench

int main (int argc, char** argv)
{
    // Must come before runMain, which runs the benchmark that reads the pair count.
    pairedRatio::takePairsArgument (argc, argv, transformTrianglesBench::pairs);
    return pairedRatio::runMain (argc, argv, transformTrianglesBench::sceneInstance);
}
