// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Two discs of radius 530 (a hair under) at (540, 540) and (1380, 540), merged by "add" and baked into a
// two-channel 32-bit float field over their box (1920 × 1080 with the bake's 10-pixel margin)
// through RenderedShape::rasterize; against a hand-written GL program that computes the same
// distance and edge position into a 1920 × 1080 RG32F texture. Both frames end in glFinish. The
// loops run interleaved after a common warm-up; the figure is the median of the per-pair ratios of
// process CPU time. The set-up fails the program on a GL error or when the two fields differ.
#include "../Support/BenchClassSystem.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapes.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Size of the reference texture, and also the size the bake must come out at: prepareRawLoop
// refuses any other, since the fields are compared texel by texel.
constexpr int width = 1920, height = 1080;
// With the margin the box runs from 540 - 529.99 - 10 = 0.01 to 1380 + 529.99 + 10 = 1919.99 in x,
// and from 0.01 to 1079.99 in y.
constexpr float radius = 529.99f; // a hair under 530, so that float rounding keeps the box within 1920 × 1080
const glm::vec2 resolution ((float) width, (float) height);
const glm::vec2 centreA (540.0f, 540.0f), centreB (1380.0f, 540.0f);

// Stretches the unit quad from 0..1 to -1..1, so that it covers the whole viewport.
const char* const vertexSource = R"(#version 330 core
layout (location = 0) in vec3 position;
void main() { gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0); }
)";

// The discs' centred frames keep y growing downwards, as their local matrices do.
const char* const fragmentSource = R"(#version 330 core
uniform vec2 centreA;
uniform vec2 centreB;
uniform float radius;
uniform vec2 boxMinimum;
uniform vec2 boxMaximum;
uniform vec2 size;
out vec4 field;
void disc (vec2 p, vec2 c, out float d, out float e)
{
    vec2 q = p - c;
    d = length (q) - radius;
    e = fract (0.25 - atan (q.y, q.x) / 6.283185307179586) * 6.283185307179586 * radius;
}
void main()
{
    vec2 p = vec2 (mix (boxMinimum.x, boxMaximum.x, gl_FragCoord.x / size.x), mix (boxMaximum.y, boxMinimum.y, gl_FragCoord.y / size.y));
    float d1, e1, d2, e2;
    disc (p, centreA, d1, e1);
    disc (p, centreB, d2, e2);
    float e = abs (d2) < abs (d1) ? e2 + 6.283185307179586 * radius : e1;
    field = vec4 (min (d1, d2), e, 0.0, 1.0);
}
)";

// Holds both sides of the comparison in one GL context. The constructor builds the engine's shapes
// first, then the reference, whose uniforms come from a first bake, and last compares the two
// fields. Because the raw calls bypass the engine's state cache, each group of them has to end in
// an invalidate before the engine draws again.
struct Scene
{
    Scene()
    {
        // The shape classes are looked up by name further down, so their libraries have to be in
        // place first.
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::create2dLayersPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        // Without a context the pointers stay null and ready stays false, which the destructor
        // allows for.
        if (! gpu.create (true))
            return;
        context = gpu.context.get();
        functions = gpu.functions;
        a = static_cast<vimor::CircleShape*> (qel::findClassByName ("CircleShape")->createObject (nullptr));
        b = static_cast<vimor::CircleShape*> (qel::findClassByName ("CircleShape")->createObject (nullptr));
        merged = static_cast<vimor::MergedShape*> (qel::findClassByName ("MergedShape")->createObject (nullptr));
        rendered = static_cast<vimor::RenderedShape*> (qel::findClassByName ("RenderedShape")->createObject (nullptr));
        // One reference per object belongs to the scene, and the destructor gives it back.
        for (qel::Object* o : { (qel::Object*) a, (qel::Object*) b, (qel::Object*) merged, (qel::Object*) rendered })
            o->addReference();
        const auto pixels = glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f));
        for (auto [shape, centre] : { std::pair (a, centreA), std::pair (b, centreB) })
        {
            glm::mat4 local (1.0f);
            // The local matrix works in fractions of the canvas, which the pixels matrix scales up
            // again. For the first disc the x scale is 529.99 / 1920 = 0.276 and the centre is
            // (0.28125, 0.5), giving back 529.99 and (540, 540) in pixels.
            local[0][0] = radius / resolution.x;
            local[1][1] = radius / resolution.y;
            local[3] = glm::vec4 (centre / resolution, 0.0f, 1.0f);
            shape->setLocalMatrix (local);
            shape->placeShape (pixels, resolution);
        }
        merged->setShapes (*a, *b, resolution);
        // The reference shader mirrors this merge with the smaller of the two distances. The edge
        // position comes from the disc whose edge is nearer, and the second disc's positions start
        // after the first one's circumference, about 3330 pixels.
        merged->options.set (vimor::SdfMerger::add, 1.0, nullptr, 0.0);
        merged->placeShape (pixels, resolution);
        bake = std::make_unique<vimor::FrameBufferRenderer>();
        bake->initialize (context, nullptr, "Bake", false);
        // Created before the raw objects, so that the check at the end covers their set-up and the
        // first frames of both sides.
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = prepareRawLoop() && sameFields() && errors.check ("Set-up");
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        // The GL objects and the bake have to go while the context still exists. After a set-up
        // that stopped half-way some names are still 0, which the GL delete calls ignore.
        if (context != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteFramebuffers (1, &rawFrameBuffer);
            gl.deleteTextures (1, &rawTexture);
            gl.deleteProgram (program);
            gl.deleteVertexArrays (1, &rawVertexArray);
            gl.deleteBuffers (1, &rawBuffer);
            bake.reset();
        }
        for (qel::Object* o : { (qel::Object*) rendered, (qel::Object*) merged, (qel::Object*) b, (qel::Object*) a })
            if (o != nullptr)
                o->releaseReference();
    }

    void engineFrame()
    {
        // A bake of an unchanged shape is kept: every frame here is a new bake, as after a change.
        vimor::FrameBufferRenderer::invalidateAll();
        // A failure is counted rather than thrown, so that the timed loop stays plain; sameFields
        // and the benchmark look at the count afterwards.
        if (! rendered->rasterize (*merged, *bake))
            ++failedFrames;
        // Without the wait, work still queued here could be carried out, and charged, during the
        // other side's frame.
        context->finish();
    }

    // The uniforms stay in the program from prepareRawLoop, so they are not set again here. No
    // clear is needed, as the quad writes every pixel, and blending is off so that distances and
    // edge positions arrive unaltered.
    void rawFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, rawFrameBuffer);
        gl.viewport (0, 0, width, height);
        gl.disable (GL_BLEND);
        gl.useProgram (program);
        gl.bindVertexArray (rawVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    // Returns the shader even when it does not compile. The log is printed here, and the failure
    // itself surfaces when prepareRawLoop checks the link.
    GLuint compile (GLenum type, const char* source)
    {
        auto& gl = functions->gl;
        const GLuint shader = gl.createShader (type);
        gl.shaderSource (shader, 1, &source, nullptr);
        gl.compileShader (shader);
        GLint ok = 0;
        gl.getShaderiv (shader, GL_COMPILE_STATUS, &ok);
        if (! ok)
        {
            std::array<char, 2048> log {};
            gl.getShaderInfoLog (shader, (GLsizei) log.size(), nullptr, log.data());
            std::fprintf (stderr, "Reference shader: %s\n", log.data());
        }
        return shader;
    }

    bool prepareRawLoop()
    {
        auto& gl = functions->gl;
        const auto vs = compile (GL_VERTEX_SHADER, vertexSource), fs = compile (GL_FRAGMENT_SHADER, fragmentSource);
        program = gl.createProgram();
        gl.attachShader (program, vs);
        gl.attachShader (program, fs);
        gl.bindAttribLocation (program, positionLocation(), "position");
        gl.linkProgram (program);
        // The shaders are attached, so this merely marks them: GL frees them together with the
        // program.
        gl.deleteShader (vs);
        gl.deleteShader (fs);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        if (! linked)
        {
            std::fprintf (stderr, "The reference program does not link\n");
            return false;
        }
        // The same box the bake chooses: the discs' box with its 10-pixel margin.
        engineFrame();
        // Box and resolution are read after the bake above, because they are results of it.
        const auto lo = rendered->boundingBoxMinimum.getVector(), hi = rendered->boundingBoxMaximum.getVector();
        const auto [w, h] = bake->getResolution();
        if (w != width || h != height)
        {
            std::fprintf (stderr, "The bake is %d x %d, not %d x %d\n", w, h, width, height);
            return false;
        }
        // The uniform calls act on the current program, so it has to be bound before them.
        gl.useProgram (program);
        gl.uniform2f (gl.getUniformLocation (program, "centreA"), centreA.x, centreA.y);
        gl.uniform2f (gl.getUniformLocation (program, "centreB"), centreB.x, centreB.y);
        gl.uniform1f (gl.getUniformLocation (program, "radius"), radius);
        // The shader interpolates between these corners at texel centres. The bottom row gets the
        // largest y, because y grows downwards in the canvas and upwards in the frame buffer.
        gl.uniform2f (gl.getUniformLocation (program, "boxMinimum"), lo.x, lo.y);
        gl.uniform2f (gl.getUniformLocation (program, "boxMaximum"), hi.x, hi.y);
        gl.uniform2f (gl.getUniformLocation (program, "size"), (float) width, (float) height);
        gl.useProgram (0);
        gl.genTextures (1, &rawTexture);
        gl.bindTexture (GL_TEXTURE_2D, rawTexture);
        gl.texImage2D (GL_TEXTURE_2D, 0, GL_RG32F, width, height, 0, GL_RG, GL_FLOAT, nullptr);
        // The texture has a single level, and the default filter would expect mipmaps.
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.bindTexture (GL_TEXTURE_2D, 0);
        gl.genFramebuffers (1, &rawFrameBuffer);
        gl.bindFramebuffer (GL_FRAMEBUFFER, rawFrameBuffer);
        gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rawTexture, 0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        // Program, texture and frame buffer were bound behind the cache's back, so it must forget
        // them before the helper below uses it.
        functions->invalidate();
        headlessGLBench::makeUnitQuadVertexArray (*functions, rawVertexArray, rawBuffer);
        return true; // sameFields tells whether the reference really draws
    }

    // Asks the engine's shader interface for the location and falls back to 0. The layout
    // qualifier in vertexSource takes precedence over a location bound by name, so the two have to
    // agree.
    static GLuint positionLocation()
    {
        for (const auto& attribute : vimor::RenderingService::makeShaderInterface().attributes)
            if (attribute.name == "position")
                return (GLuint) attribute.location;
        return 0;
    }

    // Reads the two-channel field as RGBA: element 0 is the distance, element 1 the edge position,
    // and GL fills in 0 and 1 for the others. Rows come bottom first, for both fields alike.
    std::vector<std::array<float, 4>> readField (GLuint frameBuffer)
    {
        auto& gl = functions->gl;
        std::vector<std::array<float, 4>> texels ((size_t) width * height);
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, frameBuffer);
        gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, texels.data());
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        functions->invalidate();
        return texels;
    }

    /** Both fields hold the same distances and edge positions, and not a cleared target. */
    bool sameFields()
    {
        engineFrame();
        if (! bake->getFrameBuffer()->bind())
            return false;
        // The renderer's frame buffer is bound just to learn its GL name, which readField then
        // binds for reading.
        const auto engineName = (GLuint) functions->getDrawFrameBuffer();
        bake->getFrameBuffer()->unbind();
        const auto engine = readField (engineName);
        rawFrame();
        const auto raw = readField (rawFrameBuffer);
        int differing = 0;
        float lowest = 1e9f;
        // Every 101st texel gives 20531 samples. As 101 does not divide the width of 1920, they
        // wander over the columns from row to row.
        for (size_t i = 0; i < engine.size(); i += 101)
        {
            lowest = std::min (lowest, engine[i][0]);
            // Edge positions jump across each disc's seam and between the discs: compare off them.
            const bool seam = std::abs (engine[i][1] - raw[i][1]) > 1.0f;
            // The negated comparisons make a NaN count as a difference. Edge positions 0.5 apart
            // fail, while a jump of 3330 counts as a seam and leaves just the distance to compare.
            // All differences are counted, but only three are printed.
            if (! (std::abs (engine[i][0] - raw[i][0]) <= 1e-2f) || (! seam && ! (std::abs (engine[i][1] - raw[i][1]) <= 1e-1f)))
                if (++differing <= 3)
                    std::fprintf (stderr, "Texel %zu: engine %g %g, reference %g %g\n", i, engine[i][0], engine[i][1], raw[i][0], raw[i][1]);
        }
        // Near a disc's centre the distance approaches -529.99, so a drawn field must go below
        // -500, whereas a target cleared to zero stays at 0.
        if (lowest > -500.0f)
            std::fprintf (stderr, "The engine's field was not drawn (lowest distance %g)\n", lowest);
        return differing == 0 && lowest <= -500.0f && failedFrames == 0;
    }

    // Declared first and so destroyed last, after everything that uses its context.
    headlessGLBench::HeadlessContext gpu;
    graphics::GLGraphicsContext* context = nullptr;
    graphics::GLFunctions* functions = nullptr;
    vimor::CircleShape* a = nullptr;
    vimor::CircleShape* b = nullptr;
    vimor::MergedShape* merged = nullptr;
    vimor::RenderedShape* rendered = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> bake;
    GLuint program = 0, rawTexture = 0, rawFrameBuffer = 0, rawVertexArray = 0, rawBuffer = 0;
    int failedFrames = 0;
    bool ready = false;
};

// Kept outside scene() because main hands it to the runner as well.
std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

void BM_BakeAgainstRaw (benchmark::State& state)
{
    auto& s = scene();
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.rawFrame(); }, 40, 5);
    // A bake that fails may return early and look fast, so no ratio is reported once one has
    // failed.
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("a bake failed");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Rendered-shape bake / raw GL, two merged discs over 1920 x 1080", result);
}

// One iteration already holds a whole interleaved run. If the library chose the count, it would
// repeat that run and only the last result would be kept.
BENCHMARK (BM_BakeAgainstRaw)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    return pairedRatio::runMain (argc, argv, sceneInstance);
}
