// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/MappingConstraint.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ConstraintGeometry.h"

#include <glm/geometric.hpp>

namespace vimor
{
// Measures how far a calibration point, held by the base class, lies in the world from the
// position stored through setWorldPosition.
void MappingConstraint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MappingConstraint::measuredPosition, "Position3d", "measuredPosition");
}

MappingConstraint::MappingConstraint()
{
    qel::parentDeclaredMembers (*this);
    createErrorValues (qel::findClassByName ("PositiveMeters"));
}

void MappingConstraint::setWorldPosition (const glm::vec3& position)
{
    measuredPosition.setValue (position, true);
}

double MappingConstraint::computeError()
{
    auto* point = surfacePoint.get();
    // An error of 0 here also looks like a perfect match; isValid is what tells the two apart.
    if (point == nullptr)
        return 0.0;
    updateStageAround (*point);
    // A point at (1, 2, 0.5) measured at (1, 2, 0) gives 0.5.
    return glm::distance (computePointWorldPosition (*point), glm::dvec3 (measuredPosition.getVector()));
}

} // namespace vimor
