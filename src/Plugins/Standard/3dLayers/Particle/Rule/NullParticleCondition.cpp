// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Supplies the shader source, the display name and the neutral probability of the condition that
// an event rule falls back on when its own is emptied.
void NullParticleCondition::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Group\"");
    declare3dLayersShaderSource (c, "Particle/Rule/NullParticleCondition.kglsl");
}

double NullParticleCondition::getProbability()
{
    // Leaves the rule's sum as it is: actions emitting 3 are estimated at 3.
    return 1.0;
}

} // namespace vimor
