// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"

namespace graphics
{
// Lets code that works on framework buffers reach bytes held in a GL buffer. The three lock pairs
// all map and unmap the one shared GLBuffer and differ only in the access flag; the unlocks ignore
// the pointer they are given. A copy into another adapter goes straight from GL buffer to GL
// buffer, any other target is left to the base class. Each of these paths tests the GL buffer
// first, because this constructor leaves it empty.
GLBufferAdapter::GLBufferAdapter() : qel::Buffer (staticMetaClass) {}

GLBufferAdapter::GLBufferAdapter (GLGraphicsContext& context, GLBufferManager& manager, const juce::String& name, qel::BufferLayout* elementLayout)
    : qel::Buffer (staticMetaClass), buffer (std::make_shared<GLBuffer> (context, &manager, name)), layout (elementLayout)
{
    if (layout != nullptr)
    {
        // The layout is kept as a raw pointer, so this counted reference is what holds it until
        // the destructor gives it back.
        layout->addReference();
        elementClass = getElementClassOf (layout->getComponentType());
    }
}

GLBufferAdapter::~GLBufferAdapter()
{
    if (auto* held = std::exchange (layout, nullptr))
        held->releaseReference();
    buffer.reset();
}

// Groups component types by kind, not by width: int8 and int24 both give Int32Buffer, float16 and
// float64 both give Float32Buffer. The class therefore does not tell how many bytes a stored
// component takes.
qel::Class* GLBufferAdapter::getElementClassOf (std::int64_t componentType) noexcept
{
    switch (componentType)
    {
        case qel::BufferComponentType::int8:
        case qel::BufferComponentType::int16:
        case qel::BufferComponentType::int32:
        case qel::BufferComponentType::int24: return qel::classOf<qel::Int32Buffer>();
        case qel::BufferComponentType::uint8:
        case qel::BufferComponentType::uint16:
        case qel::BufferComponentType::uint32: return qel::classOf<qel::UInt32Buffer>();
        case qel::BufferComponentType::float16:
        case qel::BufferComponentType::float32:
        case qel::BufferComponentType::float64: return qel::classOf<qel::Float32Buffer>();
        default: return nullptr;
    }
}

std::uint64_t GLBufferAdapter::getSizeInBytes() const
{
    return buffer != nullptr ? buffer->getSizeInBytes() : 0;
}

const void* GLBufferAdapter::lockForReading() const
{
    return buffer != nullptr ? buffer->map (GL_READ_ONLY) : nullptr;
}

bool GLBufferAdapter::unlockForReading (const void*) const
{
    return buffer != nullptr && buffer->unmap();
}

void* GLBufferAdapter::lockForReadWrite()
{
    return buffer != nullptr ? buffer->map (GL_READ_WRITE) : nullptr;
}

bool GLBufferAdapter::unlockForReadWrite (void*)
{
    return buffer != nullptr && buffer->unmap();
}

void* GLBufferAdapter::lockForWriting()
{
    return buffer != nullptr ? buffer->map (GL_WRITE_ONLY) : nullptr;
}

bool GLBufferAdapter::unlockForWriting (void*)
{
    return buffer != nullptr && buffer->unmap();
}

bool GLBufferAdapter::copyBytesTo (qel::Buffer& target, std::uint64_t sourceOffset, std::uint64_t targetOffset, std::uint64_t byteCount, bool notify) const
{
    if (auto* other = dynamic_cast<GLBufferAdapter*> (&target))
    {
        if (buffer == nullptr || other->buffer == nullptr)
            return false;
        const bool copied = buffer->copyTo (*other->buffer, sourceOffset, targetOffset, byteCount);
        // copyTo knows only the two GL buffers, so the target adapter's change has to be announced
        // here. A byteCount of 0 counts as copied and notifies too.
        if (copied && notify)
            other->changed();
        return copied;
    }
    return qel::Buffer::copyBytesTo (target, sourceOffset, targetOffset, byteCount, notify);
}

} // namespace graphics
