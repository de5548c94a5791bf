// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/DepthRenderer.h"

#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"

namespace vimor
{
// Compares the caller's stamp and the requested size with what is held, draws the pass between
// prepareFrameBuffer and finishRender when they differ, then hands out the map that finishRender
// published.
Sampler2dDepthMap* DepthRenderer::getDepthMap (qel::Object* context, const glm::vec2& size)
{
    const auto stamp = getRenderStamp (context, size);
    auto& parameters = getParameters();
    if (! rendering && (stamp != getLastRenderStamp() || (float) parameters.width.getValue() != size.x || (float) parameters.height.getValue() != size.y))
    {
        // Set before renderDepth because that call may ask for this same map again; the nested
        // request skips the block and reads the published map.
        rendering = true;
        if (parameters.renderTargets.size() == 0)
            parameters.addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::clamped24Bits, true,
                                             graphics::CubeFace::positiveX);
        setResolution ((int) size.x, (int) size.y);
        if (prepareFrameBuffer())
        {
            // Cleared only after a successful prepare, since the clear acts on whatever target is
            // bound.
            getGraphicsContext()->clearDepth();
            getRenderer()->clearHelpers();
            renderDepth (context);
            finishRender (stamp);
        }
        rendering = false;
    }
    auto& map = getPublishedDepthMap();
    return map.sampler.getPixelBuffer() != nullptr ? &map : nullptr;
}

} // namespace vimor
