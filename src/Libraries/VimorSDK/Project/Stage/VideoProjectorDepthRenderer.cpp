// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorDepthRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/StageRendering.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

namespace vimor
{
std::int64_t VideoProjectorDepthRenderer::getRenderStamp (qel::Object* context, const glm::vec2&)
{
    auto* projector = qel::dynamicCast<VideoProjector> (context);
    // The size is left out of the stamp, so a new resolution alone does not change it within a
    // frame. A context that is not a projector gets -1.
    return projector != nullptr ? (std::int64_t) projector->getFrameNumber() : -1;
}

void VideoProjectorDepthRenderer::renderDepth (qel::Object* context)
{
    auto* projector = qel::dynamicCast<VideoProjector> (context);
    auto* renderer = getRenderer();
    auto* graphicsContext = getGraphicsContext();
    auto* stage = projector != nullptr ? findStage (projector) : nullptr;
    // All the exits come before the colour mask is touched, so an early return cannot leave colour
    // writes switched off.
    if (stage == nullptr || renderer == nullptr || graphicsContext == nullptr)
        return;
    // Projection and view must match the matrices that getLightShader gives the light, since its
    // shadows are looked up in this map.
    renderer->setCamera (ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * projector->optics.getProjectionMatrix(), projector->getViewMatrix(), nullptr);
    graphicsContext->setColorMask (false, false, false, false);
    renderStage (*stage, *renderer, options, nullptr, true);
    // The mask is context state that outlives this pass, so later drawing would lose its colours
    // without this line.
    graphicsContext->setColorMask (true, true, true, true);
}

} // namespace vimor
