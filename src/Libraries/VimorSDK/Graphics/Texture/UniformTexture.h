// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/** One colour everywhere. */
class UniformTexture : public Texture
{
    QEL_OBJECT (UniformTexture, Texture)

public:
    /** Declares the shader structure and baseLookupCost 0.1. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares color. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Opaque black. */
    UniformTexture();

    /** The colour, straight alpha. */
    qel::ColorWithAlpha color { 0.0, 0.0, 0.0, 1.0 };
};

/** The position itself: (x, y, 1, 1). */
class UVTexture : public Texture
{
    QEL_OBJECT (UVTexture, Texture)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    UVTexture() : Texture (staticMetaClass) {}
};

/** The split-sum environment BRDF of GGX shading: (scale, bias, 0, 1) for NdotV along x and
    roughness 1 - y. */
class BRDFIntegrationMapTexture : public Texture
{
    QEL_OBJECT (BRDFIntegrationMapTexture, Texture)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    BRDFIntegrationMapTexture() : Texture (staticMetaClass) {}
};

} // namespace vimor
