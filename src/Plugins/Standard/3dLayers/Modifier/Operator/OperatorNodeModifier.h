// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorGeometry.h"

namespace vimor
{
/**
    The base of the node modifiers that build a new geometry from their input (mirror images,
    extrusions, points) rather than moving its vertices. modify asks applyOperator for the built
    geometry and returns the modifier's own OperatorGeometry over the input and that geometry,
    combined by the property operatorMode (the geometry's own mode object).

    @code
    Geometry* MyOperator::applyOperator (GraphicsRenderer&, Geometry& input, VertexMask*)
    {
        built.geometry.set (&input, true);
        return &built;   // or null, after recording why: the node then shows nothing
    }
    @endcode
*/
class OperatorNodeModifier : public NodeModifier
{
    /** Declares operatorMode (the output geometry's mode), default "replace", advanced. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OperatorNodeModifier, NodeModifier);
    /** Mode replace, no operator geometry. */
    OperatorNodeModifier();
    /** Lets go of the output geometry's halves. */
    ~OperatorNodeModifier() override;

    /** applyOperator's geometry combined with geometry by the mode: the output geometry, or null
        when applyOperator built nothing (even in append and prepend mode). */
    Geometry* modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask) override;
    /** Keeps a copy of frame for the operators that read the frame's time, then the element's
        post-update. */
    void postUpdate (FrameInformation& frame) override;

    /** Builds or refreshes the operator's geometry from input, extraMask being the mask an
        enclosing group passes down (null from a node's own stack); null after recording why.
        Called on every modify. */
    virtual Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) = 0;

    /** The geometry modify returns. */
    OperatorGeometry& getOutputGeometry() noexcept { return outputGeometry; }
    /** The copy of the last post-update's frame information. */
    const FrameInformation& getFrameInformation() const noexcept { return frameInformation; }

protected:
    /** The input and the operator's geometry, combined by operatorMode. */
    OperatorGeometry outputGeometry;
    /** The frame information of the last postUpdate. */
    FrameInformation frameInformation;
};

} // namespace vimor
