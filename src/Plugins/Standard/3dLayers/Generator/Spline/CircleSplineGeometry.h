// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"

namespace vimor
{
/**
    The unit circle of the XY plane from (1, 0, 0), clockwise seen from +Z, in precision steps
    (a stored precision below 3 is used as 3): precision + 1 vertices, the last repeating the
    first, tangents the derivative with respect to u (length 2 pi); a closed strip "Circle" and
    the dots "Circle Dots".
*/
class CircleSplineGeometry : public ParametricGeometry
{
    /** Declares precision. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CircleSplineGeometry, ParametricGeometry);
    /** 50 steps. */
    CircleSplineGeometry();
    /** Destroys the members before the geometry. */
    ~CircleSplineGeometry() override;

    /** Regenerates on a change of precision. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The number of steps around the circle. */
    qel::StrictlyPositiveInteger precision;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
