// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Gives elements and renderables the same owned placement through two parallel classes with
// different bases, so a change to one usually belongs in the other too. Both declare a
// PositionOrientationSize3dPlacement as default, and both matrix getters fall back to the identity
// while the pointer is null.
void Placed3dElement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Placed3dElement::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
}

Placed3dElement::Placed3dElement()
{
    qel::parentDeclaredMembers (*this);
}

glm::mat4 Placed3dElement::getPlacementMatrix() const
{
    auto* p = getPlacement();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

void Placed3dRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Placed3dRenderable::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
}

Placed3dRenderable::Placed3dRenderable()
{
    qel::parentDeclaredMembers (*this);
}

glm::mat4 Placed3dRenderable::getPlacementMatrix() const
{
    auto* p = getPlacement();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

} // namespace vimor
