// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/GravityField.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
// Exposes the constant force; its default is the text form of the vector the constructor builds.
void GravityField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GravityField::force, "Vector3d(Real)", "force", { { "default", "{x=0.0, y=-0.1, z=0.0}" } });
}

// The component class passed here has to agree with the declared type Vector3d(Real).
GravityField::GravityField() : force (qel::classOf<qel::Real>(), 0.0, -0.1, 0.0)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
