// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/StatePackedScalars.h"

#include "Libraries/Framework/State/Implementation/StateNodePool.h"
#include "Libraries/Framework/State/Implementation/StateReadCaches.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace qel::detail
{

namespace
{
// Packs scalars into one byte array at the narrowest signed width that holds them, and turns them
// back into State entries when a caller asks for them. PackedScalarsBuilder gathers values one at
// a time, widening its array on the way, and finish hands that array to a PackedScalars without
// copying it. Values are read from the array by index; getEntries builds a vector of States once
// and publishes it through an atomic flag set under a lock. Reals skip the width search and keep
// their 8 bytes of bits.
template <typename T>
bool fits (std::int64_t lowest, std::int64_t highest) noexcept
{
    return lowest >= std::numeric_limits<T>::min() && highest <= std::numeric_limits<T>::max();
}

// Writes the payloads as consecutive T values. The cast keeps only the low bytes, so the caller
// must have picked a T that fits. memcpy is used because the target is a byte array, not an array
// of T.
template <typename T>
void store (std::uint8_t* target, const std::uint64_t* payloads, std::size_t count) noexcept
{
    static_assert (std::endian::native == std::endian::little);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto narrow = static_cast<T> (static_cast<std::int64_t> (payloads[i]));
        std::memcpy (target + i * sizeof (T), &narrow, sizeof (T));
    }
}

template <typename T>
std::uint64_t load (const std::uint8_t* source, std::size_t index) noexcept
{
    T narrow;
    std::memcpy (&narrow, source + index * sizeof (T), sizeof (T));
    // Sign extension restores the payload: -1 packed as the single byte 0xFF comes back with all
    // 64 bits set.
    return static_cast<std::uint64_t> (static_cast<std::int64_t> (narrow));
}

/** The narrowest width, in bytes, that holds every value from lowest to highest. */
unsigned widthFor (std::int64_t lowest, std::int64_t highest) noexcept
{
    // 127 takes 1 byte, 128 takes 2, and 40000 takes 4 because it is past 32767.
    if (fits<std::int8_t> (lowest, highest))
        return 1;
    if (fits<std::int16_t> (lowest, highest))
        return 2;
    return fits<std::int32_t> (lowest, highest) ? 4 : 8;
}

void storeOne (std::uint8_t* target, unsigned width, std::size_t index, std::uint64_t payload) noexcept
{
    switch (width)
    {
        case 1: store<std::int8_t> (target + index, &payload, 1); break;
        case 2: store<std::int16_t> (target + index * 2, &payload, 1); break;
        case 4: store<std::int32_t> (target + index * 4, &payload, 1); break;
        default: store<std::int64_t> (target + index * 8, &payload, 1); break;
    }
}

std::uint64_t loadOne (const std::uint8_t* source, unsigned width, std::size_t index) noexcept
{
    switch (width)
    {
        case 1: return load<std::int8_t> (source, index);
        case 2: return load<std::int16_t> (source, index);
        case 4: return load<std::int32_t> (source, index);
        default: return load<std::int64_t> (source, index);
    }
}
} // namespace

//==============================================================================
bool PackedScalars::canPack (State::Type t) noexcept
{
    return t == State::Type::booleanType || t == State::Type::integerType || t == State::Type::realType || t == State::Type::weakPointerType;
}

PackedScalars::PackedScalars (State::Type valueType, const std::uint64_t* payloads, std::size_t entryCount, bool share)
    : type (valueType), width (8), shareLeaves (share), count (entryCount)
{
    // An empty list skips the search as well and keeps width 8.
    if (type != State::Type::realType && count > 0)
    {
        // Reals keep their bits; the others take the narrowest signed width that holds them all.
        auto lowest = std::numeric_limits<std::int64_t>::max(), highest = std::numeric_limits<std::int64_t>::min();
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto v = static_cast<std::int64_t> (payloads[i]);
            lowest = std::min (lowest, v);
            highest = std::max (highest, v);
        }
        width = widthFor (lowest, highest);
    }

    // At least one byte is allocated, so an empty list still has an array.
    values.reset (new std::uint8_t[std::max<std::size_t> (count * width, 1)]);
    switch (width)
    {
        case 1: store<std::int8_t> (values.get(), payloads, count); break;
        case 2: store<std::int16_t> (values.get(), payloads, count); break;
        case 4: store<std::int32_t> (values.get(), payloads, count); break;
        default: store<std::int64_t> (values.get(), payloads, count); break;
    }
}

// Takes over an array already packed at valueWidth; the builder's finish uses it to avoid packing
// a second time.
PackedScalars::PackedScalars (State::Type valueType, unsigned valueWidth, std::size_t entryCount, std::unique_ptr<std::uint8_t[]> array, bool share)
    : type (valueType), width (valueWidth), shareLeaves (share), count (entryCount), values (std::move (array))
{
}

std::uint64_t PackedScalars::getPayload (std::size_t index) const noexcept
{
    return loadOne (values.get(), width, index);
}

double PackedScalars::getReal (std::size_t index) const noexcept
{
    return std::bit_cast<double> (getPayload (index));
}

State PackedScalars::makeEntry (std::size_t index) const
{
    switch (type)
    {
        case State::Type::booleanType: return State (getBoolean (index));
        case State::Type::realType: return State (getReal (index));
        case State::Type::weakPointerType: return State::weakPointer (getInteger (index));
        default: return State (getInteger (index));
    }
}

const std::vector<State::Variable>& PackedScalars::getEntries() const
{
    // The acquire load pairs with the release store in makeEntries: a thread that sees true also
    // sees the filled vector and needs no lock.
    if (! entriesMade.load (std::memory_order_acquire))
        makeEntries();
    return entries;
}

void PackedScalars::makeEntries() const
{
    std::lock_guard<std::mutex> guard (entriesLock);
    // Another thread may have made the entries while this one waited for the lock.
    if (entriesMade.load (std::memory_order_relaxed))
        return;

    // Built aside, so that a failed allocation leaves the flag false and a later call can try
    // again.
    std::vector<State::Variable> made;
    made.reserve (count);
    if (shareLeaves)
    {
        LeafCache leaves;
        for (std::size_t i = 0; i < count; ++i)
            made.push_back ({ {}, leaves.get (type, getPayload (i)) });
    }
    else
    {
        for (std::size_t i = 0; i < count; ++i)
            made.push_back ({ {}, LeafCache::makeLeaf (type, getPayload (i)) });
    }
    entries = std::move (made);
    entriesMade.store (true, std::memory_order_release);
}

std::vector<State::Variable> PackedScalars::takeEntries()
{
    // The entries are made first if needed. The flag is then cleared before they move out, so that
    // hasEntries does not answer true for an emptied vector.
    getEntries();
    entriesMade.store (false, std::memory_order_release);
    return std::move (entries);
}

//==============================================================================
PackedScalarsBuilder::PackedScalarsBuilder (State::Type valueType, std::size_t expectedCount)
    : type (valueType), width (valueType == State::Type::realType ? 8 : 1), capacity (0)
{
    resize (std::max<std::size_t> (expectedCount, 1), width);
}

void PackedScalarsBuilder::add (std::uint64_t payload)
{
    // The width only grows: 1, 300, 2 start at 1 byte, move to 2 bytes at 300 and stay there.
    if (type != State::Type::realType)
        if (const auto needed = widthFor (static_cast<std::int64_t> (payload), static_cast<std::int64_t> (payload)); needed > width)
            resize (capacity, needed);
    if (count == capacity)
        resize (capacity * 2, width);
    storeOne (values.get(), width, count++, payload);
}

void PackedScalarsBuilder::resize (std::size_t newCapacity, unsigned newWidth)
{
    // The old array stays in use until the new one is filled, so a failed allocation leaves the
    // builder as it was. Values are read at the old width and written at the new one.
    std::unique_ptr<std::uint8_t[]> resized (new std::uint8_t[newCapacity * newWidth]);
    for (std::size_t i = 0; i < count; ++i)
        storeOne (resized.get(), newWidth, i, loadOne (values.get(), width, i));
    values = std::move (resized);
    capacity = newCapacity;
    width = newWidth;
}

std::shared_ptr<PackedScalars> PackedScalarsBuilder::finish (bool shareLeaves)
{
    // The constructor used here is private, which rules out std::make_shared.
    auto packed = std::shared_ptr<PackedScalars> (new PackedScalars (type, width, count, std::move (values), shareLeaves));
    count = capacity = 0;
    return packed;
}

} // namespace qel::detail
