// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
// Ties LightShader and SurfaceState each to the shader text of the same name; the selection of
// light shaders needs nothing beyond a defaulted constructor.
void LightShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "LightShader.kglsl");
}

LightShaderSelection::LightShaderSelection() = default;

void SurfaceState::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "SurfaceState.kglsl");
}

} // namespace vimor
