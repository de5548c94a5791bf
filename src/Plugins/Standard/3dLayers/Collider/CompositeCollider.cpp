// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/CompositeCollider.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the selection as the composite's own variable, parents it on construction and empties
// it on destruction.
void CompositeCollider::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeCollider::colliders, "ColliderSelection", "colliders");
}

CompositeCollider::CompositeCollider()
{
    qel::parentDeclaredMembers (*this);
}

CompositeCollider::~CompositeCollider()
{
    // The body runs before colliders itself is destroyed.
    colliders.set ({}, false);
}

} // namespace vimor
