// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"

#include "Plugins/Miscellaneous/Setup/Calibration/CeresProblemBuilder.h"

namespace vimor
{
bool AtomicConstraint::addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message)
{
    if (! reportInvalidConstraint (message))
        return false;
    // The constraints of a problem take turns with one list, its storage kept on the thread; a
    // chain built while this one is (by a wrapper) takes a list of its own.
    thread_local CostTermList spare;
    CostTermList terms;
    terms.swap (spare);
    // A point, the placements above it and the projector's: a few terms, moved once at most.
    terms.reserve (8);
    const bool built = buildCostTerms (terms, message);
    auto* costFunction = built ? builder.buildCostFunction (terms, message) : nullptr;
    terms.clear();
    if (spare.capacity() < terms.capacity())
        spare.swap (terms);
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
