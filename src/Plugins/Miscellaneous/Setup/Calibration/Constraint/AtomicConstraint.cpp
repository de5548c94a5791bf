// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"

namespace vimor
{
bool AtomicConstraint::addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message)
{
    if (! reportInvalidConstraint (message))
        return false;
    CostTermList terms;
    // A point, the placements above it and the projector's: a few terms, moved once at most.
    terms.reserve (8);
    if (! buildCostTerms (terms, message))
        return false;
    auto* costFunction = builder.buildCostFunction (terms, message);
    if (costFunction == nullptr)
        return false;
    costFunctions.push_back (costFunction);
    return true;
}

bool AtomicConstraint::buildCostTerms (CostTermList&, juce::String& message)
{
    message = "Constraint not supported";
    return false;
}

} // namespace vimor
