// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngine.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace vimor
{
RenderingEngine* RenderingEngine::create()
{
    auto* engineClass = qel::classOf<Engine>();
    auto* prototype = engineClass->getDefaultObject();
    auto* engine = new RenderingEngine();
    engine->enableReferenceCounting();
    engineClass->initializeInstance (engine, prototype);
    engine->setNumChanges (0);
    return engine;
}

void RenderingEngine::update (graphics::GraphicsContext& context, FrameInformation& frame)
{
    updateDevices (frame);
    renderingContext.updateElements();
    context.beginFrame ((std::uint64_t) frame.getNumber());
}

} // namespace vimor
