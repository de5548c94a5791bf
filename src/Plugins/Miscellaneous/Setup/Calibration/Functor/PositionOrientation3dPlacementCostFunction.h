// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlacementFunctor.h"

namespace vimor
{
/**
    A placement in a chain. The cost term's option (a boolean) gives the direction: false carries
    the previous point from the placement's local space to world space (minus the anchor, then
    rotations about x, y and z, plus the position), true from world space to local space (the
    inverse). Position and orientation are read through variable slots (used variables: position
    x, y, z, orientation x, y, z); the anchor is read once.

    Making the cost function sets the orientation's order to "xyz" (in a volatile transaction;
    the angles are converted so that the rotation stays the same).
*/
class PositionOrientation3dPlacementCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (PositionOrientation3dPlacementCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class PositionOrientation3DPlacementFunctor;

    /** Without element. */
    PositionOrientation3dPlacementCostFunction() = default;

    /** See the class. */
    std::vector<qel::Object*> getUsedVariables() override;
    void appendUsedVariables (std::vector<qel::Object*>& used) override;
    /** See the class; null with a message as the class says. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;

private:
    PreparedPlacements preparedPlacements;
};

} // namespace vimor
