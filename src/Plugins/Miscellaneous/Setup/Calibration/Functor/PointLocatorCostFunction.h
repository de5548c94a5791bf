// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

namespace vimor
{
/**
    The start of a chain at a point locator: three outputs, the locator's position (read when the
    cost function is made, in single precision), whatever the parameters. It reads no real. A cost
    function given as previous is kept, unused.
*/
class PointLocatorCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (PointLocatorCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class PointLocatorFunctor;

    /** Without element. */
    PointLocatorCostFunction() = default;

    /** See the class; null with a message as the class says. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

} // namespace vimor
