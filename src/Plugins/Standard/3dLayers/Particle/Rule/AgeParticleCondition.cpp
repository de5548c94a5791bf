// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the one setting of the condition; the age test itself is not made here. The maximum of
// 0.99 keeps the event before the end of life: at 9.9 s for a 10 s particle.
void AgeParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AgeParticleCondition::threshold, "Percentage", "threshold", { { "default", "0.5" }, { "maximum", "0.99" } });
}

AgeParticleCondition::AgeParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
