// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** A list of modifiers applied as one, its result mixed with its input by the group's strength.
    Null as soon as an active sub-modifier gives null. */
class GroupLayerModifier : public LayerModifier
{
    /** Declares modifiers. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupLayerModifier, LayerModifier);
    /** No sub-modifiers. */
    GroupLayerModifier();

    /** The active sub-modifiers in order, then the mix of input and their output by the strength. */
    Texture* modify (const LayerModifierInput& input) override;

    /** The output node. */
    MaskMixedTexture& getMixedTexture() noexcept { return mixedTexture; }

    /** The sub-modifiers. */
    qel::ObjectOwnedVector modifiers;

private:
    MaskMixedTexture mixedTexture;
};

/** The overlay's shader node: the modified picture blended with the input by a blending mode at
    their levels, mixed with the input by the mask value. */
class OverlayModifiedTexture : public ModifiedTexture
{
    /** Declares inputLevel, modifiedLevel, invertBlendingOrder, modifiedTexture and blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OverlayModifiedTexture, ModifiedTexture);
    /** Both levels 1, not inverted. */
    OverlayModifiedTexture();

    /** The input's weight. */
    qel::Percentage inputLevel { 1.0 };
    /** The modified picture's weight. */
    qel::Percentage modifiedLevel { 1.0 };
    /** Whether the input is laid over the modified picture. */
    qel::Boolean invertBlendingOrder;
    /** The modified picture. */
    qel::WeakPointer<Texture> modifiedTexture;
    /** The blending technique's shader object. */
    qel::WeakPointer<qel::Object> blendingMode;
};

/** A list of modifiers whose result is blended back over the (possibly pre-rendered) input. */
class OverlayLayerModifier : public PreRasterizableLayerModifier
{
    /** Declares secondValue "blendingMode".
        Declares modifiers, the node's inputLevel, modifiedLevel and invertBlendingOrder, and
        blendingMode (default "normal"). */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (OverlayLayerModifier, PreRasterizableLayerModifier);
    /** The node's levels. */
    static ShownObjects getShownObjects (OverlayLayerModifier& modifier) { return { &modifier.overlayTexture }; }
    /** Normal mode. */
    OverlayLayerModifier();
    /** Clears the node's link to the technique first. */
    ~OverlayLayerModifier() override;

    /** Null without input; else the node over the input and the sub-chain's result (the input
        when the sub-chain gives none). */
    Texture* modify (const LayerModifierInput& input) override;

    /** The output node, whose levels are the modifier's. */
    OverlayModifiedTexture& getOverlayTexture() noexcept { return overlayTexture; }

    /** The sub-modifiers. */
    qel::ObjectOwnedVector modifiers;
    /** How the modified picture is laid over the input. */
    BlendingMode blendingMode;

private:
    OverlayModifiedTexture overlayTexture;
};

/** Applies the modifier's own masks to the layer's alpha: alpha × (1 − intensity + m). */
class MaskLayerModifier : public LayerModifier
{
    QEL_OBJECT (MaskLayerModifier, LayerModifier)

public:
    /** No masks. */
    MaskLayerModifier() = default;
    /** The ApplyMaskTexture over the input at the clamped intensity. */
    Texture* modify (const LayerModifierInput& input) override;

private:
    ApplyMaskTexture maskTexture;
};

/** Turns an owned pointer to a mask into an owned pointer to a new mask modifier holding a copy
    of it; an empty pointer into an empty one. */
class MaskToLayerModifier : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (MaskToLayerModifier, qel::ObjectConverter)

public:
    /** True for an empty pointer and for a mask. */
    bool canConvertTyped (const qel::ObjectOwnedPointer& source) const override;
    /** See the class; false only when the modifier cannot be made. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
