// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"

namespace vimor
{
/** The light of a surface that emits its texture: a lit point gets its diffuse colour times the
    texture's colour at the point's coordinates, premultiplied by the texture's alpha. Physically
    based surfaces get their albedo times the texture's colour at its centre, as ambient light. */
class SurfaceLightShader : public LightShader
{
    QEL_OBJECT (SurfaceLightShader, LightShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares texture. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    SurfaceLightShader();

    /** The texture the lit surface emits. */
    qel::WeakPointer<Texture> texture;
};

} // namespace vimor
