// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void ColorParticleCondition::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Particle/Rule/ColorParticleCondition.kglsl");
    c.attribute ("mainValue", "\"color\"");
    c.attribute ("secondValue", "\"tolerance\"");
}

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
