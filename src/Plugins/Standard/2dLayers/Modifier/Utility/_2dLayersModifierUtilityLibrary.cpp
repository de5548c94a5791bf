// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Utility/_2dLayersModifierUtilityLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/FrameDelayModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/PerPixelModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/RenderLayerModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/UtilityLayerModifiers.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
// Registers the utility layer modifiers, their colour modifiers and textures, one enumeration and
// one mask converter, by binding C++ types to class names that the framework looks up as text.
// Parents are given by name as well, so order matters: a colour modifier or texture comes before
// the layer modifier whose parent name contains it, and an abstract base before the classes
// derived from it. Shader-backed classes also carry the path of their shader source. All the work
// happens in the constructor; the object adds no state of its own.
_2dLayersModifierUtilityLibrary::_2dLayersModifierUtilityLibrary()
{
    qel::declareClass<GroupLayerModifier> (*this, "GroupLayerModifier", "LayerModifier", { .attributes = { { "creatableInteractively", "False" } } });
    qel::declareClass<MaskLayerModifier> (*this, "MaskLayerModifier", "LayerModifier");
    // The parent name carries the conversion itself: from a Mask to an owned pointer to a
    // LayerModifier. Both type names are parsed from this text, so the compiler cannot catch a
    // misspelling.
    qel::declareClass<MaskToLayerModifier> (*this, "MaskToLayerModifier", "OwnedPointerConverter({sourcePointed=Mask, targetPointed=LayerModifier})");
    qel::declareClass<DiscardAlphaColorModifier> (*this, "DiscardAlphaColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Utility/DiscardAlphaColorModifier.kglsl"));
    // The parent is a parameterised class name whose argument is the colour modifier declared just
    // above. Renaming that class means changing this string too.
    declareViewingClass<DiscardAlphaLayerModifier> (*this, "DiscardAlphaLayerModifier", "ColorLayerModifier(DiscardAlphaColorModifier)");
    // Attribute values are passed as text, even numeric ones such as this cost.
    qel::declareClass<AlphaChokerModifiedTexture> (*this, "AlphaChokerModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Utility/AlphaChokerModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "1.5" } } }));
    declareViewingClass<AlphaChokerLayerModifier> (*this, "AlphaChokerLayerModifier", "ModifiedTextureLayerModifier(AlphaChokerModifiedTexture)");
    qel::declareClass<RasterizeLayerModifier> (*this, "RasterizeLayerModifier", "LayerModifier");
    qel::declareClass<CompoBasedLayerModifier> (*this, "CompoBasedLayerModifier", "LayerModifier");
    qel::declareClass<FreezeLayerModifier> (*this, "FreezeLayerModifier", "LayerModifier");
    qel::declareClass<DepthToNormalModifiedTexture> (*this, "DepthToNormalModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Utility/DepthToNormalModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "3.0" }, { "inputTextureNumLookups", "3" } } }));
    declareViewingClass<DepthToNormalLayerModifier> (*this, "DepthToNormalLayerModifier", "ModifiedTextureLayerModifier(DepthToNormalModifiedTexture)");
    // Declared ahead of the colour space converter classes that follow, so the enumeration's name
    // is already known when they are declared.
    qel::declareEnumeration<ColorConversion> (*this, "ColorConversion");
    qel::declareClass<ColorSpaceConverterColorModifier> (*this, "ColorSpaceConverterColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Utility/ColorSpaceConverterColorModifier.kglsl"));
    declareViewingClass<ColorSpaceConverterLayerModifier> (*this, "ColorSpaceConverterLayerModifier",
                                                           "ColorLayerModifier(ColorSpaceConverterColorModifier)");
    qel::declareClass<OverlayModifiedTexture> (*this, "OverlayModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Utility/OverlayModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "1.5" } } }));
    // Unlike the alpha choker and depth-to-normal modifiers, this one derives straight from
    // PreRasterizableLayerModifier, so its parent name does not mention the texture declared
    // above.
    declareViewingClass<OverlayLayerModifier> (*this, "OverlayLayerModifier", "PreRasterizableLayerModifier");
    // Abstract, because it serves only as the named parent of the frame delay and optical flow
    // layer modifiers below; it has to stay ahead of both.
    qel::declareClass<FrameDelayBasedLayerModifier> (*this, "FrameDelayBasedLayerModifier", "LayerModifier", { .isAbstract = true });
    qel::declareClass<FrameDelayModifiedTexture> (*this, "FrameDelayModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Utility/FrameDelayModifiedTexture.kglsl"));
    // The inner quotes belong to the attribute value, which is itself a quoted string.
    qel::declareClass<FrameDelayLayerModifier> (*this, "FrameDelayLayerModifier", "FrameDelayBasedLayerModifier", { .version = 1, .attributes = { { "secondValue", "\"blendingMode\"" } } });
    // The parent here is Texture, not ModifiedTexture as for the other textures in this library.
    qel::declareClass<OpticalFlowModifiedTexture> (*this, "OpticalFlowModifiedTexture", "Texture", with2dLayersShaderSource ("Modifier/Utility/OpticalFlowModifiedTexture.kglsl"));
    declareViewingClass<OpticalFlowLayerModifier> (*this, "OpticalFlowLayerModifier", "FrameDelayBasedLayerModifier");
}

juce::String _2dLayersModifierUtilityLibrary::getName() const
{
    return "Utility";
}

} // namespace vimor
