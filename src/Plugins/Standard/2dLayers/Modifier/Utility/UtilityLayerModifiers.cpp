// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"

#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Implements modifiers that combine other results: a group run as a chain, an overlay that blends
// a chain's result over its input, and a mask applied to the alpha, together with a converter that
// wraps a mask in a mask modifier. Each modify() sets the links of a node owned by the modifier
// and returns that node's address, so the node describes the latest call and must not outlive its
// modifier.
void GroupLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupLayerModifier::modifiers, "OwnedVector(LayerModifier)", "modifiers");
}

GroupLayerModifier::GroupLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

Texture* GroupLayerModifier::modify (const LayerModifierInput& input)
{
    // A copy is passed along the chain: each active sub-modifier replaces its texture while the
    // other fields stay the same, and the original input is kept for the final mix.
    LayerModifierInput current = input;
    for (auto* element : modifiers.getElements())
    {
        auto* modifier = dynamic_cast<LayerModifier*> (element);
        // Skipped entries leave the current texture as it is, so with no active sub-modifier both
        // sides of the mix are the same input.
        if (modifier == nullptr || ! isActivationOn (*modifier))
            continue;
        auto* out = applyModifier (*modifier, current);
        // One null result ends the whole group, whereas OverlayLayerModifier falls back to its
        // input.
        if (out == nullptr)
            return nullptr;
        current.texture = out;
    }
    // Unlike mixProducedWithInput(), the group has no shortcut at full intensity and goes through
    // the mixing node.
    mixedTexture.inputTexture1.set (input.texture, true);
    mixedTexture.inputTexture2.set (current.texture, true);
    mixedTexture.maskTexture.set (getMaskTexture (input), true);
    return &mixedTexture;
}

//==============================================================================
void OverlayModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OverlayModifiedTexture::inputLevel, "Percentage", "inputLevel", { { "default", "1.0" } });
    c.variable (&OverlayModifiedTexture::modifiedLevel, "Percentage", "modifiedLevel", { { "default", "1.0" } });
    c.variable (&OverlayModifiedTexture::invertBlendingOrder, "Boolean", "invertBlendingOrder", { { "default", "False" } });
    c.variable (&OverlayModifiedTexture::modifiedTexture, "WeakPointer(Texture)", "modifiedTexture");
    c.variable (&OverlayModifiedTexture::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
}

OverlayModifiedTexture::OverlayModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void OverlayLayerModifier::declareAttributes (qel::DeclarationContext& c)
{
    // The text must match the name under which blendingMode is declared below.
    c.attribute ("secondValue", "\"blendingMode\"");
}

void OverlayLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OverlayLayerModifier::modifiers, "OwnedVector(LayerModifier)", "modifiers");
    // Takes three variables of the node from index 2: inputLevel, modifiedLevel and
    // invertBlendingOrder. The selection is by position, so reordering the declarations in
    // OverlayModifiedTexture changes what is shown here.
    declareVariablesOfClass (c, "OverlayModifiedTexture", 2, 3);
    // This is the selectable mode; the node's member of the same name is a link to the technique,
    // which modify() looks up from this value.
    c.variable (&OverlayLayerModifier::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
}

OverlayLayerModifier::OverlayLayerModifier() : blendingMode (BlendingMode::normal)
{
    qel::parentDeclaredMembers (*this);
}

OverlayLayerModifier::~OverlayLayerModifier()
{
    // Done in the destructor body, while overlayTexture is still alive.
    overlayTexture.blendingMode.set (nullptr, false);
}

Texture* OverlayLayerModifier::modify (const LayerModifierInput& input)
{
    auto* source = getInputTexture (input);
    if (source == nullptr)
        return nullptr;
    auto* mask = getMaskTexture (input);
    auto* modified = apply (modifiers, input);
    // An empty result from the chain is replaced by the source, which is then blended with itself,
    // so the levels and the blending mode still have an effect.
    if (modified == nullptr)
        modified = source;

    auto* resources = GraphicsStandardResources::getInstance();
    // Looked up on each call so that a changed mode is followed; without the standard resources
    // the link is null.
    overlayTexture.blendingMode.set (resources != nullptr ? resources->getBlendingModeTechnique (blendingMode.get()) : nullptr, true);
    overlayTexture.maskTexture.set (mask, true);
    overlayTexture.inputTexture.set (source, true);
    overlayTexture.modifiedTexture.set (modified, true);
    return &overlayTexture;
}

//==============================================================================
Texture* MaskLayerModifier::modify (const LayerModifierInput& input)
{
    // Limited to the range 0 to 1: an intensity of 1.3 gives an opacity of 1.0, and -0.2 gives
    // 0.0.
    maskTexture.opacity.setValue (juce::jlimit (0.0, 1.0, intensity.getValue()), true);
    maskTexture.inputTexture.set (input.texture, true);
    maskTexture.maskTexture.set (getMaskTexture (input), true);
    return &maskTexture;
}

//==============================================================================
bool MaskToLayerModifier::canConvertTyped (const qel::ObjectOwnedPointer& source) const
{
    // convertTyped() does not repeat this type test, so a caller needs to ask here first.
    return source.get() == nullptr || dynamic_cast<Mask*> (source.get()) != nullptr;
}

bool MaskToLayerModifier::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    if (source.get() == nullptr)
    {
        // An empty source counts as a successful conversion and replaces whatever the target held.
        target.set (nullptr, true);
        return true;
    }
    auto* cls = qel::classOf<MaskLayerModifier>();
    auto* modifier = cls != nullptr ? dynamic_cast<MaskLayerModifier*> (cls->createObject (nullptr)) : nullptr;
    // On this failure the target is left unchanged.
    if (modifier == nullptr)
        return false;
    // The mask is cloned because the source pointer goes on owning the original; if no copy can be
    // made, the new modifier simply has no masks and the conversion still succeeds.
    if (auto* copy = source.get()->clone (nullptr))
        modifier->masks.append (copy, false);
    target.set (modifier, true);
    return true;
}

} // namespace vimor
