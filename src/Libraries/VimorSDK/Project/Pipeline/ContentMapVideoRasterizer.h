// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"

namespace vimor
{
class ContentMap;

/**
    The rasterizer of a content map: renders the cache's renderable for the map (layers whose
    target shows the map) and publishes it through the map's modifiers, at the map's opacity,
    through its signal monitor.
*/
class ContentMapVideoRasterizer : public VideoRasterizer
{
    QEL_OBJECT (ContentMapVideoRasterizer, VideoRasterizer)

public:
    /** No picture yet. */
    ContentMapVideoRasterizer();

    /** The content map that owns the rasterizer, or null. */
    ContentMap* getContentMap() const;

    /** The current frame number: the map changes every frame. */
    std::int64_t computeContentVersion() override;
    /** False. */
    bool hasCompoSource() override;
    /** Whether renderable writes depth. */
    bool needsDepthBuffer (Renderable* renderable) override;
    /** The map's modifiers over texture (texture itself when they give nothing), shown at the
        map's opacity clamped to [0, 1], through the map's signal monitor; null without map. */
    Texture* mapSourceValue (Texture* texture, DepthMap* depthMap) override;
    /** Renders the cache's renderable for the map, then records the root area's helpers when the
        renderer displays helpers; false without map or renderable. */
    bool rasterize (VideoRasterizerCache& cache, GraphicsRenderer& renderer) override;
    /** The set-up's default processor quality; null outside a set-up. */
    RenderingParameters* getRenderingParameters() const override;

    /** What the rasterizer publishes: the modified picture, at the map's opacity, with helpers. */
    HelpersTextureWithOpacity helpersTexture;
};

} // namespace vimor
