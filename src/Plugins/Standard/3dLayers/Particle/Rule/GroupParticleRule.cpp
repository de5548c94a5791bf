// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/GroupParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Holds an ordered list of sub-rules and estimates the group's emission as the sum of theirs.
void GroupParticleRule::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupParticleRule::rules, "OwnedVector(ParticleRule)", "rules");
}

GroupParticleRule::GroupParticleRule()
{
    qel::parentDeclaredMembers (*this);
}

GroupParticleRule::~GroupParticleRule()
{
    rules.clear (false);
}

double GroupParticleRule::getEmissionCount()
{
    // Sub-rules counting 2 and 3 give 5; an empty list gives 0, and null entries are skipped.
    return sumEmissionCounts (rules);
}

} // namespace vimor
