// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/Technique/ShaderBlendingModeTechniques.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

namespace vimor
{
// Ties each of 23 technique classes to the .kglsl source that holds its blending code, and does
// nothing else. These are the modes of BlendingMode that have neither a fixed-function technique
// nor the replace technique, passThrough aside, which has none. The source names are plain
// strings, so a misspelt one still compiles. A new mode of this kind needs its own declaration
// here as well as a shader source under the matching name.
void DarkenBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "DarkenBlendingModeTechnique.kglsl");
}

void ColorBurnBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ColorBurnBlendingModeTechnique.kglsl");
}

// Unlike linearDodge, which the fixed-function blender handles with a pair of factors, linearBurn
// gets its blending from a shader source.
void LinearBurnBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "LinearBurnBlendingModeTechnique.kglsl");
}

void DarkerColorBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "DarkerColorBlendingModeTechnique.kglsl");
}

void LightenBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "LightenBlendingModeTechnique.kglsl");
}

// The arithmetic lives in the named source; no blend equation or factor is chosen here, so a
// change to how the mode looks belongs there.
void ColorDodgeBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ColorDodgeBlendingModeTechnique.kglsl");
}

void LighterColorBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "LighterColorBlendingModeTechnique.kglsl");
}

void OverlayBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "OverlayBlendingModeTechnique.kglsl");
}

void SoftLightBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "SoftLightBlendingModeTechnique.kglsl");
}

// hardLight and overlay name separate sources, so each mode can be changed through its own entry.
void HardLightBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "HardLightBlendingModeTechnique.kglsl");
}

void VividLightBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "VividLightBlendingModeTechnique.kglsl");
}

void LinearLightBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "LinearLightBlendingModeTechnique.kglsl");
}

void PinLightBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "PinLightBlendingModeTechnique.kglsl");
}

void HardMixBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "HardMixBlendingModeTechnique.kglsl");
}

// Static like its siblings, so it is not dispatched virtually: each class has to declare its own
// source rather than rely on an override.
void DifferenceBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "DifferenceBlendingModeTechnique.kglsl");
}

void ExclusionBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ExclusionBlendingModeTechnique.kglsl");
}

void SubtractBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "SubtractBlendingModeTechnique.kglsl");
}

void DivideBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "DivideBlendingModeTechnique.kglsl");
}

void HueBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "HueBlendingModeTechnique.kglsl");
}

void SaturationBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "SaturationBlendingModeTechnique.kglsl");
}

// Belongs to the mode color, value 27, and is not a common base for the techniques whose names
// begin with Color.
void ColorBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ColorBlendingModeTechnique.kglsl");
}

void LuminosityBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "LuminosityBlendingModeTechnique.kglsl");
}

// Belongs to alpha, value 29, the last entry of BlendingMode; a mode added after it also needs
// numValues and the name table extended.
void AlphaBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "AlphaBlendingModeTechnique.kglsl");
}

} // namespace vimor
