// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/PixelDecoder/BlendFieldsDeinterlacedTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Binds two field textures and the blend switch to the shader source that rebuilds the frame; the
// C++ here only declares and computes no pixel. The fields are weak pointers, so this node does
// not own the textures it reads.
void BlendFieldsDeinterlacedTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "BlendFieldsDeinterlacedTexture.kglsl");
    c.attribute ("baseLookupCost", "0.9");
}

void BlendFieldsDeinterlacedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlendFieldsDeinterlacedTexture::blendFields, "Boolean", "blendFields");
    // Both fields carry the same numLookups of 2, whatever blendFields is set to at run time.
    c.variable (&BlendFieldsDeinterlacedTexture::oddField, "WeakPointer(Texture)", "oddField", { { "numLookups", "2" } });
    c.variable (&BlendFieldsDeinterlacedTexture::evenField, "WeakPointer(Texture)", "evenField", { { "numLookups", "2" } });
}

BlendFieldsDeinterlacedTexture::BlendFieldsDeinterlacedTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
