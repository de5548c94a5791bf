// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/StateMapHost.h"

namespace qel
{
/** The declaration of one member variable: its attributes, class, name and read-only flag.

    Held by shared pointer by meta-classes; several classes may share one signature.
*/
class VariableSignature : public StateMapHost
{
public:
    /** Stores class, name and flag and copies the attribute entries (States shared). */
    VariableSignature (Class* variableClass, const juce::String& name, bool readOnly, const StateMapHost& attributes);
    /** Copies class, name, flag and entries (States shared). */
    VariableSignature (const VariableSignature&) = default;

    /** The string attribute "friendlyName" when not empty, else the name made friendly. */
    juce::String getFriendlyName() const;

    /** The attribute map (this object). */
    StateMapHost& getAttributes() noexcept { return *this; }
    /** The attribute map (this object). */
    const StateMapHost& getAttributes() const noexcept { return *this; }
    /** The variable's class; null when its declaration named no class. */
    Class* getVariableClass() const noexcept { return variableClass; }
    /** The expression of the class the declaration resolved to: while that class is removed the
        variable has the class Void, and a class registered again under it takes its place. */
    ClassExpression* getVariableClassExpression() const noexcept { return variableClassExpression; }
    /** The variable's identifier. */
    const juce::String& getName() const noexcept { return name; }
    /** Whether the variable is computed by its object (not editable, not saved by default). */
    bool isReadOnly() const noexcept { return readOnly; }

    Class* variableClass = nullptr;
    ClassExpression* variableClassExpression = nullptr;
    juce::String name;
    bool readOnly = false;
};

} // namespace qel
