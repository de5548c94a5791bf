// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Integer.h"

namespace qel
{
namespace EnumerationHelpers
{
// Keeps the named elements of an enumeration type and gives objects of that type their text,
// validity and saved form. An Enumeration stores only a number; its EnumerationClass turns that
// number into an element index, and the index into a name or label. The class of Enumeration
// itself is generic: there index, name and value coincide, and values are shown and saved as
// numbers. Searches report a miss as -1, and elementAt turns an index outside the list into null,
// which the getters answer with an empty text or 0.
const EnumerationElement* elementAt (const std::vector<EnumerationElement>& elements, int index)
{
    return index >= 0 && index < (int) elements.size() ? &elements[(size_t) index] : nullptr;
}
} // namespace EnumerationHelpers

//==============================================================================
void EnumerationClass::addValue (const juce::String& name, int value)
{
    // Duplicates are accepted, and the list order decides which element a search finds. The empty
    // label map makes getFriendlyName fall back to a text derived from the name.
    elements.push_back ({ name, value, {} });
}

void EnumerationClass::addValueWithLabels (const EnumerationElement& element)
{
    elements.push_back (element);
}

// The first match wins. If A and B both have value 1, loading "B" stores 1, which then reads as A.
int EnumerationClass::findIndexByValue (int value) const
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].value == value)
            return (int) i;

    return -1;
}

int EnumerationClass::findIndexByName (const juce::String& name) const
{
    // Only the searched text is trimmed, and case matters: " Left " finds Left, but "left" does
    // not.
    const auto trimmed = name.trim();

    // Blank text matches nothing, not even an element whose name is empty.
    if (trimmed.isEmpty())
        return -1;

    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].name.compare (trimmed) == 0)
            return (int) i;

    return -1;
}

int EnumerationClass::findIndexByLabel (const juce::String& label, const juce::String& language) const
{
    for (size_t i = 0; i < elements.size(); ++i)
    {
        // Elements without a label in this language are passed over. The label is compared as
        // given, without trimming.
        const auto found = elements[i].labels.find (language);
        if (found != elements[i].labels.end() && found->second == label)
            return (int) i;
    }

    return -1;
}

juce::String EnumerationClass::getElementLabel (int index, const juce::String& language) const
{
    if (const auto* element = EnumerationHelpers::elementAt (elements, index))
    {
        const auto found = element->labels.find (language);
        if (found != element->labels.end())
            return found->second;
    }

    return {};
}

juce::String EnumerationClass::getElementFriendlyName (int index) const
{
    return makeFriendlyName (getElementName (index), true);
}

juce::String EnumerationClass::getElementName (int index) const
{
    // The generic class answers for an index of any size without looking at the list;
    // getElementValue follows the same rule.
    if (isGeneric())
        return juce::String (index);

    const auto* element = EnumerationHelpers::elementAt (elements, index);
    return element != nullptr ? element->name : juce::String();
}

int EnumerationClass::getElementValue (int index) const
{
    if (isGeneric())
        return index;

    const auto* element = EnumerationHelpers::elementAt (elements, index);
    // The 0 for a bad index looks just like a real element value of 0, so check the index first
    // when the difference matters.
    return element != nullptr ? element->value : 0;
}

bool EnumerationClass::isGeneric() const noexcept
{
    return Enumeration::staticMetaClass == this;
}

Class* EnumerationClass::getBaseClass() const
{
    // Without the distinction the generic class would be its own base.
    return isGeneric() ? Object::staticMetaClass : Enumeration::staticMetaClass;
}

Object* EnumerationClass::createInstance() const
{
    // New objects start at 0 whether or not an element has that value.
    return new Enumeration (const_cast<EnumerationClass*> (this), 0);
}

//==============================================================================
EnumerationClass* Enumeration::getEnumerationClass() const
{
    // Null when the object's class is of another kind; the callers here test for it before use.
    return dynamic_cast<EnumerationClass*> (getClass());
}

void Enumeration::setValue (std::int64_t newValue)
{
    // copyTo, load and conversion to the same class all write through here, so an unchanged value
    // sends no notification on those paths either.
    if (newValue == value)
        return;

    value = newValue;
    changed();
}

bool Enumeration::isValid() const
{
    const auto* cls = getEnumerationClass();

    if (cls == nullptr)
        return false;

    // A generic value has no list to be checked against and is never reported as valid.
    if (cls->isGeneric())
        return false;

    return cls->findIndexByValue ((int) value) >= 0;
}

bool Enumeration::isBitFlags() const
{
    auto* cls = getClass();
    // The lookup takes the variable's signature in its parent, so the answer can depend on where
    // the object is held and not only on its class.
    return cls != nullptr && cls->getVariableBooleanAttribute (getVariableSignatureInParent(), "bitFlags", false);
}

bool Enumeration::canContainInvalidValue() const
{
    auto* cls = getClass();
    return cls != nullptr && cls->getVariableBooleanAttribute (getVariableSignatureInParent(), "canContainInvalidValue", false);
}

juce::String Enumeration::toString() const
{
    const auto* cls = getEnumerationClass();

    if (cls == nullptr || cls->isGeneric())
        return juce::String ((int) value);

    if (isBitFlags())
        return enumerationFlagsToText (*cls, value);

    // A number that matches no element is shown as digits.
    const int index = cls->findIndexByValue ((int) value);
    return index >= 0 ? cls->getElementName (index) : juce::String (value);
}

juce::String Enumeration::getFriendlyName() const
{
    const auto* cls = getEnumerationClass();

    // Flag values are put together from element names, without looking at labels.
    if (cls != nullptr && isBitFlags())
        return enumerationFlagsToText (*cls, value);

    const int index = cls != nullptr ? cls->findIndexByValue ((int) value) : -1;

    // A missing class also leaves index at -1, so this return is what allows cls to be used below
    // without a null test.
    if (index < 0)
        return "Invalid value " + juce::String (value);

    const auto label = cls->getElementLabel (index, "us-en");
    return label.isNotEmpty() ? label : cls->getElementFriendlyName (index);
}

bool Enumeration::equals (const Object& other) const
{
    const auto* enumeration = dynamicCast<Enumeration> (&other);
    return enumeration != nullptr && enumeration->value == value;
}

void Enumeration::copyTo (Object& target) const
{
    detail::propagateStoredClass (*this, target);

    // Every value of every object made is copied from its prototype: the is-a answer is kept per class.
    if (auto* enumeration = detail::rememberedCast<Enumeration> (target))
        enumeration->setValue (value);
}

bool Enumeration::canConvertTo (const Object& target) const
{
    if (target.getClass() != nullptr && isInteger (&target))
        return true;

    return Object::canConvertTo (target);
}

void Enumeration::convertTo (Object& target) const
{
    auto* targetClass = target.getClass();

    // The identical class makes the static_cast valid. Two different enumeration classes do not
    // pass this test, even if they share the number.
    if (targetClass != nullptr && targetClass == getClass())
    {
        static_cast<Enumeration&> (target).setValue (value);
        return;
    }

    if (targetClass != nullptr && isInteger (&target))
    {
        static_cast<Integer&> (target).setValue ((int) value, true);
        return;
    }

    Object::convertTo (target);
}

void Enumeration::save (ObjectExporter& exporter) const
{
    const auto* cls = getEnumerationClass();

    // Flags go out as a number because load looks up a string as a single element name and could
    // not read a joined text such as "A | B".
    if (cls == nullptr || cls->isGeneric() || isBitFlags())
        exporter.writeInteger (value);
    else
        exporter.writeString (toString());
}

bool Enumeration::load (ObjectImporter& importer)
{
    // An integer is taken as it is, without checking that an element has that value.
    if (importer.getCurrentKind() == State::Type::integerType)
    {
        std::int64_t read = 0;
        importer.readInteger (read);
        setValue (read);
        return true;
    }

    juce::String name;
    if (! importer.readString (name))
        return false;

    const auto* cls = getEnumerationClass();
    const int index = cls != nullptr ? cls->findIndexByName (name) : -1;

    if (index >= 0)
    {
        setValue (cls->getElementValue (index));
        return true;
    }

    // The attribute only silences the message. In both cases the value becomes 0 and loading
    // counts as successful.
    if (! canContainInvalidValue())
        importer.sendError (getClassName() + "::load", "Could not find enumeration element " + name.quoted());

    setValue (0);
    return true;
}

juce::String enumerationFlagsToText (const EnumerationClass& enumerationClass, std::int64_t value)
{
    juce::StringArray names;

    for (int i = 0; i < enumerationClass.getNumElements(); ++i)
    {
        const std::int64_t bits = enumerationClass.getElementValue (i);
        // An element is listed when it shares a bit with the value: with A = 1, B = 2 and C = 4,
        // the value 5 gives "A | C". Zero is left out since it has no bit to share.
        if (bits != 0 && (value & bits) != 0)
            names.add (enumerationClass.getElementName (i));
    }

    if (! names.isEmpty())
        return names.joinIntoString (" | ");

    // Reached when no bit matched. The value 0 gets its name here if an element has the value 0;
    // otherwise the number is shown.
    const int index = enumerationClass.findIndexByValue ((int) value);
    return index >= 0 ? enumerationClass.getElementName (index) : juce::String (value);
}

//==============================================================================
Class* EnumerationClassGenerator::generateClass (const State& parameters, juce::String& error)
{
    // Checked before anything is allocated, so a refusal leaves nothing to release.
    if (! parameters.checkType (State::Type::variablesType, error))
        return nullptr;

    auto* generated = new EnumerationClass();

    // Each element is named by its member's text; elements are numbered in order so that
    // every one of them can be told apart.
    for (int i = 0; i < parameters.getNumVariables(); ++i)
        generated->addValue (toValueText (*parameters.getVariable (i), (unsigned) -1), i);

    return generated;
}

} // namespace qel
