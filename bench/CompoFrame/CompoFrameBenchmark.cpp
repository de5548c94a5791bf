// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// One frame of a 256×144 composition of 100 layers, each a uniform-colour quad of 32×18 pixels
// (the area of 24×24; neighbours overlap) at its own place, normal mode, every colour changing
// every frame, rendered on headless EGL: by the composition into its frame buffer, and by a plain GL
// loop driving the program the composition's renderer linked, with the window matrices it set and
// the colour uniform, into the same frame buffer (checked pixel for pixel at set-up). Both end in
// glFinish and are measured in process CPU time (all threads, llvmpipe's too) over 1000 frames. A
// third figure is a composition frame in which nothing changed.
#include "../Support/HeadlessGLBenchSupport.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdio>
#include <vector>

namespace compoFrameBench
{
using namespace graphics;

constexpr int width = 256, height = 144, layerCount = 100;
constexpr float layerScale = 0.125f, spacing = 0.0875f;

/** A generator of one colour at its inherited resolution. */
class UniformColorBenchGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (UniformColorBenchGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&UniformColorBenchGenerator::color, "ColorWithAlpha", "color", { { "default", "{red = 0.0, green = 0.0, blue = 0.0, alpha = 1.0}" } });
    }
    UniformColorBenchGenerator() { color.setParent (this); }
    vimor::Texture* getRawTexture() override
    {
        const auto rgba = color.getRgba();
        texture.color.setRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
        return &texture;
    }
    qel::ColorWithAlpha color { 0.0, 0.0, 0.0, 1.0 };
    vimor::UniformTexture texture;
};

/** Scales by scale about the top-left corner, then moves by (offsetX, offsetY), in the unit square. */
class ScaleOffsetBenchPlacement : public vimor::Placement2d
{
    QEL_OBJECT (ScaleOffsetBenchPlacement, vimor::Placement2d)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ScaleOffsetBenchPlacement::offsetX, "Real", "offsetX");
        c.variable (&ScaleOffsetBenchPlacement::offsetY, "Real", "offsetY");
        c.variable (&ScaleOffsetBenchPlacement::scale, "Real", "scale", { { "default", "1.0" } });
    }
    ScaleOffsetBenchPlacement()
    {
        offsetX.setParent (this);
        offsetY.setParent (this);
        scale.setParent (this);
    }
    void setFromMatrix (const glm::mat4& m) override
    {
        scale.setValue (m[0][0]);
        offsetX.setValue (m[3][0]);
        offsetY.setValue (m[3][1]);
    }
    void updateTransform (vimor::Transform2d& transform) override
    {
        const auto s = (float) scale.getValue();
        glm::mat3 m (s, 0.0f, 0.0f, 0.0f, s, 0.0f, (float) offsetX.getValue(), (float) offsetY.getValue(), 1.0f);
        static_cast<vimor::Homogeneous2dTransform&> (transform).matrix.setMatrix (m);
    }
    qel::Class* getTransformClass() const override { return qel::classOf<vimor::Homogeneous2dTransform>(); }

    qel::Real offsetX { 0.0 }, offsetY { 0.0 }, scale { 1.0 };
};

class CompoBenchLibrary : public qel::Library
{
public:
    CompoBenchLibrary()
    {
        qel::declareClass<UniformColorBenchGenerator> (*this, "UniformColorBenchGenerator", "ConfigurableResolutionLayerGenerator");
        qel::declareClass<ScaleOffsetBenchPlacement> (*this, "ScaleOffsetBenchPlacement", "Placement2d");
    }
    juce::String getName() const override { return "CompoBench"; }
};

/** Layer i's colour in frame f. */
std::array<float, 4> colourOf (int i, std::int64_t f)
{
    const auto channel = [] (std::int64_t v) { return (float) (v % 256) / 255.0f; };
    return { channel (i * 7 + f), channel (i * 13 + 2 * f), channel (i * 29 + 3 * f), 1.0f };
}

glm::vec2 placeOf (int i)
{
    return { (float) (i % 10) * spacing, (float) (i / 10) * spacing };
}

/** The class system as the engine program loads it with the bench classes, a current offscreen
    context with the rendering service's shader interface, the standard resources, a loose
    engine for the frame numbers, and the composition. */
struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        top.addChildLibrary (new CompoBenchLibrary());
        if (! gpu.create (true))
            return;
        context = gpu.context.get();
        functions = gpu.functions;

        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        engine->addReference();
        single = makeCompo();
        single->renderables.append (makeLayer (0), true);
        compo = makeCompo();
        for (int i = 0; i < layerCount; ++i)
            compo->renderables.append (makeLayer (i), true);

        ready = captureRawLoop() && prepareRawLoop();
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
        for (int i = 0; ready && i < 4; ++i)
        {
            compoFrame();
            rawFrame();
        }
    }

    ~Scene()
    {
        if (context != nullptr)
        {
            functions->gl.deleteVertexArrays (1, &rawVertexArray);
            functions->gl.deleteBuffers (1, &rawBuffer);
            for (auto* c : { compo, single })
                if (c != nullptr)
                {
                    c->unload();
                    c->releaseReference();
                }
            if (engine != nullptr)
                engine->releaseReference();
        }
    }

    vimor::Compo* makeCompo()
    {
        auto* c = static_cast<vimor::Compo*> (qel::findClassByName ("Compo")->createObject (nullptr));
        c->addReference();
        c->rasterizer.resolution.setSize (width, height, true);
        c->bindToEngine (engine);
        c->frameBufferRenderer.initialize (context, c, {}, false);
        return c;
    }

    vimor::Layer* makeLayer (int i)
    {
        auto* generator = static_cast<UniformColorBenchGenerator*> (qel::findClassByName ("UniformColorBenchGenerator")->createObject (nullptr));
        const auto c = colourOf (i, 0);
        generator->color.setRGBA (c[0], c[1], c[2], c[3]);
        generators.push_back (generator);
        auto* layer = vimor::Layer::createLayer (generator, qel::classOf<ScaleOffsetBenchPlacement>());
        auto* placement = static_cast<ScaleOffsetBenchPlacement*> (static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->placement.get());
        placement->scale.setValue (layerScale);
        placement->offsetX.setValue (placeOf (i).x);
        placement->offsetY.setValue (placeOf (i).y);
        return layer;
    }

    void nextFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
    }

    /** A frame of the composition with every colour changed. */
    void compoFrame()
    {
        nextFrame();
        ++colourFrame;
        for (int i = 0; i < layerCount; ++i)
        {
            const auto c = colourOf (i, colourFrame);
            generators[(size_t) i + 1]->color.setRGBA (c[0], c[1], c[2], c[3]);
        }
        benchmark::DoNotOptimize (compo->getTexture());
        context->finish();
    }

    /** A frame of the composition in which nothing changed. */
    void unchangedFrame()
    {
        nextFrame();
        benchmark::DoNotOptimize (compo->getTexture());
        context->finish();
    }

    /** The same quads through plain GL calls into the composition's frame buffer. */
    void rawFrame()
    {
        auto& gl = functions->gl;
        ++colourFrame;
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBufferName);
        gl.viewport (0, 0, width, height);
        gl.clearColor (0, 0, 0, 0);
        gl.clear (GL_COLOR_BUFFER_BIT);
        gl.enable (GL_BLEND);
        gl.blendFuncSeparate (GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.useProgram (program);
        gl.bindVertexArray (rawVertexArray);
        for (int i = 0; i < layerCount; ++i)
        {
            const auto c = colourOf (i, colourFrame);
            gl.uniformMatrix4fv (windowLocation, 1, GL_FALSE, windows[(size_t) i].data());
            gl.uniform4f (colourLocation, c[0], c[1], c[2], c[3]);
            gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        }
        gl.bindFramebuffer (GL_DRAW_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** The program, its window and colour uniforms, and the window matrix of every layer, read
        back after the one-layer composition drew the layer at each place. */
    bool captureRawLoop()
    {
        auto& gl = functions->gl;
        auto* placement = static_cast<ScaleOffsetBenchPlacement*> (static_cast<vimor::SingleLayerRenderer*> (static_cast<vimor::Layer*> (single->renderables.get (0))->getRenderer())->placement.get());
        for (int i = 0; i < layerCount; ++i)
        {
            placement->offsetX.setValue (placeOf (i).x);
            placement->offsetY.setValue (placeOf (i).y);
            nextFrame();
            if (single->getTexture() == nullptr)
                return false;
            GLint current = 0;
            gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
            if (i == 0)
            {
                program = (GLuint) current;
                if (! findUniforms())
                    return false;
            }
            else if ((GLuint) current != program)
            {
                std::fprintf (stderr, "The layers use more than one program\n");
                return false;
            }
            gl.getUniformfv (program, windowLocation, windows[(size_t) i].data());
        }
        functions->invalidate();
        return true;
    }

    bool findUniforms()
    {
        const auto uniforms = headlessGLBench::findRawUniforms (*functions, program);
        windowLocation = uniforms.window;
        colourLocation = uniforms.colour;
        if (program == 0 || windowLocation < 0 || colourLocation < 0)
        {
            std::fprintf (stderr, "No program, window or colour uniform found (program %u)\n", program);
            return false;
        }
        return true;
    }

    /** A vertex array over the unit quad at the interface's attribute locations; the loop must
        draw what the composition draws. */
    bool prepareRawLoop()
    {
        auto& gl = functions->gl;
        compoFrame();
        // The composition's drawing frame buffer, as bound for its render.
        auto* frameBuffer = compo->frameBufferRenderer.getFrameBuffer();
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return false;
        GLint bound = 0;
        gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        frameBuffer->unbind();
        frameBufferName = (GLuint) bound;

        headlessGLBench::makeUnitQuadVertexArray (*functions, rawVertexArray, rawBuffer);

        // Same colours in both: the raw frame takes the composition's frame number.
        const auto compoPixels = readFrame();
        --colourFrame;
        rawFrame();
        const auto rawPixels = readFrame();
        int differing = 0, covered = 0;
        for (size_t i = 0; i < compoPixels.size(); i += 4)
        {
            bool same = true;
            for (size_t k = 0; k < 4; ++k)
                same = same && std::abs ((int) compoPixels[i + k] - (int) rawPixels[i + k]) <= 1;
            differing += same ? 0 : 1;
            covered += compoPixels[i + 3] != 0 ? 1 : 0;
        }
        std::fprintf (stderr, "Pixels covered by the layers %d of %d, differing between the two loops %d\n", covered, width * height, differing);
        return differing == 0 && covered > 0;
    }

    std::vector<std::uint8_t> readFrame()
    {
        auto& gl = functions->gl;
        std::vector<std::uint8_t> pixels ((size_t) (width * height * 4));
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, frameBufferName);
        gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
        functions->invalidate();
        return pixels;
    }

    headlessGLBench::HeadlessContext gpu;
    GLGraphicsContext* context = nullptr;
    GLFunctions* functions = nullptr;
    vimor::Engine* engine = nullptr;
    vimor::Compo* single = nullptr;
    vimor::Compo* compo = nullptr;
    std::vector<UniformColorBenchGenerator*> generators; // the single composition's first
    std::array<std::array<float, 16>, layerCount> windows {};
    GLuint program = 0, frameBufferName = 0, rawVertexArray = 0, rawBuffer = 0;
    GLint windowLocation = -1, colourLocation = -1;
    std::int64_t colourFrame = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

template <void (Scene::*frame)()>
void runFrames (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("no OpenGL context or composition");
        return;
    }
    for (auto _ : state)
        (s.*frame)();
    state.SetItemsProcessed (state.iterations());
}

void BM_CompoFrame (benchmark::State& state) { runFrames<&Scene::compoFrame> (state); }
void BM_RawGLFrame (benchmark::State& state) { runFrames<&Scene::rawFrame> (state); }
void BM_CompoUnchangedFrame (benchmark::State& state) { runFrames<&Scene::unchangedFrame> (state); }

BENCHMARK (BM_CompoFrame)->Iterations (1000)->MeasureProcessCPUTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RawGLFrame)->Iterations (1000)->MeasureProcessCPUTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_CompoUnchangedFrame)->Iterations (1000)->MeasureProcessCPUTime()->Unit (benchmark::kMicrosecond);

} // namespace compoFrameBench

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Before the class system and the EGL display go away at exit.
    compoFrameBench::sceneInstance.reset();
    return 0;
}
