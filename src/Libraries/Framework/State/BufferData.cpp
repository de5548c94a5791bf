// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/BufferData.h"

#include <cstring>
#include <new>
#include <utility>

namespace qel
{

namespace
{
// Keeps a byte block as a size, a pointer and an owning flag, where the flag alone decides whether
// the bytes are deleted. Constructors and copy assignment go through set, while allocate, resize
// and set get their memory from allocateBytes, which gives null for zero bytes. Old bytes are
// released through free, which also resets all three fields.
std::uint8_t* allocateBytes (std::uint64_t size)
{
    if (size == 0)
        return nullptr;
    if (size > static_cast<std::uint64_t> (SIZE_MAX))
        throw std::bad_alloc();
    return new std::uint8_t[static_cast<std::size_t> (size)];
}
} // namespace

BufferData::BufferData (std::uint64_t newSize, const void* newData, bool copy)
{
    set (newSize, newData, copy);
}

BufferData::BufferData (const BufferData& other)
{
    set (other.size, other.data, other.owning);
}

// Leaves the source non-owning, so its destructor does not delete the bytes taken here.
BufferData::BufferData (BufferData&& other) noexcept
    : size (std::exchange (other.size, 0)),
      data (std::exchange (other.data, nullptr)),
      owning (std::exchange (other.owning, false))
{
}

BufferData& BufferData::operator= (const BufferData& other)
{
    if (this != &other)
        set (other.size, other.data, other.owning);
    return *this;
}

BufferData& BufferData::operator= (BufferData&& other) noexcept
{
    // Without this check a self-move would free the bytes and then take the emptied fields.
    if (this != &other)
    {
        free();
        size = std::exchange (other.size, 0);
        data = std::exchange (other.data, nullptr);
        owning = std::exchange (other.owning, false);
    }
    return *this;
}

BufferData::~BufferData()
{
    free();
}

void BufferData::allocate (std::uint64_t newSize)
{
    // Freeing first keeps old and new bytes from coexisting, but a throwing allocation leaves the
    // block empty.
    free();
    data = allocateBytes (newSize);
    size = newSize;
    owning = true;
}

void BufferData::set (std::uint64_t newSize, const void* newData, bool copy)
{
    if (newData == data && ! copy && ! owning)
    {
        size = newSize;
        return;
    }

    // The source may live inside the block being replaced: copy before freeing.
    std::uint8_t* newBytes = nullptr;
    if (copy)
    {
        newBytes = allocateBytes (newSize);
        // A null source with a nonzero size still allocates; those bytes stay uninitialised.
        if (newSize != 0 && newData != nullptr)
            std::memcpy (newBytes, newData, static_cast<std::size_t> (newSize));
    }
    free();
    size = newSize;
    data = copy ? newBytes : static_cast<std::uint8_t*> (const_cast<void*> (newData));
    owning = copy;
}

std::uint8_t* BufferData::resize (std::uint64_t newSize, bool zeroFill)
{
    if (newSize == size)
        return data;

    auto* newBytes = allocateBytes (newSize);
    // Growing 4 to 8 keeps 4 bytes and zeroes offsets 4 to 7 on request; shrinking 8 to 3 keeps 3.
    const auto kept = newSize < size ? newSize : size;
    if (kept != 0)
        std::memcpy (newBytes, data, static_cast<std::size_t> (kept));
    if (zeroFill && newSize > size)
        std::memset (newBytes + size, 0, static_cast<std::size_t> (newSize - size));

    free();
    data = newBytes;
    size = newSize;
    owning = true;
    return data;
}

void BufferData::transferTo (BufferData& other)
{
    if (&other == this)
        return;
    other.free();
    if (owning)
    {
        other.size = size;
        other.data = data;
        other.owning = true;
        // Both blocks now share one pointer, so only other may delete it; this block's view lasts
        // until other frees the bytes.
        owning = false;
    }
    else
    {
        other.set (size, data, true);
    }
}

void BufferData::free() noexcept
{
    if (owning)
        delete[] data;
    size = 0;
    data = nullptr;
    owning = false;
}

bool BufferData::operator== (const BufferData& other) const noexcept
{
    // Ownership counts even without bytes: a block after allocate (0) owns and differs from a
    // default one.
    if (size != other.size || owning != other.owning)
        return false;
    if (data == other.data || size == 0)
        return true;
    return std::memcmp (data, other.data, static_cast<std::size_t> (size)) == 0;
}

} // namespace qel
