// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Buffer/Buffer.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"

#include <cstring>
#include <limits>
#include <new>

namespace qel
{
namespace BufferHelpers
{
// Implements byte-wise comparison, copying, saving and loading of buffers on top of a few virtual
// size and lock calls, plus a growable block in main memory. Copies funnel into copyBytesTo, which
// checks ranges before it locks anything; resizable buffers first match the element count of the
// target. The main-memory buffer keeps its used size apart from its capacity, and the used size
// must never exceed the storage. Size and allocation failures are reported to the calling thread's
// execution context, if it has one, and returned as false or null.
void reportError (const juce::String& message)
{
    if (auto* context = getExecutionContext())
        context->error (message);
}

/** Whether [offset, offset + count) lies within size bytes, without overflowing. */
bool fits (std::uint64_t offset, std::uint64_t count, std::uint64_t size) noexcept
{
    // Subtracting avoids the overflow that offset + count could have. With size 10 and offset 8, a
    // count of 2 fits and 3 does not; offset 10 with count 0 still fits.
    return offset <= size && count <= size - offset;
}
} // namespace BufferHelpers

//==============================================================================
bool Buffer::unlockForReading (const void*) const
{
    return true;
}

bool Buffer::unlockForReadWrite (void*)
{
    return true;
}

void* Buffer::lockForWriting()
{
    return lockForReadWrite();
}

bool Buffer::unlockForWriting (void* bytes)
{
    return unlockForReadWrite (bytes);
}

bool Buffer::contentEquals (const Buffer& other) const
{
    if (&other == this)
        return true;
    const auto bytes = getSizeInBytes();
    if (other.getSizeInBytes() != bytes)
        return false;
    // Settled before locking, since an empty buffer may have no bytes to point at and a null lock
    // below counts as unequal.
    if (bytes == 0)
        return true;
    const void* mine = lockForReading();
    const void* theirs = other.lockForReading();
    const bool equal = mine != nullptr && theirs != nullptr && std::memcmp (mine, theirs, (size_t) bytes) == 0;
    other.unlockForReading (theirs);
    unlockForReading (mine);
    return equal;
}

bool Buffer::copyBytesTo (Buffer& target, std::uint64_t sourceOffset, std::uint64_t targetOffset, std::uint64_t byteCount, bool notify) const
{
    if (byteCount == 0)
        return true;
    const auto sourceSize = getSizeInBytes();
    const auto targetSize = target.getSizeInBytes();
    // Both ranges are checked before either lock is taken, so a refused copy touches no bytes and
    // sends no notification.
    if (! BufferHelpers::fits (sourceOffset, byteCount, sourceSize) || ! BufferHelpers::fits (targetOffset, byteCount, targetSize))
    {
        BufferHelpers::reportError ("Cannot copy " + juce::String (byteCount) + " bytes from offset " + juce::String (sourceOffset) + " of a buffer of " + juce::String (sourceSize) + " bytes to offset " + juce::String (targetOffset) + " of a buffer of " + juce::String (targetSize) + " bytes");
        return false;
    }

    const void* source = lockForReading();
    void* destination = target.lockForWriting();
    // The target may be this same buffer with overlapping ranges, which memmove handles and memcpy
    // would not.
    if (source != nullptr && destination != nullptr)
        std::memmove (static_cast<std::uint8_t*> (destination) + targetOffset, static_cast<const std::uint8_t*> (source) + sourceOffset, (size_t) byteCount);
    target.unlockForWriting (destination);
    unlockForReading (source);
    if (notify)
        target.changed();
    return source != nullptr && destination != nullptr;
}

bool Buffer::copyAllTo (Buffer& target, bool notify) const
{
    if (&target == this)
        return true;
    // The target is not resized: a smaller one makes the copy fail with an error, and a larger one
    // keeps its bytes beyond the copied part.
    return copyBytesTo (target, 0, 0, getSizeInBytes(), notify);
}

void Buffer::copyTo (Object& target) const
{
    Object::copyTo (target);
    if (auto* buffer = dynamic_cast<Buffer*> (&target))
        copyAllTo (*buffer, true);
}

bool Buffer::equals (const Object& other) const
{
    auto* buffer = dynamic_cast<const Buffer*> (&other);
    return buffer != nullptr && Object::equals (other) && contentEquals (*buffer);
}

//==============================================================================
ResizableBuffer::ResizableBuffer (Class* cls, std::uint64_t numComponents, std::int64_t componentType, std::uint64_t offset, std::uint64_t stride)
    : Buffer (cls), layout (numComponents, componentType, offset, stride)
{
    layout.setParent (this);
}

void ResizableBuffer::copyTo (Object& target) const
{
    if (&target == this)
        return;
    // The byte copy needs a target that is already large enough. If resizing fails, nothing is
    // copied, not even the object's own variables. A target that is not resizable skips this step
    // and keeps its size.
    if (auto* buffer = dynamic_cast<ResizableBuffer*> (&target))
        if (! buffer->resize (getNumElements(), true))
            return;
    Buffer::copyTo (target);
}

void ResizableBuffer::save (ObjectExporter& exporter) const
{
    Object::save (exporter);
    if (getNumElements() == 0)
        return;
    const void* bytes = lockForReading();
    exporter.exportBufferVariable ("buffer", getSizeInBytes(), bytes, true);
    unlockForReading (bytes);
}

//==============================================================================
bool MemoryBuffer::elementBytes (std::uint64_t count, std::uint64_t elementSize, std::uint64_t& bytes) const
{
    // Dividing the limit tests for overflow without causing it: 2^61 elements of 8 bytes would
    // need 2^64 bytes and are refused, one element fewer passes. The zero test guards the
    // division.
    if (elementSize != 0 && count > std::numeric_limits<std::uint64_t>::max() / elementSize)
    {
        BufferHelpers::reportError ("Cannot size " + getClassName() + " for " + juce::String (count) + " elements of " + juce::String (elementSize) + " bytes: the size does not fit 64 bits");
        return false;
    }
    bytes = count * elementSize;
    return true;
}

bool MemoryBuffer::reallocate (std::uint64_t capacity)
{
    // Turns an allocation exception into a reported error and false, so callers can leave the used
    // size as it was.
    try
    {
        storage.resize (capacity, false);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        BufferHelpers::reportError ("Cannot allocate " + juce::String (capacity) + " bytes for " + getClassName());
        return false;
    }
}

// Does not call changed(), so the caller notifies once it has filled the new bytes. The returned
// pointer can go stale at the next reallocation.
std::uint8_t* MemoryBuffer::grow (std::uint64_t byteCount)
{
    const auto old = size;
    if (byteCount > std::numeric_limits<std::uint64_t>::max() - old)
    {
        BufferHelpers::reportError ("Cannot grow " + getClassName() + " by " + juce::String (byteCount) + " bytes: the size does not fit 64 bits");
        return nullptr;
    }
    const auto needed = old + byteCount;
    if (storage.getSize() < needed)
    {
        // Amortised appends: half as much again as needed, at least 16 bytes.
        const auto half = needed / 2;
        // Needing 100 bytes asks for 150; needing 4 asks for 6, which the minimum raises to 16. If
        // the extra half would overflow, only the needed size is requested.
        const auto wanted = needed > std::numeric_limits<std::uint64_t>::max() - half ? needed : needed + half;
        if (! reallocate (std::max<std::uint64_t> (16, wanted)))
            return nullptr;
    }
    // Set only once the storage is large enough, so a failed allocation leaves the buffer's size
    // unchanged.
    size = needed;
    return storage.getData() + old;
}

bool MemoryBuffer::resizeBytes (std::uint64_t byteCount, bool notify)
{
    // An unchanged size sends no notification, even when notify is set.
    if (byteCount == size)
        return true;
    if (byteCount > size)
    {
        if (byteCount > storage.getSize() && ! reallocate (byteCount))
            return false;
        // Needed even without a reallocation: after shrinking from 8 bytes to 4 and growing back
        // to 8, bytes 4 to 7 would otherwise show their old values.
        std::memset (storage.getData() + size, 0, (size_t) (byteCount - size));
    }
    size = byteCount;
    if (notify)
        changed();
    return true;
}

bool MemoryBuffer::reserveBytes (std::uint64_t byteCount)
{
    // Only the capacity changes, so neither the used size nor any listener is affected.
    return storage.getSize() >= byteCount || reallocate (byteCount);
}

void MemoryBuffer::clear (bool notify)
{
    if (size == 0)
        return;
    size = 0;
    if (notify)
        changed();
}

bool MemoryBuffer::loadVariable (ObjectImporter& importer, const juce::String& name)
{
    // Accepted without being stored, so a state that carries a name still loads.
    if (name == "name")
        return true;
    if (name != "buffer")
        return ResizableBuffer::loadVariable (importer, name);
    if (! importer.checkType (State::Type::bufferType))
        return false;

    // The State keeps its own bytes: a State read twice (by several mirrors, say) must not come
    // to refer to memory this buffer frees.
    const auto& source = importer.getCurrentState()->getBuffer();
    const auto bytes = source.getSize();
    // Identical bytes count as loaded without a notification. The zero test comes first so that
    // memcmp is not called on empty blocks, whose pointers may be null.
    if (bytes == size && (bytes == 0 || std::memcmp (source.getData(), storage.getData(), (size_t) bytes) == 0))
        return true;
    try
    {
        storage.set (bytes, source.getData(), true);
    }
    catch (const std::bad_alloc&)
    {
        BufferHelpers::reportError ("Cannot allocate " + juce::String (bytes) + " bytes for " + getClassName());
        return false;
    }
    // Follows the copy, so the size is not raised when the allocation throws.
    size = bytes;
    changed();
    return true;
}

} // namespace qel
