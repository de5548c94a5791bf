// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

namespace vimor
{
/**
    The start of a chain at one point of a pattern locator: three outputs, the position of the
    pattern point whose index is the cost term's option (an integer), read when the cost function
    is made. An index outside the locator's points, or an option that is no integer, refuses the
    chain with "Could not find pattern point " + the index (-1 for no integer) + " of " + the
    locator's friendly name.
*/
class PatternLocatorCostFunction : public ElementToCostFunctionWrapper
{
    QEL_OBJECT (PatternLocatorCostFunction, ElementToCostFunctionWrapper)

public:
    /** The cost function's functor. */
    class PatternLocatorFunctor;

    /** Without element. */
    PatternLocatorCostFunction() = default;

    /** See the class; null with a message as the class says. */
    ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                             ceres::CostFunction* previous, juce::String& message) override;
};

} // namespace vimor
