// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/**
    Sets the particle's age to value × its lifetime, or advances it by that much when
    incremental; the age stays within 0 and the lifetime. An age at the lifetime removes the
    particle at its next step.

    @code
    action.value.setValue (0.5, true); // a 4 s particle is now 2 s old
    @endcode
*/
class AgeParticleAction : public ParticleAction
{
    /** Declares value and incremental. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AgeParticleAction, ParticleAction);
    /** Sets the age to 0. */
    AgeParticleAction();

    /** The relative age set, or added when incremental. */
    qel::Percentage value;
    /** Whether value is added to the age rather than set. */
    qel::Boolean incremental;
};

} // namespace vimor
