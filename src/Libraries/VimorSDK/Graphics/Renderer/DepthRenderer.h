// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

namespace vimor
{
/**
    An off-screen depth pass: the shadow maps of lights and the depth maps of projectors derive
    from it, saying what they draw and when it changed. getDepthMap renders only when the stamp or
    the size changed, and a request made while the pass runs answers the previous map.

    @code
    if (auto* map = shadow.getDepthMap (light, { 1024.0f, 1024.0f }))
        shader.depthMap.set (map, true);
    @endcode
*/
class DepthRenderer : public FrameBufferRenderer
{
public:
    /** No context, not rendering. */
    DepthRenderer() = default;
    /** Destructor. */
    virtual ~DepthRenderer() = default;

    /** The stamp of what would be drawn for context at size. */
    virtual std::int64_t getRenderStamp (qel::Object* context, const glm::vec2& size) = 0;
    /** Draws the depth pass with the renderer, setting its own camera. */
    virtual void renderDepth (qel::Object* context) = 0;

    /** The depth map for context at size, rendered first when the stamp or the size changed (a
        depth target of 24 bits is added when there is no target; the size is truncated); null
        while the map has no texture. */
    Sampler2dDepthMap* getDepthMap (qel::Object* context, const glm::vec2& size);
    /** Whether a depth pass is being drawn. */
    bool isRendering() const noexcept { return rendering; }

private:
    bool rendering = false;
};

} // namespace vimor
