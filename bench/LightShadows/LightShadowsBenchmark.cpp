// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A static 3D composition (a 10 m plane and a unit box standing on it, drawn by the classic
// surface renderer) under a directional light whose shadow is on (intensity 0.8, a 2048 × 2048
// depth map, 10 soft samples), against the same composition built a second time with the
// light's shadow off. Each frame runs the renderable pre-pass (which asks the light for its
// shader, so fits the scene box and asks for the depth map) and draws the composition's scene
// into a 1280×720 RGBA8 target at gamma 1, ending in glFinish; a static scene renders its depth
// map once, not per frame. The two run interleaved after a common warm-up (PairedRatio.h): the
// median of the per-pair ratios of process CPU time, its quartiles and the load average are
// printed. The set-up fails the program (exit 1, the reason printed) on a GL error, or unless the
// two pictures agree within 2/255 outside the shadow, the shadow covers at least 1 % of the
// picture, and its umbra reads 0.2 of the unshadowed level (±0.02). A depth map rendered again
// for the unchanged scene is reported and, after the measurement, fails the program too.
#include "../Support/PluginBenchSupport.h"
#include "../Support/BenchClassSystem.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace lightShadowsBench
{
using namespace graphics;

constexpr int width = 1280, height = 720;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

template <class T>
T* make (const char* className)
{
    auto* cls = qel::findClassByName (className);
    auto* object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
    if (object == nullptr)
        std::fprintf (stderr, "No %s\n", className);
    return object;
}

/** A surface renderer drawing both sides white, without specular term. */
vimor::SurfaceNodeRenderer* makeSurfaceRenderer()
{
    auto* renderer = make<vimor::SurfaceNodeRenderer> ("SurfaceNodeRenderer");
    if (renderer == nullptr)
        return nullptr;
    renderer->side.setValue (vimor::SurfaceSide::both);
    for (int i = 0; i < renderer->components.size(); ++i)
    {
        renderer->components[i]->setActive (true);
        if (auto* shininess = dynamic_cast<qel::Real*> (renderer->components[i]->findVariable ("shininess")))
            shininess->setValue (0.0);
    }
    return renderer;
}

/** One composition: the plane, the box and the light, drawing into its own target. */
struct Composition
{
    /** False (with a message) when a part cannot be made. */
    bool make (GLGraphicsContext& context, bool shadowed)
    {
        compo = lightShadowsBench::make<vimor::Compo> ("Compo");
        auto* plane = lightShadowsBench::make<vimor::PlaneNodeGenerator> ("PlaneNodeGenerator");
        auto* box = lightShadowsBench::make<vimor::NodeGenerator> ("BoxNodeGenerator");
        light = lightShadowsBench::make<vimor::DirectionalLight> ("DirectionalLight");
        auto* placement = lightShadowsBench::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        auto* planeRenderer = makeSurfaceRenderer();
        auto* boxRenderer = makeSurfaceRenderer();
        if (compo == nullptr || plane == nullptr || box == nullptr || light == nullptr || placement == nullptr || planeRenderer == nullptr || boxRenderer == nullptr)
            return false;
        compo->addReference();
        plane->size.setSize (10.0, 10.0);
        plane->updateMatrix();
        compo->renderables.append (vimor::createNode (plane, planeRenderer), true);
        auto* boxNode = vimor::createNode (box, boxRenderer);
        auto* standing = lightShadowsBench::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        if (standing == nullptr)
            return false;
        standing->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.5f, 0.0f)));
        boxNode->placement.set (standing, true);
        compo->renderables.append (boxNode, true);
        // Shining down at 35 degrees from the horizon, turned 30 degrees about the vertical.
        placement->setMatrix (glm::rotate (glm::mat4 (1.0f), glm::radians (30.0f), glm::vec3 (0, 1, 0)) * glm::rotate (glm::mat4 (1.0f), glm::radians (-35.0f), glm::vec3 (1, 0, 0)));
        light->placement.set (placement, true);
        light->shadowParameters.intensity.setValue (shadowed ? 0.8 : 0.0);
        compo->renderables.append (light, true);
        light->getDepthRenderer().initialize (&context, light, shadowed ? "Shadowed Depth" : "Unshadowed Depth", false);

        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->getParameters().addDepthRenderTarget (RenderTargetType::buffer, DepthPixelType::clamped24Bits, true, CubeFace::positiveX);
        target->initialize (&context, nullptr, shadowed ? "Shadowed" : "Unshadowed", false);
        target->setGamma (GammaValue (1.0));
        // As the engine's load does: each generator builds its geometry once, before the first frame.
        for (auto* generator : { static_cast<vimor::NodeGenerator*> (plane), box })
            if (auto* geometry = generator->generateGeometry (*target->getRenderer()))
                geometry->updateBounds (context);
        return true;
    }

    void release()
    {
        target.reset();
        if (light != nullptr)
            light->getDepthRenderer().release();
        if (compo != nullptr)
            compo->releaseReference();
        compo = nullptr;
        light = nullptr;
    }

    /** A frame: the pre-pass (the light's shader, its scene box and depth map), then the scene. */
    bool frame (GLGraphicsContext& context)
    {
        vimor::runRenderablePrePass (*compo, glm::mat4 (1.0f));
        if (! target->prepareFrameBuffer())
            return false;
        target->beginRender ({ 0, 0, 0, 0 }, true);
        auto& renderer = *target->getRenderer();
        const glm::mat4 projection = glm::perspective (glm::radians (50.0f), (float) width / (float) height, 0.1f, 50.0f);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projection,
                            glm::lookAt (glm::vec3 (1.0f, 6.0f, 5.0f), glm::vec3 (0.0f, 0.0f, -0.5f), glm::vec3 (0.0f, 1.0f, 0.0f)), nullptr);
        const vimor::Pure3dLayerInterpreter pass (false, true);
        compo->scene.render (renderer, pass);
        target->finishRender (++stamp);
        context.finish();
        return true;
    }

    /** Whether the depth pass drew since the last call: it sets the light's matrix as its camera. */
    bool depthDrewSinceLastAsked()
    {
        auto* renderer = light->getDepthRenderer().getRenderer();
        const bool drew = renderer != nullptr && renderer->getProjectionMatrix() == light->getLightMatrix();
        if (renderer != nullptr)
            renderer->setCamera (glm::mat4 (2.0f), glm::mat4 (1.0f), nullptr);
        return drew;
    }

    vimor::Compo* compo = nullptr;
    vimor::DirectionalLight* light = nullptr;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::int64_t stamp = 0;
};

struct Scene
{
    Scene()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new GraphicsLibrary());
        if (top.findChildLibrary ("Context") == nullptr)
            top.addChildLibrary (new GraphicsContextLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        // The surface renderer's components read 2D layer generators; the falloffs are tool functions.
        benchSupport::add3dLayersPlugins (top);
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        shadowed.release();
        unshadowed.release();
    }

    bool makeEngineSide() { return shadowed.make (*gpu.context, true); }
    bool makeHandSide() { return unshadowed.make (*gpu.context, false); }

    void shadowedFrame() { failedFrames += shadowed.frame (*gpu.context) ? 0 : 1; }
    void unshadowedFrame() { failedFrames += unshadowed.frame (*gpu.context) ? 0 : 1; }

    bool compare()
    {
        shadowedFrame();
        if (! shadowed.depthDrewSinceLastAsked())
        {
            std::fprintf (stderr, "The first frame rendered no depth map\n");
            return false;
        }
        shadowedFrame();
        shadowedFrame();
        // A static scene should keep its map: reported, and the program fails after measuring.
        if (shadowed.depthDrewSinceLastAsked())
        {
            std::fprintf (stderr, "The depth map of an unchanged scene was rendered again\n");
            depthRenderedAgain = true;
        }
        unshadowedFrame();
        const auto lit = headlessGLBench::readTargetPixels (*functions, *shadowed.target, width, height, "The shadowed composition");
        const auto plain = headlessGLBench::readTargetPixels (*functions, *unshadowed.target, width, height, "The unshadowed composition");
        if (lit.empty() || lit.size() != plain.size() || failedFrames > 0)
            return false;
        int shadow = 0, umbra = 0, elsewhere = 0, darkest = 255, brightest = 0;
        for (size_t i = 0; i + 3 < lit.size(); i += 4)
        {
            darkest = std::min (darkest, (int) plain[i]);
            brightest = std::max (brightest, (int) plain[i]);
            const int drop = (int) plain[i] - (int) lit[i];
            if (drop <= 2)
            {
                // Outside the shadow both agree on every component.
                for (size_t k = 0; k < 4; ++k)
                    elsewhere += std::abs ((int) plain[i + k] - (int) lit[i + k]) > 2 ? 1 : 0;
                continue;
            }
            ++shadow;
            if (plain[i] > 100 && std::abs ((double) lit[i] / plain[i] - 0.2) <= 0.02)
                ++umbra;
        }
        std::fprintf (stderr, "Shadowed against unshadowed at %d × %d: red levels %d-%d; %d pixels in shadow, %d of them at 0.2 of the lit level; %d components differ elsewhere\n",
                      width, height, darkest, brightest, shadow, umbra, elsewhere);
        return elsewhere == 0 && shadow >= width * height / 400 && umbra >= shadow / 4 && brightest - darkest > 64;
    }

    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    Composition shadowed, unshadowed;
    int failedFrames = 0;
    bool depthRenderedAgain = false;
    bool ready = false;
};

std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    if (sceneInstance == nullptr)
        sceneInstance = std::make_unique<Scene>();
    return *sceneInstance;
}

void BM_ShadowedAgainstUnshadowed (benchmark::State& state)
{
    auto& s = scene();
    if (! s.ready)
    {
        state.SkipWithError ("set-up failed");
        return;
    }
    pairedRatio::Result result;
    for (auto _ : state)
        result = pairedRatio::measure ([&] { s.shadowedFrame(); }, [&] { s.unshadowedFrame(); }, pairs, 5);
    if (s.failedFrames > 0)
    {
        state.SkipWithError ("the renderer's frame buffer could not be prepared");
        return;
    }
    s.depthRenderedAgain = s.shadowed.depthDrewSinceLastAsked() || s.depthRenderedAgain;
    pairedRatio::setCounters (state, result);
    pairedRatio::print ("Static composition with shadows / without, 1280x720", result);
}

BENCHMARK (BM_ShadowedAgainstUnshadowed)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace lightShadowsBench

int main (int argc, char** argv)
{
    pairedRatio::takePairsArgument (argc, argv, lightShadowsBench::pairs);
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (! lightShadowsBench::scene().ready)
    {
        lightShadowsBench::sceneInstance.reset();
        return 1; // the reason is printed
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const bool failed = lightShadowsBench::scene().failedFrames > 0 || lightShadowsBench::scene().depthRenderedAgain;
    if (lightShadowsBench::scene().depthRenderedAgain)
        std::fprintf (stderr, "Goal missed: the depth map of the static scene was rendered on every frame\n");
    // Before the class system and the EGL display go away at exit.
    lightShadowsBench::sceneInstance.reset();
    return failed ? 1 : 0;
}
