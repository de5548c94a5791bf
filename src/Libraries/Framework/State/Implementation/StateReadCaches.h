// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the State readers share while they read one text or stream: equal scalar leaves, equal
// short strings and entry names.
#pragma once

#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/Utf8Text.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qel::detail
{
/** Mixes a 64-bit value into a slot index. */
inline std::size_t mixToSlot (std::uint64_t value, std::size_t slots) noexcept
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    return static_cast<std::size_t> (value) & (slots - 1);
}

/** Adds an entry to a list, its name copied straight into place. */
inline void appendEntry (std::vector<State::Variable>& list, const juce::String& name, std::shared_ptr<State>&& value)
{
#if defined(__cpp_aggregate_paren_init)
    list.emplace_back (name, std::move (value));
#else
    list.push_back ({ name, std::move (value) });
#endif
}

/** The name last read at each of the first entry indices of the lists at each depth: sibling
    lists of one kind repeat their names in order, so a reader compares the bytes of the next name
    with the one expected instead of scanning and looking it up. */
class ExpectedNames
{
public:
    struct Name
    {
        const char* text = nullptr;
        std::size_t length = 0;
        const juce::String* name = nullptr;
        // A short name's bytes as one word (the binary form's with the 0 byte that ends it), the
        // rest zero.
        std::uint64_t word = 0;
    };

    static constexpr std::size_t depths = 8, indices = 16;

    /** The slot of an entry index below indices of a list at a depth. */
    Name& slot (int depth, std::size_t index) noexcept { return names[(static_cast<std::size_t> (depth) % depths) * indices + index]; }

    /** The slot of an entry index of a list at a depth, or null beyond the remembered ones. */
    Name* at (int depth, std::size_t index) noexcept { return index < indices ? &slot (depth, index) : nullptr; }

private:
    std::array<Name, depths * indices> names {};
};

/** Equal scalar leaves (booleans, integers, reals and weak pointers without header) read close
    together share one State: a flat list of ones costs its entries and a single leaf. */
class LeafCache
{
public:
    /** A State of that type holding payload (the bits of a real), shared when one is cached. */
    std::shared_ptr<State> get (State::Type type, std::uint64_t payload)
    {
        auto& slot = slots[mixToSlot (payload * 16 + static_cast<std::uint64_t> (type), slots.size())];
        if (slot.state != nullptr && slot.type == type && slot.payload == payload)
            return slot.state;
        auto state = makeLeaf (type, payload);
        // Only values likely to repeat are kept: keeping each random real would cost more than it saves.
        if (isCommon (type, payload))
        {
            slot.state = state;
            slot.type = type;
            slot.payload = payload;
        }
        return state;
    }

    /** A new leaf of that type holding payload. */
    static std::shared_ptr<State> makeLeaf (State::Type type, std::uint64_t payload)
    {
        switch (type)
        {
            case State::Type::booleanType: return makePooledState (payload != 0);
            case State::Type::realType:
            {
                double real;
                std::memcpy (&real, &payload, sizeof (real));
                return makePooledState (real);
            }
            case State::Type::weakPointerType: return makePooledState (State::weakPointer (static_cast<std::int64_t> (payload)));
            default: return makePooledState (static_cast<std::int64_t> (payload));
        }
    }

private:
    struct Slot
    {
        std::uint64_t payload = 0;
        State::Type type = State::Type::voidType;
        std::shared_ptr<State> state;
    };
    std::array<Slot, 256> slots;

    /** Booleans, small integers, the null reference and reals with short binary fractions
        (0, 1, 0.5, 100.25) repeat in documents; identifiers and measured reals do not. */
    static bool isCommon (State::Type type, std::uint64_t payload) noexcept
    {
        switch (type)
        {
            case State::Type::booleanType: return true;
            case State::Type::integerType: return payload + (std::uint64_t (1) << 20) < (std::uint64_t (1) << 21);
            case State::Type::realType: return (payload & 0xFFFFFFFFull) == 0;
            case State::Type::weakPointerType: return payload == 0;
            default: return false;
        }
    }
};

/** One string per distinct text for names, and shared strings for short values that repeat.
    Keys point into the bytes being read, which outlive the reader. */
class StringCache
{
public:
    /** The one string of a name; limit is the end of the bytes that may be read. */
    const juce::String& name (const char* start, std::size_t count, const char* limit)
    {
        std::uint64_t word = 0;
        auto& slot = nameSlot (start, count, limit, word);
        if (holds (slot, start, count, word))
            return *slot.string;

        auto [entry, added] = names.try_emplace (std::string_view (start, count));
        if (added)
            entry->second = juce::String::fromUTF8 (start, static_cast<int> (count));
        slot.word = word;
        slot.text = entry->first;
        slot.string = &entry->second;
        return entry->second;
    }

    /** The one string of a name when it was the last one of its slot, else null; the bytes of
        such a name were checked when it was first read. */
    const juce::String* recentName (const char* start, std::size_t count, const char* limit) noexcept
    {
        std::uint64_t word = 0;
        const auto& slot = nameSlot (start, count, limit, word);
        if (holds (slot, start, count, word))
            return slot.string;
        return nullptr;
    }

    /** A string of these bytes; short ones read shortly before are shared. */
    juce::String value (const char* start, std::size_t count)
    {
        if (count > maxSharedLength)
            return juce::String::fromUTF8 (start, static_cast<int> (count));
        auto& slot = values[mixToSlot (hashBytes (start, count), values.size())];
        if (slot.text.size() != count || ! sameBytes (slot.text.data(), start, count))
        {
            slot.string = juce::String::fromUTF8 (start, static_cast<int> (count));
            slot.text = std::string_view (start, count);
        }
        return slot.string;
    }

    /** The shared string of these bytes when it is the last one of its slot, else null; such
        bytes were checked when first read. */
    const juce::String* recentValue (const char* start, std::size_t count) const noexcept
    {
        if (count > maxSharedLength)
            return nullptr;
        const auto& slot = values[mixToSlot (hashBytes (start, count), values.size())];
        if (slot.text.data() != nullptr && slot.text.size() == count && sameBytes (slot.text.data(), start, count))
            return &slot.string;
        return nullptr;
    }

private:
    static constexpr std::size_t maxSharedLength = 48;
    struct Slot
    {
        std::string_view text;
        juce::String string;
    };
    struct NameSlot
    {
        std::uint64_t word = 0;
        std::string_view text;
        const juce::String* string = nullptr;
    };
    std::unordered_map<std::string_view, juce::String> names;
    std::array<NameSlot, 256> nameSlots;
    std::array<Slot, 128> values;

    /** The slot of a name and the word of its first eight bytes. Names repeat from entry to
        entry: a slot remembers the last name of its word (read at once where the bytes after the
        name may be read too). */
    NameSlot& nameSlot (const char* start, std::size_t count, const char* limit, std::uint64_t& word) noexcept
    {
        word = 0;
        if (count <= 8 && limit - start >= 8)
        {
            std::memcpy (&word, start, 8);
            if (count < 8)
                word &= (std::uint64_t (1) << (8 * count)) - 1;
        }
        else
        {
            std::memcpy (&word, start, std::min<std::size_t> (count, 8));
        }
        return nameSlots[mixToSlot (word ^ (count * 0x9E3779B97F4A7C15ull), nameSlots.size())];
    }

    /** Whether the slot's last name is these bytes. */
    static bool holds (const NameSlot& slot, const char* start, std::size_t count, std::uint64_t word) noexcept
    {
        return slot.string != nullptr && slot.word == word && slot.text.size() == count && (count <= 8 || std::memcmp (slot.text.data(), start, count) == 0);
    }

    /** The length and the first and last eight bytes, read as two words, which tell short
        texts apart well enough. */
    static std::uint64_t hashBytes (const char* start, std::size_t count) noexcept
    {
        std::uint64_t first = 0, last = 0;
        if (count >= 8)
        {
            std::memcpy (&first, start, 8);
            std::memcpy (&last, start + count - 8, 8);
        }
        else if (count >= 4)
        {
            // The first and the last four bytes, which overlap below eight.
            std::uint32_t head, tail;
            std::memcpy (&head, start, 4);
            std::memcpy (&tail, start + count - 4, 4);
            first = head | (std::uint64_t (tail) << 32);
        }
        else
        {
            for (std::size_t i = 0; i < count; ++i)
                first = (first << 8) | static_cast<unsigned char> (start[i]);
        }
        return (first * 0x9E3779B97F4A7C15ull) ^ (last + count);
    }

    static bool sameBytes (const char* a, const char* b, std::size_t count) noexcept
    {
        if (count > 16)
            return std::memcmp (a, b, count) == 0;
        if (count >= 8)
            return load64 (a) == load64 (b) && load64 (a + count - 8) == load64 (b + count - 8);
        if (count >= 4)
            return load32 (a) == load32 (b) && load32 (a + count - 4) == load32 (b + count - 4);
        for (std::size_t i = 0; i < count; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static std::uint64_t load64 (const char* p) noexcept
    {
        std::uint64_t word;
        std::memcpy (&word, p, sizeof (word));
        return word;
    }

    static std::uint32_t load32 (const char* p) noexcept
    {
        std::uint32_t word;
        std::memcpy (&word, p, sizeof (word));
        return word;
    }
};

} // namespace qel::detail
