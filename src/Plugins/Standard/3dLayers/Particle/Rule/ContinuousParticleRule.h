// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

namespace vimor
{
/** An abstract kind of rule kept for the registry; nothing derives from it and it carries no
    shader source, so it is never composed into an update shader. */
class ContinuousParticleRule : public ParticleRule
{
    QEL_OBJECT (ContinuousParticleRule, ParticleRule)

protected:
    ContinuousParticleRule() = default;
};

} // namespace vimor
