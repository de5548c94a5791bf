// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"

namespace qel
{
/** The small base of objects that carry a name: variable 0 is the string "name". */
class NameableObject : public Object
{
    QEL_OBJECT (NameableObject, Object)

public:
    /** Declares the variable name. */
    static void declareVariables (DeclarationContext& c);

    /** An empty name. */
    NameableObject() : NameableObject (staticMetaClass, {}) {}
    /** The given name. */
    explicit NameableObject (const juce::String& name) : NameableObject (staticMetaClass, name) {}
    /** The given class and name. */
    NameableObject (Class* cls, const juce::String& name);

    /** The name's text. */
    const juce::String& getName() const noexcept { return name.getValue(); }
    /** Sets the name, notifying when it changes. */
    void setName (const juce::String& newName) { name.setValue (newName, true); }
    /** The name variable. */
    StringObject& getNameObject() noexcept { return name; }

    /** The name's text. */
    juce::String toString() const override;

protected:
    /** The name (variable 0). */
    StringObject name;
};

} // namespace qel
