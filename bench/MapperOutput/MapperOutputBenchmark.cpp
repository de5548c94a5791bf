// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up plugin's mapper generator at 1920×1080: one full item with four points (one output
// corner moved, a projective warp) over a straight-alpha RGBA8 picture. Its UV map is drawn once;
// every frame then reads the input through it (the generator's texture drawn into an RGBA8 target).
// The reference is a hand-written GL loop drawing the same lookup with the same linked program,
// the same textures and blending into a target of the same size. The two run interleaved after a
// common warm-up (PairedRatio.h): the median of the per-pair ratios of process CPU time (llvmpipe's
// threads included), its quartiles and the load average are printed. The set-up fails the program
// (exit 1, the reason printed) on a GL error, when the map is drawn again while nothing changed, or
// when the two pictures differ by more than 2/255 on a channel or hold one colour.
//
// A second figure, without reference: the time to draw the UV map again after one point of a
// 10 × 10-point grid item (81 quadrilateral cells) moved; each measured frame must redraw it once.
#include "../Support/RenderingServiceBenchSupport.h"
#include "../Support/ElementBenchSupport.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItems.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace mapperOutputBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

using benchSupport::RenderingService;

/** The mapper's input: a fixed picture. */
class PictureGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (PictureGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    PictureGenerator() = default;
    vimor::Texture* getRawTexture() override { return picture; }
    vimor::Texture* picture = nullptr;
};

class BenchClasses : public qel::Library
{
public:
    BenchClasses()
    {
        qel::declareClass<RenderingService> (*this, "MapperBenchRenderingService", "Service");
        qel::declareClass<PictureGenerator> (*this, "MapperBenchPicture", "ConfigurableResolutionLayerGenerator");
    }
    juce::String getName() const override { return "MapperOutputBenchClasses"; }
};

template <class T>
T* make (const char* name)
{
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

/** A texture unit the lookup samples and the texture bound there. */
struct SamplerBinding
{
    GLint unit = 0;
    GLint texture = 0;
};

struct Scene
{
    Scene()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new GraphicsLibrary());
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary(), vimor::create3dLayersLibrary(), vimor::createSetupPluginLibrary() })
        {
            plugin->initialize();
            top.addChildLibrary (plugin);
        }
        top.addChildLibrary (new elementBench::BenchLibrary());
        top.addChildLibrary (new BenchClasses());
        if (! gpu.create (true))
            return;
        functions = gpu.functions;
        service = std::make_unique<RenderingService>();
        program.service = service.get();
        service->recordThreadId();
        service->graphicsContext.set (gpu.context.get(), false);
        engine.reset (elementBench::make<vimor::Engine>());
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = makeInput() && makeEngineSide() && makeHandSide() && compare() && makeGridMapper();
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        if (functions != nullptr)
        {
            headlessGLBench::releaseHandObjects (*functions, 0, handVertexArray, handBuffer, handFrameBuffer, handTexture);
            functions->invalidate();
        }
        for (auto* m : { mapper, gridMapper })
            if (m != nullptr)
            {
                m->unload();
                m->releaseReference();
            }
        target.reset();
        input.reset();
        inputBuffer.reset();
        engine.reset();
        service.reset();
    }

    /** A straight-alpha RGBA8 picture: red and green ramps, blue bands, alpha falling to the right. */
    bool makeInput()
    {
        image = headlessGLBench::makeRampPicture (width, height, false);
        inputBuffer = gpu.context->createColorPixel2dBuffer ({ image.get() }, false);
        if (inputBuffer == nullptr)
        {
            std::fprintf (stderr, "No input texture\n");
            return false;
        }
        input = std::make_unique<vimor::Sampler2dTexture>();
        input->setPixelBuffer (inputBuffer.get());
        input->ignoreGamma.setValue (true);
        vimor::setAlphaInterpreterClass (input->alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));
        functions->invalidate();
        return true;
    }

    /** A preloaded mapper of the picture at 1920×1080 whose one full item is a grid of points. */
    vimor::MapperLayerGenerator* makeMapper (const std::vector<std::pair<glm::vec2, glm::vec2>>& points, int gridSide)
    {
        auto* m = make<vimor::MapperLayerGenerator> ("MapperLayerGenerator");
        auto* picture = make<PictureGenerator> ("MapperBenchPicture");
        if (m == nullptr || picture == nullptr)
        {
            std::fprintf (stderr, "No mapper or picture class\n");
            return nullptr;
        }
        m->addReference();
        m->resolution.setResolution ({ width, height });
        picture->resolution.setResolution ({ width, height });
        picture->picture = input.get();
        m->input.set (picture, true);
        auto* item = m->items.size() == 1 ? dynamic_cast<vimor::FullMapperItem*> (m->items[0]) : nullptr;
        if (item == nullptr)
        {
            std::fprintf (stderr, "A new mapper has no full item\n");
            m->releaseReference();
            return nullptr;
        }
        item->placement.set (nullptr, true);
        for (const auto& [in, out] : points)
        {
            auto* point = make<vimor::MapperPoint> ("MapperPoint");
            point->input.setVector (in, false);
            point->output.setVector (out, false);
            item->points.append (point, true);
        }
        for (int j = 0; j + 1 < gridSide; ++j)
            for (int i = 0; i + 1 < gridSide; ++i)
            {
                const int a = j * gridSide + i;
                item->shapes.append (new vimor::QuadMapperShape (a, a + 1, a + gridSide + 1, a + gridSide), true);
            }
        m->bindToEngine (engine.get());
        if (! m->preload())
        {
            std::fprintf (stderr, "The mapper does not preload\n");
            m->releaseReference();
            return nullptr;
        }
        return m;
    }

    bool makeEngineSide()
    {
        mapper = makeMapper ({ { { 0, 0 }, { 0, 0 } }, { { 1, 0 }, { 1, 0 } }, { { 1, 1 }, { 0.8f, 0.9f } }, { { 0, 1 }, { 0, 1 } } }, 0);
        if (mapper == nullptr)
            return false;
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Mapper output", false);
        target->setGamma (GammaValue (1.0));
        return true;
    }

    /** The next frame, as the engine steps it: versions are cached per frame. */
    void nextFrame (vimor::MapperLayerGenerator& m)
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        m.refreshItemsVersion (m);
    }

    /** A frame of the mapper: its texture (the input through the cached UV map) drawn into the
        target; capture keeps the program, blending and textures of the draw for the hand loop. */
    void engineFrame (bool capture = false)
    {
        nextFrame (*mapper);
        auto* texture = mapper->getRawTexture();
        if (texture == nullptr || ! target->prepareFrameBuffer())
        {
            ++failedFrames;
            return;
        }
        target->beginRender ({ 0, 0, 0, 0 }, false);
        target->getRenderer()->renderTexture (texture, 1.0f);
        if (capture)
            captureDraw();
        target->finishRender (-1);
        functions->gl.finish();
    }

    /** The state the renderer left after drawing the lookup. */
    void captureDraw()
    {
        auto& gl = functions->gl;
        GLint current = 0;
        gl.getIntegerv (GL_CURRENT_PROGRAM, &current);
        handProgram = (GLuint) current;
        blend = gl.isEnabled (GL_BLEND) == GL_TRUE;
        gl.getIntegerv (GL_BLEND_SRC_RGB, &blendFunctions[0]);
        gl.getIntegerv (GL_BLEND_DST_RGB, &blendFunctions[1]);
        gl.getIntegerv (GL_BLEND_SRC_ALPHA, &blendFunctions[2]);
        gl.getIntegerv (GL_BLEND_DST_ALPHA, &blendFunctions[3]);
        gl.getIntegerv (GL_BLEND_EQUATION_RGB, &blendEquations[0]);
        gl.getIntegerv (GL_BLEND_EQUATION_ALPHA, &blendEquations[1]);
        samplers.clear();
        GLint uniforms = 0;
        gl.getProgramiv (handProgram, GL_ACTIVE_UNIFORMS, &uniforms);
        for (GLint i = 0; i < uniforms; ++i)
        {
            char name[256] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.getActiveUniform (handProgram, (GLuint) i, sizeof (name), &length, &size, &type, name);
            if (type != GL_SAMPLER_2D)
                continue;
            SamplerBinding binding;
            glGetUniformiv (handProgram, gl.getUniformLocation (handProgram, name), &binding.unit);
            gl.activeTexture (GL_TEXTURE0 + (GLenum) binding.unit);
            gl.getIntegerv (GL_TEXTURE_BINDING_2D, &binding.texture);
            samplers.push_back (binding);
        }
        functions->invalidate();
    }

    /** The hand loop's target and quad, and the engine's program and textures of one drawn frame. */
    bool makeHandSide()
    {
        engineFrame (true);
        if (handProgram == 0 || samplers.size() < 2)
        {
            std::fprintf (stderr, "The lookup's program (%u) or its input and UV map textures (%d) were not found\n", handProgram, (int) samplers.size());
            return false;
        }
        for (const auto& s : samplers)
            if (s.texture == 0)
            {
                std::fprintf (stderr, "Nothing bound at texture unit %d of the lookup\n", s.unit);
                return false;
            }
        headlessGLBench::makeUnitQuadVertexArray (*functions, handVertexArray, handBuffer);
        return headlessGLBench::makeColorTarget (*functions, width, height, handTexture, handFrameBuffer);
    }

    /** The same draw in raw GL: the program keeps the uniforms the renderer gave it. */
    void handFrame()
    {
        auto& gl = functions->gl;
        headlessGLBench::beginHandPass (*functions, handFrameBuffer, width, height);
        if (blend)
        {
            gl.enable (GL_BLEND);
            gl.blendFuncSeparate ((GLenum) blendFunctions[0], (GLenum) blendFunctions[1], (GLenum) blendFunctions[2], (GLenum) blendFunctions[3]);
            gl.blendEquationSeparate ((GLenum) blendEquations[0], (GLenum) blendEquations[1]);
        }
        gl.useProgram (handProgram);
        gl.bindVertexArray (handVertexArray);
        for (const auto& s : samplers)
        {
            gl.activeTexture (GL_TEXTURE0 + (GLenum) s.unit);
            gl.bindTexture (GL_TEXTURE_2D, (GLuint) s.texture);
        }
        gl.drawArrays (GL_TRIANGLE_STRIP, 0, 4);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    /** Both sides agree within 2/255 and the picture is not one colour; the map is not drawn again. */
    bool compare()
    {
        const int draws = mapper->getUVRenderer().getNumDraws();
        engineFrame();
        const auto drawn = headlessGLBench::readTargetPixels (*functions, *target, width, height, "The mapper");
        handFrame();
        const auto hand = headlessGLBench::readPixels (*functions, handFrameBuffer, width, height);
        if (mapper->getUVRenderer().getNumDraws() != draws)
        {
            std::fprintf (stderr, "The UV map was drawn %d more times while nothing changed\n", mapper->getUVRenderer().getNumDraws() - draws);
            return false;
        }
        return ! drawn.empty() && failedFrames == 0 && headlessGLBench::picturesAgree ("Mapper output", drawn, hand, width, height);
    }

    /** The second mapper: a 10 × 10-point grid, outputs slightly bent, 81 quadrilateral cells. */
    bool makeGridMapper()
    {
        constexpr int side = 10;
        std::vector<std::pair<glm::vec2, glm::vec2>> points;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
            {
                const glm::vec2 in ((float) i / (side - 1), (float) j / (side - 1));
                const glm::vec2 bend (0.01f * std::sin (6.0f * in.y), 0.01f * std::cos (5.0f * in.x));
                points.push_back ({ in, in + bend });
            }
        gridMapper = makeMapper (points, side);
        if (gridMapper == nullptr)
            return false;
        for (int i = 0; i < 3; ++i)
            if (! redrawGrid())
            {
                std::fprintf (stderr, "The grid's UV map was not drawn once after a point moved\n");
                return false;
            }
        return true;
    }

    /** Moves the middle point back or forth and lets the mapper draw its UV map again; true when
        it was drawn exactly once. */
    bool redrawGrid()
    {
        auto* item = static_cast<vimor::FullMapperItem*> (gridMapper->items[0]);
        auto* point = item->points[45];
        const auto output = point->output.getVector();
        point->output.setVector ({ output.x + (moveRight ? 0.002f : -0.002f), output.y }, true);
        moveRight = ! moveRight;
        const int before = gridMapper->getUVRenderer().getNumDraws();
        nextFrame (*gridMapper);
        const bool drawn = gridMapper->getRawTexture() != nullptr;
        functions->gl.finish();
        return drawn && gridMapper->getUVRenderer().getNumDraws() == before + 1;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    elementBench::BenchProgram program;
    std::unique_ptr<RenderingService> service;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<OwnedColor2dBuffer> image;
    std::shared_ptr<Pixel2dBuffer> inputBuffer;
    std::unique_ptr<vimor::Sampler2dTexture> input;
    vimor::MapperLayerGenerator* mapper = nullptr;
    vimor::MapperLayerGenerator* gridMapper = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    GLuint handProgram = 0, handVertexArray = 0, handBuffer = 0, handFrameBuffer = 0, handTexture = 0;
    bool blend = false;
    GLint blendFunctions[4] = {}, blendEquations[2] = {};
    std::vector<SamplerBinding> samplers;
    bool moveRight = true;
    int failedFrames = 0;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The mapper's frame from its cached UV map against the hand-written loop's, interleaved. */
void BM_MapperOutputAgainstHandWritten (benchmark::State& state)
{
    auto& s = scene();
    const int draws = s.mapper->getUVRenderer().getNumDraws();
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.engineFrame(); }, [&] { s.handFrame(); }, pairs, 4);
    if (s.mapper->getUVRenderer().getNumDraws() != draws)
    {
        std::fprintf (stderr, "The UV map was drawn again while nothing changed\n");
        ++s.failedFrames;
    }
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Mapper output from a cached UV map / hand-written loop at 1920x1080", result);
}
BENCHMARK (BM_MapperOutputAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

/** One UV map redraw of the 10 × 10-point grid item after a point moved (figure only). */
void BM_GridItemUVRedraw (benchmark::State& state)
{
    auto& s = scene();
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = pairedRatio::processSeconds();
        if (! s.redrawGrid())
            ++s.failedFrames;
        times.push_back (pairedRatio::processSeconds() - start);
    }
    const double median = pairedRatio::quantile (times, 0.5);
    state.counters["redraw_us"] = median * 1e6;
    std::printf ("UV redraw of a 10x10-point grid item at 1920x1080: %.1f us (median of %d; quartiles %.1f-%.1f us of process CPU time); load %.2f\n",
                 median * 1e6, (int) times.size(), pairedRatio::quantile (times, 0.25) * 1e6, pairedRatio::quantile (times, 0.75) * 1e6,
                 pairedRatio::loadAverage());
}
BENCHMARK (BM_GridItemUVRedraw)->Iterations (60)->Unit (benchmark::kMillisecond);

} // namespace mapperOutputBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, mapperOutputBench::pairs);
    return pairedRatio::runMain (argc, argv, mapperOutputBench::sceneInstance);
}
