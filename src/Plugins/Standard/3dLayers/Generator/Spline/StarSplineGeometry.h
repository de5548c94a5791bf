// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"

namespace vimor
{
/**
    A star of the XY plane with branchesCount points: 2 branchesCount corners alternating between
    outerRadius (the first, at (outerRadius, 0, 0)) and innerRadius, clockwise seen from +Z, each
    edge in precision steps; 2 precision branchesCount + 1 vertices, the last repeating the first.
    Tangents have the length of the perimeter. The dots "Star dots" come before the closed strip
    "Star".

    A change raises branchesCount below 2 to 2, lowers a changed innerRadius above outerRadius to
    it and raises a changed outerRadius below innerRadius to it, in volatile transactions.
*/
class StarSplineGeometry : public ParametricGeometry
{
    /** Declares precision, innerRadius, outerRadius and branchesCount. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StarSplineGeometry, ParametricGeometry);
    /** 6 branches between radii 0.5 and 1, 5 steps per edge. */
    StarSplineGeometry();
    /** Destroys the members before the geometry. */
    ~StarSplineGeometry() override;

    /** Corrects the counts and radii, then regenerates. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The number of steps per edge. */
    qel::StrictlyPositiveInteger precision;
    /** The radius of the inner corners. */
    qel::PositiveMeters innerRadius;
    /** The radius of the outer corners (the points). */
    qel::PositiveMeters outerRadius;
    /** The number of points. */
    qel::StrictlyPositiveInteger branchesCount;

protected:
    void generateVertices() override;
    void generatePrimitives() override;
};

} // namespace vimor
