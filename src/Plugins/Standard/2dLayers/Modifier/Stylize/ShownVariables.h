// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"

#include <initializer_list>
#include <utility>

namespace vimor
{
/** Appends to the class being declared its own copy of the variable named name of the class named
    className (initialised first when needed), with the given attribute texts in place of that
    variable's: a modifier showing a part's value with defaults of its own leaves the part's class
    as it was. Nothing when there is no such class or variable. */
inline void declareShownVariable (qel::DeclarationContext& c, const juce::String& className, const juce::String& name,
                                  std::initializer_list<std::pair<const char*, const char*>> attributes = {})
{
    if (c.recordsMembersOnly())
        return;
    auto* cls = qel::findClassByName (className);
    if (cls == nullptr)
        return;
    if (! cls->isClassInitialized())
        cls->initialize();
    auto* signature = cls->findVariableSignature (name);
    if (signature == nullptr || signature->getVariableClass() == nullptr)
        return;
    qel::StateMapHost map (signature->getAttributes());
    for (const auto& [attribute, text] : attributes)
        if (auto parsed = qel::State::parse (c.getContext(), text, "Declaration of " + c.getClass().getName() + "::" + name + "::" + attribute))
            map.setState (attribute, std::move (parsed));
    c.getClass().declareVariable (c.getContext(), signature->getVariableClass()->getName(), name, signature->isReadOnly(), map);
}

} // namespace vimor
