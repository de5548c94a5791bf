// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Color.h"

namespace vimor
{
void RenderableVectorScene::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
}

qel::ObjectOwnedVector* RenderableVectorScene::getRenderables() const
{
    auto* owner = getParent();
    return owner != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (owner->findVariable ("renderables")) : nullptr;
}

void RenderableVectorScene::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    if (auto* renderables = getRenderables())
        for (int i = 0; i < renderables->size(); ++i)
            if (auto* r = dynamic_cast<Renderable*> (renderables->getElement (i)); r != nullptr && isActivationOn (*r))
                drawRenderableProfiled (interpreter, renderer, *r);
}

void RenderableVectorScene::collectSceneTargets (SceneTargetSet& targets, bool activeOnly)
{
    if (auto* renderables = getRenderables())
        for (auto* element : renderables->getElements())
            if (auto* r = dynamic_cast<Renderable*> (element); r != nullptr && (! activeOnly || isActivationOn (*r)))
                r->collectSceneTargets (targets, activeOnly);
}

bool RenderableVectorScene::writesDepth()
{
    if (auto* renderables = getRenderables())
        for (auto* element : renderables->getElements())
            if (auto* r = dynamic_cast<Renderable*> (element); r != nullptr && isActivationOn (*r) && r->writesDepth())
                return true;
    return false;
}

glm::vec4 RenderableVectorScene::getBackgroundColor()
{
    if (auto* owner = getParent())
        if (auto* background = dynamic_cast<qel::ColorWithAlpha*> (owner->findVariable ("background")))
        {
            const auto rgba = background->getRgba();
            return { rgba[0], rgba[1], rgba[2], rgba[3] };
        }
    return glm::vec4 (0.0f);
}

std::int64_t RenderableVectorScene::computeContentVersion()
{
    auto* owner = dynamic_cast<Element*> (getParent());
    return owner != nullptr ? owner->getContentVersion() : Renderable::computeContentVersion();
}

} // namespace vimor
