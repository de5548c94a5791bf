// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GroupGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"

namespace vimor
{
/**
    A constructive solid geometry group. On the processor it is the plain group of its member
    geometries (drawn, counted and bounded as a SelectionGroupGeometry); in shaders its signed
    distance is the members' distances merged in order by mergeOptions, less distanceOffset,
    negated when inverse is set, and its surface attributes are the members' blended near their
    surfaces (texture coordinates over texCoordsBlend, the rest over normalsBlend).

    @code
    group.setGeometries ({ &box, &sphere });
    group.mergeOptions.set (vimor::SdfMerger::subtract, 1.0, nullptr, 0.0);   // the box less the sphere
    @endcode
*/
class CSGroupGeometry : public SelectionGroupGeometry
{
    /** Declares mergeOptions, inverse, distanceOffset, texCoordsBlend and normalsBlend. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CSGroupGeometry, SelectionGroupGeometry);
    /** No member; the values of the types (pass-through at opacity 0, no offset, no blending). */
    CSGroupGeometry();
    /** Destroys the members before the group. */
    ~CSGroupGeometry() override;

    /** How each member's distance merges into the running result. */
    SdfMergeOptions mergeOptions;
    /** Swaps inside and outside. */
    qel::Boolean inverse;
    /** Metres by which the solid grows (shrinks when negative). */
    qel::Real distanceOffset;
    /** The band around each member's surface over which texture coordinates blend. */
    qel::PositiveReal texCoordsBlend;
    /** The band over which normals, tangents, bitangents and colours blend. */
    qel::PositiveReal normalsBlend;
};

} // namespace vimor
