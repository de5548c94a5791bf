// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/ViewingClass.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/State/State.h"

namespace vimor
{
// Variables are added to a class by text here, either one at a time with attributes or as a range
// taken from another class's signatures. The functions that take a declaration context return at
// once when it records members only. Before a range is taken from a named class, that class is
// initialised, because its signatures do not exist earlier.
void declareViewVariable (qel::DeclarationContext& c, const juce::String& classText, const juce::String& name, std::initializer_list<qel::AttributeText> attributes)
{
    if (c.recordsMembersOnly())
        return;
    qel::StateMapHost map;
    const auto prefix = "Declaration of " + c.getClass().getName() + "::" + name + "::";
    for (const auto& attribute : attributes)
        if (auto parsed = qel::State::parse (c.getContext(), attribute.text, prefix + attribute.name))
            map.setState (attribute.name, std::move (parsed));
    c.getClass().declareVariable (c.getContext(), classText, name, false, map);
}

namespace
{
/** The named class, initialised (it declares its signatures then, and may come later in the tree). */
qel::Class* initializedClass (const juce::String& className)
{
    auto* cls = qel::findClassByName (className);
    if (cls != nullptr && ! cls->isClassInitialized())
        cls->initialize();
    return cls;
}
} // namespace

void declareHostedShaderVariables (qel::DeclarationContext& c, int first, int count)
{
    if (c.recordsMembersOnly())
        return;
    // A class without the attribute gets no variables.
    if (auto* shader = c.getClass().getClassAttribute ("shader", nullptr))
        declareVariablesOfClass (c, shader->getName(), first, count);
}

void declareVariablesOfClass (qel::DeclarationContext& c, const juce::String& className, int first, int count)
{
    if (c.recordsMembersOnly())
        return;
    // Called for its effect alone; the returned class is not needed.
    initializedClass (className);
    c.getClass().declareVariablesOf (className, first, count);
}

void declareVariablesOfClassFrom (qel::DeclarationContext& c, const juce::String& className, const juce::String& firstName, int count)
{
    if (c.recordsMembersOnly())
        return;
    auto* cls = initializedClass (className);
    // Looking the index up by name keeps callers independent of variables inserted earlier. If
    // firstName is at 3, a count of 2 takes variables 3 and 4.
    const int first = cls != nullptr ? cls->findVariableIndex (firstName) : -1;
    // An unknown class or variable stops a debug build here; a release build declares nothing.
    jassert (first >= 0);
    if (first >= 0)
        c.getClass().declareVariablesOf (className, first, count);
}

} // namespace vimor
