// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qel
{
/** An ordered map from attribute names to States: the class attributes of a meta-class and the
    attributes of a variable signature.

    Lookup is a linear scan comparing names exactly. Copies share the States.

    @code
    qel::StateMapHost attributes;
    attributes.setState ("default", qel::State::parse (context, "4.0", "Declaration of Blur::radius::default"));
    double radius = attributes.getReal ("default", 0.0);
    @endcode
*/
class StateMapHost
{
public:
    /** One named attribute. */
    struct Entry
    {
        juce::String name;
        std::shared_ptr<State> value;
    };

    StateMapHost() = default;
    StateMapHost (const StateMapHost&) = default;
    /** Replaces every entry by the other map's entries (States shared). */
    StateMapHost& operator= (const StateMapHost&) = default;
    ~StateMapHost() = default;

    /** Index of the entry with that name, -1 when none. */
    int indexOf (const juce::String& name) const noexcept;
    /** Whether an entry has that name. */
    bool has (const juce::String& name) const noexcept { return indexOf (name) >= 0; }
    /** The entry's State pointer, appending an entry with an empty pointer when absent. */
    std::shared_ptr<State>& getOrCreateState (const juce::String& name);
    /** getOrCreateState (name) := state. */
    void setState (const juce::String& name, std::shared_ptr<State> state);
    /** The entry's State (empty when absent). */
    std::shared_ptr<State> getState (const juce::String& name) const;
    /** The entry's State as a plain pointer, null when absent. */
    State* findState (const juce::String& name) const;

    /** The boolean State of that name, else the default (no conversion between kinds). */
    bool getBoolean (const juce::String& name, bool defaultValue) const;
    /** The integer State of that name, else the default. */
    std::int64_t getInteger (const juce::String& name, std::int64_t defaultValue) const;
    /** The real State of that name, else the default. */
    double getReal (const juce::String& name, double defaultValue) const;
    /** The string State of that name, else the default. */
    juce::String getString (const juce::String& name, const juce::String& defaultValue) const;
    /** The class of the class-expression State of that name, else the default. */
    Class* getClass (const juce::String& name, Class* defaultValue) const;

    /** Number of entries. */
    int size() const noexcept { return (int) entries.size(); }
    /** Name of entry index. */
    const juce::String& getNameAt (int index) const { return entries[(size_t) index].name; }
    /** State of entry index (shared). */
    std::shared_ptr<State> getStateAt (int index) const { return entries[(size_t) index].value; }
    /** State of entry index as a plain pointer. */
    State* getStatePointerAt (int index) const { return entries[(size_t) index].value.get(); }
    /** All entries in order. */
    const std::vector<Entry>& getEntries() const noexcept { return entries; }

    /** For each entry of other, in order, getOrCreateState (its name) := its value. */
    void merge (const StateMapHost& other);
    /** Erases the entry of that name, keeping the order of the others. */
    void remove (const juce::String& name);
    /** Erases every entry. */
    void clear() noexcept { entries.clear(); }

private:
    std::vector<Entry> entries;
};

} // namespace qel
