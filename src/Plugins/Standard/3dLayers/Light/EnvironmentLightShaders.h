// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"

namespace vimor
{
/**
    The shader of the environment light: the diffuse irradiance cube (diffuseEnvSampler), the
    pre-filtered specular cube whose level i holds roughness i / maxLod (specularEnvSampler) and
    the split-sum BRDF table (brdfLUT), read along directions turned by rotationMatrix and passed
    through the exposure modifier. It gives physically based surfaces the image-based term
    (getIBLContribution), classic surfaces a diffuse and specular environment term, and view rays
    the irradiance along them; no direct rays.
*/
class EnvironmentLightShader : public StandardLightShader
{
    /** Declares the samplers, intensity, maxLod, rotationMatrix and exposure. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EnvironmentLightShader, StandardLightShader);
    /** No samplers, intensity 1, identity rotation. */
    EnvironmentLightShader();
    /** Leaves the samplers alone. */
    ~EnvironmentLightShader() override;

    /** The irradiance cube (a SamplerCube). */
    qel::ObjectWeakPointer diffuseEnvSampler;
    /** The pre-filtered specular cube (a SamplerCube). */
    qel::ObjectWeakPointer specularEnvSampler;
    /** The BRDF integration table (a Sampler2d). */
    qel::ObjectWeakPointer brdfLUT;
    /** The factor on the image-based term, besides the light's colours. */
    qel::Percentage intensity { 1.0 };
    /** The highest specular level rendered. */
    qel::PositiveReal maxLod;
    /** Turns lookup directions into the cubes' frame. */
    graphics::Matrix3d rotationMatrix;
    /** Exposure, offset and gamma of every read. */
    ExposureColorModifier exposure;
};

/** One face of a directional map's diffuse irradiance cube: the face's direction N is matrix
    applied to (u, v, 1) and the map is integrated over the hemisphere around N (15,876 samples). */
class IrradianceMapTexture : public Texture
{
    /** Declares map and matrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IrradianceMapTexture, Texture);
    /** No map, identity matrix. */
    IrradianceMapTexture();
    /** Leaves the map alone. */
    ~IrradianceMapTexture() override;

    /** The map integrated (a DirectionalMap). */
    qel::ObjectWeakPointer map;
    /** The face's (u, v, 1) to the world direction. */
    graphics::Matrix4d matrix;
};

/** One face of one level of a directional map's pre-filtered specular cube: 1,024 GGX samples
    at roughness around the face's direction. */
class PreFilterSpecularEnvironmentMapTexture : public Texture
{
    /** Declares map, matrix and roughness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PreFilterSpecularEnvironmentMapTexture, Texture);
    /** No map, identity matrix, roughness 0. */
    PreFilterSpecularEnvironmentMapTexture();
    /** Leaves the map alone. */
    ~PreFilterSpecularEnvironmentMapTexture() override;

    /** The map filtered (a DirectionalMap). */
    qel::ObjectWeakPointer map;
    /** The face's (u, v, 1) to the world direction. */
    graphics::Matrix4d matrix;
    /** The level's roughness. */
    qel::Percentage roughness;
};

/** Every mip level of both cubes of an environment light as latitude-longitude cells (irradiance
    above, specular below), through the exposure modifier. */
class EnvironmentLightDebugTexture : public Texture
{
    /** Declares the samplers and exposure. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EnvironmentLightDebugTexture, Texture);
    /** No samplers. */
    EnvironmentLightDebugTexture();
    /** Leaves the samplers alone. */
    ~EnvironmentLightDebugTexture() override;

    /** The irradiance cube (a SamplerCube). */
    qel::ObjectWeakPointer diffuseEnvSampler;
    /** The pre-filtered specular cube (a SamplerCube). */
    qel::ObjectWeakPointer specularEnvSampler;
    /** The BRDF integration table (a Sampler2d). */
    qel::ObjectWeakPointer brdfLUT;
    /** Exposure, offset and gamma of the cells. */
    ExposureColorModifier exposure;
};

} // namespace vimor
