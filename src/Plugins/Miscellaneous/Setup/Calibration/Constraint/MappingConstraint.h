// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/Point3dConstraint.h"

namespace vimor
{
/**
    A calibration point whose world position was measured: its error is the distance, in metres,
    between the point's world position and measuredPosition. It takes part in both kinds of
    optimisation (its cost terms stop at the point's placements).

    @code
    mapping->surfacePoint.set (corner, true);
    mapping->measuredPosition.setValue (1.0, 2.0, 0.0);
    mapping->updateError();   // metres
    @endcode
*/
class MappingConstraint : public Point3dConstraint
{
    /** Declares measuredPosition. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MappingConstraint, Point3dConstraint);
    /** At the origin, with its errors in metres. */
    MappingConstraint();

    /** Sets measuredPosition (notified). */
    void setWorldPosition (const glm::vec3& position) override;
    /** The distance between the point's world position (its stage brought up to date first) and
        measuredPosition, in single precision; 0 without surfacePoint. */
    double computeError() override;

    /** Where the point was measured, in world coordinates. */
    Position3d measuredPosition;
};

} // namespace vimor
