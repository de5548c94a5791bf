// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Gives actions their shared defaults: name, shader source, colour and an emission count that
// emitting actions override.
void ParticleAction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Action\"");
    declare3dLayersShaderSource (c, "Particle/Rule/ParticleAction.kglsl");
}

double ParticleAction::getEmissionCount()
{
    // Zero lets sumEmissionCounts add up a mixed list without asking which actions emit.
    return 0.0;
}

std::uint32_t ParticleAction::getDisplayColour() const
{
    return 0xffbaa8fdu;
}

} // namespace vimor
