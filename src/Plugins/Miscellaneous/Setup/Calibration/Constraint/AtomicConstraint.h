// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/State/State.h"
#include "Plugins/Miscellaneous/Setup/Calibration/CalibrationConstraint.h"

#include <vector>

namespace vimor
{
/** One step of a constraint's measurement for the least-squares problem: an element (a locator, a
    placement, a frustum, the constraint itself) and the options of its cost function (void, a
    boolean or an integer). */
struct CostTerm
{
    /** The element whose cost function the term becomes. */
    Element* element = nullptr;
    /** Its options. */
    qel::State option;
};

/** A constraint's terms, innermost first: the element giving the point, those carrying it, then
    the constraint. */
using CostTermList = std::vector<CostTerm>;

/**
    The base of every constraint that contributes one cost function to a least-squares problem: it
    describes its measurement as a list of cost terms (buildCostTerms), which the problem builder
    turns into a chain of cost functions. Constraints that keep the default list take part in
    error-based optimisation only.

    @code
    vimor::CostTermList terms;
    juce::String message;
    if (! constraint.buildCostTerms (terms, message))
        report (message);   // "Constraint not supported" for error-only constraints
    @endcode
*/
class AtomicConstraint : public CalibrationConstraint
{
    QEL_OBJECT (AtomicConstraint, CalibrationConstraint)

public:
    /** No terms yet. */
    AtomicConstraint() = default;

    /** Not valid: false with "Constraint " + name + " is not valid". Otherwise builds the cost
        terms (false with buildCostTerms's reason), has builder turn them into one cost function
        (false with the builder's reason when it gives none) and appends it. */
    bool addCostFunctions (CeresProblemBuilder& builder, std::vector<ceres::CostFunction*>& costFunctions, juce::String& message) override;

    //==============================================================================
    // Atomic constraint operations, in slot order

    /** Appends the constraint's cost terms to terms; here false with "Constraint not supported". */
    virtual bool buildCostTerms (CostTermList& terms, juce::String& message);
};

} // namespace vimor
