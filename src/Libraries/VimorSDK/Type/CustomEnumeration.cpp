// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/CustomEnumeration.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Ties a string to an ordered list of label and integer pairs. The inherited text is the only
// record of the selection: getSelectedValue and selectValue translate between it and the integers
// by searching the list from the front, so elements must be added before a value can be selected.
// Conversions to and from Integer run through these two. Saving writes the bare text or the text
// with the list, and load chooses its path by the kind of state it meets.
void CustomEnumerationElement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CustomEnumerationElement::value, "Integer", "value");
    c.variable (&CustomEnumerationElement::label, "String", "label");
}

CustomEnumerationElement::CustomEnumerationElement() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void CustomEnumeration::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&CustomEnumeration::elements, "OwnedVector(CustomEnumerationElement)", "elements");
}

CustomEnumeration::CustomEnumeration() : ConfigurableString (staticMetaClass, {})
{
    qel::parentDeclaredMembers (*this);
}

// Duplicates are not rejected, but lookups stop at the first match: after ("a", 1) and ("b", 1),
// selectValue (1) yields "a", while the text "b" still reads as 1.
void CustomEnumeration::addElement (const juce::String& label, int value)
{
    auto* element = new CustomEnumerationElement();
    element->label.setValue (label, true);
    element->value.setValue (value, true);
    // Appended last, so whoever is notified by the list finds the element already filled in.
    elements.append (element, true);
}

int CustomEnumeration::getSelectedValue() const
{
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i]->label.getValue() == getValue())
            return elements[i]->value.getValue();
    // 0 may also be a real element's value, so callers cannot tell "no match" from a selected 0.
    return 0;
}

// An unknown value changes nothing and notifies nobody, even with notify set.
void CustomEnumeration::selectValue (int value, bool notify)
{
    for (int i = 0; i < elements.size(); ++i)
    {
        if (elements[i]->value.getValue() == value)
        {
            setValue (elements[i]->label.getValue(), notify);
            return;
        }
    }
}

void CustomEnumeration::getChoices (std::vector<juce::String>& choices) const
{
    for (int i = 0; i < elements.size(); ++i)
        choices.push_back (elements[i]->label.getValue());
}

juce::String CustomEnumeration::getChoiceFriendlyName (const juce::String& choice) const
{
    for (int i = 0; i < elements.size(); ++i)
    {
        if (elements[i]->label.getValue() != choice)
            continue;
        const int value = elements[i]->value.getValue();
        // With ("low", 0) and ("high", 5), "low" sits at position 0 and gives an empty name, while
        // "high" at position 1 gives "5".
        return value == i ? juce::String() : juce::String (value);
    }
    return {};
}

void CustomEnumeration::copyTo (qel::Object& target) const
{
    ConfigurableString::copyTo (target);
    auto* other = dynamic_cast<CustomEnumeration*> (&target);
    // A target of another type gets only what the string copy gave it, and a list is not copied
    // onto itself.
    if (other == nullptr || other == this)
        return;
    elements.propagateClassTo (other->elements);
    elements.copyTo (other->elements);
}

bool CustomEnumeration::canConvertTo (const qel::Object& target) const
{
    return qel::isInteger (&target) || ConfigurableString::canConvertTo (target);
}

bool CustomEnumeration::equals (const qel::Object& other) const
{
    const auto* enumeration = dynamic_cast<const CustomEnumeration*> (&other);
    // The cast makes a plain string with the same text unequal.
    return enumeration != nullptr && enumeration->getValue() == getValue() && elements.equals (enumeration->elements);
}

void CustomEnumeration::save (qel::ObjectExporter& exporter) const
{
    // An enumeration with UID 7 is written in full unless noUids is set; with noUids, only
    // includeReadOnly brings the list along.
    const bool fullForm = exporter.hasFlag (qel::ObjectExporter::includeReadOnly) || (getUid() != 0 && ! exporter.hasFlag (qel::ObjectExporter::noUids));
    if (! fullForm || elements.size() == 0)
        return ConfigurableString::save (exporter);

    // This branch does not pass through ConfigurableString::save, so it sets the class version
    // itself.
    if (auto* cls = getClass())
        exporter.setVersion (cls->getVersion());
    exporter.exportVariable ("value", getValue());
    exporter.exportVariable ("elements", elements);
}

bool CustomEnumeration::load (qel::ObjectImporter& importer)
{
    // Named variables are the form save writes in full, so the string loader is bypassed here.
    if (importer.getCurrentKind() == qel::State::Type::variablesType)
        return Object::load (importer);
    return ConfigurableString::load (importer);
}

bool CustomEnumeration::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // "value" is not among the declared variables, so it is caught by name. The text is not
    // checked against the labels, so it may arrive before the elements; a failed read leaves the
    // old text.
    if (name == "value")
    {
        juce::String text;
        if (! importer.readString (text))
            return false;
        setValue (text, true);
        return true;
    }
    return ConfigurableString::loadVariable (importer, name);
}

void CustomEnumeration::convertTo (qel::Object& target) const
{
    if (qel::isInteger (&target))
        if (auto* integer = dynamic_cast<qel::Integer*> (&target))
            return (void) integer->setValue (getSelectedValue(), true);
    ConfigurableString::convertTo (target);
}

bool CustomEnumeration::canConvertFrom (const qel::Object& source) const
{
    return qel::isInteger (&source) || ConfigurableString::canConvertFrom (source);
}

// Unlike convertTo, which always writes a number, an integer without an element leaves the current
// selection standing.
void CustomEnumeration::convertFrom (const qel::Object& source)
{
    if (qel::isInteger (&source))
        if (const auto* integer = dynamic_cast<const qel::Integer*> (&source))
            return selectValue (integer->getValue(), true);
    ConfigurableString::convertFrom (source);
}

bool CustomEnumeration::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Compared by address, so just this object's own list is hidden.
    if (variable == &elements)
        return false;
    return ConfigurableString::isVariableVisible (variable, declarator);
}

} // namespace vimor
