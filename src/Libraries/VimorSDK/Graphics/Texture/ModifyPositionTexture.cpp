// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Declares a node that shifts where another texture is read; the work per pixel is left to the
// shader source, and the node holds only links and settings.
void ModifyPositionTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ModifyPositionTexture.kglsl");
    c.attribute ("baseLookupCost", "0.7");
}

void ModifyPositionTexture::declareVariables (qel::DeclarationContext& c)
{
    // Texture::collectLookups counts inputTexture and maskTexture as one read each, as neither
    // gives numLookups. With two inputs of cost 1.5 the node costs 0.7 + 1.5 + 1.5 = 3.7.
    c.variable (&ModifyPositionTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&ModifyPositionTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&ModifyPositionTexture::transform, "WeakPointer(Transform2d)", "transform");
    c.variable (&ModifyPositionTexture::wrapModes, "FrameWrapModes", "wrapModes");
}

ModifyPositionTexture::ModifyPositionTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
