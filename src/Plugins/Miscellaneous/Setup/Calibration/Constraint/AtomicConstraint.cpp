// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"

namespace vimor
{
namespace
{
/** The chain of cost functions of terms, made by builder; null with the reason in message. */
ceres::CostFunction* buildCostFunction (CeresProblemBuilder&, const CostTermList&, juce::String& message)
{
    message = "No least-squares problem builder";
    return nullptr;
}
} // namespace

bool AtomicConstraint::addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message)
{
    if (! reportInvalidConstraint (message))
        return false;
    CostTermList terms;
    if (! buildCostTerms (terms, message))
        return false;
    auto* costFunction = buildCostFunction (builder, terms, message);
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
