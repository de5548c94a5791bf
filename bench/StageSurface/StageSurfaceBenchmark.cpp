// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A 1920×1080 processor composition holding 50 stage surface renderables (the set-up plugin's
// "Surface"), each showing its own unit plane of a 10 × 5 grid with the picture of a content map's
// area (a UV ramp), drawn through the composition's camera by the video rasterizer cache, against
// a hand-written loop that draws the same 50 surfaces through the same camera with the same
// pictures straight through Surface::renderWithMapping, into an RGBA8 target of the same size on
// the headless EGL display. The two run interleaved after a common warm-up (PairedRatio.h): the
// median of the per-pair ratios of process CPU time (llvmpipe's threads included), its quartiles
// and the load average are printed. The set-up fails the program (exit 1, the reason printed) on a
// GL error, or when the two pictures differ by more than 2/255 on a channel or hold one colour.
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"
#include "Plugins/Miscellaneous/Setup/Layer/StageRenderables.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace stageSurfaceBench
{
using namespace graphics;

constexpr int width = 1920, height = 1080, columns = 10, rows = 5;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

/** The content map's picture: the UV ramp over its whole area. */
class RampGenerator : public vimor::ConfigurableResolutionLayerGenerator
{
    QEL_OBJECT (RampGenerator, vimor::ConfigurableResolutionLayerGenerator)

public:
    RampGenerator() = default;
    vimor::Texture* getRawTexture() override { return &ramp; }
    vimor::UVTexture ramp;
};

/** A surface's shape: one unit plane of a single quad. */
class PlaneGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (PlaneGenerator, vimor::NodeGenerator)

public:
    PlaneGenerator()
    {
        plane->addReference();
        plane->precision.setPrecision (1, 1, true);
    }
    ~PlaneGenerator() override { plane->releaseReference(); }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return plane; }
    using vimor::NodeGenerator::getGeometry;

    vimor::PlaneGeometry* plane = new vimor::PlaneGeometry();
};

class StageSurfaceBenchLibrary : public qel::Library
{
public:
    StageSurfaceBenchLibrary()
    {
        qel::declareClass<RampGenerator> (*this, "StageSurfaceBenchRamp", "ConfigurableResolutionLayerGenerator");
        qel::declareClass<PlaneGenerator> (*this, "StageSurfaceBenchPlane", "NodeGenerator");
    }
    juce::String getName() const override { return "StageSurfaceBench"; }
};

/** The graphics and SDK libraries, the set-up plugin and the benchmark's classes. */
void loadClasses()
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::createSetupPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
    top.addChildLibrary (new StageSurfaceBenchLibrary());
}

template <class T>
T* make (const char* name)
{
    auto* cls = qel::findClassByName (name);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

struct Scene
{
    Scene()
    {
        loadClasses();
        if (! gpu.create (true))
            return;
        functions = gpu.functions;
        headlessGLBench::GLErrorWatch errors (*functions);
        ready = makeEngineSide() && compare();
        ready = errors.check ("Set-up") && ready;
        if (! ready)
            std::fprintf (stderr, "Set-up failed\n");
    }

    ~Scene()
    {
        if (cache != nullptr)
            cache->releaseAll();
        cache.reset();
        engineTarget.reset();
        handTarget.reset();
        for (auto* renderable : renderables)
            renderable->getMaskRenderer().release();
        for (auto* object : held)
            object->releaseReference();
        if (engine != nullptr)
            engine->releaseReference();
    }

    /** Keeps object alive until the scene goes. */
    template <class T>
    T* hold (T* object)
    {
        object->addReference();
        held.push_back (object);
        return object;
    }

    static std::unique_ptr<vimor::FrameBufferRenderer> makeTarget (graphics::GraphicsContext* context, const char* name)
    {
        auto target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (context, nullptr, name, false);
        return target;
    }

    /** A 256 × 256 map showing the ramp, 50 surfaces showing its area, and the processor. */
    bool makeEngineSide()
    {
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        engine->addReference();
        map = hold (new vimor::ContentMap());
        map->rasterizer.resolution.setSize (256, 256, true);
        map->bindToEngine (engine);
        auto* generator = make<RampGenerator> ("StageSurfaceBenchRamp");
        if (generator == nullptr)
            return false;
        auto* layer = hold (vimor::Layer::createLayer (generator, nullptr));
        layer->bindToEngine (engine);
        static_cast<vimor::SingleLayerRenderer*> (layer->getRenderer())->target.setSceneTarget (&map->rootArea);
        cache = std::make_unique<vimor::VideoRasterizerCache> (gpu.context.get(), layer);
        map->updateAreas();

        stage = hold (new vimor::StageNode());
        processor = hold (make<vimor::ProcessorCompo> ("ProcessorCompo"));
        processor->bindToEngine (engine);
        processor->rasterizer.resolution.setSize (width, height, true);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
            {
                auto* surface = make<vimor::Surface> ("Surface");
                stage->elements.append (surface, true);
                surface->source.set (&map->rootArea, true);
                surface->setGeometry (make<PlaneGenerator> ("StageSurfaceBenchPlane"));
                // A grid of planes turned to face the camera, 0.28 wide, filling about the view.
                const glm::vec3 at (((float) i - 4.5f) * 0.3f, ((float) j - 2.0f) * 0.3f, 0.0f);
                surface->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), at) * glm::rotate (glm::mat4 (1.0f), glm::half_pi<float>(), { 1.0f, 0.0f, 0.0f }) * glm::scale (glm::mat4 (1.0f), glm::vec3 (0.28f)));
                surfaces.push_back (surface);
                auto* renderable = make<vimor::StageSurfaceRenderable> ("StageSurfaceRenderable");
                processor->renderables.append (renderable, true);
                renderable->bindToEngine (engine);
                renderable->surface.set (surface, true);
                renderable->getMaskRenderer().initialize (gpu.context.get(), renderable, {}, false);
                renderables.push_back (renderable);
            }
        engineTarget = makeTarget (gpu.context.get(), "Stage surfaces");
        handTarget = makeTarget (gpu.context.get(), "Hand loop");
        return true;
    }

    /** The next frame number, told to the cache (the map's picture stays until it changes). */
    void nextFrame()
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        cache->releaseUnusedFrameBuffers (frame.getNumber());
    }

    /** A frame of the processor composition: its scene through its camera, by the cache. */
    void engineFrame()
    {
        nextFrame();
        if (! engineTarget->prepareFrameBuffer())
            return;
        engineTarget->beginRender ({ 0, 0, 0, 0 }, false);
        cache->rasterizeGuarded (*engineTarget->getRenderer(), processor->rasterizer);
        engineTarget->finishRender (-1);
        functions->gl.finish();
    }

    /** The same surfaces, pictures and camera drawn one by one, with normal blending. */
    void handFrame()
    {
        nextFrame();
        if (! handTarget->prepareFrameBuffer())
            return;
        handTarget->beginRender ({ 0, 0, 0, 0 }, false);
        auto& renderer = *handTarget->getRenderer();
        auto& camera = processor->getCurrentCamera();
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * camera.getProjectionMatrix(), camera.getViewMatrix(), &camera);
        for (auto* surface : surfaces)
        {
            auto* picture = surface->getSourceTexture (*cache, false);
            renderer.pushBlendingMode (vimor::BlendingMode::normal);
            renderer.enterCamera();
            surface->renderWithMapping (renderer, picture, glm::mat4 (1.0f));
            renderer.exitCamera();
            renderer.popBlendingMode();
        }
        handTarget->finishRender (-1);
        functions->gl.finish();
    }

    /** Both sides agree within 2/255, and the picture is not one colour. */
    bool compare()
    {
        engineFrame();
        const auto drawn = headlessGLBench::readTargetPixels (*functions, *engineTarget, width, height, "The processor");
        handFrame();
        const auto hand = headlessGLBench::readTargetPixels (*functions, *handTarget, width, height, "The hand loop");
        return ! drawn.empty() && headlessGLBench::picturesAgree ("50 stage surfaces", drawn, hand, width, height);
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::Engine* engine = nullptr;
    std::vector<qel::Object*> held;
    vimor::ContentMap* map = nullptr;
    vimor::StageNode* stage = nullptr;
    vimor::ProcessorCompo* processor = nullptr;
    std::vector<vimor::Surface*> surfaces;
    std::vector<vimor::StageSurfaceRenderable*> renderables;
    std::unique_ptr<vimor::VideoRasterizerCache> cache;
    std::unique_ptr<vimor::FrameBufferRenderer> engineTarget, handTarget;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The processor composition's frame against the hand-written loop's, interleaved. */
void BM_StageSurfacesAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "50 stage surface renderables in a processor / hand-written loop at 1920x1080");
}
BENCHMARK (BM_StageSurfacesAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace stageSurfaceBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, stageSurfaceBench::pairs);
    return pairedRatio::runMain (argc, argv, stageSurfaceBench::sceneInstance);
}
