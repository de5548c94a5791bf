// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
/**
    Holds in the one step during which a particle's age passes the fraction threshold of its
    lifetime: age > lifetime × threshold and age − deltaTime <= lifetime × threshold, the age
    having already been advanced by the step.

    @code
    condition.threshold.setValue (0.5, true); // fires once, half way through each life
    @endcode
*/
class AgeParticleCondition : public ParticleCondition
{
    /** Declares threshold (at most 0.99). */
    VIMOR_OBJECT_DECLARING_VARIABLES (AgeParticleCondition, ParticleCondition);
    /** Half way. */
    AgeParticleCondition();

    /** The fraction of the lifetime at which the event happens. */
    qel::Percentage threshold { 0.5 };
};

} // namespace vimor
