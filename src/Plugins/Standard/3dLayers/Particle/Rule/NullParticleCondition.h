// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
/** The condition that always holds: its rule acts on every particle its group filter lets
    through, in every step. Named "Group" after that. */
class NullParticleCondition : public ParticleCondition
{
    /** Declares the friendly name "Group" and the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (NullParticleCondition, ParticleCondition);
    NullParticleCondition() = default;

    /** 1. */
    double getProbability() override;
};

} // namespace vimor
