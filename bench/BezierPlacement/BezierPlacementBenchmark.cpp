// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A 1920×1080 layer looked up through a 15 × 15 Bézier placement: through the engine (a
// position-modifying texture node whose transform is the placement's Bezier2dTransform, drawn by
// the renderer) and through a hand-written GL program evaluating the same Bernstein sum (the
// position and the two derivative probes, as the engine does) with the control points in a buffer
// texture. Both frames end in glFinish. The two loops run interleaved after a common warm-up; the
// figure is the median of the per-pair ratios of process CPU time, with its quartiles. The set-up
// fails the program when a GL error was raised or the two loops do not cover the same pixels.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dPlacement.h"
#include "Plugins/Standard/2dLayers/Placement/PatchGridBased2dTransform.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

namespace
{
using namespace graphics;

// Draws one picture in two ways and reports how the costs compare. Building the Scene perturbs a
// placement, hooks its transform into a texture node, then has prepareRawProgram build a GL
// program from the same control points. sameCoverage compares probe pixels of both results and
// settles the vertical orientation before anything is measured. Both paths draw into the
// renderer's own frame buffer, so engineFrame has to run once before rawFrame has a target. The
// raw shader has 16 points a side written into its text, so changing points here also means
// changing that text.
constexpr int width = 1920, height = 1080, points = 16;

/** The raw program: the unit quad over the target, and per fragment the sum of the engine's
    Bézier surface at the pixel and at the two derivative probes, then a lookup of the layer,
    transparent outside it. */
std::string fragmentSource()
{
    // Builds the text of a GLSL array initialiser: with points at 16 the row is C(15, k), starting
    // "1.0, 15.0, 105.0". The ".0" turns each integer into a float literal.
    std::string coefficients;
    for (int k = 0; k < points; ++k)
        coefficients += (k > 0 ? ", " : "") + std::to_string (vimor::binomialCoefficient (points - 1, k)) + ".0";
    // Control point i = r * 16 + c takes two texels, x then y: row 1, column 2 gives i = 18, read
    // from texels 36 and 37. The power loop yields 1 for exponent 0 even at x = 0, where GLSL's
    // pow is undefined, so p = (0, 0) gives exactly the first point. dFdx and dFdy come before the
    // early return because derivatives are undefined in non-uniform control flow; textureGrad
    // takes explicit gradients and so can follow it. Dividing the 0.001 probes by 0.001 scales
    // them back to the change over one pixel.
    return "#version 330 core\n"
           "uniform samplerBuffer controlPoints;\n"
           "uniform sampler2D layer;\n"
           "uniform float flipY;\n"
           "in vec2 uv;\n"
           "out vec4 colour;\n"
           "const float binomial[16] = float[] (" +
           coefficients + ");\n"
                          "float power (float x, int p) { float r = 1.0; for (int i = 0; i < p; ++i) r *= x; return r; }\n"
                          "vec2 surface (vec2 p)\n"
                          "{\n"
                          "    vec2 sum = vec2 (0.0);\n"
                          "    for (int r = 0; r < 16; ++r)\n"
                          "    {\n"
                          "        float by = binomial[r] * power (p.y, r) * power (1.0 - p.y, 15 - r);\n"
                          "        for (int c = 0; c < 16; ++c)\n"
                          "        {\n"
                          "            float bx = binomial[c] * power (p.x, c) * power (1.0 - p.x, 15 - c);\n"
                          "            int i = r * 16 + c;\n"
                          "            sum += (by * bx) * vec2 (texelFetch (controlPoints, 2 * i).r, texelFetch (controlPoints, 2 * i + 1).r);\n"
                          "        }\n"
                          "    }\n"
                          "    return sum;\n"
                          "}\n"
                          "void main()\n"
                          "{\n"
                          "    vec2 p = vec2 (uv.x, mix (uv.y, 1.0 - uv.y, flipY));\n"
                          "    vec2 dx = dFdx (p), dy = dFdy (p);\n"
                          "    vec2 t = surface (p);\n"
                          "    vec2 tx = (surface (p + 0.001 * dx) - t) / 0.001;\n"
                          "    vec2 ty = (surface (p + 0.001 * dy) - t) / 0.001;\n"
                          "    if (t.x < 0.0 || t.x > 1.0 || t.y < 0.0 || t.y > 1.0) { colour = vec4 (0.0); return; }\n"
                          "    colour = textureGrad (layer, t, tx, ty);\n"
                          "}\n";
}

/** The class system with the graphics, SDK and 2D layer components; an offscreen context; the
    placement with perturbed control points; the engine's node and the raw program. */
struct Scene
{
    // The order matters: the libraries are registered before any class is looked up by name, the
    // points are moved before the transform is fetched, and the renderer exists before the raw
    // side asks for its frame buffer.
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::create2dLayersPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        // Without a context, context and placement stay null and ready stays false; the destructor
        // tests both pointers, and the benchmark tests ready.
        if (! gpu.create (true))
            return;
        context = gpu.context.get();
        functions = gpu.functions;

        placement = static_cast<vimor::Bezier2dPlacement*> (qel::findClassByName ("Bezier2dPlacement")->createObject (nullptr));
        // This reference is the scene's own and is given back at the end of the destructor.
        placement->addReference();
        // The raw shader sums 16 points a side, so the precision passed is one less, 15.
        placement->precision.setPrecision (points - 1, points - 1, true);
        placement->getMatrix();
        // The fixed seed repeats the same warp on each run, so figures from separate runs of one
        // build describe the same surface.
        std::mt19937 random (76);
        std::uniform_real_distribution<float> jitter (-0.02f, 0.02f);
        for (int i = 0; i < placement->points.size(); ++i)
        {
            // Each coordinate moves by at most 0.02 of the layer, about 38 pixels of 1920 or 22 of
            // 1080. The Bernstein weights are non-negative and sum to 1, so no point of the
            // surface moves further than that either. Near the border this pushes some lookups
            // outside 0..1, which gives the coverage test an edge to check.
            auto* point = placement->points.get (i);
            point->setVector (point->getVector() + glm::vec2 (jitter (random), jitter (random)));
        }
        transform = dynamic_cast<vimor::Bezier2dTransform*> (placement->getTransform2d());

        const PixelFormat rgba8 (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
        image = std::make_unique<OwnedColor2dBuffer> (rgba8, 8, 8);
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        // One opaque grey fills the layer, so filtering gives the same colour wherever a lookup
        // falls inside it, and the comparison comes down to which pixels are covered.
        for (int i = 0; i < 8 * 8 * 4; i += 4)
            bytes[i] = 120, bytes[i + 1] = 120, bytes[i + 2] = 120, bytes[i + 3] = 255;
        image->unlockForWriting (bytes);
        pixels = context->createColorPixel2dBuffer ({ image.get() }, false);
        layer.setPixelBuffer (pixels.get());
        mask.color.setRGBA (1.0, 1.0, 1.0, 1.0);
        node.inputTexture.set (&layer, true);
        node.maskTexture.set (&mask, true);
        node.transform.set (transform, true);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true, CubeFace::positiveX);
        target->initialize (context, nullptr, "Layer", false);
        target->setGamma (GammaValue (1.0));
        // Created before the raw set-up so that its check covers the GL calls of both steps below.
        headlessGLBench::GLErrorWatch errors (*functions);
        // The chain stops at the first failure, and its order is needed: prepareRawProgram reads
        // the transform's control points, and sameCoverage uses the program, the frame buffer name
        // and the flip location that prepareRawProgram stores.
        ready = transform != nullptr && prepareRawProgram() && sameCoverage() && errors.check ("Set-up");
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        // The body runs before the members are destroyed, so the context still exists for these
        // deletions. Names that a halted set-up never filled are 0, which the GL delete calls
        // ignore.
        if (context != nullptr)
        {
            auto& gl = functions->gl;
            gl.deleteProgram (program);
            gl.deleteVertexArrays (1, &rawVertexArray);
            gl.deleteBuffers (1, &rawBuffer);
            gl.deleteBuffers (1, &pointBuffer);
            gl.deleteTextures (1, &pointTexture);
            gl.deleteTextures (1, &layerTexture);
            // The node lets go of its inputs here, the transform among them, before the placement
            // it was obtained from is released below.
            node.inputTexture.set (nullptr, false);
            node.maskTexture.set (nullptr, false);
            node.transform.set (nullptr, false);
            layer.setPixelBuffer (nullptr);
            // The renderer and the pixel buffer go while the context is still there; gpu, declared
            // first, is destroyed last.
            target.reset();
            pixels.reset();
        }
        if (placement != nullptr)
            placement->releaseReference();
    }

    void engineFrame()
    {
        // A frame that cannot be prepared is only counted, with nothing drawn. sameCoverage and
        // the benchmark read the count afterwards, because a skipped frame would otherwise pass as
        // a very fast one.
        if (! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, false);
        target->getRenderer()->renderTexture (&node, 1.0f);
        // The stamp grows by one per drawn frame, so no two frames are finished with the same
        // value.
        target->finishRender (++stamp);
        context->finish();
    }

    void rawFrame()
    {
        auto& gl = functions->gl;
        // The target is the engine's own frame buffer, so both loops fill the same storage and
        // readPixel can read either result from one name.
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBufferName);
        gl.viewport (0, 0, width, height);
        // State left by the engine's pass has to be overridden here: with blending on, the
        // shader's output would be mixed with the target instead of replacing it.
        gl.disable (GL_BLEND);
        // A sampler object bound to a unit takes precedence over the texture's own filter and wrap
        // settings, so units 0 and 1 are cleared of them.
        headlessGLBench::unbindSamplers (*functions, 2);
        gl.clearColor (0, 0, 0, 0);
        gl.clear (GL_COLOR_BUFFER_BIT);
        gl.useProgram (program);
        // Units 0 and 1 match the values given to the two sampler uniforms in prepareRawProgram.
        gl.activeTexture (GL_TEXTURE0);
        gl.bindTexture (GL_TEXTURE_BUFFER, pointTexture);
        gl.activeTexture (GL_TEXTURE1);
        gl.bindTexture (GL_TEXTURE_2D, layerTexture);
        gl.bindVertexArray (rawVertexArray);
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    // Returns the shader name even when compilation fails, after printing the log. The failure
    // still stops the set-up, since a program with an uncompiled shader attached does not link.
    GLuint compile (GLenum type, const std::string& source)
    {
        auto& gl = functions->gl;
        const GLuint shader = gl.createShader (type);
        const char* text = source.c_str();
        gl.shaderSource (shader, 1, &text, nullptr);
        gl.compileShader (shader);
        GLint ok = 0;
        gl.getShaderiv (shader, GL_COMPILE_STATUS, &ok);
        if (ok == 0)
        {
            char log[2048] = {};
            gl.getShaderInfoLog (shader, sizeof (log), nullptr, log);
            std::fprintf (stderr, "The raw shader does not compile: %s\n", log);
        }
        return shader;
    }

    bool prepareRawProgram()
    {
        auto& gl = functions->gl;
        engineFrame(); // makes the frame buffer
        // Asked for only after a frame has been drawn. 0 means that no GL frame buffer was found,
        // and in GL that name would select the default frame buffer, so the set-up stops.
        frameBufferName = nativeFrameBufferName();
        if (frameBufferName == 0)
        {
            std::fprintf (stderr, "The renderer's frame buffer has no GL name\n");
            return false;
        }
        const auto interface = vimor::RenderingService::makeShaderInterface();
        // Locations come from the engine's shader interface; 0 and 1 apply only when it lists no
        // attribute of that name.
        int positionLocation = 0, texCoordLocation = 1;
        for (const auto& a : interface.attributes)
        {
            if (a.name == "position")
                positionLocation = a.location;
            if (a.name == "texCoord")
                texCoordLocation = a.location;
        }
        // The unit quad's 0..1 positions are stretched to clip space: 0.25 becomes -0.5, and 0 and
        // 1 land on the target's edges.
        const std::string vertex = "#version 330 core\nlayout (location = " + std::to_string (positionLocation) + ") in vec3 position;\nlayout (location = " + std::to_string (texCoordLocation) + ") in vec2 texCoord;\nout vec2 uv;\nvoid main() { uv = texCoord; gl_Position = vec4 (position.xy * 2.0 - 1.0, 0.0, 1.0); }\n";
        const GLuint vs = compile (GL_VERTEX_SHADER, vertex), fs = compile (GL_FRAGMENT_SHADER, fragmentSource());
        program = gl.createProgram();
        gl.attachShader (program, vs);
        gl.attachShader (program, fs);
        gl.linkProgram (program);
        // Deleting an attached shader only marks it; GL frees it once the program is deleted, so
        // no shader names need keeping.
        gl.deleteShader (vs);
        gl.deleteShader (fs);
        GLint linked = 0;
        gl.getProgramiv (program, GL_LINK_STATUS, &linked);
        // The program name is already stored at this point, so the destructor deletes it on this
        // path too.
        if (linked == 0)
        {
            std::fprintf (stderr, "The raw program does not link\n");
            return false;
        }

        // The same control points, as the engine uploads them.
        gl.genBuffers (1, &pointBuffer);
        gl.bindBuffer (GL_TEXTURE_BUFFER, pointBuffer);
        // The data is copied into the buffer, so these are the control points as they stand now;
        // moving the placement's points later would change the engine's picture but not this one.
        // The shader reads 16 * 16 * 2 = 512 floats from it.
        gl.bufferData (GL_TEXTURE_BUFFER, (GLsizeiptr) (transform->controlPoints.getNumElements() * sizeof (float)), transform->controlPoints.getElements(), GL_STATIC_DRAW);
        gl.genTextures (1, &pointTexture);
        gl.bindTexture (GL_TEXTURE_BUFFER, pointTexture);
        // One float per texel, which is why the shader fetches x and y separately, at 2 * i and 2
        // * i + 1.
        gl.texBuffer (GL_TEXTURE_BUFFER, GL_R32F, pointBuffer);
        gl.bindTexture (GL_TEXTURE_BUFFER, 0);
        gl.bindBuffer (GL_TEXTURE_BUFFER, 0);

        gl.genTextures (1, &layerTexture);
        gl.bindTexture (GL_TEXTURE_2D, layerTexture);
        // The engine reads the layer as sRGB and draws linear values (gamma 1).
        gl.texImage2D (GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->lockForReading());
        // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and with it the
        // texture would be incomplete and would not return the layer's colour.
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // GL's default wrap mode repeats, which would blend lookups near one border with texels
        // from the opposite one.
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.bindTexture (GL_TEXTURE_2D, 0);

        gl.useProgram (program);
        // Uniform values stay with the program, so the units are set once here and rawFrame need
        // not repeat them.
        gl.uniform1i (gl.getUniformLocation (program, "controlPoints"), 0);
        gl.uniform1i (gl.getUniformLocation (program, "layer"), 1);
        flipLocation = gl.getUniformLocation (program, "flipY");
        gl.useProgram (0);
        functions->invalidate();
        headlessGLBench::makeUnitQuadVertexArray (*functions, rawVertexArray, rawBuffer);
        return true;
    }

    // Finds the GL frame buffer that holds the finished pixels: for a resampled frame buffer that
    // is its resolve buffer, otherwise the renderer's buffer itself. Any other type gives 0, which
    // the caller treats as failure.
    GLuint nativeFrameBufferName()
    {
        auto* frameBuffer = target->getFrameBuffer();
        if (auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (frameBuffer))
            frameBuffer = resampled->getResolveFrameBuffer();
        if (auto* gl = dynamic_cast<GLFrameBuffer*> (frameBuffer))
            return gl->getNativeFrameBufferName (*functions);
        return 0;
    }

    /** Both loops leave the same pixels transparent and the others the layer's colour, along a
        diagonal of probes that crosses the warped border; tried with both vertical orientations
        of the raw quad. */
    bool sameCoverage()
    {
        // The diagonal probes sit at the centres of 64 equal steps, from (15, 8) to (1905, 1071).
        // The three added after them lie one or two pixels from the border, where the warp decides
        // coverage.
        std::vector<std::pair<int, int>> probes;
        for (int i = 0; i < 64; ++i)
            probes.push_back ({ (int) ((i + 0.5) * width / 64.0), (int) ((i + 0.5) * height / 64.0) });
        probes.push_back ({ 1, 1 });
        probes.push_back ({ width - 2, 1 });
        probes.push_back ({ width / 2, height - 2 });
        // The engine's pixels are read before any raw frame, because rawFrame overwrites the same
        // frame buffer.
        engineFrame();
        std::vector<std::array<std::uint8_t, 4>> expected;
        int coloured = 0;
        for (auto [x, y] : probes)
        {
            expected.push_back (readPixel (x, y));
            coloured += expected.back()[3] > 128 ? 1 : 0;
        }
        // Without this test two empty pictures would agree and the set-up would pass.
        if (coloured == 0)
        {
            std::fprintf (stderr, "The engine drew nothing\n");
            return false;
        }
        // flipY mirrors the shader's vertical coordinate: uv.y = 0.25 is looked up at 0.25 for 0
        // and at 0.75 for 1. The loop returns at the first orientation that matches, and that
        // value stays in the program for the measured frames.
        for (float flip : { 0.0f, 1.0f })
        {
            functions->gl.useProgram (program);
            functions->gl.uniform1f (flipLocation, flip);
            functions->gl.useProgram (0);
            functions->invalidate();
            rawFrame();
            int differing = 0;
            for (size_t i = 0; i < probes.size(); ++i)
            {
                const auto got = readPixel (probes[i].first, probes[i].second);
                // A channel may be off by 2 steps of 255 for rounding. The break below counts a
                // pixel once, however many of its channels differ.
                for (int c = 0; c < 4; ++c)
                    if (std::abs ((int) got[(size_t) c] - (int) expected[i][(size_t) c]) > 2)
                    {
                        // Only the last orientation tried is reported: the first may be the wrong one.
                        if (++differing <= 4 && flip == 1.0f)
                            std::fprintf (stderr, "Flip %g, pixel (%d, %d): engine %d %d %d %d, raw %d %d %d %d\n", (double) flip, probes[i].first, probes[i].second,
                                          expected[i][0], expected[i][1], expected[i][2], expected[i][3], got[0], got[1], got[2], got[3]);
                        break;
                    }
            }
            // Agreement is not enough if the engine frame was skipped, since the expected pixels
            // would then be left over from an earlier frame.
            if (differing == 0)
                return failedFrames == 0;
        }
        std::fprintf (stderr, "The raw program does not draw what the engine draws\n");
        return false;
    }

    std::array<std::uint8_t, 4> readPixel (int x, int y) { return headlessGLBench::readPixel (*functions, frameBufferName, x, y); }

    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    GLFunctions* functions = nullptr;
    vimor::Bezier2dPlacement* placement = nullptr;
    // Obtained from the placement and given no reference of its own here, so it is used only while
    // the placement is held.
    vimor::Bezier2dTransform* transform = nullptr;
    std::unique_ptr<OwnedColor2dBuffer> image;
    std::shared_ptr<Pixel2dBuffer> pixels;
    vimor::Sampler2dTexture layer;
    vimor::UniformTexture mask;
    vimor::ModifyPositionTexture node;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    // frameBufferName belongs to the renderer and is only borrowed; the destructor deletes the
    // other names.
    GLuint program = 0, frameBufferName = 0, rawVertexArray = 0, rawBuffer = 0, pointBuffer = 0, pointTexture = 0, layerTexture = 0;
    GLint flipLocation = -1;
    std::int64_t stamp = 0;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

void BM_BezierPlacementAgainstRaw (benchmark::State& state)
{
    auto& s = scene();
    // A failed set-up may have left the program or its target at 0, so neither loop is run.
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    // The repetition and the interleaving of the two loops happen inside measure; the state loop
    // itself is there to run it once.
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.rawFrame(); }, 12, 2);
    // Checked before the counters are set, so a ratio that includes skipped engine frames is not
    // reported.
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Engine / raw GL, 1920x1080 through a 15x15 Bezier placement", result);
}

// One iteration is fixed because Google Benchmark would otherwise choose the count itself and
// could repeat the whole paired measurement.
BENCHMARK (BM_BezierPlacementAgainstRaw)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    return pairedRatio::runMain (argc, argv, sceneInstance);
}
