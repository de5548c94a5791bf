// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/LightFragmentColorShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
// Declares the common inputs of the lit surface shaders: an opacity, a self-illumination share and
// the lights, next to the shader text that uses them.
void LightFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "LightFragmentColorShader.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void LightFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    // The default strings here repeat the member initialisers in the class, so both have to change
    // together.
    c.variable (&LightFragmentColorShader::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "dynamic", "True" } });
    c.variable (&LightFragmentColorShader::autoIlluminate, "Percentage", "autoIlluminate", { { "default", "0" }, { "dynamic", "True" } });
    c.variable (&LightFragmentColorShader::lights, "LightShaderSelection", "lights");
}

LightFragmentColorShader::LightFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

LightFragmentColorShader::~LightFragmentColorShader()
{
    // Derived parts are already gone at this point, while the selection itself is still alive to
    // be emptied.
    lights.clear (false);
}

} // namespace vimor
