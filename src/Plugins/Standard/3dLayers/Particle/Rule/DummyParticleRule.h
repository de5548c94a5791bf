// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

namespace vimor
{
/** The rule that does nothing: it fires for every particle and changes none. A particle system
    without an active rule runs one, so that the update shader's rule list is never empty. */
class DummyParticleRule : public ParticleRule
{
    QEL_OBJECT (DummyParticleRule, ParticleRule)

public:
    /** A rule with the default group filter. */
    DummyParticleRule();
};

} // namespace vimor
