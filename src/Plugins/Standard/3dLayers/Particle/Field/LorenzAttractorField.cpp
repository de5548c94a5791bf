// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/LorenzAttractorField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Publishes the field's parameters as named, typed variables with textual defaults. Most of those
// texts repeat the member initialisers in the header, so a changed default has to be edited in
// both places.
void LorenzAttractorField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LorenzAttractorField::sigma, "PositiveReal", "sigma", { { "default", "10.0" } });
    c.variable (&LorenzAttractorField::rho, "PositiveReal", "rho", { { "default", "28.0" } });
    c.variable (&LorenzAttractorField::beta, "PositiveReal", "beta", { { "default", "2.66666667" } });
    c.variable (&LorenzAttractorField::center, "Position3d", "center");
    // The header gives scale no initialiser, so 15 per axis comes from this text alone. With
    // center at 0, a particle at x = 2 reads the state x = 30.
    c.variable (&LorenzAttractorField::scale, "Size3d(Real)", "scale", { { "default", "{linked=True, x=15.0, y=15.0, z=15.0}" } });
    c.variable (&LorenzAttractorField::positionStrength, "Real", "positionStrength", { { "default", "1.0" } });
    c.variable (&LorenzAttractorField::velocityStrength, "Real", "velocityStrength");
    c.variable (&LorenzAttractorField::forceStrength, "Real", "forceStrength");
}

LorenzAttractorField::LorenzAttractorField()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
