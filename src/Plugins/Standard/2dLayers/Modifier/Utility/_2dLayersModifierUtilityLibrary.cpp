// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Utility/_2dLayersModifierUtilityLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/FrameDelayModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/PerPixelModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/RenderLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"

namespace vimor
{
_2dLayersModifierUtilityLibrary::_2dLayersModifierUtilityLibrary()
{
    qel::declareClass<GroupLayerModifier> (*this, "GroupLayerModifier", "LayerModifier");
    qel::declareClass<MaskLayerModifier> (*this, "MaskLayerModifier", "LayerModifier");
    qel::declareClass<MaskToLayerModifier> (*this, "MaskToLayerModifier", "OwnedPointerConverter({sourcePointed=Mask, targetPointed=LayerModifier})");
    qel::declareClass<DiscardAlphaColorModifier> (*this, "DiscardAlphaColorModifier", "ColorModifier");
    declareViewingClass<DiscardAlphaLayerModifier> (*this, "DiscardAlphaLayerModifier", "ColorLayerModifier(DiscardAlphaColorModifier)");
    qel::declareClass<AlphaChokerModifiedTexture> (*this, "AlphaChokerModifiedTexture", "ModifiedTexture");
    declareViewingClass<AlphaChokerLayerModifier> (*this, "AlphaChokerLayerModifier", "ModifiedTextureLayerModifier(AlphaChokerModifiedTexture)");
    qel::declareClass<RasterizeLayerModifier> (*this, "RasterizeLayerModifier", "LayerModifier");
    qel::declareClass<CompoBasedLayerModifier> (*this, "CompoBasedLayerModifier", "LayerModifier");
    qel::declareClass<FreezeLayerModifier> (*this, "FreezeLayerModifier", "LayerModifier");
    qel::declareClass<DepthToNormalModifiedTexture> (*this, "DepthToNormalModifiedTexture", "ModifiedTexture");
    declareViewingClass<DepthToNormalLayerModifier> (*this, "DepthToNormalLayerModifier", "ModifiedTextureLayerModifier(DepthToNormalModifiedTexture)");
    qel::declareEnumeration<ColorConversion> (*this, "ColorConversion");
    qel::declareClass<ColorSpaceConverterColorModifier> (*this, "ColorSpaceConverterColorModifier", "ColorModifier");
    declareViewingClass<ColorSpaceConverterLayerModifier> (*this, "ColorSpaceConverterLayerModifier",
                                                           "ColorLayerModifier(ColorSpaceConverterColorModifier)");
    qel::declareClass<OverlayModifiedTexture> (*this, "OverlayModifiedTexture", "ModifiedTexture");
    declareViewingClass<OverlayLayerModifier> (*this, "OverlayLayerModifier", "PreRasterizableLayerModifier");
    qel::declareClass<FrameDelayBasedLayerModifier> (*this, "FrameDelayBasedLayerModifier", "LayerModifier", { .isAbstract = true });
    qel::declareClass<FrameDelayModifiedTexture> (*this, "FrameDelayModifiedTexture", "ModifiedTexture");
    qel::declareClass<FrameDelayLayerModifier> (*this, "FrameDelayLayerModifier", "FrameDelayBasedLayerModifier", { .version = 1 });
    qel::declareClass<OpticalFlowModifiedTexture> (*this, "OpticalFlowModifiedTexture", "Texture");
    declareViewingClass<OpticalFlowLayerModifier> (*this, "OpticalFlowLayerModifier", "FrameDelayBasedLayerModifier");
}

juce::String _2dLayersModifierUtilityLibrary::getName() const
{
    return "Utility";
}

} // namespace vimor
