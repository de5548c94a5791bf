// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageRendering.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingProjector.h"

#include <cmath>
#include <memory>

namespace vimor
{
namespace
{
/** The lists of one light collection, reused from frame to frame; nested collections (a depth
    pass drawn while lights are collected) take the next ones. */
struct StageLightLists
{
    // These pointers do not own their targets, so the lists are only meaningful during the
    // collection that filled them.
    std::vector<LightShader*> lights;
    std::vector<LedScreen*> screens;
    std::vector<StageRenderingProjector*> projectors;
};

// Lends one set of lists for the lifetime of a scope. pushStageLights takes set 0 and holds it
// while collectStageLights takes set 1; with a single shared set, the inner lease would clear the
// list the outer one is filling.
class StageLightListsLease
{
public:
    StageLightListsLease()
    {
        // The pool grows only when a deeper nesting level is first reached. Holding the sets
        // through unique_ptr keeps their addresses valid when the vector reallocates.
        if (inUse == pool.size())
            pool.push_back (std::make_unique<StageLightLists>());
        lists = pool[inUse++].get();
        lists->lights.clear();
        lists->screens.clear();
        lists->projectors.clear();
    }
    // Leases must end in reverse order of creation, which local variables guarantee. Copying is
    // disabled because a second destructor run would lower the counter twice.
    ~StageLightListsLease() { --inUse; }
    StageLightListsLease (const StageLightListsLease&) = delete;
    StageLightListsLease& operator= (const StageLightListsLease&) = delete;

    StageLightLists* lists;

private:
    // One pool for each thread, so leases on different threads never share lists and need no lock.
    static thread_local std::vector<std::unique_ptr<StageLightLists>> pool;
    static thread_local size_t inUse;
};

thread_local std::vector<std::unique_ptr<StageLightLists>> StageLightListsLease::pool;
thread_local size_t StageLightListsLease::inUse = 0;

bool isActive (Element& element)
{
    return element.activation.getValue() == qel::ActivationState::active;
}
} // namespace

void renderStage (StageElement& root, GraphicsRenderer& renderer, StageRenderingOptions& options, VideoRasterizerCache* contentCache, bool depthOnly)
{
    const StageRenderingParameters parameters { .options = &options, .contentCache = contentCache, .depthOnly = depthOnly, .flatPass = depthOnly };
    // A depth pass collects no lights. This also ends the recursion, since collecting projector
    // lights asks for depth maps that are themselves drawn by depth-only passes.
    const int count = depthOnly ? 0 : pushStageLights (root, renderer, parameters);
    renderer.pushDepthState (true, true);
    renderer.enterCamera();
    {
        ElementUpdateScope profiled (root);
        root.renderStageHelpers (renderer, parameters);
    }
    renderer.exitCamera();
    renderer.popDepthState();
    // Removes exactly as many lights as were pushed; the count is 0 for a depth pass.
    renderer.popLights (count);

    // The source renderable is drawn after the stage's camera, depth state and lights have been
    // taken off again.
    if (options.native3dContent.getValue() && options.getMode() == StageRenderingMode::preview && ! depthOnly && contentCache != nullptr)
        if (auto* renderable = contentCache->getSourceRenderable())
        {
            const Pure3dLayerInterpreter interpreter (false, false);
            ElementUpdateScope profiled (*renderable);
            renderable->render (renderer, interpreter);
        }
}

// Preview returns 0. Simulation with both light kinds switched off also returns 0, while a kind
// that is on but yields no light leads to the default light. The caller must pass the returned
// count to popLights.
int pushStageLights (StageElement& root, GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    auto& options = *parameters.options;
    const auto mode = options.getMode();
    const bool lit = mode == StageRenderingMode::simulation || mode == StageRenderingMode::illumination;
    const bool leds = lit && options.ledLights.getValue();
    const bool projectors = lit && options.videoProjectorLights.getValue();

    StageLightListsLease lease;
    auto& lights = lease.lists->lights;
    collectStageLights (root, leds, projectors, options.maxIllumination.getValue(), mode == StageRenderingMode::illumination, parameters.contentCache, lights);
    if (! lights.empty())
    {
        renderer.pushLights (lights);
        return (int) lights.size();
    }
    if (! leds && ! projectors)
        return 0;

    auto& light = root.getStageDefaultLight();
    // The squares 0.04 + 0.09 + 0.16 add up to 0.29, so dividing by its root gives a unit vector
    // of about (-0.371, -0.557, -0.743).
    light.direction.setValue (glm::vec3 (-0.2f, -0.3f, -0.4f) / std::sqrt (0.29f), true);
    lights.push_back (&light);
    renderer.pushLights (lights);
    return 1;
}

void collectStageLights (StageElement& root, bool leds, bool projectors, double maxIllumination, bool illumination, VideoRasterizerCache* contentCache,
                         std::vector<LightShader*>& out)
{
    StageLightListsLease lease;
    // In illumination the screens are skipped even with leds true, so a stage with only LED lights
    // on ends up with the default light in pushStageLights.
    if (leds && ! illumination)
    {
        auto& screens = lease.lists->screens;
        EnumerateActiveElementsVisitor<LedScreen> visitor (screens);
        root.accept (visitor);
        // A screen without a displayed texture or without a light shader is passed over.
        for (auto* screen : screens)
            if (auto* texture = isActive (*screen) ? screen->getDisplayedTexture (contentCache) : nullptr)
                if (auto* light = screen->getLightShader (texture))
                    out.push_back (light);
    }
    if (projectors)
    {
        auto& found = lease.lists->projectors;
        EnumerateActiveElementsVisitor<StageRenderingProjector> visitor (found);
        root.accept (visitor);
        auto* resources = GraphicsStandardResources::getInstance();
        for (auto* projector : found)
        {
            // Without a content cache a white texture stands in for the picture, so the projector
            // can still light the stage.
            Texture* texture = contentCache != nullptr ? projector->getInputTexture (*contentCache) : (resources != nullptr ? &resources->getWhiteTexture() : nullptr);
            // May draw the stage again in a nested pass while this loop is still walking its
            // leased list.
            auto* depthMap = projector->getDepthMap();
            if (texture == nullptr || depthMap == nullptr)
                continue;
            if (auto* sampler = qel::dynamicCast<Sampler2dTexture> (texture))
                sampler->sampler.samplingParameters.setFilters (true, false);
            if (auto* light = projector->getLightShader (texture, depthMap, maxIllumination))
                out.push_back (light);
        }
    }
}

} // namespace vimor
