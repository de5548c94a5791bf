// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Buffer/BufferArray.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Describes interleaved attributes as a list of entries, each pairing a layout with a shared
// pointer to a buffer, and registers the buffer classes with a library. Adding an entry places it
// after the existing ones and gives all entries the new common stride. Buffers are attached
// separately, either one for the whole list or one per entry. The casts rely on the list holding
// only such pairs.
void BufferWithLayout::declareVariables (DeclarationContext& c)
{
    c.variable (&BufferWithLayout::buffer, "SharedPointer(Buffer)", "buffer");
    c.variable (&BufferWithLayout::layout, "BufferLayout", "layout");
}

BufferWithLayout::BufferWithLayout()
    : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

Buffer* BufferWithLayout::getBuffer() const
{
    // Documents may point the shared pointer at anything: check what it holds.
    return dynamicCast<Buffer> (buffer.ObjectSharedPointer::get());
}

//==============================================================================
std::uint64_t BufferArray::computeStride() const
{
    // Sums the element sizes, not the stored strides; an empty array gives 0.
    std::uint64_t stride = 0;
    for (auto* element : elements)
        stride += static_cast<BufferWithLayout*> (element)->layout.getElementSizeInBytes();
    return stride;
}

void BufferArray::addBuffer (const BufferLayout& layout, bool notify)
{
    // Taken before appending, so the sum covers only the earlier entries and is where the new one
    // starts. After a 12-byte entry, a 4-byte one gets offset 12.
    const auto offset = computeStride();
    auto* attribute = static_cast<BufferWithLayout*> (classOf<BufferWithLayout>()->createObject (nullptr));
    if (attribute == nullptr)
        return;
    layout.copyTo (attribute->layout);
    // Replaces the offset that came with the copied layout; the caller's layout is left alone.
    attribute->layout.offset.setValue (offset);
    append (attribute, notify);

    // Each entry must step over a whole interleaved element, so earlier entries are updated too.
    // With sizes 12 and 4 both strides become 16, while the offsets stay 0 and 12.
    const auto stride = offset + attribute->layout.getElementSizeInBytes();
    for (auto* element : elements)
        static_cast<BufferWithLayout*> (element)->layout.stride.setValue (stride, notify);
}

std::int64_t BufferArray::getCommonComponentType() const
{
    // An empty array or one of mixed types yields float32, so call hasCommonComponentType() to
    // tell that fallback from a real match.
    return hasCommonComponentType() ? static_cast<BufferWithLayout*> (elements.front())->layout.getComponentType() : (std::int64_t) BufferComponentType::float32;
}

bool BufferArray::hasCommonComponentType() const
{
    // No entries means no common type, which also keeps front() from being called on an empty
    // list.
    if (elements.empty())
        return false;
    const auto type = static_cast<BufferWithLayout*> (elements.front())->layout.getComponentType();
    for (auto* element : elements)
        if (static_cast<BufferWithLayout*> (element)->layout.getComponentType() != type)
            return false;
    return true;
}

bool BufferArray::sharesOneBuffer() const
{
    if (elements.empty())
        return true;
    // Compares the raw pointers without checking what they hold. Entries that all hold null
    // therefore count as sharing, as does an empty array.
    auto* first = static_cast<BufferWithLayout*> (elements.front())->buffer.ObjectSharedPointer::get();
    for (auto* element : elements)
        if (static_cast<BufferWithLayout*> (element)->buffer.ObjectSharedPointer::get() != first)
            return false;
    return true;
}

void BufferArray::setSharedBuffer (Buffer* newBuffer)
{
    // Replaces the pointer in existing entries only; an entry added later has to be given the
    // buffer itself.
    for (auto* element : elements)
        static_cast<BufferWithLayout*> (element)->buffer.set (newBuffer, true);
}

//==============================================================================
void declareBufferClasses (Library& library)
{
    // The component type class is registered first, and its static pointer is set by hand because
    // it is built directly instead of through declareClass. The rest follow with each base ahead
    // of the classes that name it, and BufferWithLayout ahead of the array of it.
    auto* componentTypeClass = new BufferComponentTypeClass();
    BufferComponentType::staticMetaClass = componentTypeClass;
    Library::declareClass (library, "BufferComponentType", componentTypeClass);
    declareClass<BufferLayout> (library, "BufferLayout", "NameableObject");
    declareClass<Buffer> (library, "Buffer", "Object", { .isAbstract = true });
    declareClass<ResizableBuffer> (library, "ResizableBuffer", "Buffer", { .isAbstract = true });
    declareClass<MemoryBuffer> (library, "MemoryBuffer", "ResizableBuffer", { .isAbstract = true });
    declareClass<UInt8Buffer> (library, "UInt8Buffer", "MemoryBuffer");
    declareClass<Int32Buffer> (library, "Int32Buffer", "MemoryBuffer");
    declareClass<UInt32Buffer> (library, "UInt32Buffer", "MemoryBuffer");
    declareClass<Float32Buffer> (library, "Float32Buffer", "MemoryBuffer");
    declareClass<Float64Buffer> (library, "Float64Buffer", "MemoryBuffer");
    declareClass<BufferWithLayout> (library, "BufferWithLayout", "Object");
    declareClass<BufferArray> (library, "BufferArray", "OwnedVector(BufferWithLayout)");
}

} // namespace qel
