// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

namespace vimor
{
bool CompoLayerInterpreter::renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap*) const
{
    renderer.pushBlendingMode (layerRenderer.blendingMode.get());
    layerRenderer.draw (renderer, texture, opacity);
    renderer.popBlendingMode();
    return true;
}

bool SceneLayerInterpreter::isTarget (SceneTarget& target) const
{
    return target.isTargetOf (element);
}

bool SceneLayerInterpreter::renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap* depthMap) const
{
    auto* target = layerRenderer.target.getSceneTarget();
    if (target == nullptr)
        return false;
    if (! keepsBlending)
        renderer.pushBlendingMode (layerRenderer.blendingMode.get());
    target->renderInto (renderer, element, layerRenderer, texture, opacity, depthMap);
    if (! keepsBlending)
        renderer.popBlendingMode();
    return true;
}

qel::Object* SceneLayerInterpreter::getVideoRasterizer() const
{
    if (element == nullptr)
        return nullptr;
    if (auto* rasterizer = qel::dynamicCast<qel::ObjectOwnedPointer> (element->findVariable ("rasterizer")))
        return rasterizer->get();
    return element->findVariable ("rasterizer");
}

} // namespace vimor
