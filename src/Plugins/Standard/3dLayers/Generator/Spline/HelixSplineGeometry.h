// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"
#include "Libraries/VimorSDK/Type/Interval.h"

namespace vimor
{
/**
    A helix around the Y axis from y = -1 to y = 1, turning from angleBegin to angleEnd in
    precision steps: precision + 1 vertices whose radius runs from radius.end towards radius.begin
    (reaching end + (begin - end) n / (n + 1) at the last vertex, and u n / (n + 1) there: kept,
    since stored scenes render so). The frame's bitangent points away from the axis. An open strip
    "Helix" and the dots "Helix points". A precision changed below 1 is set to 1.
*/
class HelixSplineGeometry : public ParametricGeometry
{
    /** Declares precision, radius, angleBegin and angleEnd. */
    VIMOR_OBJECT_DECLARING_VARIABLES (HelixSplineGeometry, ParametricGeometry);
    /** Five turns in 1000 steps, radius from 2 to 0. */
    HelixSplineGeometry();
    /** Destroys the members before the geometry. */
    ~HelixSplineGeometry() override;

    /** Corrects precision, then regenerates, on a change of precision, the angles or radius. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The number of steps. */
    qel::StrictlyPositiveInteger precision;
    /** The radius: end at the first vertex, towards begin at the last. */
    Interval radius;
    /** The angle of the first vertex around Y. */
    qel::Angle angleBegin;
    /** The angle of the last vertex around Y. */
    qel::Angle angleEnd;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
