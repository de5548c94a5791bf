// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/PlacementNodeModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void PlacementNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    c.variable (&PlacementNodeModifier::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'FreePositionOrientation3dPlacement void" } });
}

PlacementNodeModifier::PlacementNodeModifier()
{
    qel::parentDeclaredMembers (*this);
}

PlacementNodeModifier::~PlacementNodeModifier()
{
    transform.geometry.set (nullptr, false);
}

Geometry* PlacementNodeModifier::applyOperator (GraphicsRenderer&, Geometry& input, VertexMask*)
{
    auto* placed = placement.get();
    // The matrix is read again on each call, so a placement that has moved takes effect at the
    // next modify.
    transform.localMatrix.setMatrix (placed != nullptr ? placed->getMatrix() : glm::mat4 (1.0f));
    transform.geometry.set (&input, true);
    // The result is the modifier's own member: the next call rewrites this same object, so a
    // caller must not keep it as a snapshot of one input.
    return &transform;
}

} // namespace vimor
