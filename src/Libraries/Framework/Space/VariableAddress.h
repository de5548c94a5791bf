// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qel
{
/** Names an object, or a member variable object inside it, independently of memory: the name of
    its object space, the UID of the nearest object that has one, and the names of the member
    variables leading from that object down to the addressed one.

    Text form: "data @2a.position.x" (space, UID in lower-case hexadecimal or "nil", path).

    @code
    qel::VariableAddress address;
    if (address.setFromObject (blur.radius, nullptr))
        juce::String text = address.toString();               // "data @2a.radius"
    qel::ObjectSpace* space = nullptr;
    qel::Object* radius = address.resolve (someObjectOfTheSpace, space, nullptr);
    @endcode
*/
class VariableAddress
{
public:
    /** The empty address. */
    VariableAddress() = default;
    /** An address from its parts. */
    VariableAddress (const juce::String& spaceName, std::uint64_t uid, std::vector<juce::String> path = {});

    /** True when there is no space name, no UID and no path. */
    bool isEmpty() const noexcept { return spaceName.isEmpty() && uid == 0 && path.empty(); }
    /** Makes the address empty. */
    void clear();

    /** Equal names, UIDs and paths. */
    bool operator== (const VariableAddress& other) const;
    /** The negation of equality. */
    bool operator!= (const VariableAddress& other) const { return ! operator== (other); }
    /** Orders by space name, then by UID as a signed number, then by path (a prefix first). */
    bool operator<(const VariableAddress& other) const;

    /** The address of an object: the names of the owned members from the nearest counted object
        down. False, with an empty address, when a member is not a declared variable of its
        owner, when that counted object has no UID, or when neither it nor defaultSpace gives a
        space. */
    bool setFromObject (Object& object, ObjectSpace* defaultSpace);

    /** The text form, for example "data @2a.position.x", "@2a" or "@nil". */
    juce::String toString() const;

    /** Writes the State form into the exporter's current State: a weak pointer when there is
        neither space name nor path, else a list of the space name (when known), a weak pointer and
        the path joined with ".". */
    void save (ObjectExporter& exporter) const;
    /** Reads the State form from the importer's current State; false on a malformed State
        (reported through the importer, except for a path with an empty element). */
    bool load (ObjectImporter& importer);

    /** The space named by the address, found from an object of the asking space; null when the UID
        is 0, no program exists, or no such space is found. */
    ObjectSpace* findSpace (Object& context) const;
    /** As findSpace, with an error text when the space cannot be found. */
    ObjectSpace* findSpace (Object& context, juce::String& error) const;

    /** The addressed object, or null. space receives the space found (or null); crossedReference,
        when given, is set when the path left the ownership tree through a pointer. */
    Object* resolve (Object& context, ObjectSpace*& space, bool* crossedReference) const;
    /** As resolve, with an error text when the space, the object or a variable is missing. */
    Object* resolve (Object& context, ObjectSpace*& space, juce::String& error) const;

    /** Becomes source's path and UID XOR mask, in the given space. */
    void rebase (const VariableAddress& source, const ObjectSpace& space, std::uint64_t mask);

    /** The name of the object space; empty when not known. */
    juce::String spaceName;
    /** The UID of the object the path starts from; 0 for none. */
    std::uint64_t uid = 0;
    /** The member variable names, outermost first; empty when the address names the object itself. */
    std::vector<juce::String> path;

private:
    Object* follow (Object& start, bool* crossedReference, juce::String* error) const;
};

/** "@" and the UID in lower-case hexadecimal without leading zeros, or "nil" for 0. */
juce::String uidToText (std::uint64_t uid);

/** Writes value into the tree root at the variable path (each element but the last names a nested
    entry; the last names the entry to replace). False, with the tree unchanged, when an entry is
    missing or the path is empty. No entry is added. */
bool setStateAtPath (const std::vector<juce::String>& path, State& root, std::shared_ptr<State> value);

/** Splits text at any of breakCharacters (quoteCharacters protect breaks) and appends the tokens
    to out; appends nothing and answers false when a token is empty. An empty text gives no token.
    With no break characters the text itself is appended (false when it is empty). */
bool splitPathText (std::vector<juce::String>& out, const juce::String& text, const juce::String& breakCharacters,
                    const juce::String& quoteCharacters);

/** The elements joined, with the separator between consecutive elements only. */
juce::String joinStrings (const std::vector<juce::String>& elements, const juce::String& separator);

/** True for a non-empty text starting with a lower-case letter and continuing with letters and
    decimal digits. */
bool isVariableIdentifier (const juce::String& text);

} // namespace qel
