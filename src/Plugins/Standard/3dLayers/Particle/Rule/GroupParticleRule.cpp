// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/GroupParticleRule.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void GroupParticleRule::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Rule/GroupParticleRule.kglsl");
    c.attribute ("creatableInteractively", "False");
}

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
    return sumEmissionCounts (rules);
}

} // namespace vimor
