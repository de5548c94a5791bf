// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"

namespace vimor
{
/** A deprecated operator drawing its input under the matrix of a 3D placement (the input as it
    is without a placement). */
class PlacementNodeModifier : public OperatorNodeModifier
{
    /** Hides masks; declares placement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlacementNodeModifier, OperatorNodeModifier);
    /** No placement until the declared default applies. */
    PlacementNodeModifier();
    /** Lets the transform go of its input. */
    ~PlacementNodeModifier() override;

    /** The transform over input, under the placement's matrix or the identity. Never null. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;

    /** The transform geometry applyOperator returns. */
    HomogeneousTransformGeometry& getTransform() noexcept { return transform; }

    /** Where the input is drawn. */
    qel::OwnedPointer<Placement3d> placement;

private:
    HomogeneousTransformGeometry transform;
};

} // namespace vimor
