// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/ModifierTextures.h"

namespace vimor
{
/**
    A module: a layer modifier defined elsewhere (in the same document or another), applied to
    the layer's picture as if it stood in the layer's list, then mixed with the input by this
    modifier's own strength. An unresolved or cyclic reference hands the input through.
*/
class ReferenceLayerModifier : public ReferenceElement<LayerModifier, LayerModifier>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceLayerModifier, LayerModifier);
    /** An empty reference. */
    ReferenceLayerModifier();

    /** The input itself without a referenced modifier; else null when it gives null, or the mix
        of the input and its output by this modifier's strength. */
    Texture* modify (const LayerModifierInput& input) override;

    /** The output node. */
    MaskMixedTexture& getMixedTexture() noexcept { return mixedTexture; }

private:
    MaskMixedTexture mixedTexture;
};

} // namespace vimor
