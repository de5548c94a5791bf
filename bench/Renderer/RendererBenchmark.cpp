// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 1000 textured quads into a 256×256 target: through the renderer of a frame-buffer renderer (a
// window matrix pushed, the texture shader set, the unit quad drawn, per quad) and through raw GL
// calls driving the same linked program (a matrix uniform, a texture bind and a draw per quad).
// Both frames end in glFinish; the figure to compare is the CPU time per quad. llvmpipe warms up
// over the first seconds: compare with --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true.
#include "../Support/HeadlessGLBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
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

#include <cstdio>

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
        ready = target->prepareFrameBuffer() && prepareRawLoop();
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
        // llvmpipe and the C library settle over the first frames: warm both loops up.
        for (int i = 0; ready && i < 4; ++i)
        {
            rendererFrame (1000);
            rawFrame (1000);
        }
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
        frameBufferName = static_cast<GLFrameBuffer*> (target->getFrameBuffer())->getNativeFrameBufferName (*functions);

        windowLocation = headlessGLBench::findRawUniforms (*functions, program).window;
        if (program == 0 || windowLocation < 0 || textureName == 0)
        {
            std::fprintf (stderr, "No program, window uniform or texture found (program %u)\n", program);
            return false;
        }

        headlessGLBench::makeUnitQuadVertexArray (*functions, rawVertexArray, rawBuffer);

        // The raw loop draws what the renderer draws: compare one quad's pixel, for the
        // matrix layout the program expects.
        for (auto transpose : { GL_FALSE, GL_TRUE })
        {
            transposeWindow = (GLboolean) transpose;
            rendererFrame (1);
            const auto expected = readPixel (4, side - 5);
            rawFrame (1);
            if (readPixel (4, side - 5) == expected && expected != std::array<std::uint8_t, 4> { 0, 0, 0, 255 })
                return true;
        }
        std::fprintf (stderr, "The raw loop does not draw what the renderer draws\n");
        return false;
    }

    std::array<std::uint8_t, 4> readPixel (int x, int y)
    {
        auto& gl = functions->gl;
        std::array<std::uint8_t, 4> pixel {};
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, frameBufferName);
        gl.readPixels (x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        functions->invalidate();
        return pixel;
    }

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
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

void BM_RendererQuads (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context or renderer");
        return;
    }
    for (auto _ : state)
        s.rendererFrame ((int) state.range (0));
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

void BM_RawQuads (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context or renderer");
        return;
    }
    for (auto _ : state)
        s.rawFrame ((int) state.range (0));
    state.SetItemsProcessed (state.iterations() * state.range (0));
}

BENCHMARK (BM_RendererQuads)->Arg (1000)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RawQuads)->Arg (1000)->Unit (benchmark::kMicrosecond);

} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Before the class system and the EGL display go away at exit.
    sceneInstance.reset();
    return 0;
}
