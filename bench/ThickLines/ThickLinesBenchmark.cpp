// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 100 zigzag polylines of 1000 segments each (10^5 segments with their neighbours) drawn by the
// thick-line renderer as 3-pixel ribbons with mitred joints (the first algorithm, constant size
// in pixels, an opaque white map) into a 1280×720 RGBA8 target, against a hand-written GLSL 3.30
// program whose geometry shader expands the same segments with the same maths from the same
// vertices, drawn into a frame buffer of its own: once lean (7 vertices of 4 floats declared) and
// once declaring the engine stage's output (11 vertices of 28 floats), which llvmpipe's cost
// follows. Both frames end in glFinish. The two run
// interleaved after a common warm-up (PairedRatio.h): the median of the per-pair ratios of
// process CPU time, its quartiles and the load average are printed. The set-up fails the program
// (exit 1, the reason printed) on a GL error or when the pictures differ or hold one colour.
#include "../Support/BenchClassSystem.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "../Support/PluginBenchSupport.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLinesNodeRenderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace thickLinesBench
{
// 100 rows of 1000 segments give 100 × 1001 = 100,100 vertices, and 4 × 100 × 1000 = 400,000
// indices with adjacency. Vertex reservation, primitive size and index loops all derive from these
// constants.
constexpr int width = 1280, height = 720, rows = 100, segmentsPerRow = 1000;
constexpr float thickness = 3.0f;
/** Measured pairs (--pairs=N to change). */
int pairs = 20;

// The vector stands on the left of the matrix, so the uniform has to be uploaded transposed. This
// source carries its own #version line, unlike the geometry and fragment sources, which get theirs
// from makeHandProgram.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
uniform mat4 modelViewProjection;
void main()
{
    gl_Position = vec4 (position, 1.0) * modelViewProjection;
}
)";

// The first algorithm: a quad with mitred ends, a joint sharper than the limit squared off with
// a triangle closing its gap; segments off the target or of no length emit nothing.
// With SAME_OUTPUT the pass declares what the engine's stage declares: up to 11 vertices of 28
// floats each (llvmpipe sizes its per-draw output storage by that), the extra floats passed on.
const char* const handGeometryShader = R"(
layout (lines_adjacency) in;
#ifdef SAME_OUTPUT
layout (triangle_strip, max_vertices = 11) out;
out vec4 extra0, extra1, extra2, extra3, extra4, extra5;
#else
layout (triangle_strip, max_vertices = 7) out;
#endif
uniform vec2 resolution;
uniform float thickness;
uniform float miterLimit;

vec2 screenOf (vec4 clip) { return (clip.xy / clip.w + 1.0) * resolution * 0.5; }
vec2 directionOr (vec2 d, vec2 fallback) { return length (d) > 1e-6 ? normalize (d) : fallback; }
vec2 mitreOf (vec2 k0, vec2 k1) { vec2 s = k0 + k1; return length (s) > 1e-6 ? normalize (s) : k1; }
void emitAt (vec4 clip, vec2 offset)
{
    gl_Position = vec4 (clip.xy + offset * clip.w / resolution, clip.zw);
#ifdef SAME_OUTPUT
    extra0 = clip;
    extra1 = vec4 (offset, resolution);
    extra2 = clip.wzyx;
    extra3 = clip * 0.5;
    extra4 = vec4 (offset, 1.0, 1.0);
    extra5 = vec4 (resolution, clip.xy);
#endif
    EmitVertex();
}

void main()
{
    vec4 c0 = gl_in[0].gl_Position, c1 = gl_in[1].gl_Position, c2 = gl_in[2].gl_Position, c3 = gl_in[3].gl_Position;
    vec2 p0 = screenOf (c0), p1 = screenOf (c1), p2 = screenOf (c2), p3 = screenOf (c3);
    float t = thickness;
    if (max (p1.x, p2.x) < -t || max (p1.y, p2.y) < -t || min (p1.x, p2.x) > resolution.x + t || min (p1.y, p2.y) > resolution.y + t || length (p2 - p1) <= 1e-6)
        return;
    vec2 d1 = normalize (p2 - p1);
    vec2 d0 = directionOr (p1 - p0, d1);
    vec2 d2 = directionOr (p3 - p2, d1);
    vec2 k0 = vec2 (-d0.y, d0.x), k1 = vec2 (-d1.y, d1.x), k2 = vec2 (-d2.y, d2.x);
    vec2 ma = mitreOf (k0, k1), mb = mitreOf (k1, k2);
    if (dot (d0, d1) < -miterLimit)
    {
        ma = k1;
        if (dot (d0, k1) > 0.0)
        {
            emitAt (c1, t * k0);
            emitAt (c1, t * k1);
        }
        else
        {
            emitAt (c1, -t * k1);
            emitAt (c1, -t * k0);
        }
        emitAt (c1, vec2 (0.0));
        EndPrimitive();
    }
    if (dot (d1, d2) < -miterLimit)
        mb = k1;
    float la = t / dot (ma, k1), lb = t / dot (mb, k1);
    emitAt (c1, la * ma);
    emitAt (c1, -la * ma);
    emitAt (c2, lb * mb);
    emitAt (c2, -lb * mb);
    EndPrimitive();
}
)";

// The extra inputs are multiplied by a uniform rather than a constant, so the compiler cannot drop
// them as unused. With zero at 0 the sum adds nothing and the pixel stays white, as in the lean
// pass.
const char* const handFragmentShader = R"(
out vec4 color0;
#ifdef SAME_OUTPUT
in vec4 extra0, extra1, extra2, extra3, extra4, extra5;
uniform float zero;
#endif
void main()
{
    color0 = vec4 (1.0);
#ifdef SAME_OUTPUT
    color0 = min (color0, color0 + zero * (extra0 + extra1 + extra2 + extra3 + extra4 + extra5));
#endif
}
)";

/** Point k of row r: a zigzag across the target, one turn per segment. */
glm::vec3 pointOf (int r, int k)
{
    // Runs from -1.02 at k = 0 to 1.02 at k = 1000, so both ends of a row lie just outside the
    // picture. One step is 0.00204, about 1.3 pixels at a width of 1280.
    const float x = -1.02f + 2.04f * (float) k / (float) segmentsPerRow;
    // Row centres run from -0.9801 to 0.9801, 0.0198 or about 7.1 pixels apart. Odd points sit
    // 0.004 above the centre and even ones 0.004 below, so each segment climbs or falls about 2.9
    // pixels and every inner joint is a sharp turn.
    const float y = -0.99f + 1.98f * ((float) r + 0.5f) / (float) rows + ((k % 2) != 0 ? 0.004f : -0.004f);
    return { x, y, 0.0f };
}

// Holds both sides of the comparison. makeEngineSide must run before makeHandSide, because it
// fills the positions and indices that the hand side uploads and creates the renderer whose mitre
// limit the hand programs copy.
struct Scene
{
    Scene()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        // Comes after the libraries are registered, since makeEngineSide finds the renderer class
        // by name.
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        // functions is still null if set-up ended before a GL interface was assigned, and then
        // there are no hand-made objects to delete. After a partial set-up some names are still 0,
        // which the GL delete calls ignore.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            for (auto program : handPrograms)
                gl.deleteProgram (program);
            gl.deleteVertexArrays (1, &handVertexArray);
            gl.deleteBuffers (2, handBuffers);
            gl.deleteFramebuffers (1, &handFrameBuffer);
            gl.deleteTextures (1, &handTexture);
        }
        target.reset();
        if (mesh != nullptr)
            mesh->releaseReference();
        if (renderer != nullptr)
            renderer->releaseReference();
    }

    // The eye is at z = 5 and the lines at z = 0, so they lie at distance 5, midway between the
    // planes at 1 and 9. x and y pass through unchanged, which lets pointOf work directly in
    // normalised coordinates.
    static glm::mat4 projection() { return glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 9.0f); }
    static glm::mat4 view() { return glm::lookAt (glm::vec3 (0.0f, 0.0f, 5.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)); }

    bool makeEngineSide()
    {
        renderer = dynamic_cast<vimor::ThickLinesNodeRenderer*> (qel::findClassByName ("ThickLinesNodeRenderer")->createObject (nullptr));
        if (renderer == nullptr)
        {
            std::fprintf (stderr, "No thick-line renderer\n");
            return false;
        }
        // This reference is given back in the destructor, as is the one taken on mesh below.
        renderer->addReference();
        auto& stage = renderer->getGeometryShader();
        stage.algorithm.setValue (vimor::ThickLinesAlgorithm::algorithm1);
        stage.constantSizeInPixels.setValue (true);
        stage.thickness.setValue (thickness);
        renderer->depthBuffer.test.setValue (false);

        mesh = new vimor::OwnedBufferArrayGeometry();
        mesh->addReference();
        mesh->reserveVertices ((std::uint32_t) (rows * (segmentsPerRow + 1)), true, true, true);
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k <= segmentsPerRow; ++k)
            {
                // The same point goes to the engine's mesh and to positions, so both sides draw
                // identical vertices.
                const auto p = pointOf (r, k);
                positions.push_back (p);
                mesh->addVertex (p, { 0.0f, 0.0f, 1.0f }, { (float) k / (float) segmentsPerRow, 0.5f });
            }
        // The count must equal the number of indices added below: four for each segment, namely
        // its two ends and a neighbour on either side.
        mesh->addPrimitive ("segments", graphics::PrimitiveType::linesAdjacency, (std::uint32_t) (4 * rows * segmentsPerRow));
        for (int r = 0; r < rows; ++r)
        {
            // Rows share no vertices: row 0 uses 0 to 1000, row 1 uses 1001 to 2001. The last
            // vertex starts no segment, so consecutive rows are not joined.
            const auto first = (std::uint32_t) (r * (segmentsPerRow + 1)), last = first + (std::uint32_t) segmentsPerRow;
            // At a row's ends the missing neighbour is replaced by the end point itself. Row 0
            // starts with 0, 0, 1, 2 and finishes with 998, 999, 1000, 1000. The repeated point
            // gives a zero-length direction, for which the hand shader falls back to the segment's
            // own, so the line ends square.
            for (std::uint32_t i = first; i < last; ++i)
                for (auto index : { i == first ? i : i - 1, i, i + 1, i + 1 == last ? i + 1 : i + 2 })
                    indices.push_back (index);
        }
        for (auto index : indices)
            mesh->addIndex (index);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Lines", false);
        target->setGamma (graphics::GammaValue (1.0));
        return true;
    }

    /** The hand-written program, declaring the engine's output with sameOutput; 0 (the log
        printed) when it does not build. */
    GLuint makeHandProgram (bool sameOutput)
    {
        auto& gl = functions->gl;
        const GLuint program = gl.createProgram();
        // #version has to precede everything else in a GLSL source, so the define is placed after
        // it and the shader body after both.
        const std::string header = std::string ("#version 330 core\n") + (sameOutput ? "#define SAME_OUTPUT\n" : "");
        bool compiled = true;
        for (const auto& [type, body] : { std::pair<GLenum, const char*> { GL_VERTEX_SHADER, handVertexShader }, { GL_GEOMETRY_SHADER, handGeometryShader }, { GL_FRAGMENT_SHADER, handFragmentShader } })
        {
            const auto shader = gl.createShader (type);
            const std::string source = type == GL_VERTEX_SHADER ? std::string (body) : header + body;
            const char* text = source.c_str();
            gl.shaderSource (shader, 1, &text, nullptr);
            gl.compileShader (shader);
            GLint status = 0;
            gl.getShaderiv (shader, GL_COMPILE_STATUS, &status);
            // A failure does not leave the loop, so the logs of all failing stages are printed
            // before the function returns 0.
            if (status == 0)
            {
                char log[2048] = {};
                gl.getShaderInfoLog (shader, sizeof (log), nullptr, log);
                std::fprintf (stderr, "A hand-written shader does not compile: %s\n", log);
                compiled = false;
            }
            gl.attachShader (program, shader);
            // An attached shader is only marked for deletion here; GL frees it when the program is
            // deleted.
            gl.deleteShader (shader);
        }
        // Attribute and output locations take effect at link time, so they are bound before
        // linkProgram. Location 0 matches the vertex attribute set up in makeHandSide.
        gl.bindAttribLocation (program, 0, "position");
        gl.bindFragDataLocation (program, 0, "color0");
        gl.linkProgram (program);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        if (! compiled || linked == 0)
        {
            std::fprintf (stderr, "The hand-written program does not link\n");
            gl.deleteProgram (program);
            return 0;
        }
        gl.useProgram (program);
        // Row vectors, as the engine's shaders take them: the matrix is uploaded transposed.
        gl.uniformMatrix4fv (gl.getUniformLocation (program, "modelViewProjection"), 1, GL_TRUE, glm::value_ptr (projection() * view()));
        gl.uniform2f (gl.getUniformLocation (program, "resolution"), (float) width, (float) height);
        gl.uniform1f (gl.getUniformLocation (program, "thickness"), thickness);
        // Read from the engine's stage instead of being repeated as a number, so both sides square
        // off the same joints. The renderer must therefore exist already.
        gl.uniform1f (gl.getUniformLocation (program, "miterLimit"), (float) renderer->getGeometryShader().miterLimit.getValue());
        // The lean program has no such uniform; its location is then -1, which GL silently
        // ignores. Uniform values stay with the program, so handFrame does not set them again.
        gl.uniform1f (gl.getUniformLocation (program, "zero"), 0.0f);
        gl.useProgram (0);
        return program;
    }

    bool makeHandSide()
    {
        auto& gl = functions->gl;
        for (bool sameOutput : { false, true })
            if ((handPrograms[sameOutput ? 1 : 0] = makeHandProgram (sameOutput)) == 0)
                return false;

        gl.genVertexArrays (1, &handVertexArray);
        gl.genBuffers (2, handBuffers);
        // The vertex array records the attribute layout and the index buffer binding. It has to be
        // bound before both and unbound afterwards, so that handFrame needs to bind only this
        // object.
        gl.bindVertexArray (handVertexArray);
        gl.bindBuffer (GL_ARRAY_BUFFER, handBuffers[0]);
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (positions.size() * sizeof (glm::vec3)), positions.data(), GL_STATIC_DRAW);
        gl.enableVertexAttribArray (0);
        gl.vertexAttribPointer (0, 3, GL_FLOAT, GL_FALSE, sizeof (glm::vec3), nullptr);
        gl.bindBuffer (GL_ELEMENT_ARRAY_BUFFER, handBuffers[1]);
        gl.bufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) (indices.size() * sizeof (std::uint32_t)), indices.data(), GL_STATIC_DRAW);
        gl.bindVertexArray (0);
        functions->invalidate();
        return headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);
    }

    bool compare()
    {
        engineFrame();
        const auto engine = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The thick-line renderer");
        // A frame that could not be prepared leaves no new picture to judge, so it counts as a
        // disagreement.
        bool agree = failedFrames == 0;
        for (int which : { 0, 1 })
        {
            handFrame (which);
            const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
            // picturesAgree stands before && agree, so the second pass is still compared and
            // reported when the first has failed.
            agree = headlessGLBench::picturesAgree (which == 0 ? "Thick lines, lean pass" : "Thick lines, pass with the same output", engine, hand, width, height) && agree;
        }
        return agree;
    }

    void engineFrame()
    {
        if (! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, false);
        auto& graphics = *target->getRenderer();
        // Only the engine's projection is premultiplied by the inverse base window matrix; the
        // hand programs use plain projection() * view(). compare() checks that both land on the
        // same pixels.
        graphics.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection(), view(), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        renderer->renderNode (graphics, pass, *mesh, 1.0);
        target->finishRender (++stamp);
        // Waits until the drawing is complete, so that its cost falls within this frame and not in
        // the hand-written one that follows.
        functions->gl.finish();
    }

    /** The hand-written pass: 0 lean, 1 declaring the engine's output. */
    void handFrame (int which)
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        gl.useProgram (handPrograms[which]);
        gl.bindVertexArray (handVertexArray);
        // Four indices make one primitive, so the geometry shader runs for 100,000 segments per
        // frame.
        gl.drawElements (GL_LINES_ADJACENCY, (GLsizei) indices.size(), GL_UNSIGNED_INT, nullptr);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        functions->invalidate(); // the raw calls went around the state cache
        gl.finish();
    }

    // Declared first and so destroyed last: the context outlives the other members.
    headlessGLBench::HeadlessContext gpu;
    graphics::GLFunctions* functions = nullptr;
    vimor::ThickLinesNodeRenderer* renderer = nullptr;
    vimor::OwnedBufferArrayGeometry* mesh = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<glm::vec3> positions;
    // Needed after the upload too, as handFrame takes its draw count from the size.
    std::vector<std::uint32_t> indices;
    GLuint handPrograms[2] = {}, handVertexArray = 0, handBuffers[2] = {}, handFrameBuffer = 0, handTexture = 0;
    std::int64_t stamp = 0;
    // Never reset, so a failure during one benchmark also makes a later one report an error, and
    // main return 1.
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    // main makes the first call before running the benchmarks, which keeps set-up out of the
    // measurements.
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

void measureAgainst (benchmark::State& state, int which, const char* name)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    // The benchmarks are registered with one iteration, so measure is called once and does the
    // repetition over pairs itself.
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.handFrame (which); }, pairs, 3);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print (name, result);
}

void BM_ThickLinesAgainstHandWritten (benchmark::State& state)
{
    measureAgainst (state, 0, "Thick-line renderer / hand-written geometry shader, 10^5 segments");
}

void BM_ThickLinesAgainstHandWrittenWithTheSameOutput (benchmark::State& state)
{
    measureAgainst (state, 1, "Thick-line renderer / hand-written geometry shader declaring the same output, 10^5 segments");
}

BENCHMARK (BM_ThickLinesAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ThickLinesAgainstHandWrittenWithTheSameOutput)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace thickLinesBench

int main (int argc, char** argv)
{
    // Has to precede the benchmark library's own argument check, which rejects options it does not
    // know, such as --pairs.
    pairedRatio::takePairsArgument (argc, argv, thickLinesBench::pairs);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! thickLinesBench::scene().ready)
    {
        thickLinesBench::sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Read before the reset below, because scene() would build a new scene once the instance is
    // gone.
    const bool failed = thickLinesBench::scene().failedFrames > 0;
    // Before the class system and the EGL display go away at exit.
    thickLinesBench::sceneInstance.reset();
    return failed ? 1 : 0;
}
