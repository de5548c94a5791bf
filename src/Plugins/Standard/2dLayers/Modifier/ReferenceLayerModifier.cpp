// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/ReferenceLayerModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void ReferenceLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferenceLayerModifier::referencer, "Referencer(LayerModifier)", "referencer");
}

ReferenceLayerModifier::ReferenceLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

Texture* ReferenceLayerModifier::modify (const LayerModifierInput& input)
{
    // Not found, not loaded, or met again inside itself (the outer level keeps its acquisition):
    // the layer stays as it was.
    auto* element = referencer.acquireReferencedElement (referencer.shared.getValue());
    if (element == nullptr)
        return input.texture;
    auto* referenced = dynamic_cast<LayerModifier*> (element);
    if (referenced == nullptr)
    {
        referencer.releaseReferencedElement();
        return input.texture;
    }
    auto* out = applyModifier (*referenced, input);
    referencer.releaseReferencedElement();
    if (out == nullptr)
        return nullptr;
    mixedTexture.inputTexture1.set (input.texture, true);
    mixedTexture.inputTexture2.set (out, true);
    mixedTexture.maskTexture.set (getMaskTexture (input), true);
    return &mixedTexture;
}

} // namespace vimor
