// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel
{

/** A block of bytes that either owns its memory or refers to someone else's.

    Buffer States and the framework's memory buffers hold their bytes in one of these.
    Copying an owning block duplicates the bytes; copying a referring block copies the reference.

    @code
    qel::BufferData block (4, bytes, true);   // owns a copy of four bytes
    block.resize (8, true);                  // grows, the new bytes are zero
    @endcode
*/
class BufferData
{
public:
    /** An empty block: no bytes, not owning. */
    BufferData() noexcept = default;

    /** With copy, the block allocates size bytes and copies them; otherwise it refers to data. */
    BufferData (std::uint64_t size, const void* data, bool copy);

    /** Copies the other block's bytes when it owns them, else refers to the same bytes. */
    BufferData (const BufferData& other);

    /** Takes the other block's bytes and ownership; the other becomes empty. */
    BufferData (BufferData&& other) noexcept;

    /** Assigns like the copy constructor; assigning a block to itself changes nothing. */
    BufferData& operator= (const BufferData& other);

    /** Takes the other block's bytes and ownership; the other becomes empty. */
    BufferData& operator= (BufferData&& other) noexcept;

    /** Frees the bytes when owned. */
    ~BufferData();

    /** Frees owned bytes, then allocates size bytes (uninitialised) and owns them. */
    void allocate (std::uint64_t newSize);

    /** Same as allocate: the old bytes are freed first. */
    void reallocate (std::uint64_t newSize) { allocate (newSize); }

    /** Frees owned bytes, then refers to or copies the given bytes. */
    void set (std::uint64_t newSize, const void* newData, bool copy);

    /** Changes the size keeping the first bytes; with zeroFill the added bytes are 0.
        The block owns its bytes afterwards (unless the size did not change). Returns the data. */
    std::uint8_t* resize (std::uint64_t newSize, bool zeroFill);

    /** Gives the bytes to other: ownership moves when this block owns them (this block keeps
        a reference), otherwise other receives an owned copy. */
    void transferTo (BufferData& other);

    /** Frees owned bytes and empties the block. */
    void free() noexcept;

    /** The number of bytes. */
    std::uint64_t getSize() const noexcept { return size; }

    /** The bytes, or null when empty. */
    std::uint8_t* getData() const noexcept { return data; }

    /** Whether the block frees its bytes. */
    bool ownsData() const noexcept { return owning; }

    /** Equal sizes, equal ownership and the same pointer or equal bytes. */
    bool operator== (const BufferData& other) const noexcept;

    /** The negation of equality. */
    bool operator!= (const BufferData& other) const noexcept { return ! operator== (other); }

private:
    std::uint64_t size = 0;
    std::uint8_t* data = nullptr;
    bool owning = false;
};

} // namespace qel
