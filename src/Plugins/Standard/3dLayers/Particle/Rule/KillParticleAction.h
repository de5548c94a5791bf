// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleAction.h"

namespace vimor
{
/** Removes the particle: the later actions of its list and, in a rule, the later rules do not
    run for it; in an emitting action's list the child is not written. */
class KillParticleAction : public ParticleAction
{
    QEL_OBJECT (KillParticleAction, ParticleAction)

public:
    KillParticleAction() = default;
};

} // namespace vimor
