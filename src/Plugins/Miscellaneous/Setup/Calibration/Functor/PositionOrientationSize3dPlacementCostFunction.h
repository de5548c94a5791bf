// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Functor/PlacementFunctor.h"

namespace vimor
{
/**
    A placement with a size in a chain: as PositionOrientation3dPlacementCostFunction with the
    size applied after the anchor (local to world) or divided out before it (world to local).
    Used variables: position x, y, z, orientation x, y, z, size x, y, z.

    Making the cost function sets the orientation's order to "xyz" (the rotation stays the
    same) and unlinks the size, each in a volatile transaction.
*/
class PositionOrientationSize3dPlacementCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (PositionOrientationSize3dPlacementCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class PositionOrientationSize3DPlacementFunctor;

    /** Without element. */
    PositionOrientationSize3dPlacementCostFunction() = default;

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
