// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 1000 textured quads into a 256×256 target: through the renderer of a frame-buffer renderer (a
// window matrix pushed, the texture shader set, the unit quad drawn, per quad) and through raw GL
// calls driving the same linked program (a matrix uniform, a texture bind and a draw per quad).
// Both frames end in glFinish. The two loops run interleaved after a common warm-up; the figure is
// the median of the per-pair ratios of process CPU time, with its quartiles. The set-up fails the
// program when a GL error was raised or the two loops do not draw the same, non-clear pixels.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLResampledFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{
using namespace graphics;

constexpr int side = 256;

/** The placement of quad i in target units: 8×8 pixels on a 32×32 grid. */
glm::mat4 placementOf (int i)
{
    const float cell = 1.0f / 32.0f;
    glm::mat4 m (1.0f);
    m[0][0] = m[1][1] = cell;
    m[3] = glm::vec4 ((float) (i % 32) * cell, (float) ((i / 32) % 32) * cell, 0.0f, 1.0f);
    return m;
}

/** The class system as the engine program loads it, with the graphics and layer components, a
    current offscreen context with the rendering service's shader interface, the standard
    resources, an 8×8 texture and the 256×256 target. */
struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        if (! gpu.create (true))
            return;
        context = gpu.context.get();
        functions = gpu.functions;
        resources = gpu.resources.get();

        const PixelFormat rgba8 (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
        image = std::make_unique<OwnedColor2dBuffer> (rgba8, 8, 8);
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        for (int i = 0; i < 8 * 8 * 4; ++i)
            bytes[i] = (std::uint8_t) (i * 37);
        image->unlockForWriting (bytes);
        pixels = context->createColorPixel2dBuffer ({ image.get() }, false);
        texture.setPixelBuffer (pixels.get());

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (side, side);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true, CubeFace::positiveX);
        target->initialize (context, nullptr, "Quads", false);
        target->setGamma (GammaValue (1.0));
        // Errors raised earlier in the set-up are still pending for the watch's check.
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = prepareRawLoop() && sameFullFrames() && errors.check ("Set-up");
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        if (context != nullptr)
        {
            functions->gl.deleteVertexArrays (1, &rawVertexArray);
            functions->gl.deleteBuffers (1, &rawBuffer);
            texture.setPixelBuffer (nullptr);
            target.reset();
            pixels.reset();
        }
    }

    void rendererFrame (int count)
    {
        // The frame buffer is bound anew each frame, as every caller of the renderer does.
        if (! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 1 }, false);
        auto& renderer = *target->getRenderer();
        for (int i = 0; i < count; ++i)
        {
            renderer.pushWindowMatrix (placementOf (i));
            renderer.renderTexture (&texture, 1.0f);
            renderer.popWindowMatrix();
        }
        target->finishRender (++stamp);
        context->finish();
    }

    void rawFrame (int count)
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBufferName);
        gl.viewport (0, 0, side, side);
        gl.clearColor (0, 0, 0, 1);
        gl.clear (GL_COLOR_BUFFER_BIT);
        gl.useProgram (program);
        gl.bindVertexArray (rawVertexArray);
        gl.activeTexture (GL_TEXTURE0 + (GLenum) textureUnit);
        for (int i = 0; i < count; ++i)
        {
            const auto window = vimor::ConcreteGraphicsRenderer::getBaseWindowMatrix() * placementOf (i);
            gl.uniformMatrix4fv (windowLocation, 1, transposeWindow, glm::value_ptr (window));
            gl.bindTexture (GL_TEXTURE_2D, textureName);
            gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        }
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** The program, the window uniform and the texture unit the renderer uses for the quads,
        taken from one drawn quad, and a vertex array over the unit quad's positions and
        texture coordinates at the interface's attribute locations. */
    bool prepareRawLoop()
    {
        auto& gl = functions->gl;
        if (! target->prepareFrameBuffer())
        {
            std::fprintf (stderr, "The renderer's frame buffer cannot be prepared\n");
            return false;
        }
        target->beginRender ({ 0, 0, 0, 1 }, false);
        auto& renderer = *target->getRenderer();
        renderer.pushWindowMatrix (placementOf (0));
        if (! renderer.setFragmentColorShader (resources->getTextureShader (&texture, 1.0f), nullptr))
            return false;
        GLint unit = 0;
        renderer.renderUnitQuad(); // binds the program at the draw
        GLint current = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
        GLint active = 0;
        gl.getIntegerv (GL_ACTIVE_TEXTURE, &active);
        unit = active - GL_TEXTURE0;
        GLint bound = 0;
        gl.getIntegerv (GL_TEXTURE_BINDING_2D, &bound);
        renderer.endFragmentColorShader();
        renderer.popWindowMatrix();
        target->finishRender (++stamp);
        program = (GLuint) current;
        textureUnit = unit;
        textureName = (GLuint) bound;
        frameBufferName = nativeFrameBufferName();
        if (frameBufferName == 0)
        {
            std::fprintf (stderr, "The renderer's frame buffer has no GL name\n");
            return false;
        }

        windowLocation = headlessGLBench::findRawUniforms (*functions, program).window;
        if (program == 0 || windowLocation < 0 || textureName == 0)
        {
            std::fprintf (stderr, "No program, window uniform or texture found (program %u)\n", program);
            return false;
        }

        headlessGLBench::makeUnitQuadVertexArray (*functions, rawVertexArray, rawBuffer);

        // The raw loop draws what the renderer draws: compare one quad's pixel, for the
        // matrix layout the program expects. The raw loop sets the program's window uniform
        // behind the renderer's back; a frame of two quads leaves the uniform as the
        // renderer's uniform cache believes it is before each comparison.
        for (auto transpose : { GL_FALSE, GL_TRUE })
        {
            transposeWindow = (GLboolean) transpose;
            rendererFrame (2);
            rendererFrame (1);
            const auto expected = readPixel (4, side - 5);
            rawFrame (1);
            if (readPixel (4, side - 5) == expected && expected != std::array<std::uint8_t, 4> { 0, 0, 0, 255 })
                return true;
        }
        std::fprintf (stderr, "The raw loop does not draw what the renderer draws\n");
        return false;
    }

    /** The GL frame buffer the renderer draws into (the resolve one of a resampled frame buffer). */
    GLuint nativeFrameBufferName()
    {
        auto* frameBuffer = target->getFrameBuffer();
        if (auto* resampled = dynamic_cast<GLResampledFrameBuffer*> (frameBuffer))
            frameBuffer = resampled->getResolveFrameBuffer();
        if (auto* gl = dynamic_cast<GLFrameBuffer*> (frameBuffer))
            return gl->getNativeFrameBufferName (*functions);
        return 0;
    }

    /** Whole frames of both loops give the same pixels at the first and the last quad, and those
        are not the clear colour. */
    bool sameFullFrames()
    {
        const std::array<std::uint8_t, 4> clear { 0, 0, 0, 255 };
        const std::pair<int, int> probes[] = { { 4, side - 5 }, { 31 * 8 + 4, side - (31 * 8 + 5) } };
        rendererFrame (1024);
        std::vector<std::array<std::uint8_t, 4>> expected;
        for (auto [x, y] : probes)
            expected.push_back (readPixel (x, y));
        rawFrame (1024);
        for (size_t i = 0; i < std::size (probes); ++i)
        {
            const auto got = readPixel (probes[i].first, probes[i].second);
            if (expected[i] == clear || got != expected[i])
            {
                std::fprintf (stderr, "Full frames differ or are undrawn at (%d, %d): renderer %d %d %d %d, raw %d %d %d %d\n", probes[i].first,
                              probes[i].second, expected[i][0], expected[i][1], expected[i][2], expected[i][3], got[0], got[1], got[2], got[3]);
                return false;
            }
        }
        return failedFrames == 0;
    }

    std::array<std::uint8_t, 4> readPixel (int x, int y) { return headlessGLBench::readPixel (*functions, frameBufferName, x, y); }

    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    GLFunctions* functions = nullptr;
    vimor::GraphicsStandardResources* resources = nullptr;
    std::unique_ptr<OwnedColor2dBuffer> image;
    std::shared_ptr<Pixel2dBuffer> pixels;
    vimor::Sampler2dTexture texture;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint program = 0, textureName = 0, frameBufferName = 0, rawVertexArray = 0, rawBuffer = 0;
    GLint windowLocation = -1, textureUnit = 0;
    GLboolean transposeWindow = GL_FALSE;
    std::int64_t stamp = 0;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

/** 1000 quads through the renderer against the raw loop, interleaved. */
void BM_RendererAgainstRaw (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    const auto count = (int) state.range (0);
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.rendererFrame (count); }, [&] { s.rawFrame (count); }, 200, 20);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Renderer / raw GL, 1000 quads", result);
}

BENCHMARK (BM_RendererAgainstRaw)->Arg (1000)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! scene().ready)
    {
        sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool failed = scene().failedFrames > 0;
    // Before the class system and the EGL display go away at exit.
    sceneInstance.reset();
    return failed ? 1 : 0;
}
