// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/State/State.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qel::detail
{

/** The entries of a long list of unnamed, header-less scalars of one type, held as one array.

    A read list of many numbers would otherwise cost an entry and a leaf State per number. The
    readers store such a list in one of these; the State still answers as a variables State.
    Its entries are made on first request, once, under a lock (several threads may read one
    State); the writers, equality and hash read the array directly while they are not made.

    Integers, booleans and weak pointers are stored in the narrowest of 1, 2, 4 or 8 bytes that
    holds every value; reals as their 64 bits.

    @code
    const std::uint64_t ones[] = { 1, 1, 1 };
    auto packed = std::make_shared<qel::detail::PackedScalars> (qel::State::Type::integerType, ones, 3, false);
    std::int64_t second = packed->getInteger (1);   // 1
    @endcode
*/
class PackedScalars
{
public:
    /** The fewest entries a list needs before the readers pack it. */
    static constexpr std::size_t minimumCount = 16;

    /** Whether values of that type can be packed (booleans, integers, reals, weak pointers). */
    static bool canPack (State::Type type) noexcept;

    /** Packs count payloads of that type: the value of an integer or weak pointer, 0 or 1 for a
        boolean, the bits of a real. With shareLeaves equal common values share one entry State
        once the entries are made, as the text reader shares them in a long list. Throws
        std::bad_alloc when the array cannot be had. */
    PackedScalars (State::Type type, const std::uint64_t* payloads, std::size_t count, bool shareLeaves);

    PackedScalars (const PackedScalars&) = delete;
    PackedScalars& operator= (const PackedScalars&) = delete;

    /** The type of every entry. */
    State::Type getType() const noexcept { return type; }
    /** The number of entries. */
    std::size_t size() const noexcept { return count; }
    /** The bytes each value takes in the array. */
    unsigned getWidth() const noexcept { return width; }

    /** The payload of an entry, as given to the constructor. */
    std::uint64_t getPayload (std::size_t index) const noexcept;
    /** The value of an entry of an integer or weak pointer list. */
    std::int64_t getInteger (std::size_t index) const noexcept { return static_cast<std::int64_t> (getPayload (index)); }
    /** The value of an entry of a real list. */
    double getReal (std::size_t index) const noexcept;
    /** The value of an entry of a boolean list. */
    bool getBoolean (std::size_t index) const noexcept { return getPayload (index) != 0; }

    /** A header-less State holding one entry's value (a new State, not the entry itself). */
    State makeEntry (std::size_t index) const;

    /** The entries as States, made on the first call (from any thread); the same ones after.
        Throws std::bad_alloc when they cannot be made. */
    const std::vector<State::Variable>& getEntries() const;

    /** True once the entries were made: from then on they, not the array, are the list, since a
        caller may have changed one in place. */
    bool hasEntries() const noexcept { return entriesMade.load (std::memory_order_acquire); }

    /** The entries, taken out for a list that becomes an ordinary one (its only owner). */
    std::vector<State::Variable> takeEntries();

private:
    friend class PackedScalarsBuilder;

    State::Type type;
    unsigned width;
    bool shareLeaves;
    std::size_t count;
    std::unique_ptr<std::uint8_t[]> values;

    mutable std::mutex entriesLock;
    mutable std::atomic<bool> entriesMade { false };
    mutable std::vector<State::Variable> entries;

    PackedScalars (State::Type type, unsigned width, std::size_t count, std::unique_ptr<std::uint8_t[]> values, bool shareLeaves);
    void makeEntries() const;
};

/** Gathers the values of a list being read straight into the narrowest array that holds them
    (widened when a value does not fit), so that a long list never takes 8 bytes per entry
    on the way. Throws std::bad_alloc when the array cannot be had. */
class PackedScalarsBuilder
{
public:
    /** A builder for values of that type, with room for expectedCount of them. */
    PackedScalarsBuilder (State::Type type, std::size_t expectedCount);

    /** Adds a payload (as PackedScalars takes them). */
    void add (std::uint64_t payload);

    /** The number of values added. */
    std::size_t size() const noexcept { return count; }
    /** The type of the values. */
    State::Type getType() const noexcept { return type; }

    /** The packed list of the values added; the builder is empty afterwards. */
    std::shared_ptr<PackedScalars> finish (bool shareLeaves);

private:
    State::Type type;
    unsigned width;
    std::size_t count = 0;
    std::size_t capacity;
    std::unique_ptr<std::uint8_t[]> values;

    void resize (std::size_t newCapacity, unsigned newWidth);
};

} // namespace qel::detail
