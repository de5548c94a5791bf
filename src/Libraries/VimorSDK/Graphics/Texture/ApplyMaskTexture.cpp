// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Declares the masking node to the object system: its shader source, its lookup cost and the
// members that feed it. The masking arithmetic is in the shader source, not in C++.
void ApplyMaskTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ApplyMaskTexture.kglsl");
    c.attribute ("baseLookupCost", "0.4");
}

void ApplyMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ApplyMaskTexture::opacity, "Percentage", "opacity");
    // Both textures are held weakly, so the node does not keep its input or mask alive.
    c.variable (&ApplyMaskTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&ApplyMaskTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
}

ApplyMaskTexture::ApplyMaskTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
