// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Declares resolution and a shader source for nodes that store their own size. The constructor
// takes the class from the derived node, then parents the declared members to the new object.
void LeafTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "LeafTexture.kglsl");
}

void LeafTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LeafTexture::resolution, "PixelSize", "resolution");
}

LeafTexture::LeafTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
