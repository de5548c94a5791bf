// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"

namespace qel
{
class TransactionBuilder;

/** A named set of stored values that can be applied to an object and stored again from it.

    Applying and storing go through transactions: the guard given receives every object before it
    changes, so that the whole operation undoes in one step.

    @code
    qel::TransactionBuilder guard ("Apply " + preset.name.getValue(), target);
    preset.applyTo (target, &guard);
    @endcode
*/
class Preset : public Object
{
    QEL_OBJECT (Preset, Object)

public:
    /** Declares name. */
    static void declareVariables (DeclarationContext& c);

    /** A preset named name. */
    explicit Preset (const juce::String& name = {});

    /** Takes the preset's values from source; the guard, when given, receives the preset's own
        members before they change. */
    virtual void storeFrom (Object& source, TransactionBuilder* guard) = 0;
    /** Gives target the preset's values; the guard, when given, receives each target variable
        before it changes. */
    virtual void applyTo (Object& target, TransactionBuilder* guard) = 0;

    /** The preset's name. */
    StringObject name;
};

/** The preset named "Default": it resets every variable of an object to its declared default. */
class DefaultPreset : public Preset
{
    QEL_OBJECT (DefaultPreset, Preset)

public:
    /** A preset named "Default". */
    DefaultPreset();

    /** Nothing: the defaults are the classes'. */
    void storeFrom (Object& source, TransactionBuilder* guard) override;
    /** Copies each variable's declared default into it, in order, each given to the guard first. */
    void applyTo (Object& target, TransactionBuilder* guard) override;
};

} // namespace qel
