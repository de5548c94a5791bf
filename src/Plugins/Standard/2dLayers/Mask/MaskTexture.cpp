// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
void MaskTexture::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Mask/MaskTexture.kglsl");
}

void MaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MaskTexture::inverse, "Boolean", "inverse");
}

MaskTexture::MaskTexture() : MaskTexture (staticMetaClass) {}

MaskTexture::MaskTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
