// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/AgeParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void AgeParticleCondition::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Rule/AgeParticleCondition.kglsl");
    c.attribute ("mainValue", "\"threshold\"");
}

void AgeParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AgeParticleCondition::threshold, "Percentage", "threshold", { { "default", "0.5" }, { "maximum", "0.99" } });
}

AgeParticleCondition::AgeParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
