// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/VortexField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Publishes the vortex's settings and gives its two owned pointers their default objects. The
// constructor leaves both pointers empty, so placement and attenuation exist only once these
// defaults are applied or something sets them.
void VortexField::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VortexField::strength, "Real", "strength", { { "default", "1.0" } });
    c.variable (&VortexField::attraction, "Real", "attraction");
    c.variable (&VortexField::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientation3dPlacement void" } });
    c.variable (&VortexField::attenuation, "OwnedPointer(Function({input=PositiveMeters,output=Percentage}))", "attenuation",
                { { "default", "=> 'FalloffFunction(PositiveMeters) void" } });
}

VortexField::VortexField()
{
    qel::parentDeclaredMembers (*this);
}

VortexField::~VortexField()
{
    // The destructor body runs before any member is destroyed, so both objects are let go while
    // the field is still whole.
    placement.set (nullptr, false);
    attenuation.set (nullptr, false);
}

} // namespace vimor
