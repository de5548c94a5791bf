// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/**
    The base of physically based surfaces. Its shader interface holds computePBR: Lambert diffuse
    and Cook-Torrance specular (GGX distribution, Smith geometry, Schlick Fresnel, roughness
    clamped to 0.04..1 and squared) over every ray of every light (getNumRaySamples,
    getRayProperties), plus each light's image-based term; the sum times occlusion plus emissive.
    Concrete shaders read their material and call it.
*/
class LightedPBRSurfaceFragmentColorShader : public FragmentColorShader
{
    QEL_OBJECT (LightedPBRSurfaceFragmentColorShader, FragmentColorShader)

public:
    /** Declares the shader interface and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity (1, dynamic) and lights. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empties the light selection. */
    ~LightedPBRSurfaceFragmentColorShader() override;

    /** The factor on the alpha. */
    qel::Percentage opacity { 1.0 };
    /** The lights of the draw. */
    LightShaderSelection lights;

protected:
    /** Opacity 1, no light. */
    LightedPBRSurfaceFragmentColorShader();
};

/**
    A physically based surface whose material comes from six textures of the surface's texture
    graph (held weakly), looked up at the fragment's texture coordinates times scale with
    wrapModes: albedo (rgba), a tangent-space normal map scaled by normalLevel, metallic and
    roughness (red, times their factors), emissive (rgb) and occlusion (red).
*/
class GenericPBRSurfaceFragmentColorShader : public LightedPBRSurfaceFragmentColorShader
{
    QEL_OBJECT (GenericPBRSurfaceFragmentColorShader, LightedPBRSurfaceFragmentColorShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares scale, wrapModes, the factors, normalLevel and the six textures. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Scale 1 by 1, wrap modes repeat, factors and normal level 1, no texture. */
    GenericPBRSurfaceFragmentColorShader();
    /** Destructor. */
    ~GenericPBRSurfaceFragmentColorShader() override;

    /** The factor on the texture coordinates. */
    Size2d scale;
    /** How each texture repeats outside the unit square (top, bottom, left, right). */
    FrameWrapModes wrapModes;
    /** The factor on the metallic texture. */
    qel::Percentage metallicFactor { 1.0 };
    /** The factor on the roughness texture. */
    qel::Percentage roughnessFactor { 1.0 };
    /** How strongly the normal map tilts the normal; 0 keeps the geometry's, negative inverts. */
    qel::Real normalLevel { 1.0 };
    /** The material's textures. */
    qel::ObjectWeakPointer albedoTexture, normalTexture, metallicTexture, roughnessTexture, emissiveTexture, occlusionTexture;
};

} // namespace vimor
