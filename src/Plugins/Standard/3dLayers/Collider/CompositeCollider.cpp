// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/CompositeCollider.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void CompositeCollider::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Collider/CompositeCollider.kglsl");
}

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
    colliders.set ({}, false);
}

} // namespace vimor
