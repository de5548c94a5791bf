// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Preset/ObjectPresets.h"
#include "Libraries/Framework/Value/ClassObject.h"

namespace vimor
{
class Element;

/**
    A named snapshot of an element's presettable variables (see isVariableInPresets), kept as a
    State without identifiers and without the values equal to the class defaults, plus the
    element's standalone players.

    Applying the preset gives every presettable variable the stored value, or its class default
    when the preset stores none, and replaces the element's standalone players by the stored ones;
    the element's other tools and the variables every element has (label, activation and so on)
    stay as they are.

    @code
    qel::TransactionBuilder guard ("Apply look", layer);
    preset.applyTo (layer, &guard);     // one undoable step
    @endcode
*/
class ElementPreset : public qel::Preset
{
    QEL_OBJECT (ElementPreset, qel::Preset)

public:
    /** Declares state. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A preset of that name storing nothing. */
    explicit ElementPreset (const juce::String& name = {});

    /** Stores source's presettable values (source must be an element; nothing otherwise) and,
        when the preset lies in a preset library, writes that library's file. */
    void storeFrom (qel::Object& source, qel::TransactionBuilder* guard) override;
    /** Gives target the stored values (target must be an element; nothing otherwise, nor while
        no State is stored). Values that do not load are reported to the current context. */
    void applyTo (qel::Object& target, qel::TransactionBuilder* guard) override;

    /** Whether every stored value of a presettable variable of element loads into it. */
    bool isCompatibleWith (Element& element) const;

    /** The stored values, by variable name. */
    qel::StateObject state;
};

/** The preset named "Default": it resets every presettable variable of an element to its class
    default and stores nothing. */
class ElementDefaultPreset : public qel::Preset
{
    QEL_OBJECT (ElementDefaultPreset, qel::Preset)

public:
    /** A preset named "Default". */
    ElementDefaultPreset();

    /** Nothing: the defaults are the class's. */
    void storeFrom (qel::Object& source, qel::TransactionBuilder* guard) override;
    /** Copies the class default into every presettable variable of target (an element), each
        given to the guard first. Tools are not touched. */
    void applyTo (qel::Object& target, qel::TransactionBuilder* guard) override;
};

/** The presets of one element class, as a preset library keeps them. */
class ElementPresets : public qel::Presets<Element>
{
    QEL_OBJECT (ElementPresets, qel::ObjectPresets)

public:
    /** Declares elementClass. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Presets of no class yet. */
    ElementPresets();
    /** Presets of elementClass. */
    explicit ElementPresets (qel::Class* elementClass);

    /** With a class: its friendly name, then its flat name with a blank before each capital
        after the first character, in parentheses; else the object rule. */
    juce::String getFriendlyName() const override;
    /** Whether the enclosing library is writable; true without library. */
    bool canAddPresets() override;
    /** False without stored State; else whether each stored value of a presettable variable of
        element loads into a copy of that variable. */
    bool isPresetCompatible (Element& element, qel::Preset& preset) override;
    /** A new preset named name holding element's values, appended to presets (guard, when given,
        records the preset and the vector first). */
    qel::Preset* createPreset (Element& element, const juce::String& name, qel::TransactionBuilder* guard) override;
    using qel::Presets<Element>::createPreset;
    using qel::Presets<Element>::isPresetCompatible;

    /** The class the presets are for. */
    qel::ClassObject elementClass;
};

/** Whether variable index of element takes part in presets: declared below Element, not
    read-only, and not declared with excludeFromPresets True. */
bool isVariableInPresets (const Element& element, int index);

/** The class attribute canHavePresets of cls; true when the class does not declare it. */
bool canClassHavePresets (qel::Class* cls);

} // namespace vimor
