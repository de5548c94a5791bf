// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/KillParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Binds the action to its shader source; on the CPU it keeps the inherited emission count of 0,
// since removing emits nothing.
void KillParticleAction::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Rule/KillParticleAction.kglsl");
}

} // namespace vimor
