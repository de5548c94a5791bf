// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the condition's two settings with their defaults. The 0.1 for tolerance is also the
// field's initializer in the class, so the two have to be changed together.
void ColorParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorParticleCondition::tolerance, "Percentage", "tolerance", { { "default", "0.1" } });
    c.variable (&ColorParticleCondition::color, "ColorWithAlpha", "color", { { "default", "{red = 1, green = 1, blue = 1, alpha = 1}" } });
}

ColorParticleCondition::ColorParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
