// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ZConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/GroupConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"

namespace vimor
{
// Turns the depths of the points projected within an enclosing group into one penalty:
// computeError finds the group, has collectProjectedPoints walk it recursively, and adds up how
// far the depths lie below -1.
ZConstraint::ZConstraint()
{
    createErrorValues (qel::findClassByName ("PositiveMeters"));
}

bool ZConstraint::isValid()
{
    return true;
}

double ZConstraint::computeError()
{
    auto* group = findParentOfClass<GroupConstraint>();
    if (group == nullptr)
        return 0.0;
    std::vector<glm::vec3> points;
    collectProjectedPoints (*group, points);
    double penalty = 0.0;
    // Depths of -1.5, 0.2 and -3 give 0.5 + 0 + 2 = 2.5. A depth of exactly -1 adds nothing, so
    // the error grows from 0 without a jump.
    for (const auto& p : points)
        if (p.z < -1.0f)
            penalty += -1.0 - (double) p.z;
    return penalty;
}

void ZConstraint::collectProjectedPoints (GroupConstraint& group, std::vector<glm::vec3>& points)
{
    for (int i = 0; i < group.constraints.size(); ++i)
    {
        auto* child = group.constraints.get (i);
        if (auto* projection = qel::dynamicCast<ProjectionConstraint> (child))
        {
            glm::dvec3 projected;
            // A projection that fails adds no entry, so points can be shorter than the number of
            // projection constraints.
            if (projection->computeProjectedPosition (projected))
                points.push_back (glm::vec3 (projected));
        }
        else if (auto* nested = qel::dynamicCast<GroupConstraint> (child))
            collectProjectedPoints (*nested, points);
    }
}

} // namespace vimor
