// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/ColorizeParticleAction.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the colour the action applies, opaque white by default, and filters what is loaded
// from saved files.
void ColorizeParticleAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorizeParticleAction::color, "ColorWithAlpha", "color", { { "default", "{red = 1, green = 1, blue = 1, alpha = 1}" } });
}

ColorizeParticleAction::ColorizeParticleAction()
{
    qel::parentDeclaredMembers (*this);
}

bool ColorizeParticleAction::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Neither name matches a variable declared above. Returning true reports them as handled
    // without calling the base class.
    if (name == "progressive" || name == "progressionSpeed")
        return true;
    return ParticleAction::loadVariable (importer, name);
}

} // namespace vimor
