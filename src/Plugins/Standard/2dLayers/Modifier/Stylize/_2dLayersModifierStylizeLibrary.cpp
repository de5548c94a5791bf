// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/_2dLayersModifierStylizeLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/AmbientOcclusionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ConvolutionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/PixelateModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SeparationModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SparklesModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/TilesModifiers.h"

namespace vimor
{
_2dLayersModifierStylizeLibrary::_2dLayersModifierStylizeLibrary()
{
    qel::declareClass<AmbientOcclusionTexture> (*this, "AmbientOcclusionTexture", "LeafTexture");
    qel::declareClass<AmbientOcclusionBlurMergerTexture> (*this, "AmbientOcclusionBlurMergerTexture", "ModifiedTexture");
    declareViewingClass<AmbientOcclusionLayerModifier> (*this, "AmbientOcclusionLayerModifier", "LayerModifier");
    qel::declareClass<SharpenModifiedTexture> (*this, "SharpenModifiedTexture", "ModifiedTexture");
    declareViewingClass<SharpenLayerModifier> (*this, "SharpenLayerModifier", "ModifiedTextureLayerModifier(SharpenModifiedTexture)");
    qel::declareEnumeration<EmbossModeList> (*this, "EmbossModeList");
    qel::declareClass<EmbossModifiedTexture> (*this, "EmbossModifiedTexture", "ModifiedTexture");
    declareViewingClass<EmbossLayerModifier> (*this, "EmbossLayerModifier", "ModifiedTextureLayerModifier(EmbossModifiedTexture)");
    qel::declareClass<SobelModifiedTexture> (*this, "SobelModifiedTexture", "ModifiedTexture");
    declareViewingClass<SobelLayerModifier> (*this, "SobelLayerModifier", "ModifiedTextureLayerModifier(SobelModifiedTexture)");
    qel::declareEnumeration<RGBSeparateAlphaProcessing> (*this, "RGBSeparateAlphaProcessing");
    qel::declareClass<RGBSeparateModifiedTexture> (*this, "RGBSeparateModifiedTexture", "ModifiedTexture");
    declareViewingClass<RGBSeparateLayerModifier> (*this, "RGBSeparateLayerModifier", "ModifiedTextureLayerModifier(RGBSeparateModifiedTexture)");
    qel::declareClass<ChromaticAberrationModifiedTexture> (*this, "ChromaticAberrationModifiedTexture", "ModifiedTexture");
    declareViewingClass<ChromaticAberrationLayerModifier> (*this, "ChromaticAberrationLayerModifier",
                                                           "ModifiedTextureLayerModifier(ChromaticAberrationModifiedTexture)");
    qel::declareClass<TilesModifiedTexture> (*this, "TilesModifiedTexture", "ModifiedTexture");
    declareViewingClass<TilesLayerModifier> (*this, "TilesLayerModifier", "ModifiedTextureLayerModifier(TilesModifiedTexture)");
    qel::declareClass<SparklesGeometryShader> (*this, "SparklesGeometryShader", "GeometryShader");
    qel::declareClass<SparklesFragmentColorShader> (*this, "SparklesFragmentColorShader", "FragmentColorShader");
    qel::declareClass<SparklesFinalTexture> (*this, "SparklesFinalTexture", "Texture");
    declareViewingClass<SparklesLayerModifier> (*this, "SparklesLayerModifier", "LayerModifier");
    qel::declareEnumeration<PixelateMode> (*this, "PixelateMode");
    qel::declareClass<PixelateModifiedTexture> (*this, "PixelateModifiedTexture", "ModifiedTexture");
    qel::declareClass<PixelateLayerModifier> (*this, "PixelateLayerModifier", "ModifiedTextureLayerModifier(PixelateModifiedTexture)");
}

juce::String _2dLayersModifierStylizeLibrary::getName() const
{
    return "Stylize";
}

} // namespace vimor
