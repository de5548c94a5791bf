// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/MaskTextures.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

namespace vimor
{
// Declares two textures to the class system: one that gives a constant mask value and one that
// rescales or inverts another mask. Each pairs its own shader source with the variables declared
// beside it, and both state the same low lookup cost.
void FullMaskTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "FullMaskTexture.kglsl");
    c.attribute ("baseLookupCost", "0.1");
}

void FullMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FullMaskTexture::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "dynamic", "True" } });
}

FullMaskTexture::FullMaskTexture() : Texture (staticMetaClass)
{
    // Runs in the constructor body, once opacity has been constructed, because parenting needs the
    // declared members to exist.
    qel::parentDeclaredMembers (*this);
}

void NormalizeMaskTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "NormalizeMaskTexture.kglsl");
    c.attribute ("baseLookupCost", "0.1");
}

void NormalizeMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    // A weak pointer, so this texture does not keep the mask it reads alive.
    c.variable (&NormalizeMaskTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&NormalizeMaskTexture::opacity, "Percentage", "opacity", { { "dynamic", "True" } });
    c.variable (&NormalizeMaskTexture::invert, "Boolean", "invert");
}

NormalizeMaskTexture::NormalizeMaskTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
