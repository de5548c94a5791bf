// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace vimor
{
/** One choice of a custom enumeration: a label and an integer. */
class CustomEnumerationElement : public qel::Object
{
    QEL_OBJECT (CustomEnumerationElement, qel::Object)

public:
    /** Declares value and label. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 0, empty label. */
    CustomEnumerationElement();

    /** The integer the element stands for. */
    qel::Integer value;
    /** The text shown and stored for it. */
    qel::StringObject label;
};

/**
    An enumeration whose choices travel with the value: an ordered list of elements (a label and
    an integer each) and, as its text, the label of the selected element. Towards the user it is
    a string with choices; towards conversions an integer.

    @code
    vimor::CustomEnumeration quality;
    quality.addElement ("low", 0);
    quality.addElement ("high", 1);
    quality.selectValue (1, true);   // text "high"
    @endcode
*/
class CustomEnumeration : public qel::ConfigurableString
{
    QEL_OBJECT (CustomEnumeration, qel::ConfigurableString)

public:
    /** Declares elements (read-only). */
    static void declareVariables (qel::DeclarationContext& c);
    /** The empty text, no elements. */
    CustomEnumeration();

    /** Appends an element (label, then value, then the append, each notified). */
    void addElement (const juce::String& label, int value);
    /** The value of the first element labelled exactly as the text; 0 when none is. */
    int getSelectedValue() const;
    /** Selects the first element of that value (the text becomes its label, notified as asked);
        nothing when no element has it. */
    void selectValue (int value, bool notify);

    /** Appends every label, in order (the list is not cleared first). */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** For the first element of that label: empty when its value is its position, else its value
        as text; empty when no label matches. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;

    /** The text, then the elements into another custom enumeration. */
    void copyTo (qel::Object& target) const override;
    /** True for an Integer target, else the string rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Equal texts and equal element lists. */
    bool equals (const qel::Object& other) const override;
    /** The text alone, unless the export includes read-only variables or keeps the UID of an
        enumeration that has one: then "value" and "elements", when there are elements. */
    void save (qel::ObjectExporter& exporter) const override;
    /** The "value" and "elements" form, or a plain string (which leaves the elements alone). */
    bool load (qel::ObjectImporter& importer) override;
    /** "value" is the text. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Into an Integer: the selected value; else the string rule. */
    void convertTo (qel::Object& target) const override;
    /** True for an Integer source, else the string rule. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** From an Integer: selects its value; else the string rule. */
    void convertFrom (const qel::Object& source) override;
    /** The elements are hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The choices. */
    qel::OwnedVector<CustomEnumerationElement> elements;
};

} // namespace vimor
