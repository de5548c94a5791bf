// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/VariableSignature.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/FriendlyName.h"

namespace qel
{
// Describes one variable for its meta-class and works out a display name when asked; the class
// expression is read once here and stays null when no class is given.
VariableSignature::VariableSignature (Class* variableClass, const juce::String& name, bool readOnly, const StateMapHost& attributes)
    : StateMapHost (attributes),
      variableClass (variableClass),
      variableClassExpression (variableClass != nullptr ? variableClass->getExpression() : nullptr),
      name (name),
      readOnly (readOnly)
{
}

juce::String VariableSignature::getFriendlyName() const
{
    // A "friendlyName" that is present but empty counts as absent.
    auto friendly = getString ("friendlyName", {});
    return friendly.isNotEmpty() ? friendly : makeFriendlyName (name, true);
}

} // namespace qel
