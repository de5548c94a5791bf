// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/DeletedCallbackPostponer.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

namespace qel
{
class Buffer;
class MemoryBlockDescription;
} // namespace qel

namespace graphics
{
class GLBuffer;
class GLGraphicsContext;

/**
    The GL buffers of framework buffers: made the first time a framework buffer is used, filled
    again when its change count moved, dropped when it is deleted (on another thread: at the next
    frame). It also knows every GL buffer that holds storage, for the memory report.

    @code
    auto glBuffer = manager.get (positions, "<BufferArray>", graphics::BufferType::array, graphics::BufferUsage::dynamicDraw);
    @endcode

    Used on the context's thread, except registerBuffer and unregisterBuffer, which every native
    context's thread may call (under the manager's own lock).
*/
class GLBufferManager : public DeletedCallbackPostponer
{
public:
    /** An empty manager of the context. */
    explicit GLBufferManager (GLGraphicsContext& context);
    /** Stops, then drops every buffer it holds. */
    ~GLBufferManager() override;

    /** A GL buffer adapter's own buffer (no entry), else getUpToDate. */
    std::shared_ptr<GLBuffer> get (qel::Buffer& buffer, const juce::String& name, BufferType::Value type, BufferUsage::Value usage);
    /** The buffer's GL buffer, its bytes uploaded again when its change count moved since the last
        upload; type and usage of an existing GL buffer are kept. */
    std::shared_ptr<GLBuffer> getUpToDate (qel::Buffer& buffer, const juce::String& name, BufferType::Value type, BufferUsage::Value usage);
    /** The buffer's GL buffer, made from its bytes when it has none. */
    std::shared_ptr<GLBuffer> getOrCreate (qel::Buffer& buffer, const juce::String& name, BufferType::Value type, BufferUsage::Value usage);
    /** Forgets the GL buffer of a framework buffer (deleted, or released by the context). */
    void onObjectDeleted (qel::Object* object) override;
    /** Forgets every GL buffer; those held elsewhere stay until released. */
    void releaseAll();

    /** Records a buffer that got storage. Any thread. */
    void registerBuffer (GLBuffer& buffer);
    /** Forgets a buffer that lost its storage. Any thread. */
    void unregisterBuffer (GLBuffer& buffer);
    /** One block per GL buffer that holds storage (also those made outside the manager's map);
        parent's size becomes the sum. */
    void describeMemoryUsage (qel::MemoryBlockDescription& parent);

    /** The GL buffer kept for a framework buffer, or null. */
    GLBuffer* find (const qel::Object& buffer) const;
    /** The number of framework buffers with a GL buffer. */
    size_t size() const noexcept { return buffers.size(); }
    /** The number of GL buffers holding storage. */
    size_t getNumAllocated();

private:
    struct PointerHash
    {
        size_t operator() (const qel::Object* pointer) const noexcept;
    };

    GLGraphicsContext& context;
    std::mutex lock;
    std::set<GLBuffer*> allocatedBuffers;
    std::unordered_map<const qel::Object*, std::shared_ptr<GLBuffer>, PointerHash> buffers;
};

} // namespace graphics
