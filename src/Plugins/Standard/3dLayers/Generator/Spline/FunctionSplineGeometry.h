// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"

namespace vimor
{
/**
    The path of a function from a percentage to a 3D position: the function sampled at
    precision + 1 inputs from 0 to 1 (precision inputs when closed, the strip then looping back
    to the first), with unit tangents from central differences and the shortest-arc frame of
    each. The default function is a keyframe function from (0, 0, 0) to (0, 0, 1). An open or
    closed strip "Function" and the dots "Function Dots" over every sample. Without a function
    there are no vertices; a closed curve of one sample has its one vertex at input 0.
*/
class FunctionSplineGeometry : public ParametricGeometry
{
    /** Declares function (propagating its children's changes), closed and precision. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionSplineGeometry, ParametricGeometry);
    /** No function until the declared default applies; open, 100 steps. */
    FunctionSplineGeometry();
    /** Releases the function. */
    ~FunctionSplineGeometry() override;

    /** Regenerates on a change of function (its keys included), closed or precision. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The Function({input=Percentage,output=Position3d}) sampled. */
    qel::ObjectOwnedPointer function { nullptr };
    /** Whether the strip loops back to its first sample. */
    qel::Boolean closed;
    /** The number of steps of an open curve. */
    qel::StrictlyPositiveInteger precision;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
