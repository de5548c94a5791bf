// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLBuffer.h"

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLEnumerations.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLBufferManager.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

#include <algorithm>

namespace graphics
{
// Owns an OpenGL buffer from allocate to release and binds it just for the length of each
// operation. GLBufferBindingScope does the binding and puts the earlier one back, while copies go
// through OpenGL's separate copy targets. sizeInBytes mirrors the size of the GPU storage, and
// setData, noteIndices and copyTo rely on it. knownWithoutLargestIndex describes the present
// contents, so each method that may change them clears it, and noteIndices must follow the write
// it describes. A buffer texture can be attached on demand and lives until release.
GLBufferBindingScope::GLBufferBindingScope (GLFunctions& f, const GLBuffer& buffer) : GLBufferBindingScope (f, buffer, buffer.getType()) {}

// The earlier binding is read before the body replaces it. The type can differ from the buffer's
// own, which binds the same buffer to another target.
GLBufferBindingScope::GLBufferBindingScope (GLFunctions& f, const GLBuffer& buffer, BufferType::Value type)
    : functions (f), target (toGLBufferTarget (type)), bindingQuery (toGLBufferBindingQuery (type)), previous (functions.getBufferBinding (bindingQuery))
{
    functions.bindBuffer (target, buffer.getGLName());
}

GLBufferBindingScope::~GLBufferBindingScope()
{
    // An earlier binding of 0 is not restored, so the buffer then stays bound after the scope.
    // Nothing is done either if the earlier buffer is already bound again.
    if (previous == 0 || functions.getBufferBinding (bindingQuery) == previous)
        return;
    // The element array binding is a vertex array's state: a buffer deleted while another vertex
    // array was bound stays named there, and binding that name again is an error.
    if (target == GL_ELEMENT_ARRAY_BUFFER && functions.gl.isBuffer (previous) == GL_FALSE)
        return;
    functions.bindBuffer (target, previous);
}

//==============================================================================
GLBuffer::GLBuffer (GLGraphicsContext& c, GLBufferManager* bufferManager, const juce::String& name)
    : qel::NameableObject (nullptr, name), context (c), manager (bufferManager)
{
}

GLBuffer::~GLBuffer()
{
    if (glName != 0)
        release();
}

// Overwrites glName, so a buffer that already has a name must be released first. A null data
// pointer reserves the storage and leaves its contents undefined.
bool GLBuffer::allocate (std::uint64_t size, const void* data, BufferType::Value bufferType, BufferUsage::Value bufferUsage)
{
    auto& functions = context.getFunctions();
    knownWithoutLargestIndex = false;
    sizeInBytes = size;
    usage.setValue (bufferUsage);
    // Type and name must both be set before the scope below opens, because it takes its target and
    // the buffer to bind from them.
    type.setValue (bufferType);
    functions.gl.genBuffers (1, &glName);
    {
        GLBufferBindingScope scope (functions, *this);
        functions.gl.bufferData (scope.getTarget(), (GLsizeiptr) size, data, toGLBufferUsage (usage.get()));
    }
    if (manager != nullptr)
        manager->registerBuffer (*this);
    return true;
}

void GLBuffer::release()
{
    // Unregistering comes first, while the name and size are still in place.
    if (manager != nullptr)
        manager->unregisterBuffer (*this);
    // Without OpenGL functions the deletions are skipped, but the fields below are reset all the
    // same, so the object ends up empty either way.
    if (auto* functions = context.findFunctions())
    {
        if (bufferTexture != nullptr && bufferTexture->name != 0)
        {
            // Bindings are undone before the deletion, since OpenGL may give a deleted name to a
            // new object. The texture goes before the buffer it reads from.
            functions->getTextureBindings (GL_TEXTURE_BUFFER).unbindEverywhere (bufferTexture->name);
            functions->gl.deleteTextures (1, &bufferTexture->name);
        }
        if (glName != 0)
        {
            functions->unbindBufferEverywhere (glName);
            functions->gl.deleteBuffers (1, &glName);
        }
    }
    bufferTexture.reset();
    uploadedVersion = -1;
    knownWithoutLargestIndex = false;
    glName = 0;
    sizeInBytes = 0;
    type.setValue (BufferType::array);
    usage.setValue (BufferUsage::dynamicDraw);
    mapped = false;
}

void* GLBuffer::map (GLenum access)
{
    if (glName == 0)
        return nullptr;
    // Writes through the returned pointer cannot be seen here, so what was known about the indices
    // is given up in advance.
    knownWithoutLargestIndex = false;
    auto& functions = context.getFunctions();
    GLBufferBindingScope scope (functions, *this);
    auto* pointer = functions.gl.mapBuffer (scope.getTarget(), access);
    if (pointer != nullptr)
        mapped = true;
    return pointer;
}

bool GLBuffer::unmap()
{
    if (glName == 0)
        return false;
    auto& functions = context.getFunctions();
    GLBufferBindingScope scope (functions, *this);
    const auto result = functions.gl.unmapBuffer (scope.getTarget());
    mapped = false;
    // OpenGL returns false when the contents were lost while mapped, and the data must then be
    // written again. The buffer counts as unmapped in both cases.
    return result != GL_FALSE;
}

bool GLBuffer::setData (std::uint64_t size, const void* data)
{
    knownWithoutLargestIndex = false;
    auto& functions = context.getFunctions();
    GLBufferBindingScope scope (functions, *this);
    // A new size needs new storage, while an equal size is overwritten in place. Going from 64 to
    // 96 bytes calls bufferData, and a second write of 96 bytes calls bufferSubData. If both sizes
    // are 0 nothing is sent.
    if (size != sizeInBytes)
    {
        sizeInBytes = size;
        functions.gl.bufferData (scope.getTarget(), (GLsizeiptr) size, data, toGLBufferUsage (usage.get()));
    }
    else if (size != 0)
    {
        functions.gl.bufferSubData (scope.getTarget(), 0, (GLsizeiptr) size, data);
    }
    return true;
}

// Reads the caller's copy rather than the GPU's, so data must be what the buffer now holds. A
// partial range is refused because the rest could still contain the largest index.
void GLBuffer::noteIndices (const void* data, std::uint64_t size) noexcept
{
    knownWithoutLargestIndex = false;
    if (data == nullptr || size != sizeInBytes)
        return;
    const auto* indices = static_cast<const std::uint32_t*> (data);
    // Counts whole 32-bit indices: 12 bytes are 3 of them. With a size of 0 the search finds
    // nothing and the flag becomes true.
    const auto* end = indices + size / sizeof (std::uint32_t);
    knownWithoutLargestIndex = std::find (indices, end, 0xffffffffu) == end;
}

bool GLBuffer::copyTo (GLBuffer& destination, std::uint64_t sourceOffset, std::uint64_t destinationOffset, std::uint64_t size)
{
    if (glName == 0 || destination.glName == 0)
        return false;
    // Tested before the ranges, so an empty copy succeeds whatever the offsets are.
    if (size == 0)
        return true;
    // Written so that no sum can wrap around.
    if (sourceOffset > sizeInBytes || size > sizeInBytes - sourceOffset || destinationOffset > destination.sizeInBytes || size > destination.sizeInBytes - destinationOffset)
        return false;

    destination.knownWithoutLargestIndex = false;
    auto& functions = context.getFunctions();
    // The copy targets leave the array and element array bindings alone, so no binding scope is
    // needed. Both are reset to 0 afterwards.
    functions.bindBuffer (GL_COPY_READ_BUFFER, glName);
    functions.bindBuffer (GL_COPY_WRITE_BUFFER, destination.glName);
    functions.gl.copyBufferSubData (GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, (GLintptr) sourceOffset, (GLintptr) destinationOffset, (GLsizeiptr) size);
    functions.bindBuffer (GL_COPY_READ_BUFFER, 0);
    functions.bindBuffer (GL_COPY_WRITE_BUFFER, 0);
    return true;
}

// Finds the texel format for tightly packed elements starting at byte 0, or returns 0 if there is
// none.
GLenum GLBuffer::getTextureBufferFormat (const qel::BufferLayout& layout) noexcept
{
    if (layout.getOffset() != 0 || layout.getStride() != 0)
        return 0;
    const auto components = layout.getComponentCount();
    if (components < 1 || components > 4)
        return 0;
    // The rows follow the numbers assigned in the switch below and the columns the component count
    // less one, so both must be changed together. Three float32 components give row 7, column 2,
    // which is GL_RGB32F.
    static constexpr GLenum formats[8][4] = {
        { GL_R8I, GL_RG8I, GL_RGB8I, GL_RGBA8I },
        { GL_R8UI, GL_RG8UI, GL_RGB8UI, GL_RGBA8UI },
        { GL_R16I, GL_RG16I, GL_RGB16I, GL_RGBA16I },
        { GL_R16UI, GL_RG16UI, GL_RGB16UI, GL_RGBA16UI },
        { GL_R32I, GL_RG32I, GL_RGB32I, GL_RGBA32I },
        { GL_R32UI, GL_RG32UI, GL_RGB32UI, GL_RGBA32UI },
        { GL_R16F, GL_RG16F, GL_RGB16F, GL_RGBA16F },
        { GL_R32F, GL_RG32F, GL_RGB32F, GL_RGBA32F },
    };
    int row = -1;
    switch (layout.getComponentType())
    {
        case qel::BufferComponentType::int8: row = 0; break;
        case qel::BufferComponentType::uint8: row = 1; break;
        case qel::BufferComponentType::int16: row = 2; break;
        case qel::BufferComponentType::uint16: row = 3; break;
        case qel::BufferComponentType::int32: row = 4; break;
        case qel::BufferComponentType::uint32: row = 5; break;
        case qel::BufferComponentType::float16: row = 6; break;
        case qel::BufferComponentType::float32: row = 7; break;
        default: return 0;
    }
    return formats[row][components - 1];
}

GLuint GLBuffer::getTextureBuffer (const qel::BufferLayout& layout)
{
    // The layout matters only when the texture is made; until release, later calls return the same
    // name. setData keeps the buffer's name, so the attachment outlasts new storage.
    if (bufferTexture != nullptr)
        return bufferTexture->name;
    const auto format = getTextureBufferFormat (layout);
    if (format == 0)
        return 0;

    auto& functions = context.getFunctions();
    bufferTexture = std::make_unique<BufferTexture>();
    functions.gl.genTextures (1, &bufferTexture->name);
    auto& bindings = functions.getTextureBindings (GL_TEXTURE_BUFFER);
    const auto previous = bindings.getBinding();
    if (previous != bufferTexture->name)
        bindings.bind (bufferTexture->name);
    functions.gl.texBuffer (GL_TEXTURE_BUFFER, format, glName);
    // As in the binding scope, an earlier binding of 0 is not restored and the new texture stays
    // bound.
    if (previous != 0 && previous != bufferTexture->name)
        bindings.bind (previous);
    return bufferTexture->name;
}

void GLBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    block.identifier.setValue (getName(), true);
    block.sizeInBytes.setValue (sizeInBytes);
    block.addProperty ("Type", type.toString());
    block.addProperty ("Usage", usage.toString());
    block.addProperty ("OpenGL ID", juce::String ((juce::uint64) glName));
    // This is the object's own change count, not uploadedVersion.
    block.addProperty ("Version", juce::String ((juce::uint64) getNumChanges()));
}

} // namespace graphics
