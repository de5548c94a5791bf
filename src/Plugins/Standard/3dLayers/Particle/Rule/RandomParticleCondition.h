// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
/**
    Pseudo-random events spread over a particle's life: about eventsPerParticle of them, at a
    phase set by the particle's seed. The phase value runs from 0 to 100 once per event period
    (lifetime / eventsPerParticle), shifted by seed × 200 × randomness; the condition holds in the
    step where it passes 50, and in every step when a step is at least one period long. With
    randomness 0 every particle has its events at the same relative ages.
*/
class RandomParticleCondition : public ParticleCondition
{
    /** Declares randomness and eventsPerParticle. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RandomParticleCondition, ParticleCondition);
    /** Fully random, one event per particle. */
    RandomParticleCondition();

    /** How much the seed shifts the events' phase. */
    qel::Percentage randomness { 1.0 };
    /** The events over one life. */
    qel::PositiveReal eventsPerParticle { 1.0 };
};

} // namespace vimor
