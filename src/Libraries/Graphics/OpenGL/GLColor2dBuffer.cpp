// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLColor2dBuffer.h"

#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/GL/GLEnumerations.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

namespace graphics
{
namespace
{
/** A pooled native context made current on the accessing thread for one JUCE pixel access;
    whatever was current on the thread before comes back afterwards. */
class PooledContextAccess : public Color2dBufferRerefenceImage::AccessContext
{
public:
    // The scope is a member, so the pooled context stays current exactly as long as this access
    // object lives.
    PooledContextAccess (NativeGraphicsContextManager& manager, NativeGraphicsContext* context) : scope (manager, context) {}

private:
    ScopedNativeGraphicsContext scope;
};

// Gives null when the buffer is not a GLColor2dBuffer, when its context has no native context
// manager, or when the pool hands out no context.
std::unique_ptr<Color2dBufferRerefenceImage::AccessContext> makePooledContextAccess (const Color2dBuffer& buffer)
{
    auto* gpuBuffer = dynamic_cast<const GLColor2dBuffer*> (&buffer);
    if (gpuBuffer == nullptr)
        return nullptr;
    auto* manager = gpuBuffer->getContext().getNativeContextManager();
    auto* pooled = manager != nullptr ? manager->takeOffscreenContext() : nullptr;
    if (pooled == nullptr)
        return nullptr;
    return std::make_unique<PooledContextAccess> (*manager, pooled);
}
} // namespace

// Makes no OpenGL call; the name stays 0 until initialize runs, and the destructor then has
// nothing to delete.
GLColorBuffer::GLColorBuffer (GLGraphicsContext& c, bool orphan, BufferUsage::Value bufferUsage) : context (c), orphanOnWrite (orphan), usage (bufferUsage) {}

GLColorBuffer::~GLColorBuffer()
{
    // Waits for a thread that still holds the pixels locked before the name is deleted.
    const std::lock_guard<std::recursive_mutex> guard (lock);
    if (glName == 0)
        return;
    if (auto* functions = context.findFunctions())
    {
        // The bindings go first, because OpenGL may hand a deleted name out again to another
        // buffer.
        functions->unbindBufferEverywhere (glName);
        functions->gl.deleteBuffers (1, &glName);
    }
    glName = 0;
}

void GLColorBuffer::initialize (GLFunctions& functions, std::uint64_t sizeInBytes, bool forUpload)
{
    functions.gl.genBuffers (1, &glName);
    // A generated name becomes a buffer object only when first bound. The bound write path does
    // that itself, so storage can wait for it. The direct state access path never binds, and its
    // named calls need an existing object, so that case continues to the bind below.
    if (forUpload && orphanOnWrite && ! functions.hasDirectStateAccess())
        return; // the first write gives the storage
    const GLenum target = forUpload ? GL_PIXEL_UNPACK_BUFFER : GL_PIXEL_PACK_BUFFER;
    const GLenum query = forUpload ? GL_PIXEL_UNPACK_BUFFER_BINDING : GL_PIXEL_PACK_BUFFER_BINDING;
    const auto previous = functions.getBufferBinding (query);
    functions.bindBuffer (target, glName);
    functions.gl.bufferData (target, (GLsizeiptr) sizeInBytes, nullptr, toGLBufferUsage (usage.get()));
    // The earlier binding must come back: while a buffer is bound to the unpack or pack target,
    // OpenGL takes the pointers of pixel transfers as offsets into that buffer.
    functions.bindBuffer (target, previous);
}

// The mapping belongs to the buffer object and not to the target, so the pointer stays usable
// after the previous binding is restored.
void* GLColorBuffer::mapThrough (GLFunctions& functions, GLenum target, GLenum bindingQuery, GLenum access)
{
    const auto previous = functions.getBufferBinding (bindingQuery);
    functions.bindBuffer (target, glName);
    auto* pointer = functions.gl.mapBuffer (target, access);
    functions.bindBuffer (target, previous);
    return pointer;
}

// OpenGL answers GL_FALSE both for content lost while mapped and for a buffer that was not mapped,
// so an unlock after a failed map gives false as well.
bool GLColorBuffer::unmapThrough (GLFunctions& functions, GLenum target, GLenum bindingQuery)
{
    const auto previous = functions.getBufferBinding (bindingQuery);
    functions.bindBuffer (target, glName);
    const auto result = functions.gl.unmapBuffer (target);
    functions.bindBuffer (target, previous);
    return result == GL_TRUE;
}

// The pixels can only be reached with a native context current; without one a lock gives null
// (and its unlock false), as for pixels that cannot be mapped.
void* GLColorBuffer::lockPixelsForReading()
{
    // The lock is taken before anything can fail and is kept when null is returned. The matching
    // unlock is therefore due even after null, and on the same thread, or other threads wait
    // forever.
    lock.lock();
    auto* functions = context.findFunctions();
    return functions != nullptr ? mapThrough (*functions, GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING, GL_READ_ONLY) : nullptr;
}

bool GLColorBuffer::unlockPixelsForReading()
{
    auto* functions = context.findFunctions();
    const bool result = functions != nullptr && unmapThrough (*functions, GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING);
    // Released only after the unmap, so that another thread cannot try to map the buffer while
    // this mapping is open.
    lock.unlock();
    return result;
}

// Unlike lockPixelsForWriting, this never replaces the storage, even when orphaning, because the
// caller may read the present pixels.
void* GLColorBuffer::lockPixelsForReadWrite()
{
    lock.lock();
    auto* functions = context.findFunctions();
    return functions != nullptr ? mapThrough (*functions, GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING, GL_READ_WRITE) : nullptr;
}

bool GLColorBuffer::unlockPixelsForReadWrite()
{
    // Both locks map through the pack target, and unmapping does not depend on the access, so one
    // unlock serves both. It is virtual, so an override of the reading unlock takes effect here
    // too.
    return unlockPixelsForReading();
}

void* GLColorBuffer::lockPixelsForWriting (std::uint64_t sizeInBytes)
{
    lock.lock();
    auto* current = context.findFunctions();
    if (current == nullptr)
        return nullptr;
    auto& functions = *current;
    if (functions.hasDirectStateAccess())
    {
        // New storage of the same buffer spares the write from waiting for GPU commands that still
        // use the old one. The old pixels are gone afterwards, so the caller has to write every
        // pixel it needs.
        if (orphanOnWrite)
            functions.gl.namedBufferData (glName, (GLsizeiptr) sizeInBytes, nullptr, toGLBufferUsage (usage.get()));
        return functions.gl.mapNamedBuffer (glName, GL_WRITE_ONLY);
    }
    const auto previous = functions.getBufferBinding (GL_PIXEL_UNPACK_BUFFER_BINDING);
    functions.bindBuffer (GL_PIXEL_UNPACK_BUFFER, glName);
    // Has to come before the map, since giving a buffer new storage ends any mapping it has.
    if (orphanOnWrite)
        functions.gl.bufferData (GL_PIXEL_UNPACK_BUFFER, (GLsizeiptr) sizeInBytes, nullptr, toGLBufferUsage (usage.get()));
    auto* pointer = functions.gl.mapBuffer (GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY);
    functions.bindBuffer (GL_PIXEL_UNPACK_BUFFER, previous);
    return pointer;
}

bool GLColorBuffer::unlockPixelsForWriting()
{
    auto* functions = context.findFunctions();
    bool result = false;
    if (functions != nullptr && functions->hasDirectStateAccess())
        result = functions->gl.unmapNamedBuffer (glName) == GL_TRUE;
    else if (functions != nullptr)
        result = unmapThrough (*functions, GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING);
    lock.unlock();
    return result;
}

// The caller must keep the returned name and pass it to unbindAndUnlock with the same forUpload;
// another value would restore the binding on the wrong target. The lock stays held in between.
GLuint GLColorBuffer::lockAndBindForUpload (GLFunctions& functions, bool forUpload)
{
    lock.lock();
    const GLenum target = forUpload ? GL_PIXEL_UNPACK_BUFFER : GL_PIXEL_PACK_BUFFER;
    const auto previous = functions.getBufferBinding (forUpload ? GL_PIXEL_UNPACK_BUFFER_BINDING : GL_PIXEL_PACK_BUFFER_BINDING);
    functions.bindBuffer (target, glName);
    return previous;
}

void GLColorBuffer::unbindAndUnlock (GLFunctions& functions, GLuint previous, bool forUpload)
{
    functions.bindBuffer (forUpload ? GL_PIXEL_UNPACK_BUFFER : GL_PIXEL_PACK_BUFFER, previous);
    lock.unlock();
}

bool GLColorBuffer::lockAndBindForUpload (GLFunctions& functions)
{
    // This return happens before the lock is taken, so unbindAndUnlock may follow only a true
    // result.
    if (glName == 0)
        return false;
    // Written once the lock is held, which keeps other threads from overwriting it. There is a
    // single slot, so uploads from one buffer must not be nested on the same thread, although the
    // recursive lock would let them.
    uploadPrevious = lockAndBindForUpload (functions, true);
    return true;
}

void GLColorBuffer::unbindAndUnlock (GLFunctions& functions)
{
    unbindAndUnlock (functions, uploadPrevious, true);
}

//==============================================================================
GLColor2dBuffer::GLColor2dBuffer (GLGraphicsContext& c, const PixelFormat& pixelFormat, std::uint64_t w, std::uint64_t h, int stride, bool orphanOnWrite,
                                  BufferUsage::Value bufferUsage)
    : Color2dBuffer (staticMetaClass), GLColorBuffer (c, orphanOnWrite, bufferUsage), format (pixelFormat), lineStride (stride), width (w), height (h)
{
    // Called from here and not from the GLColorBuffer constructor, because the format and sizes of
    // this class are set only after that base is built. The usage picks the target: streamDraw
    // gives unpack, dynamicRead gives pack.
    GLColorBuffer::initialize (context.getFunctions(), getSizeInBytes(), isForUpload (bufferUsage));
    // JUCE images of GPU-backed buffers reach the pixels through a pooled native context.
    Color2dBufferRerefenceImage::setAccessContextFactory (&makePooledContextAccess);
}

const void* GLColor2dBuffer::lockForReading() const
{
    // Locking changes the mutex and the mapping but not the image itself, hence the cast behind a
    // const interface.
    return const_cast<GLColor2dBuffer*> (this)->lockPixelsForReading();
}

bool GLColor2dBuffer::unlockForReading (const void*) const
{
    return const_cast<GLColor2dBuffer*> (this)->unlockPixelsForReading();
}

void* GLColor2dBuffer::lockForReadWrite()
{
    return lockPixelsForReadWrite();
}

bool GLColor2dBuffer::unlockForReadWrite (void*)
{
    return unlockPixelsForReadWrite();
}

void* GLColor2dBuffer::lockForWriting()
{
    // The size matters only when orphaning, where it becomes the size of the fresh storage;
    // otherwise the existing storage is mapped whole.
    return lockPixelsForWriting (getSizeInBytes());
}

bool GLColor2dBuffer::unlockForWriting (void*)
{
    return unlockPixelsForWriting();
}

} // namespace graphics
