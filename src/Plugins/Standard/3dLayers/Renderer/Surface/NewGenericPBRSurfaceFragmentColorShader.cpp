// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/NewGenericPBRSurfaceFragmentColorShader.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the variables of a surface colour shader whose inputs are themselves fragment colour
// shaders held in owned pointers, next to scalar levels and a flag. The constructor parents the
// declared members and then sets the normal level.
void NewGenericPBRSurfaceFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    using S = NewGenericPBRSurfaceFragmentColorShader;
    c.variable (&S::metallicFactor, "Percentage", "metallicFactor", { { "default", "1.0" } });
    c.variable (&S::roughnessFactor, "Percentage", "roughnessFactor", { { "default", "1.0" } });
    // Typed UnboundedPercentage, whereas the metallic and roughness factors are plain Percentage
    // values.
    c.variable (&S::normalLevel, "UnboundedPercentage", "normalLevel", { { "default", "1.0" } });
    // This slot and the five after it declare no default, unlike the scalars.
    c.variable (&S::albedo, "OwnedPointer(FragmentColorShader)", "albedo");
    c.variable (&S::metallic, "OwnedPointer(FragmentColorShader)", "metallic");
    c.variable (&S::roughness, "OwnedPointer(FragmentColorShader)", "roughness");
    c.variable (&S::normal, "OwnedPointer(FragmentColorShader)", "normal");
    c.variable (&S::emissive, "OwnedPointer(FragmentColorShader)", "emissive");
    c.variable (&S::occlusion, "OwnedPointer(FragmentColorShader)", "occlusion");
    c.variable (&S::flatNormal, "Boolean", "flatNormal", { { "default", "False" } });
}

NewGenericPBRSurfaceFragmentColorShader::NewGenericPBRSurfaceFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
    // Repeats the declared default of 1.0, so a change to one must be made to the other.
    normalLevel.setValue (1.0, false);
}

NewGenericPBRSurfaceFragmentColorShader::~NewGenericPBRSurfaceFragmentColorShader() = default;

} // namespace vimor
