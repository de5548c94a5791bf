// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/RandomParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the two parameters of the random events; the emission probability stays the inherited
// 1, whatever their values.
void RandomParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RandomParticleCondition::randomness, "Percentage", "randomness", { { "default", "1.0" } });
    // The declared defaults match the header's initialisers and must be changed together. A
    // lifetime of 6 with 3 events gives a period of 2.
    c.variable (&RandomParticleCondition::eventsPerParticle, "PositiveReal", "eventsPerParticle", { { "default", "1" } });
}

RandomParticleCondition::RandomParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
