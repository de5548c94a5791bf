// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/UVRenderer.h"

#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"

namespace vimor
{
// Draws a map of texture coordinates off screen and wires it into a resampling node. getUVMap asks
// the derived class for a stamp and for its depth need, and calls renderUV only when the kept map
// no longer fits. applyUVMap builds on getUVMap and fills the node's inputs. The rendering flag is
// shared state that keeps a nested request from starting a second pass.
bool UVRenderer::handlesElement (Element*)
{
    return false;
}

bool UVRenderer::hasDepthTarget() const
{
    const auto& targets = getParameters().renderTargets;
    for (int i = 0; i < targets.size(); ++i)
        if (dynamic_cast<const graphics::DepthRenderTargetParameters*> (targets[i]) != nullptr)
            return true;
    return false;
}

Sampler2dTexture* UVRenderer::getUVMap (Element* element, const glm::vec2& size, Texture* input)
{
    const auto stamp = getRenderStamp (element, size, input);
    const bool withDepth = handlesElement (element);
    auto& parameters = getParameters();
    if (! rendering && (stamp != getLastRenderStamp() || (float) parameters.width.getValue() != size.x || (float) parameters.height.getValue() != size.y || withDepth != hasDepthTarget()))
    {
        // Raised before any drawing, so a getUVMap call made from renderUV skips this block and
        // goes straight to the outputs.
        rendering = true;
        if (parameters.renderTargets.size() == 0)
        {
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped16Bits,
                                             true, true, graphics::CubeFace::positiveX);
            if (withDepth)
                parameters.addDepthRenderTarget (graphics::RenderTargetType::buffer, graphics::DepthPixelType::clamped24Bits, true, graphics::CubeFace::positiveX);
        }
        setResolution ((int) size.x, (int) size.y);
        // The pixels are coordinates, not colours: a 2.2 curve would move 0.5 to about 0.73 and
        // sample the wrong place.
        setGamma (graphics::GammaValue (1.0));
        if (prepareFrameBuffer())
        {
            // Clearing to zero leaves the coverage in blue at 0 wherever renderUV draws nothing.
            beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, true);
            renderUV (element);
            // The stamp is handed over only after a draw, not when the frame buffer could not be
            // prepared.
            finishRender (stamp);
        }
        rendering = false;
    }
    auto& outputs = getOutputs();
    if (outputs.empty())
        return nullptr;
    outputs.front()->ignoreGamma.setValue (true);
    return outputs.front().get();
}

ApplyUVMapTexture* UVRenderer::applyUVMap (Element* element, const glm::vec2& size, Texture* input, Texture* mask, Texture* background)
{
    auto* map = getUVMap (element, size, input);
    if (map == nullptr)
        return nullptr;
    auto* resources = getRenderer() != nullptr ? getRenderer()->getStandardResources() : GraphicsStandardResources::getInstance();
    if (mask == nullptr && resources != nullptr)
        mask = &resources->getWhiteTexture();
    if (background == nullptr && resources != nullptr)
        background = &resources->getTransparentTexture();
    uvMap.maskTexture.set (mask, true);
    uvMap.backgroundTexture.set (background, true);
    uvMap.inputTexture.set (input, true);
    uvMap.uvMapTexture.set (map, true);
    // The same node is returned each time, so a later call rewires the one an earlier caller still
    // holds.
    return &uvMap;
}

} // namespace vimor
