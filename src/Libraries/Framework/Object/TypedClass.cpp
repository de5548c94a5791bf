// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/TypedClass.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
void DeclarationContext::attribute (const juce::String& name, const juce::String& text)
{
    cls.declareAttribute (context, name, State::parse (context, text, "Declaration of " + cls.getName() + "::" + name));
}

void DeclarationContext::addVariable (const juce::String& classText, const juce::String& name, bool readOnly, std::initializer_list<AttributeText> attributes, VariableAccessor accessor, bool isMember)
{
    StateMapHost map;
    const auto prefix = "Declaration of " + cls.getName() + "::" + name + "::";
    for (const auto& attribute : attributes)
        if (auto parsed = State::parse (context, attribute.text, prefix + attribute.name))
            map.setState (attribute.name, std::move (parsed));
    cls.declareVariable (context, classText, name, readOnly, map);
    if (isMember)
        cls.addMemberAccessor (accessor);
    if (accessors != nullptr)
        accessors->push_back (std::move (accessor));
}

void DeclarationContext::variableAttribute (const juce::String& variableName, const juce::String& attributeName, const juce::String& text)
{
    cls.declareVariableAttribute (variableName, attributeName, State::parse (context, text, "Declaration of " + cls.getName() + "::" + variableName + "::" + attributeName));
}

} // namespace qel
