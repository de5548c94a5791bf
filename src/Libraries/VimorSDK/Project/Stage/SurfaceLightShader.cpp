// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/SurfaceLightShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Stage/StageShaderSources.h"

namespace vimor
{
// Registers a light shader with its compiled-in text and the texture it emits.
void SurfaceLightShader::declareAttributes (qel::DeclarationContext& c)
{
    declareStageShaderSource (c, "SurfaceLightShader.kglsl");
}

void SurfaceLightShader::declareVariables (qel::DeclarationContext& c)
{
    // The pointer is weak: the shader does not keep the texture alive, so its owner must.
    c.variable (&SurfaceLightShader::texture, "WeakPointer(Texture)", "texture");
}

SurfaceLightShader::SurfaceLightShader()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
