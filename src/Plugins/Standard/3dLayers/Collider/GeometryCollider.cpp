// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/GeometryCollider.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"

namespace vimor
{
// Declares the geometry pointer and both matrices, parents them on construction and clears the
// pointer on destruction.
void GeometryCollider::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GeometryCollider::geometry, "WeakPointer(Geometry)", "geometry");
    // The two matrices are separate variables: setting one here does not update the other.
    c.variable (&GeometryCollider::worldMatrix, "Matrix4d", "worldMatrix", { { "dynamic", "True" } });
    c.variable (&GeometryCollider::inverseWorldMatrix, "Matrix4d", "inverseWorldMatrix", { { "dynamic", "True" } });
}

GeometryCollider::GeometryCollider()
{
    qel::parentDeclaredMembers (*this);
}

GeometryCollider::~GeometryCollider()
{
    // Done while the members and the Collider base still exist.
    geometry.set (nullptr, false);
}

} // namespace vimor
