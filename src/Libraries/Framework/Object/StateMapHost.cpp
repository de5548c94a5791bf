// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/StateMapHost.h"

#include "Libraries/Framework/State/State.h"

#include <cstring>

namespace qel
{
// Keeps named States in one vector, in the order the names were first added, and answers typed
// reads from it. Lookups by name go through indexOf, which scans from the front. Writes go through
// getOrCreateState, which appends only when that scan finds nothing, so a name is not added twice.
// The typed getters check the State's kind before reading it.
int StateMapHost::indexOf (const juce::String& name) const noexcept
{
    // Attribute names are identifiers asked for with every object made: equal bytes, not a
    // character-by-character decode. Most names differ in their first byte, which is compared
    // before paying for the call.
    const auto* text = name.getCharPointer().getAddress();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto* candidate = entries[i].name.getCharPointer().getAddress();
        // Copies of a juce::String share their text, so equal addresses settle the match without
        // reading it.
        if (candidate == text || (*candidate == *text && std::strcmp (candidate, text) == 0))
            return (int) i;
    }
    return -1;
}

std::shared_ptr<State>& StateMapHost::getOrCreateState (const juce::String& name)
{
    const int index = indexOf (name);
    if (index >= 0)
        return entries[(size_t) index].value;
    // The reference returned points into the vector, so it holds only until an entry is next added
    // or removed.
    entries.push_back ({ name, nullptr });
    return entries.back().value;
}

void StateMapHost::setState (const juce::String& name, std::shared_ptr<State> state)
{
    getOrCreateState (name) = std::move (state);
}

std::shared_ptr<State> StateMapHost::getState (const juce::String& name) const
{
    const int index = indexOf (name);
    return index >= 0 ? entries[(size_t) index].value : nullptr;
}

State* StateMapHost::findState (const juce::String& name) const
{
    const int index = indexOf (name);
    // Null stands for an entry with an empty pointer as well as for no entry. Unlike getState,
    // this gives the caller no share in the State's lifetime.
    return index >= 0 ? entries[(size_t) index].value.get() : nullptr;
}

bool StateMapHost::getBoolean (const juce::String& name, bool defaultValue) const
{
    const auto* state = findState (name);
    return state != nullptr && state->getType() == State::Type::booleanType ? state->getBoolean() : defaultValue;
}

std::int64_t StateMapHost::getInteger (const juce::String& name, std::int64_t defaultValue) const
{
    const auto* state = findState (name);
    return state != nullptr && state->getType() == State::Type::integerType ? state->getInteger() : defaultValue;
}

double StateMapHost::getReal (const juce::String& name, double defaultValue) const
{
    const auto* state = findState (name);
    // An integerType State read here gives defaultValue, not its number as a double.
    return state != nullptr && state->getType() == State::Type::realType ? state->getReal() : defaultValue;
}

juce::String StateMapHost::getString (const juce::String& name, const juce::String& defaultValue) const
{
    const auto* state = findState (name);
    return state != nullptr && state->getType() == State::Type::stringType ? state->getString() : defaultValue;
}

Class* StateMapHost::getClass (const juce::String& name, Class* defaultValue) const
{
    const auto* state = findState (name);
    return state != nullptr && state->getType() == State::Type::classExpressionType ? state->getClassValue() : defaultValue;
}

void StateMapHost::merge (const StateMapHost& other)
{
    if (&other == this)
        return;
    // Known names keep their place and take the other map's value, even an empty one; new names go
    // to the end. Merging b=3, c=4 into a=1, b=2 gives a=1, b=3, c=4.
    for (const auto& entry : other.entries)
        getOrCreateState (entry.name) = entry.value;
}

void StateMapHost::remove (const juce::String& name)
{
    const int index = indexOf (name);
    if (index >= 0)
        entries.erase (entries.begin() + index);
}

} // namespace qel
