// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Texture/ApplyUVMapTexture.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

namespace vimor
{
class Element;

/**
    An off-screen UV pass: an image whose red and green hold, for every target pixel, the texture
    coordinate of the source to show there and whose blue holds the coverage. Surface mappers,
    mapping screens and warps derive from it, saying what they draw and when it changed. getUVMap
    renders only when the stamp, the size or the need for a depth buffer changed, and a request
    made while the pass runs answers the previous map.

    @code
    if (auto* map = warp.getUVMap (element, { 1920.0f, 1080.0f }, input))
        renderer.renderTexture (map, 1.0f);
    @endcode
*/
class UVRenderer : public FrameBufferRenderer
{
public:
    /** No context, not rendering. */
    UVRenderer() = default;
    /** Destructor. */
    virtual ~UVRenderer() = default;

    /** Whether the UV pass of element needs a depth buffer; false here. */
    virtual bool handlesElement (Element* element);
    /** The stamp of what would be drawn for element at size with input. */
    virtual std::int64_t getRenderStamp (Element* element, const glm::vec2& size, Texture* input) = 0;
    /** Draws the UV pass of element. */
    virtual void renderUV (Element* element) = 0;

    /** The UV map (the first output, marked to ignore gamma), rendered first when needed: a
        premultiplied 16-bit colour target (and a 24-bit depth buffer when handlesElement says so)
        is set up while there is no target, at the truncated size and gamma 1. Null without an
        output. */
    Sampler2dTexture* getUVMap (Element* element, const glm::vec2& size, Texture* input);
    /** The embedded resampling node wired to the UV map, input, mask (null: full, the standard
        white texture) and background (null: the standard transparent texture); null, with its
        inputs unchanged, when there is no UV map. Valid while the renderer lives. */
    ApplyUVMapTexture* applyUVMap (Element* element, const glm::vec2& size, Texture* input, Texture* mask, Texture* background);
    /** The embedded resampling node. */
    ApplyUVMapTexture& getApplyUVMapTexture() noexcept { return uvMap; }
    /** Whether a UV pass is being drawn. */
    bool isRendering() const noexcept { return rendering; }

private:
    bool hasDepthTarget() const;

    ApplyUVMapTexture uvMap;
    bool rendering = false;
};

} // namespace vimor
