// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <vector>

namespace qel
{
/** An owned vector of strings (class "StringVector"), convertible to and from string lists.

    @code
    qel::StringVector names (juce::StringArray { "Intro", "Verse" });
    names.assign (juce::StringArray { "Intro" }, true);   // shrinks, one changed()
    @endcode
*/
class StringVector : public OwnedVector<StringObject>
{
    QEL_OBJECT (StringVector, OwnedVector<StringObject>)

public:
    /** An empty vector. */
    StringVector() noexcept
        : OwnedVector<StringObject> (staticMetaClass) {}
    /** A vector holding these strings. */
    explicit StringVector (const std::vector<juce::String>& strings);
    /** A vector holding these strings. */
    explicit StringVector (const juce::StringArray& strings);

    /** Resizes to the list (new elements empty), sets every value, and sends one changed() for a
        change of count when asked; elements whose value changes notify themselves when asked. */
    void assign (const std::vector<juce::String>& strings, bool notify);
    /** As above. */
    void assign (const juce::StringArray& strings, bool notify);
    using ObjectOwnedVector::assign;

    /** Index of the first element whose value equals text (case-sensitive), or -1. */
    int indexOf (const juce::String& text) const;
    using ObjectOwnedVector::indexOf;
    /** Whether an element's value equals text. */
    bool contains (const juce::String& text) const { return indexOf (text) >= 0; }
    using ObjectOwnedVector::contains;

    /** The values, in order. */
    juce::StringArray toStringArray() const;
    /** The values, in order. */
    std::vector<juce::String> toStringList() const;
};

} // namespace qel
