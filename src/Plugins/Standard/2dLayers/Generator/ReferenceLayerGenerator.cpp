// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/ReferenceLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace vimor
{
// Borrows the texture and size of another generator through referencer. The size is refreshed when
// the target changes, when the reference reports a change and at each post-update, while the
// texture is asked for anew at each query. Both methods that acquire the target release it before
// returning, unless the acquisition gave null.
void ReferenceLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceLayerGenerator::referencer, "Referencer(LayerGenerator)", "referencer");
}

ReferenceLayerGenerator::ReferenceLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

void ReferenceLayerGenerator::updateSourceResolution()
{
    // A null answer may be a cycle: the outer acquisition stays, so nothing is released then.
    auto* referenced = referencer.acquireReferencedElement (referencer.shared.getValue());
    if (referenced == nullptr)
        return;
    // A target that is not a Canvas leaves the resolution as it was, but still goes on to the
    // release below.
    if (auto* canvas = dynamic_cast<Canvas*> (referenced))
    {
        const glm::vec2 resolution = canvas->getResolution();
        setExternalResolution ((int) resolution.x, (int) resolution.y);
    }
    referencer.releaseReferencedElement();
}

void ReferenceLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // The target is nested inside referencer, so origin, not child, tells a new target from other
    // changes within it.
    if (origin == &referencer.address.target)
        updateSourceResolution();
    ReferenceElement::childChanged (child, origin);
}

void ReferenceLayerGenerator::postUpdate (FrameInformation& frame)
{
    // Repeated here so that the size follows a target that is resized while the reference itself
    // stays the same.
    updateSourceResolution();
    ReferenceElement::postUpdate (frame);
}

Texture* ReferenceLayerGenerator::getExternalTexture()
{
    auto* referenced = referencer.acquireReferencedElement (referencer.shared.getValue());
    if (referenced == nullptr)
        return nullptr;
    Texture* texture = nullptr;
    // A target that is not ready leaves texture null without an early return, which would skip the
    // release.
    if (auto* generator = dynamic_cast<LayerGenerator*> (referenced); generator != nullptr && generator->isPreloaded() && isActivationOn (*generator))
        texture = generator->getTexture();
    referencer.releaseReferencedElement();
    return texture;
}

void ReferenceLayerGenerator::onReferencedElementChanged()
{
    updateSourceResolution();
}

} // namespace vimor
