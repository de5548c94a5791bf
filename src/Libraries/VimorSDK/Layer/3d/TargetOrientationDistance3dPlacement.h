// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"

namespace vimor
{
/**
    A placement that orbits a target point: the object looks along its −Z axis at the target
    from distance metres away, turned by the orientation. The matrix is T(eye) × R(orientation) ×
    T(−anchor), with eye = target − distance × R(orientation)·(0, 0, −1).

    @code
    TargetOrientationDistance3dPlacement orbit (glm::vec3 (0.0f), 3.5, glm::vec3 (0.0f));   // eye at (0, 0, 3.5)
    @endcode
*/
class TargetOrientationDistance3dPlacement : public Placement3d
{
    QEL_OBJECT (TargetOrientationDistance3dPlacement, Placement3d)

public:
    /** Declares target, orientation and distance. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Target at the origin, unrotated, distance 1. */
    TargetOrientationDistance3dPlacement();
    /** Target, distance and orientation angles (radians, order xyz), notified. */
    TargetOrientationDistance3dPlacement (const glm::vec3& targetPoint, double distanceToTarget, const glm::vec3& angles);

    /** Orientation from matrix, distance 1 when it was 0, and the target distance ahead of the
        matrix's translation. The anchor is not taken into account. */
    void setMatrix (const glm::mat4& matrix) override;
    /** Moves the target so that the eye lands on p. */
    void setPosition (const glm::vec3& p) override;
    /** T(eye) × R(orientation) × T(−anchor). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** Where the object is: the target minus distance times the forward direction. */
    glm::vec3 getEye() const;

    /** The point looked at. */
    Position3d target;
    /** The rotation. */
    EulerAngles orientation;
    /** The distance from the eye to the target. */
    qel::PositiveReal distance { 1.0 };
};

} // namespace vimor
