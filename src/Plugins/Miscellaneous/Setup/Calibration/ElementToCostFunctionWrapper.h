// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/AtomicConstraint.h"

#include <vector>

namespace ceres
{
class CostFunction;
}

namespace vimor
{
class CeresProblemBuilder;

/**
    Turns one element of a constraint's cost terms (a locator, a placement, a frustum, the
    constraint itself) into a cost function of the least-squares problem. The wrapper class of an
    element class is its companion with the suffix "CostFunction" (PointLocatorCostFunction for
    PointLocator); the problem builder makes one per wrapper class and problem (a few when the
    class's elements take turns), points them at the terms' elements in turn and releases them
    once every chain is built. A wrapper may keep what it found about an element for the next
    term on the same element.

    @code
    std::vector<qel::Object*> used = wrapper->getUsedVariables();
    auto* costFunction = wrapper->createCostFunction (builder, term.option, terms, previous, message);
    if (costFunction == nullptr)
        report (message);   // previous still belongs to the caller
    @endcode
*/
class ElementToCostFunctionWrapper : public qel::Object
{
    /** Declares element. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ElementToCostFunctionWrapper, qel::Object);
    /** Without element. */
    ElementToCostFunctionWrapper();

    //==============================================================================
    // Wrapper operations, in slot order

    /** The reals of the element that the cost function reads, in order; none here. */
    virtual std::vector<qel::Object*> getUsedVariables();
    /** Appends getUsedVariables's reals to used (the builder's list, kept from term to term). */
    virtual void appendUsedVariables (std::vector<qel::Object*>& used);
    /** A new cost function for the element, reading its reals through builder's slots. termData
        is the option of the element's cost term, terms the whole list, previous the cost function
        of the preceding term (null for the first), which the result takes over. Null when the
        element cannot be turned into a cost function, with the reason in message; previous then
        stays the caller's. */
    virtual ceres::CostFunction* createCostFunction (CeresProblemBuilder& builder, const qel::State& termData, const CostTermList& terms,
                                                     ceres::CostFunction* previous, juce::String& message) = 0;

    /** The element turned into a cost function. */
    qel::WeakPointer<Element> element;

protected:
    /** The element as a T; null when it is none, with message "Could not find ceres wrapper for "
        + the element's friendly name. */
    template <class T>
    T* getTypedElement (juce::String& message)
    {
        // A wrapper turns elements of one class, term after term: the class test's answer is kept.
        auto* target = element.get();
        T* typed = nullptr;
        if constexpr (qel::hasOwnAncestralBit<T>())
            typed = qel::dynamicCast<T> (target);
        else if (target != nullptr)
            typed = qel::detail::rememberedCast<T> (*target);
        if (typed == nullptr)
            refuseElement (message);
        return typed;
    }

private:
    void refuseElement (juce::String& message);
};

} // namespace vimor
