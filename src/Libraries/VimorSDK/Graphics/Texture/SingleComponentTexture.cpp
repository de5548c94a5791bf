// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
void SingleComponentTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "SingleComponentTexture.kglsl");
}

void SingleComponentTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SingleComponentTexture::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'BitoneColorFunction void" } });
}

SingleComponentTexture::SingleComponentTexture (qel::Class* cls) : LeafTexture (cls)
{
    gradient.setParent (this);
}

SingleComponentTexture::~SingleComponentTexture()
{
    gradient.set (nullptr, false);
}

} // namespace vimor
