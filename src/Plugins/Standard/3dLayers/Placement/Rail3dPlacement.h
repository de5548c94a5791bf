// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/Segment.h"

namespace vimor
{
/**
    A placement at a fraction of the way along a segment, turned about the x axis by yaw:
    T(begin + (end − begin)·state) × Rx(yaw) × T(−anchor). The fraction is not clamped.

    @code
    rail.state.setValue (0.5);   // half way from begin to end
    @endcode
*/
class Rail3dPlacement : public Placement3d
{
    /** Declares rail (from (1, 0, 0) to (−1, 0, 0)), yaw (90°) and state. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Rail3dPlacement, Placement3d);
    /** At the start of the default rail, turned by 90°. */
    Rail3dPlacement();

    /** Moves to the start of the rail (state 0), whatever the matrix. */
    void setMatrix (const glm::mat4& matrix) override;
    /** T(p) × Rx(yaw) × T(−anchor), p on the rail at the fraction state holds (0 when state is
        not a number). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** The segment the placement moves along. */
    Segment3d rail;
    /** The turn about the x axis. */
    qel::Angle yaw;
    /** The fraction of the way from the rail's begin to its end. */
    qel::Percentage state;
};

} // namespace vimor
