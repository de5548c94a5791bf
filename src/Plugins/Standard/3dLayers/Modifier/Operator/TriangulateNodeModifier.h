// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/OperatorNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/TriangulateGeometry.h"

namespace vimor
{
/**
    Fills the outlines of its input with triangles. The transform decorators around the input are
    peeled off first: the outline is triangulated in its own space and the triangles are drawn
    through the same transform as the outline. The triangulation's variables are the modifier's.
*/
class TriangulateNodeModifier : public OperatorNodeModifier
{
    /** Hides masks; declares the triangulation's variables (the buffer-array ones, then
        windingOrder), stored in the triangulation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TriangulateNodeModifier, OperatorNodeModifier);
    /** An empty triangulation drawn through the identity. */
    TriangulateNodeModifier();
    /** Lets go of the triangulation. */
    ~TriangulateNodeModifier() override;

    /** The triangulation of input: the triangulation itself when no transform surrounds the
        outline, else the transform decorator over it; null when the triangulation fails. */
    Geometry* applyOperator (GraphicsRenderer& renderer, Geometry& input, VertexMask* extraMask) override;
    /** The element's check, then the triangulation's error (or else warning) text. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The triangles. */
    TriangulateGeometry& getTriangulation() noexcept { return triangulation; }
    /** The transform the triangles are drawn through when the outline had one. */
    HomogeneousTransformGeometry& getTransform() noexcept { return transform; }

private:
    TriangulateGeometry triangulation;
    HomogeneousTransformGeometry transform;
};

} // namespace vimor
