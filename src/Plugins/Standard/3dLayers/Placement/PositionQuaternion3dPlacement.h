// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/**
    A placement by position and quaternion (x, y, z, w, w last): T(position) × Q(quaternion) ×
    T(−anchor). The quaternion is used as stored, never normalised: (0, 0, 0, 0) turns nothing,
    and a quaternion whose length is not 1 also scales.

    @code
    placement.setMatrix (rotationAndTranslation);   // quaternion and position taken from it
    @endcode
*/
class PositionQuaternion3dPlacement : public Placement3d
{
    /** Declares position and quaternion. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PositionQuaternion3dPlacement, Placement3d);
    /** At the origin, with the zero quaternion. */
    PositionQuaternion3dPlacement();

    /** The quaternion of the matrix's upper-left 3x3 (see quaternionFromMatrix), then the
        position from its fourth column; the anchor is not taken into account. */
    void setMatrix (const glm::mat4& matrix) override;
    /** T(position) × Q(quaternion) × T(−anchor). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** The quaternion (x, y, z, w) of a rotation matrix: of the four candidates w, x, y and z the
        largest is computed first, a tie keeping the earlier in that order. */
    static glm::vec4 quaternionFromMatrix (const glm::mat4& matrix) noexcept;
    /** The rotation matrix of the quaternion (x, y, z, w) as it is, not normalised. */
    static glm::mat4 matrixFromQuaternion (const glm::vec4& q) noexcept;

    /** Where the anchor lands. */
    Position3d position;
    /** The rotation, (x, y, z, w). */
    graphics::Vector4d quaternion;
};

} // namespace vimor
