// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void AgeParticleAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AgeParticleAction::value, "Percentage", "value", { { "default", "0.0" } });
    c.variable (&AgeParticleAction::incremental, "Boolean", "incremental", { { "default", "False" } });
}

AgeParticleAction::AgeParticleAction()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
