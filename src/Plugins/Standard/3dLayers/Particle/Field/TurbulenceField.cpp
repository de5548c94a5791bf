// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/TurbulenceField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Publishes the noise, its clock and the strengths as declared variables. The two strengths
// without a default here have no initialiser in the header either, so by default the noise acts
// through the force alone.
void TurbulenceField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TurbulenceField::noise, "ProcessedNoiseFunction", "noise");
    // The default length is infinite, so the noise can keep drifting however long the particle
    // system runs.
    c.variable (&TurbulenceField::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    c.variable (&TurbulenceField::curlNoise, "Boolean", "curlNoise", { { "default", "True" } });
    c.variable (&TurbulenceField::forceStrength, "PositiveReal", "forceStrength", { { "default", "50.0" } });
    c.variable (&TurbulenceField::velocityStrength, "PositiveReal", "velocityStrength", { { "advanced", "True" } });
    c.variable (&TurbulenceField::positionStrength, "PositiveReal", "positionStrength", { { "advanced", "True" } });
}

TurbulenceField::TurbulenceField()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
