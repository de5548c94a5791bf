// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Preset/Preset.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace qel
{
void Preset::declareVariables (DeclarationContext& c)
{
    c.variable (&Preset::name, "String", "name");
}

Preset::Preset (const juce::String& presetName)
    : name (presetName)
{
    parentDeclaredMembers (*this);
}

//==============================================================================
namespace
{
/** Every preset selector makes a default preset: its name is shared, not made from text each time. */
const juce::String& defaultPresetName()
{
    static const juce::String name ("Default");
    return name;
}

} // namespace

DefaultPreset::DefaultPreset()
    : Preset (defaultPresetName())
{
}

void DefaultPreset::storeFrom (Object&, TransactionBuilder*) {}

void DefaultPreset::applyTo (Object& target, TransactionBuilder* guard)
{
    // Variables declared by the root class are not the object's own values.
    auto* root = classOf<Object>();
    const int first = root != nullptr ? root->getNumVariableSignatures() : 0;
    for (int i = first; i < target.getNumVariables(); ++i)
    {
        auto* variable = target.getVariable (i);
        if (variable == nullptr)
            continue;
        if (guard != nullptr)
            guard->addObject (*variable, false);
        if (auto* counterpart = variable->findDefaultCounterpart(); counterpart != nullptr && counterpart != variable)
            counterpart->copyTo (*variable);
    }
}

} // namespace qel
