// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vimor
{
class GroupConstraint;

/**
    Keeps the projected points of its group behind their projectors' near clipping distance: the
    error is the sum, over the projection constraints of the group (nested groups included), of
    how far each point's normalised depth falls below -1. It is always valid, has error 0 outside
    a group, and takes part in error-based optimisation only.

    @code
    group->constraints.add (zConstraint);
    zConstraint->updateError();   // 0.5 for one point at depth -1.5
    @endcode
*/
class ZConstraint : public AtomicConstraint
{
    QEL_OBJECT (ZConstraint, AtomicConstraint)

public:
    /** Errors in metres. */
    ZConstraint();

    /** True, whatever the weight. */
    bool isValid() override;
    /** The depth penalty over the group's projected points; 0 without group. */
    double computeError() override;

    /** Appends the projected position (u, v, depth) of every projection constraint among the
        children of group, in order, active or not, valid or not, going down nested groups;
        constraints without projector give none. */
    static void collectProjectedPoints (GroupConstraint& group, std::vector<glm::vec3>& points);
};

} // namespace vimor
