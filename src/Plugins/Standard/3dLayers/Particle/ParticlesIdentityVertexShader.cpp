// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/ParticlesIdentityVertexShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Ties the vertex stage of the particle update pass to its shader source, which is named by its
// path among the layer shaders.
void ParticlesIdentityVertexShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/ParticlesIdentityVertexShader.kglsl");
}

} // namespace vimor
