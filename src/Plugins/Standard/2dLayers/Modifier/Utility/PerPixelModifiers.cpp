// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Utility/PerPixelModifiers.h"

namespace vimor
{
// Implements shader-backed picture modifiers: making a picture opaque, converting its colour
// space, choking its alpha and turning depth into normals. The shader objects declare and parent
// their own parameters, and the layer modifiers show those parameters again through
// declareHostedShaderVariables, so each setting is stored once, on the shader. For the alpha
// choker and the normal map, modify() draws nothing itself: it links the input and the mask to the
// shader object and returns that object as the texture.
void DiscardAlphaColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DiscardAlphaColorModifier::premultiplyByAlpha, "Boolean", "premultiplyByAlpha", { { "default", "False" } });
}

DiscardAlphaColorModifier::DiscardAlphaColorModifier() : ColorModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ColorConversion::addValues (qel::EnumerationClass& cls)
{
    // These labels are the text form of the values; the default of conversionType, "RgbToCmyk",
    // has to match one of them.
    cls.addValueWithLabels ({ "RgbToCmyk", rgbToCmyk, {} });
    cls.addValueWithLabels ({ "RgbToYuvItu601", rgbToYuvItu601, {} });
    cls.addValueWithLabels ({ "RgbToYuvItu601FullScale", rgbToYuvItu601FullScale, {} });
    cls.addValueWithLabels ({ "RgbToYuvItu709", rgbToYuvItu709, {} });
    cls.addValueWithLabels ({ "RgbToYuvItu2020", rgbToYuvItu2020, {} });
}

void ColorSpaceConverterColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorSpaceConverterColorModifier::conversionType, "ColorConversion", "conversionType", { { "default", "\"RgbToCmyk\"" } });
}

ColorSpaceConverterColorModifier::ColorSpaceConverterColorModifier() : ColorModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void AlphaChokerModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    // The defaults here repeat the member initialisers in the header (-1.0 and 8), so a change to
    // one needs the same change to the other.
    c.variable (&AlphaChokerModifiedTexture::choke, "Real", "choke", { { "default", "-1.0" } });
    c.variable (&AlphaChokerModifiedTexture::iterations, "PositiveInteger", "iterations", { { "default", "8" } });
    c.variable (&AlphaChokerModifiedTexture::size, "Canvas2dSize", "size", { { "default", "{width=1.0, height=1.0, linked=True, unit=\"pixels\"}" } });
}

AlphaChokerModifiedTexture::AlphaChokerModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

double AlphaChokerModifiedTexture::getLookupCost()
{
    auto* input = inputTexture.get();
    // The input is read once per ring sample and once more, so chained chokers multiply: over an
    // input of cost 1 with 8 iterations the first costs 9 × 1 + 1.5 = 10.5, and a second on top of
    // it 9 × 10.5 + 1.5 = 96.
    return (input != nullptr ? (iterations.getValue() + 1) * input->getLookupCost() : 0.0) + 1.5;
}

//==============================================================================
void DepthToNormalModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthToNormalModifiedTexture::softFactor, "Percentage", "softFactor", { { "default", "0.1" } });
}

DepthToNormalModifiedTexture::DepthToNormalModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void DiscardAlphaLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // Index 0 starts at the shader's first variable, so nothing is skipped.
    declareHostedShaderVariables (c, 0);
}

void ColorSpaceConverterLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 0);
}

Texture* DirectModifiedTextureLayerModifier::modify (const LayerModifierInput& input)
{
    auto* shader = dynamic_cast<ModifiedTexture*> (getShader());
    // A missing shader, or one that is not a ModifiedTexture, has no links to set, so the result
    // is null.
    if (shader == nullptr)
        return nullptr;
    shader->maskTexture.set (getMaskTexture (input), true);
    // The input may be null here; getLookupCost() of the choker has a branch for that case.
    shader->inputTexture.set (input.texture, true);
    return shader;
}

void AlphaChokerLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // Starting at index 2 leaves out the shader's first two variables, so the list begins with
    // choke.
    declareHostedShaderVariables (c, 2);
}

void DepthToNormalLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 2);
}

} // namespace vimor
