// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/AttractorField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Exposes the attractor's point and its two force parameters as variables of the field. The
// defaults of power and disperser repeat the header's initialisers, so both places change
// together.
void AttractorField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AttractorField::position, "Position3d", "position");
    c.variable (&AttractorField::power, "Real", "power", { { "default", "0.1" } });
    c.variable (&AttractorField::disperser, "PositiveReal", "disperser", { { "default", "1.0" } });
}

AttractorField::AttractorField()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
