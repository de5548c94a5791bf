// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/CollisionResponse.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares type, position and normal as the record's variables and makes them its children on
// construction.
void CollisionResponse::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CollisionResponse::type, "Real", "type");
    c.variable (&CollisionResponse::position, "Position3d", "position");
    c.variable (&CollisionResponse::normal, "Position3d", "normal");
}

CollisionResponse::CollisionResponse() : Object (staticMetaClass)
{
    // Called in the body, when the three members are already built.
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
