// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"

#include "Libraries/Framework/Buffer/Buffer.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/State/Fnv1a.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"

#include <vector>

namespace graphics
{
// Keeps one GL buffer per framework buffer, keyed by address, and fills it again when the change
// count differs from the one stored at the last upload. Requests enter through get, pass to
// getUpToDate and reach getOrCreate when there is no entry. Apart from that map, a set guarded by
// the mutex records the GL buffers that hold storage; the mutex does not cover the map. The hash
// below reads the bytes of the pointer itself, never the object, so it also works for the address
// of a deleted object.
size_t GLBufferManager::PointerHash::operator() (const qel::Object* pointer) const noexcept
{
    return (size_t) qel::fnv1a (&pointer, sizeof (pointer));
}

GLBufferManager::GLBufferManager (GLGraphicsContext& c) : context (c), buffers (8)
{
    buffers.max_load_factor (1.0f);
}

GLBufferManager::~GLBufferManager()
{
    stop();
    // Dropping the map here lets the GL buffers unregister while the mutex and the set still
    // exist.
    releaseAll();
}

std::shared_ptr<GLBuffer> GLBufferManager::get (qel::Buffer& buffer, const juce::String& name, BufferType::Value type, BufferUsage::Value usage)
{
    // An adapter's bytes are already in a GL buffer, so nothing is uploaded and name, type and
    // usage go unused. The result is empty for an adapter that has no GL buffer.
    if (auto* adapter = cachedDynamicCast<GLBufferAdapter> (&buffer))
        return adapter->getBuffer();
    return getUpToDate (buffer, name, type, usage);
}

std::shared_ptr<GLBuffer> GLBufferManager::getOrCreate (qel::Buffer& buffer, const juce::String& name, BufferType::Value type, BufferUsage::Value usage)
{
    // A deletion still postponed for this address belongs to an earlier object; handled later, it
    // would drop the entry made below.
    settlePendingDeletionOf (&buffer);
    if (auto entry = buffers.find (&buffer); entry != buffers.end())
        return entry->second;

    const auto size = buffer.getSizeInBytes();
    const auto* bytes = buffer.lockForReading();
    auto glBuffer = std::make_shared<GLBuffer> (context, this, name);
    glBuffer->allocate (size, bytes, type, usage);
    // Noted after allocate, which forgets earlier notes, and before the unlock, while the bytes
    // can still be read.
    if (type == BufferType::index)
        glBuffer->noteIndices (bytes, size);
    buffer.unlockForReading (bytes);

    glBuffer->uploadedVersion = (std::int64_t) buffer.getNumChanges();
    buffers[&buffer] = glBuffer;
    // Without the watch the entry would outlive its framework buffer, and a later one at the same
    // address would find it.
    watch (buffer);
    return glBuffer;
}

std::shared_ptr<GLBuffer> GLBufferManager::getUpToDate (qel::Buffer& buffer, const juce::String& name, BufferType::Value type, BufferUsage::Value usage)
{
    settlePendingDeletionOf (&buffer);
    const auto entry = buffers.find (&buffer);
    if (entry == buffers.end())
        return getOrCreate (buffer, name, type, usage);
    auto glBuffer = entry->second;
    // Read before the bytes, so a change made during the upload leaves a different count and
    // causes another upload next time. With 4 stored and a count of 6, one upload follows and 6 is
    // stored.
    const auto version = (std::int64_t) buffer.getNumChanges();
    if (glBuffer->uploadedVersion != version)
    {
        const auto* bytes = buffer.lockForReading();
        glBuffer->setData (buffer.getSizeInBytes(), bytes);
        // The existing GL buffer's type decides here, since the type argument matters only when
        // one is made.
        if (glBuffer->getType() == BufferType::index)
            glBuffer->noteIndices (bytes, buffer.getSizeInBytes());
        buffer.unlockForReading (bytes);
        glBuffer->uploadedVersion = version;
    }
    return glBuffer;
}

void GLBufferManager::onObjectDeleted (qel::Object* object)
{
    // Moved out first: the GL buffer's release reaches registerBuffer's set, not this map.
    std::shared_ptr<GLBuffer> dropped;
    if (auto entry = buffers.find (object); entry != buffers.end())
    {
        dropped = std::move (entry->second);
        buffers.erase (entry);
    }
}

void GLBufferManager::releaseAll()
{
    auto dropped = std::move (buffers);
    // A moved-from map has no specified content, so it is cleared explicitly; the GL buffers are
    // then let go from the local map.
    buffers.clear();
    dropped.clear();
}

// Neither uploads nor shares ownership: the pointer is good only while the map or another holder
// keeps the GL buffer.
GLBuffer* GLBufferManager::find (const qel::Object& buffer) const
{
    auto entry = buffers.find (&buffer);
    return entry != buffers.end() ? entry->second.get() : nullptr;
}

void GLBufferManager::registerBuffer (GLBuffer& buffer)
{
    const std::lock_guard<std::mutex> guard (lock);
    allocatedBuffers.insert (&buffer);
}

void GLBufferManager::unregisterBuffer (GLBuffer& buffer)
{
    const std::lock_guard<std::mutex> guard (lock);
    allocatedBuffers.erase (&buffer);
}

size_t GLBufferManager::getNumAllocated()
{
    const std::lock_guard<std::mutex> guard (lock);
    return allocatedBuffers.size();
}

void GLBufferManager::describeMemoryUsage (qel::MemoryBlockDescription& parent)
{
    std::vector<GLBuffer*> allocated;
    {
        // The set is copied so that the mutex is free while the buffers describe themselves; it is
        // not recursive, so registering from there would otherwise deadlock.
        const std::lock_guard<std::mutex> guard (lock);
        allocated.assign (allocatedBuffers.begin(), allocatedBuffers.end());
    }
    for (auto* buffer : allocated)
    {
        auto* block = new qel::MemoryBlockDescription ({}, 0);
        buffer->describeMemoryUsage (*block);
        parent.addSubBlock (block);
    }
    parent.updateSizeFromSubBlocks();
}

} // namespace graphics
