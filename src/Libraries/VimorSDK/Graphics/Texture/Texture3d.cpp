// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/Texture3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
void Texture3d::declareAttributes (qel::DeclarationContext& c)
{
    // The inner quotation marks are part of the attribute value, unlike the bare False that
    // Sampler3dTexture passes below.
    c.attribute ("nameForFriendlyNames", "\"3dTexture\"");
    declareGraphicsShaderSource (c, "Texture3d.kglsl");
}

void Sampler3dTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "Sampler3dTexture.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void Sampler3dTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Sampler3dTexture::sampler, "Sampler3d", "sampler");
}

// Parenting happens in the constructor body, once sampler itself has been constructed.
Sampler3dTexture::Sampler3dTexture()
{
    qel::parentDeclaredMembers (*this);
}

void Sampler3dTexture::setPixelBuffer (graphics::Pixel3dBuffer* buffer)
{
    // The pointer goes straight to the sampler and this class keeps no copy, so sampler is the one
    // place that records the current buffer.
    sampler.setPixelBuffer (buffer, true);
}

} // namespace vimor
