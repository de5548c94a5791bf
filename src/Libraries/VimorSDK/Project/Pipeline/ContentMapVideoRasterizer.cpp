// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/ContentMapVideoRasterizer.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

#include <algorithm>

namespace vimor
{
// Draws the picture of a content map and turns it into what the map publishes. The rasterizer
// expects the map as its direct parent: rasterize reports false and mapSourceValue yields null
// when the parent is of another class. rasterize draws the cached renderable, while mapSourceValue
// wraps a texture with modifiers, opacity and helpers before the signal monitor has the last word
// on the output.
ContentMapVideoRasterizer::ContentMapVideoRasterizer()
{
    helpersTexture.setParent (this);
}

ContentMap* ContentMapVideoRasterizer::getContentMap() const
{
    return dynamic_cast<ContentMap*> (getParent());
}

std::int64_t ContentMapVideoRasterizer::computeContentVersion()
{
    // Using the frame number as version means that a picture of an earlier frame does not count as
    // current.
    return getFrameNumber();
}

bool ContentMapVideoRasterizer::hasCompoSource()
{
    return false;
}

bool ContentMapVideoRasterizer::needsDepthBuffer (Renderable* renderable)
{
    return renderable != nullptr && renderable->writesDepth();
}

Texture* ContentMapVideoRasterizer::mapSourceValue (Texture* texture, DepthMap* depthMap)
{
    auto* map = getContentMap();
    if (map == nullptr)
        return nullptr;
    auto* modified = LayerModifier::apply (map->modifiers, this, texture, depthMap);
    if (modified == nullptr)
        modified = texture;
    helpersTexture.setTexture (modified, std::clamp (map->opacity.getValue(), 0.0, 1.0), false);
    // Helpers are taken from the unmodified input, so they are kept even when a modifier replaced
    // the picture.
    if (texture != nullptr)
        helpersTexture.helper (*texture);
    LayerModifier::collectHelpers (map->modifiers, helpersTexture);
    const auto size = getResolution();
    return map->signalMonitor.getOutputTexture (getGraphicsContext(), &helpersTexture, { (int) size.x, (int) size.y });
}

bool ContentMapVideoRasterizer::rasterize (VideoRasterizerCache& cache, GraphicsRenderer& renderer)
{
    auto* map = getContentMap();
    auto* source = cache.getSourceRenderable();
    // Both checks come before beginProfiling, so that leaving early cannot skip the matching
    // endProfiling.
    if (map == nullptr || source == nullptr)
        return false;
    map->beginProfiling();
    const SceneLayerInterpreter pass (map, true, false);
    source->render (renderer, pass);
    if (renderer.areHelpersDisplayed())
        map->rootArea.collectHelpers (renderer);
    map->endProfiling();
    return true;
}

RenderingParameters* ContentMapVideoRasterizer::getRenderingParameters() const
{
    // Content maps follow the set-up's processor quality, not its content quality.
    auto* setup = findSetup (const_cast<ContentMapVideoRasterizer*> (this));
    return setup != nullptr ? &setup->parameters.defaultProcessorQuality : nullptr;
}

} // namespace vimor
