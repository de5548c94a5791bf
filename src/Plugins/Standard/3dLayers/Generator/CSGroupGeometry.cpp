// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/CSGroupGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Publishes the settings of the distance merge as named variables and parents them to the group,
// while drawing and bounds stay with SelectionGroupGeometry.
void CSGroupGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CSGroupGeometry::mergeOptions, "SdfMergeOptions", "mergeOptions");
    c.variable (&CSGroupGeometry::inverse, "Boolean", "inverse");
    c.variable (&CSGroupGeometry::distanceOffset, "Real", "distanceOffset");
    c.variable (&CSGroupGeometry::texCoordsBlend, "PositiveReal", "texCoordsBlend");
    c.variable (&CSGroupGeometry::normalsBlend, "PositiveReal", "normalsBlend");
}

CSGroupGeometry::CSGroupGeometry() : SelectionGroupGeometry (staticMetaClass)
{
    // Runs in the constructor body, when the base and all members exist, so each declared member
    // can be given this group as parent.
    qel::parentDeclaredMembers (*this);
}

CSGroupGeometry::~CSGroupGeometry() = default;

} // namespace vimor
