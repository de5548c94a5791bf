// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/State/BufferData.h"

#include <cstdint>

namespace qel
{
/** A framework value that holds a block of bytes: main-memory buffers here, GPU buffers in the
    graphics layer. The bytes are reached through paired lock and unlock calls; buffers compare
    and copy byte-wise and save as a buffer value (which state files keep in their ".bin"
    companion).

    @code
    const void* bytes = buffer.lockForReading();
    use (bytes, buffer.getSizeInBytes());
    buffer.unlockForReading (bytes);
    @endcode
*/
class Buffer : public Object
{
    QEL_OBJECT (Buffer, Object)

public:
    //==============================================================================
    // Buffer operations, in slot order

    /** The number of bytes. */
    virtual std::uint64_t getSizeInBytes() const = 0;
    /** The bytes, for reading, until unlockForReading. */
    virtual const void* lockForReading() const = 0;
    /** Ends a read lock; true here. */
    virtual bool unlockForReading (const void* bytes) const;
    /** The bytes, for reading and writing, until unlockForReadWrite. */
    virtual void* lockForReadWrite() = 0;
    /** Ends a read-write lock; true here. */
    virtual bool unlockForReadWrite (void* bytes);
    /** The bytes, for writing, until unlockForWriting; lockForReadWrite here. */
    virtual void* lockForWriting();
    /** Ends a write lock; unlockForReadWrite here. */
    virtual bool unlockForWriting (void* bytes);
    /** True for the same object, for two empty buffers, and for equal bytes of equal sizes. */
    virtual bool contentEquals (const Buffer& other) const;
    /** Copies byteCount bytes from sourceOffset of this buffer to targetOffset of target (which
        may be this buffer), then notifies target when asked. A copy that would read or write
        outside either buffer is refused with an error on the calling thread's context: nothing
        is copied and the result is false. Nothing to do for 0 bytes. */
    virtual bool copyBytesTo (Buffer& target, std::uint64_t sourceOffset, std::uint64_t targetOffset, std::uint64_t byteCount, bool notify) const;

    //==============================================================================
    /** Copies all bytes to the start of target; nothing when target is this buffer. */
    bool copyAllTo (Buffer& target, bool notify) const;

    /** The object copy, then all bytes. */
    void copyTo (Object& target) const override;
    /** Equal variables and equal bytes. */
    bool equals (const Object& other) const override;

protected:
    /** A buffer of the given class. */
    explicit Buffer (Class* cls = nullptr) noexcept
        : Object (cls) {}
};

/** A buffer whose size is a number of elements described by its layout. Saved with the variable
    "buffer" holding its bytes, left out when it has no element. */
class ResizableBuffer : public Buffer
{
    QEL_OBJECT (ResizableBuffer, Buffer)

public:
    //==============================================================================
    // Resizable buffer operations, in slot order

    /** The number of whole elements. */
    virtual std::uint64_t getNumElements() const = 0;
    /** Makes room for count elements without changing the content; false, with an error, when
        their size cannot be had. */
    virtual bool reserve (std::uint64_t count) = 0;
    /** Sets the number of elements; new bytes read 0. False, with an error and nothing changed,
        when their size cannot be had. */
    virtual bool resize (std::uint64_t count, bool notify) = 0;
    /** Removes every element. */
    virtual void clear (bool notify) = 0;

    //==============================================================================
    /** The layout of the elements. */
    const BufferLayout& getLayout() const noexcept { return layout; }
    /** The layout of the elements. */
    BufferLayout& getLayout() noexcept { return layout; }

    /** Resizes target to this buffer's element count, then copies as a buffer. */
    void copyTo (Object& target) const override;
    /** The object's variables, then "buffer" when there are elements. */
    void save (ObjectExporter& exporter) const override;

protected:
    /** A buffer of the given class whose layout has these members and an empty name. */
    ResizableBuffer (Class* cls, std::uint64_t numComponents, std::int64_t componentType, std::uint64_t offset, std::uint64_t stride);

    /** The element layout (not a declared variable: the class fixes it). */
    BufferLayout layout;
};

/** A buffer in main memory: a storage block whose capacity grows by half again when appended to
    and never shrinks, and the number of bytes in use. Locking does no locking here. */
class MemoryBuffer : public ResizableBuffer
{
    QEL_OBJECT (MemoryBuffer, ResizableBuffer)

public:
    std::uint64_t getSizeInBytes() const override { return size; }
    const void* lockForReading() const override { return storage.getData(); }
    void* lockForReadWrite() override { return storage.getData(); }

    /** Appends byteCount bytes (not cleared) and returns the first; the capacity grows to 1.5
        times what is needed, at least 16 bytes. Null, with an error, when that size cannot be had. */
    std::uint8_t* grow (std::uint64_t byteCount);
    /** Sets the bytes in use; bytes gained read 0. Shrinking keeps the capacity. False, with an
        error and nothing changed, when the size cannot be had. */
    bool resizeBytes (std::uint64_t byteCount, bool notify);
    /** Makes the capacity at least byteCount bytes, content kept; never shrinks. False, with an
        error, when that size cannot be had. */
    bool reserveBytes (std::uint64_t byteCount);
    /** The capacity in bytes. */
    std::uint64_t getCapacity() const noexcept { return storage.getSize(); }

    /** No bytes in use afterwards; the capacity stays. */
    void clear (bool notify) override;
    /** "buffer" takes the State's bytes (changed() only when they differ); "name" is ignored. */
    bool loadVariable (ObjectImporter& importer, const juce::String& name) override;

protected:
    /** An empty buffer of the given class whose layout has these members and an empty name. */
    MemoryBuffer (Class* cls, std::uint64_t numComponents, std::int64_t componentType, std::uint64_t offset, std::uint64_t stride)
        : ResizableBuffer (cls, numComponents, componentType, offset, stride) {}

    /** count × elementSize in bytes, or false, with the error reported, when it overflows. */
    bool elementBytes (std::uint64_t count, std::uint64_t elementSize, std::uint64_t& bytes) const;

private:
    BufferData storage;
    std::uint64_t size = 0;

    bool reallocate (std::uint64_t capacity);
};

} // namespace qel
