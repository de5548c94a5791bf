// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleRule.h"

namespace vimor
{
/**
    Rules that fire together: the group fires for a particle when every active sub-rule does
    (each applying its own group filter; the group's own filter is not consulted), and then
    executes them all in order until one removes the particle. With no sub-rule it fires and
    does nothing. Not creatable interactively.

    @code
    group.rules.append (ageRule, true);
    group.rules.append (colourRule, true); // both actions run only where both conditions hold
    @endcode
*/
class GroupParticleRule : public ParticleRule
{
    /** Declares rules. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupParticleRule, ParticleRule);
    /** No sub-rule. */
    GroupParticleRule();
    /** Destroys the sub-rules. */
    ~GroupParticleRule() override;

    /** The sub-rules' emission counts summed, whatever their activation. */
    double getEmissionCount() override;

    /** The sub-rules, in order. */
    qel::OwnedVector<ParticleRule> rules;
};

} // namespace vimor
