// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/Buffer.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

namespace qel
{
/** A buffer and the layout of one attribute in it (class "BufferWithLayout"). */
class BufferWithLayout : public Object
{
    QEL_OBJECT (BufferWithLayout, Object)

public:
    /** Declares buffer and layout. */
    static void declareVariables (DeclarationContext& c);

    /** An empty pointer and a default layout. */
    BufferWithLayout();

    /** The buffer when the pointer holds one, else null. */
    Buffer* getBuffer() const;

    /** The buffer, shared with the other attributes that interleave in it. */
    SharedPointer<Buffer> buffer;
    /** Where the attribute lies in each element. */
    BufferLayout layout;
};

/** Attributes interleaved in buffers (class "BufferArray"): a vertex-style description built one
    attribute at a time.

    @code
    qel::BufferArray attributes;
    attributes.addBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 0), false); // offset 0
    attributes.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false); // offset 12
    // both strides are 20 now
    @endcode
*/
class BufferArray : public OwnedVector<BufferWithLayout>
{
    QEL_OBJECT (BufferArray, OwnedVector<BufferWithLayout>)

public:
    /** An empty array. */
    BufferArray()
        : OwnedVector<BufferWithLayout> (staticMetaClass) {}

    /** The bytes of one element: the sum of the attributes' component bytes. */
    std::uint64_t computeStride() const;
    /** Appends an attribute with a copy of layout (class and values), no buffer yet, placed after
        the attributes already present; every attribute's stride becomes the new element size. */
    void addBuffer (const BufferLayout& layout, bool notify);
    /** The component type all attributes share; float32 when they differ or there is none. */
    std::int64_t getCommonComponentType() const;
    /** Whether there is an attribute and all share one component type. */
    bool hasCommonComponentType() const;
    /** Whether every attribute's pointer designates the same buffer (true when empty). */
    bool sharesOneBuffer() const;
    /** Points every attribute at buffer, with notification. */
    void setSharedBuffer (Buffer* buffer);
};

/** Declares, in this order, "BufferComponentType", "BufferLayout", "Buffer", "ResizableBuffer",
    "MemoryBuffer", "UInt8Buffer", "Int32Buffer", "UInt32Buffer", "Float32Buffer", "Float64Buffer",
    "BufferWithLayout" and "BufferArray" in the library; the framework's standard library calls it. */
void declareBufferClasses (Library& library);

} // namespace qel
