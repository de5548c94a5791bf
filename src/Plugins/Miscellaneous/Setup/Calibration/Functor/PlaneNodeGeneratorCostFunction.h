// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

namespace vimor
{
/**
    A plane's size in a chain: the point (x, y, z) given by the previous cost function becomes
    (x × width, y, z × height), width and height being the generator's size, read through
    variable slots (used variables: width, height).
*/
class PlaneNodeGeneratorCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (PlaneNodeGeneratorCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class PlaneSizeFunctor;

    /** Without element. */
    PlaneNodeGeneratorCostFunction() = default;

    /** See the class. */
    std::vector<qel::Object*> getUsedVariables() override;
    void appendUsedVariables (std::vector<qel::Object*>& used) override;
    /** See the class; null with a message as the class says. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

} // namespace vimor
