// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/ElementToCostFunctionWrapper.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Supplies what concrete wrappers inherit: an empty list of used reals, an append built on that
// list, and the refusal text for an element of the wrong class.
void ElementToCostFunctionWrapper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementToCostFunctionWrapper::element, "WeakPointer(Element)", "element");
}

ElementToCostFunctionWrapper::ElementToCostFunctionWrapper()
{
    qel::parentDeclaredMembers (*this);
}

std::vector<qel::Object*> ElementToCostFunctionWrapper::getUsedVariables()
{
    return {};
}

void ElementToCostFunctionWrapper::appendUsedVariables (std::vector<qel::Object*>& used)
{
    // Virtual call: a subclass that overrides only getUsedVariables still gets its reals appended,
    // behind those already in used.
    const auto own = getUsedVariables();
    used.insert (used.end(), own.begin(), own.end());
}

void ElementToCostFunctionWrapper::refuseElement (juce::String& message)
{
    // The weak pointer may be empty; the message then ends after "for ".
    auto* target = element.get();
    message = "Could not find ceres wrapper for " + (target != nullptr ? target->getFriendlyName() : juce::String());
}

} // namespace vimor
