// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/AntiAliasingLayerModifier.h"

namespace vimor
{
// Declares the anti-aliasing texture's neighbour distance, a linked width and height of one pixel
// by default, and has the modifier declare its hosted texture's shader variables as its own.
void AntiAliasingModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AntiAliasingModifiedTexture::size, "Canvas2dSize", "size",
                { { "default", "{width=1.0, height=1.0, linked=True, unit=\"pixels\"}" }, { "advanced", "True" } });
}

AntiAliasingModifiedTexture::AntiAliasingModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void AntiAliasingLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 2);
}

} // namespace vimor
