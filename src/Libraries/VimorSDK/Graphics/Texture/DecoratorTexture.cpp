// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

#include <algorithm>

namespace vimor
{
// Implements the nodes that wrap one input texture, either to carry helper records, to fade the
// input or to look it up through a transform. The input pointer lives in the base class and is
// shared by all of them. Setting the input of a helper node also rebuilds its helper list, and the
// variant with opacity stores its factor before it hands over to that same path.
void DecoratorTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "DecoratorTexture.kglsl");
}

void DecoratorTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DecoratorTexture::texture, "WeakPointer(Texture)", "texture");
}

DecoratorTexture::DecoratorTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

void HelpersTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "HelpersTexture.kglsl");
}

void HelpersTexture::setTexture (Texture* input, bool collectHelpers)
{
    // Cleared before the new input is looked at, so records of the previous input never remain,
    // even when input is null or collectHelpers is false.
    clearHelpers();
    texture.set (input, true);
    if (input != nullptr && collectHelpers)
        helper (*input);
}

void HelpersTextureWithOpacity::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "HelpersTextureWithOpacity.kglsl");
    c.attribute ("baseLookupCost", "0.2");
}

void HelpersTextureWithOpacity::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&HelpersTextureWithOpacity::opacity, "Percentage", "opacity");
}

HelpersTextureWithOpacity::HelpersTextureWithOpacity() : HelpersTexture (staticMetaClass)
{
    // The base constructor made this call before opacity was constructed, so it is made again now
    // that the member exists.
    qel::parentDeclaredMembers (*this);
}

void HelpersTextureWithOpacity::setTexture (Texture* input, double newOpacity, bool collectHelpers)
{
    // Out-of-range values are pulled to the nearest end: 1.5 is stored as 1.0 and -0.2 as 0.0.
    opacity.setValue (std::clamp (newOpacity, 0.0, 1.0), true);
    // The input changes last, so the new opacity is already in place when the texture notifies.
    HelpersTexture::setTexture (input, collectHelpers);
}

void ExtractedTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ExtractedTexture.kglsl");
    c.attribute ("baseLookupCost", "0.1");
}

void ExtractedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExtractedTexture::transform, "WeakPointer(Transform2d)", "transform");
}

ExtractedTexture::ExtractedTexture (qel::Class* cls) : DecoratorTexture (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
