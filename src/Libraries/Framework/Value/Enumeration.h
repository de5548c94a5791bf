// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <map>
#include <vector>

namespace qel
{
/** One element of an enumeration: its identifier (written in files), its value and its display
    labels per language ("us-en" → "24 fps"). */
struct EnumerationElement
{
    /** The identifier, compared exactly. */
    juce::String name;
    /** The value stored in enumeration objects. */
    int value = 0;
    /** Display labels by language code. */
    std::map<juce::String, juce::String> labels;
};

/**
    The meta-class of an enumeration: the ordered list of its elements. Each enumeration of the
    system has its own subclass whose constructor appends the elements; the atomic library's
    generic class "Enumeration" has none, its values being plain indexes.

    @code
    class FrameRateChoiceClass : public qel::EnumerationClass
    {
    public:
        FrameRateChoiceClass()
        {
            addValue ("twentyFourFps", 24);
            addValue ("fiftyFps", 50);
        }
    };
    @endcode
*/
class EnumerationClass : public Class
{
public:
    /** An enumeration class without elements (the generic class, or one that adds them itself). */
    EnumerationClass() = default;
    /** An enumeration class with these elements, in order. */
    explicit EnumerationClass (std::vector<EnumerationElement> elements) : elements (std::move (elements)) {}

    /** Appends an element without labels. */
    void addValue (const juce::String& name, int value);
    /** Appends a prepared element, labels included. */
    void addValueWithLabels (const EnumerationElement& element);
    /** The number of elements. */
    int getNumElements() const noexcept { return (int) elements.size(); }
    /** Index of the first element with that value; -1 when none. */
    int findIndexByValue (int value) const;
    /** Index of the first element named exactly like the trimmed text; -1 when none or empty. */
    int findIndexByName (const juce::String& name) const;
    /** Index of the first element whose label in that language is the text; -1 when none. */
    int findIndexByLabel (const juce::String& label, const juce::String& language) const;
    /** The element's label in that language; empty when none. */
    juce::String getElementLabel (int index, const juce::String& language) const;
    /** The element's identifier made readable: twentyFourFps reads "Twenty Four Fps". */
    juce::String getElementFriendlyName (int index) const;
    /** The element's identifier; for the generic class, the decimal index. */
    juce::String getElementName (int index) const;
    /** The element's value; for the generic class, the index. */
    int getElementValue (int index) const;
    /** True for the atomic library's generic class "Enumeration". */
    bool isGeneric() const noexcept;

    /** The generic class for itself; Object for the generic class. */
    Class* getBaseClass() const override;
    /** A new enumeration value 0 of this class. */
    Object* createInstance() const override;

private:
    std::vector<EnumerationElement> elements;
};

/**
    An enumerated property: one integer whose meaning its enumeration class gives. With the
    attribute bitFlags the value is a set of flags, shown as the names of the elements whose bits
    are set ("a | c"). Values that are no element survive: they show as their number.
*/
class Enumeration : public Object
{
    QEL_OBJECT (Enumeration, Object)

public:
    /** Value 0 of the generic enumeration class. */
    Enumeration() noexcept : Object (staticMetaClass) {}
    /** The value of an enumeration class. */
    Enumeration (Class* enumerationClass, std::int64_t value) noexcept : Object (enumerationClass), value (value) {}

    /** The object's class as an enumeration class (null when it is none). */
    virtual EnumerationClass* getEnumerationClass() const;

    /** The value. */
    std::int64_t getValue() const noexcept { return value; }
    /** Stores the value when it differs and notifies. */
    void setValue (std::int64_t newValue);
    /** True when some element has the value. */
    bool isValid() const;

    juce::String toString() const override;
    juce::String getFriendlyName() const override;
    bool equals (const Object& other) const override;
    void copyTo (Object& target) const override;
    bool canConvertTo (const Object& target) const override;
    void convertTo (Object& target) const override;
    /** Element names as strings; flags and generic values as integers. */
    void save (ObjectExporter& exporter) const override;
    /** An integer, or an element name (an unknown name gives 0, reported unless allowed). */
    bool load (ObjectImporter& importer) override;

    /** The bitFlags attribute of the declaration in the parent, else of the class. */
    bool isBitFlags() const;
    /** The canContainInvalidValue attribute of the declaration in the parent, else of the class. */
    bool canContainInvalidValue() const;

private:
    std::int64_t value = 0;
};

/** The names of the elements sharing a bit with value, joined by " | "; with none, the name of
    the element equal to value, else the decimal value. */
juce::String enumerationFlagsToText (const EnumerationClass& enumerationClass, std::int64_t value);

/** Makes enumeration classes from a list of names: Enumeration({red, green}) has the elements
    red = 0 and green = 1. */
class EnumerationClassGenerator : public ClassGenerator
{
public:
    /** A new enumeration class, or null with the error when the parameters are not a list. */
    Class* generateClass (const State& parameters, juce::String& error) override;
};

} // namespace qel
