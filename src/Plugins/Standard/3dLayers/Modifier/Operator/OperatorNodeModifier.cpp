// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void OperatorNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    // The declared property is the mode object inside outputGeometry itself, so a changed value
    // applies to the returned geometry with no second copy to keep in step.
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<OperatorNodeModifier&> (o).outputGeometry.operatorMode; },
                       "GeometryOperatorMode", "operatorMode", { { "default", "\"replace\"" }, { "advanced", "True" } });
}

OperatorNodeModifier::OperatorNodeModifier()
{
    // The mode is a property of the modifier: its changes reach the modifier through the geometry.
    outputGeometry.setParent (this);
}

OperatorNodeModifier::~OperatorNodeModifier() = default;

Geometry* OperatorNodeModifier::modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask)
{
    // The operator runs first. When it returns null the method leaves before touching geometry,
    // which keeps the input of an earlier call.
    outputGeometry.operatorGeometry.set (applyOperator (renderer, geometry, extraMask), true);
    if (outputGeometry.getOperatorGeometry() == nullptr)
        return nullptr;
    outputGeometry.geometry.set (&geometry, true);
    return &outputGeometry;
}

void OperatorNodeModifier::postUpdate (FrameInformation& frame)
{
    if (&frame != &frameInformation)
        frame.copyTo (frameInformation);
    // The copy above comes first, so getFrameInformation already gives the new frame while the
    // base class runs its post-update.
    NodeModifier::postUpdate (frame);
}

} // namespace vimor
