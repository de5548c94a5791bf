// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/FrictionField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Exposes the damping coefficient and makes it a child of the field; its default of 1 is also
// written in the header.
void FrictionField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FrictionField::coefficient, "PositiveReal", "coefficient", { { "default", "1.0" } });
}

FrictionField::FrictionField()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
