// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/StringVector.h"

namespace qel
{
// Moves whole lists of strings in and out of a vector of string objects: both constructors and the
// StringArray form of assign end in the std::vector form, and toStringArray builds on
// toStringList.
StringVector::StringVector (const std::vector<juce::String>& strings)
    : StringVector()
{
    assign (strings, false);
}

StringVector::StringVector (const juce::StringArray& strings)
    : StringVector()
{
    assign (strings, false);
}

void StringVector::assign (const std::vector<juce::String>& strings, bool notify)
{
    const bool resized = (int) strings.size() != size();
    // Resizes silently so that the one changed() comes after the values are in place; if the
    // resize fails, no value is touched.
    if (resized && ! resize ((int) strings.size(), false))
        return;
    for (size_t i = 0; i < strings.size(); ++i)
        if (auto* element = dynamicCast<StringObject> (getElement ((int) i)))
            element->setValue (strings[i], notify);
    // Going from 2 strings to 1 sends it; replacing 2 by 2 leaves notification to the elements.
    if (resized && notify)
        changed();
}

void StringVector::assign (const juce::StringArray& strings, bool notify)
{
    assign (std::vector<juce::String> (strings.begin(), strings.end()), notify);
}

int StringVector::indexOf (const juce::String& text) const
{
    for (int i = 0; i < size(); ++i)
        if (auto* element = dynamicCast<StringObject> (getElement (i)); element != nullptr && element->getValue() == text)
            return i;
    return -1;
}

juce::StringArray StringVector::toStringArray() const
{
    juce::StringArray result;
    for (auto& value : toStringList())
        result.add (value);
    return result;
}

std::vector<juce::String> StringVector::toStringList() const
{
    std::vector<juce::String> result;
    result.reserve ((size_t) size());
    // Elements that are not a StringObject are skipped, so the list can be shorter than size().
    for (int i = 0; i < size(); ++i)
        if (auto* element = dynamicCast<StringObject> (getElement (i)))
            result.push_back (element->getValue());
    return result;
}

} // namespace qel
