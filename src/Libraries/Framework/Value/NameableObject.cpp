// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
NameableObject::NameableObject (Class* cls, const juce::String& text)
    : Object (cls), name (text)
{
    // Runs in the constructor body because name is fully built by then and already holds its
    // initial text when this call receives the object.
    parentDeclaredMembers (*this);
}

void NameableObject::declareVariables (DeclarationContext& c)
{
    c.variable (&NameableObject::name, "String", "name");
}

juce::String NameableObject::toString() const
{
    return name.getValue();
}

} // namespace qel
