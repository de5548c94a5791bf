// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Gives conditions their shared defaults: name, shader source, colour, no used elements and a
// neutral emission factor.
void ParticleCondition::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Condition\"");
    declare3dLayersShaderSource (c, "Particle/Rule/ParticleCondition.kglsl");
}

// Empty rather than pure, so that a condition without dependencies needs no override when its rule
// calls this.
void ParticleCondition::collectUsedElements (HelpersHost&)
{
}

double ParticleCondition::getProbability()
{
    // A condition that does not override this counts as holding in every step, so the estimate is
    // not lowered.
    return 1.0;
}

std::uint32_t ParticleCondition::getDisplayColour() const
{
    return 0xff59ae6fu;
}

} // namespace vimor
