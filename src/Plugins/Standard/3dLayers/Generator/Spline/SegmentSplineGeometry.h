// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Type/Segment.h"

namespace vimor
{
/**
    A straight segment from segment.begin to segment.end cut into precision steps: precision + 1
    vertices, tangent the segment vector, one frame for all of them (a zero-length segment takes
    the frame of (0, 0, 1)); an open strip "Segment" and the dots "Segment Dots".
*/
class SegmentSplineGeometry : public ParametricGeometry
{
    /** Declares segment and precision. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SegmentSplineGeometry, ParametricGeometry);
    /** From (0, 0, 0) to (1, 0, 0) in one step. */
    SegmentSplineGeometry();
    /** Destroys the members before the geometry. */
    ~SegmentSplineGeometry() override;

    /** Regenerates on a change of segment or precision. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The two ends, in metres. */
    Segment3d segment;
    /** The number of steps. */
    qel::StrictlyPositiveInteger precision;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
