// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/_2dLayersModifierStylizeLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/AmbientOcclusionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ConvolutionModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/PixelateModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SeparationModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SparklesModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/TilesModifiers.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
// Registers the stylize textures, shaders, enumerations and layer modifiers by name when the
// library is constructed. The calls go from what is needed to what needs it: enumerations come
// ahead of the classes of their effect, and a texture comes ahead of the modifier whose base name
// quotes it in parentheses. Shader-backed classes get a .kglsl source that bears the class name,
// with optional attributes passed as text. Since removal runs from last to first, a modifier is
// gone before the texture it builds on.
_2dLayersModifierStylizeLibrary::_2dLayersModifierStylizeLibrary()
{
    qel::declareClass<AmbientOcclusionTexture> (*this, "AmbientOcclusionTexture", "LeafTexture", with2dLayersShaderSource ("Modifier/Stylize/AmbientOcclusionTexture.kglsl"));
    qel::declareClass<AmbientOcclusionBlurMergerTexture> (*this, "AmbientOcclusionBlurMergerTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/AmbientOcclusionBlurMergerTexture.kglsl", { .attributes = { { "baseLookupCost", "1.0" } } }));
    // The base is the plain LayerModifier with no texture in parentheses, so the two textures
    // above are registered in their own right and not tied in by the base name.
    declareViewingClass<AmbientOcclusionLayerModifier> (*this, "AmbientOcclusionLayerModifier", "LayerModifier");
    qel::declareClass<SharpenModifiedTexture> (*this, "SharpenModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/SharpenModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "0.5" }, { "inputTextureNumLookups", "10" } } }));
    // The name in parentheses must match the texture's registered name, given as text in the call
    // above; the compiler does not check that the two strings agree, so rename them together.
    declareViewingClass<SharpenLayerModifier> (*this, "SharpenLayerModifier", "ModifiedTextureLayerModifier(SharpenModifiedTexture)");
    // Comes ahead of the emboss classes so that the name is already registered when they are
    // declared.
    qel::declareEnumeration<EmbossModeList> (*this, "EmbossModeList");
    qel::declareClass<EmbossModifiedTexture> (*this, "EmbossModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/EmbossModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "1.2" }, { "inputTextureNumLookups", "8" } } }));
    declareViewingClass<EmbossLayerModifier> (*this, "EmbossLayerModifier", "ModifiedTextureLayerModifier(EmbossModifiedTexture)");
    qel::declareClass<SobelModifiedTexture> (*this, "SobelModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/SobelModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "3.0" }, { "inputTextureNumLookups", "20" } } }));
    declareViewingClass<SobelLayerModifier> (*this, "SobelLayerModifier", "ModifiedTextureLayerModifier(SobelModifiedTexture)");
    qel::declareEnumeration<RGBSeparateAlphaProcessing> (*this, "RGBSeparateAlphaProcessing");
    qel::declareClass<RGBSeparateModifiedTexture> (*this, "RGBSeparateModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/RGBSeparateModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "3.0" }, { "inputTextureNumLookups", "4" } } }));
    declareViewingClass<RGBSeparateLayerModifier> (*this, "RGBSeparateLayerModifier", "ModifiedTextureLayerModifier(RGBSeparateModifiedTexture)");
    qel::declareClass<ChromaticAberrationModifiedTexture> (*this, "ChromaticAberrationModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/ChromaticAberrationModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "2.0" } } }));
    declareViewingClass<ChromaticAberrationLayerModifier> (*this, "ChromaticAberrationLayerModifier",
                                                           "ModifiedTextureLayerModifier(ChromaticAberrationModifiedTexture)");
    // The 3.0 and 11 match the fixed part and the neighborhoodOverlap factor in
    // TilesModifiedTexture::getLookupCost, whose factor falls to 2 without the overlap. Keep the
    // attributes and that method in step.
    qel::declareClass<TilesModifiedTexture> (*this, "TilesModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/TilesModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "3.0" }, { "inputTextureNumLookups", "11" } } }));
    // TilesLayerModifier casts its hosted shader to TilesModifiedTexture, in one place without a
    // run-time check, so the class in parentheses must stay that one or derive from it.
    declareViewingClass<TilesLayerModifier> (*this, "TilesLayerModifier", "ModifiedTextureLayerModifier(TilesModifiedTexture)");
    // Attribute values are expressions in text form: a string carries its own escaped quotes,
    // while numbers and True or False stand bare.
    qel::declareClass<SparklesGeometryShader> (*this, "SparklesGeometryShader", "GeometryShader", with2dLayersShaderSource ("Modifier/Stylize/SparklesGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<SparklesFragmentColorShader> (*this, "SparklesFragmentColorShader", "FragmentColorShader", with2dLayersShaderSource ("Modifier/Stylize/SparklesFragmentColorShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<SparklesFinalTexture> (*this, "SparklesFinalTexture", "Texture", with2dLayersShaderSource ("Modifier/Stylize/SparklesFinalTexture.kglsl", { .attributes = { { "baseLookupCost", "0.5" } } }));
    // Registered after the geometry shader, fragment shader and final texture of the same effect;
    // as with ambient occlusion, the base name quotes none of them.
    declareViewingClass<SparklesLayerModifier> (*this, "SparklesLayerModifier", "LayerModifier");
    qel::declareEnumeration<PixelateMode> (*this, "PixelateMode");
    qel::declareClass<PixelateModifiedTexture> (*this, "PixelateModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Stylize/PixelateModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "1.2" }, { "inputTextureNumLookups", "1" } } }));
    qel::declareClass<PixelateLayerModifier> (*this, "PixelateLayerModifier", "ModifiedTextureLayerModifier(PixelateModifiedTexture)");
}

juce::String _2dLayersModifierStylizeLibrary::getName() const
{
    return "Stylize";
}

} // namespace vimor
