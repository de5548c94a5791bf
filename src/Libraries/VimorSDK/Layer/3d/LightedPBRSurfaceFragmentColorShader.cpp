// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/LightedPBRSurfaceFragmentColorShader.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
// Registers two surface shader classes with the object system: the static declare methods tie each
// class to its kglsl source and expose its members by name, type expression and default, and the
// constructors parent those members to the new object. The generic class derives from the lighted
// one, so it also carries opacity and lights, and the base destructor empties its lights.
void LightedPBRSurfaceFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "LightedPBRSurfaceFragmentColorShader.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void LightedPBRSurfaceFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    // The default written here repeats the initialiser in the header, so change both together.
    c.variable (&LightedPBRSurfaceFragmentColorShader::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "dynamic", "True" } });
    c.variable (&LightedPBRSurfaceFragmentColorShader::lights, "LightShaderSelection", "lights");
}

LightedPBRSurfaceFragmentColorShader::LightedPBRSurfaceFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

LightedPBRSurfaceFragmentColorShader::~LightedPBRSurfaceFragmentColorShader()
{
    // Runs in the destructor body, while lights and the rest of the object still exist; members
    // are destroyed only afterwards.
    lights.clear (false);
}

//==============================================================================
void GenericPBRSurfaceFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "GenericPBRSurfaceFragmentColorShader.kglsl");
}

void GenericPBRSurfaceFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    using S = GenericPBRSurfaceFragmentColorShader;
    c.variable (&S::scale, "Size2d(Real)", "scale", { { "default", "{width=1.0, height=1.0, linked=True}" } });
    // With repeat on every side and a scale of 2, coordinates 0..1 become 0..2 and the texture
    // appears twice along that axis.
    c.variable (&S::wrapModes, "FrameWrapModes", "wrapModes", { { "default", "{top = \"repeat\", bottom = \"repeat\", left = \"repeat\", right = \"repeat\"}" }, { "advanced", "True" } });
    c.variable (&S::metallicFactor, "Percentage", "metallicFactor", { { "default", "1.0" } });
    c.variable (&S::roughnessFactor, "Percentage", "roughnessFactor", { { "default", "1.0" } });
    c.variable (&S::normalLevel, "Real", "normalLevel", { { "default", "1.0" } });
    // The C++ members are plain ObjectWeakPointer, so only this type expression says that they
    // point at a Texture.
    c.variable (&S::albedoTexture, "WeakPointer(Texture)", "albedoTexture");
    c.variable (&S::normalTexture, "WeakPointer(Texture)", "normalTexture");
    c.variable (&S::metallicTexture, "WeakPointer(Texture)", "metallicTexture");
    c.variable (&S::roughnessTexture, "WeakPointer(Texture)", "roughnessTexture");
    c.variable (&S::emissiveTexture, "WeakPointer(Texture)", "emissiveTexture");
    c.variable (&S::occlusionTexture, "WeakPointer(Texture)", "occlusionTexture");
}

GenericPBRSurfaceFragmentColorShader::GenericPBRSurfaceFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
    wrapModes.setParentRecursively (this);
    // The name must match the type expression used for scale in declareVariables. If no such class
    // is registered, scale keeps the class it was built with.
    if (auto* sizeClass = qel::findClassByName ("Size2d(Real)"))
        scale.setClass (sizeClass);
}

GenericPBRSurfaceFragmentColorShader::~GenericPBRSurfaceFragmentColorShader() = default;

} // namespace vimor
