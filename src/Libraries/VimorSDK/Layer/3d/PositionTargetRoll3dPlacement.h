// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/**
    A placement that looks from a position at a target point, turned about its own view axis by
    a roll: T(position) × Ry(yaw) × Rx(pitch) × Rz(roll) × T(−anchor). Its −Z axis points at the
    target and its +Y axis stays in the vertical plane through that direction before the roll. A
    target at the position looks along −Z; a target straight above or below looks up or down.

    @code
    placement.target.setValue (0.0, 0.0, -5.0);   // the identity from the origin
    @endcode
*/
class PositionTargetRoll3dPlacement : public Placement3d
{
    QEL_OBJECT (PositionTargetRoll3dPlacement, Placement3d)

public:
    /** Declares position, target and roll. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Position and target at the origin, roll 0. */
    PositionTargetRoll3dPlacement();

    /** Position from the matrix, target one metre along its −Z axis, and the roll that makes the
        matrix whatever the previous roll was. */
    void setMatrix (const glm::mat4& matrix) override;
    /** T(position) × Ry(yaw) × Rx(pitch) × Rz(roll) × T(−anchor). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** The matrix of the current position, target and anchor for a given roll. */
    glm::mat4 computeMatrixWithRoll (double rollAngle) const;

    /** Where the object is. */
    Position3d position;
    /** The point it looks at. */
    Position3d target;
    /** The turn about its view axis. */
    qel::SignedAngle roll;
};

} // namespace vimor
