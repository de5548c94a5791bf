// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>

namespace qel
{
class BufferLayout;
class MemoryBlockDescription;
} // namespace qel

namespace graphics
{
class GLBufferManager;
class GLFunctions;
class GLGraphicsContext;

/**
    One OpenGL buffer object (vertex, index, pixel, transform-feedback, uniform or sampler
    buffer) with its size, type and usage: upload, mapping, GPU-side copies and an on-demand
    buffer texture. Its name is a diagnostic label. Buffers are shared between the native
    contexts; every operation uses the function table of the native context current on the
    calling thread.

    @code
    auto buffer = std::make_shared<graphics::GLBuffer> (context, context.getBufferManager(), "positions");
    buffer->allocate (sizeof (vertices), vertices, graphics::BufferType::array, graphics::BufferUsage::staticDraw);
    buffer->setData (sizeof (vertices), moved);     // same size: replaced in place
    @endcode

    Each operation that needs the buffer bound binds it to its type's target for the operation
    (GLBufferBindingScope); a target that had no buffer bound keeps this one bound afterwards.
*/
class GLBuffer : public qel::NameableObject
{
public:
    /** A buffer without storage; no OpenGL call. */
    GLBuffer (GLGraphicsContext& context, GLBufferManager* manager, const juce::String& name);
    /** Releases the storage when it has some. */
    ~GLBuffer() override;

    /** Makes the storage of size bytes from data (may be null) for the type's target and the
        usage, and registers the buffer with its manager. True. */
    bool allocate (std::uint64_t sizeInBytes, const void* data, BufferType::Value type, BufferUsage::Value usage);
    /** Unregisters the buffer, deletes its buffer texture and its name (unbinding it from every
        target first); back to the constructed state. */
    void release();
    /** The mapped storage, or null (no storage, or refused by OpenGL). */
    void* map (GLenum access);
    /** Ends a mapping; false without storage or when OpenGL reports the content lost. */
    bool unmap();
    /** Replaces the content: in place for the current size (no call for size 0), else with new
        storage of the new size. True. */
    bool setData (std::uint64_t sizeInBytes, const void* data);
    /** Copies size bytes on the GPU into destination; true for size 0, false (no OpenGL call)
        without storage on either side or for a range outside either buffer. The copy targets are
        left unbound. */
    bool copyTo (GLBuffer& destination, std::uint64_t sourceOffset, std::uint64_t destinationOffset, std::uint64_t size);
    /** The buffer texture over the buffer (made the first time, with the internal format the
        layout gives; later layouts are ignored), or 0 when the layout gives no format: a non-zero
        offset or stride, or a component type and count without buffer-texture format. */
    GLuint getTextureBuffer (const qel::BufferLayout& layout);
    /** Identifier the buffer's name, its size; "Type", "Usage", "OpenGL ID" and "Version". */
    void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** The internal format of a buffer texture for the layout; 0 when none fits. */
    static GLenum getTextureBufferFormat (const qel::BufferLayout& layout) noexcept;

    /** The OpenGL name; 0 without storage. */
    GLuint getGLName() const noexcept { return glName; }
    /** The bytes of the storage. */
    std::uint64_t getSizeInBytes() const noexcept { return sizeInBytes; }
    /** The type of the storage's target. */
    BufferType::Value getType() const noexcept { return type.get(); }
    /** The usage hint of the storage. */
    BufferUsage::Value getUsage() const noexcept { return usage.get(); }
    /** Whether a mapping is open. */
    bool isMapped() const noexcept { return mapped; }
    /** The context. */
    GLGraphicsContext& getContext() const noexcept { return context; }

    /** The change count of the framework buffer last uploaded into it; -1 for none. */
    std::int64_t uploadedVersion = -1;

    /** Notes whether the content, the size bytes at data just uploaded whole, holds the 32-bit
        index 0xFFFFFFFF. Any later write (allocate, setData, map, a copy into it, release) forgets
        what was noted. */
    void noteIndices (const void* data, std::uint64_t size) noexcept;
    /** Whether the content is known, from noteIndices, to hold no 32-bit index 0xFFFFFFFF. */
    bool holdsNoLargestIndex() const noexcept { return knownWithoutLargestIndex; }

private:
    struct BufferTexture
    {
        GLuint name = 0;
    };

    GLGraphicsContext& context;
    GLBufferManager* manager;
    GLuint glName = 0;
    std::uint64_t sizeInBytes = 0;
    BufferType type { BufferType::array };
    BufferUsage usage { BufferUsage::dynamicDraw };
    std::unique_ptr<BufferTexture> bufferTexture;
    bool mapped = false;
    bool knownWithoutLargestIndex = false;
};

/**
    Binds a buffer to its type's target (or an explicitly given type's) for the scope's lifetime.
    On exit the buffer bound before is bound again, only when it was not 0 and is no longer bound;
    after a previous 0 the buffer stays bound.
*/
class GLBufferBindingScope
{
public:
    /** Binds buffer to the target of its own type. */
    GLBufferBindingScope (GLFunctions& functions, const GLBuffer& buffer);
    /** Binds buffer to the target of type. */
    GLBufferBindingScope (GLFunctions& functions, const GLBuffer& buffer, BufferType::Value type);
    /** Binds the previous buffer again (see above). */
    ~GLBufferBindingScope();
    GLBufferBindingScope (const GLBufferBindingScope&) = delete;
    GLBufferBindingScope& operator= (const GLBufferBindingScope&) = delete;

    /** The target the buffer is bound to. */
    GLenum getTarget() const noexcept { return target; }

private:
    GLFunctions& functions;
    GLenum target, bindingQuery;
    GLuint previous;
};

} // namespace graphics
