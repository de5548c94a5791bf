// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/EnvironmentLightShaders.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the variables of the shader and textures behind environment lighting and manages their
// links to objects they do not own. Two textures compute the cubes, one face at a time, from a
// directional map; the light shader and the debug texture read the finished cubes together with a
// BRDF table. Constructors parent the declared members, and destructors clear the weak pointers.
// The values themselves are filled in by EnvironmentLight.
void EnvironmentLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EnvironmentLightShader::diffuseEnvSampler, "WeakPointer(SamplerCube)", "diffuseEnvSampler");
    c.variable (&EnvironmentLightShader::specularEnvSampler, "WeakPointer(SamplerCube)", "specularEnvSampler");
    c.variable (&EnvironmentLightShader::brdfLUT, "WeakPointer(Sampler2d)", "brdfLUT");
    c.variable (&EnvironmentLightShader::intensity, "Percentage", "intensity", { { "default", "1.0" } });
    // The last specular mip level, reached at roughness 1. EnvironmentLight sets it to the
    // resolution exponent minus 3.
    c.variable (&EnvironmentLightShader::maxLod, "PositiveReal", "maxLod");
    // Turns lookup directions instead of the cubes, so turning the map needs no recomputation.
    c.variable (&EnvironmentLightShader::rotationMatrix, "Matrix3d", "rotationMatrix");
    c.variable (&EnvironmentLightShader::exposure, "ExposureColorModifier", "exposure");
}

// exposure has variables of its own, such as its gamma, so it is parented recursively on top of
// the general pass.
EnvironmentLightShader::EnvironmentLightShader()
{
    qel::parentDeclaredMembers (*this);
    exposure.setParentRecursively (this);
}

// The samplers belong to the light or to shared resources; the pointers are cleared, and nothing
// they point at is destroyed.
EnvironmentLightShader::~EnvironmentLightShader()
{
    diffuseEnvSampler.set (nullptr, false);
    specularEnvSampler.set (nullptr, false);
    brdfLUT.set (nullptr, false);
}

//==============================================================================
void IrradianceMapTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&IrradianceMapTexture::map, "WeakPointer(DirectionalMap)", "map");
    // Rotation of the cube face being drawn, changed before each of the six draws.
    c.variable (&IrradianceMapTexture::matrix, "Matrix4d", "matrix");
}

IrradianceMapTexture::IrradianceMapTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

IrradianceMapTexture::~IrradianceMapTexture()
{
    map.set (nullptr, false);
}

//==============================================================================
void PreFilterSpecularEnvironmentMapTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PreFilterSpecularEnvironmentMapTexture::map, "WeakPointer(DirectionalMap)", "map");
    c.variable (&PreFilterSpecularEnvironmentMapTexture::matrix, "Matrix4d", "matrix");
    // Constant over one mip level: all six faces are drawn with it before the next level changes
    // it.
    c.variable (&PreFilterSpecularEnvironmentMapTexture::roughness, "Percentage", "roughness");
}

PreFilterSpecularEnvironmentMapTexture::PreFilterSpecularEnvironmentMapTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

PreFilterSpecularEnvironmentMapTexture::~PreFilterSpecularEnvironmentMapTexture()
{
    map.set (nullptr, false);
}

//==============================================================================
void EnvironmentLightDebugTexture::declareVariables (qel::DeclarationContext& c)
{
    // Has no intensity, maxLod or rotation: the view shows the stored cubes with just the exposure
    // applied.
    c.variable (&EnvironmentLightDebugTexture::diffuseEnvSampler, "WeakPointer(SamplerCube)", "diffuseEnvSampler");
    c.variable (&EnvironmentLightDebugTexture::specularEnvSampler, "WeakPointer(SamplerCube)", "specularEnvSampler");
    c.variable (&EnvironmentLightDebugTexture::brdfLUT, "WeakPointer(Sampler2d)", "brdfLUT");
    c.variable (&EnvironmentLightDebugTexture::exposure, "ExposureColorModifier", "exposure");
}

EnvironmentLightDebugTexture::EnvironmentLightDebugTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    exposure.setParentRecursively (this);
}

// Clears the same three links as the light shader, for the same reason.
EnvironmentLightDebugTexture::~EnvironmentLightDebugTexture()
{
    diffuseEnvSampler.set (nullptr, false);
    specularEnvSampler.set (nullptr, false);
    brdfLUT.set (nullptr, false);
}

} // namespace vimor
