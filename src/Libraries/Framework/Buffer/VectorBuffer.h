// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/Buffer.h"

namespace qel
{
/** A memory buffer of elements of type T, each of N components of component type C (a
    BufferComponentType value); its layout says so.

    @code
    qel::Float32Buffer samples;
    samples.resize (512, false);                       // 2048 zero bytes
    auto* data = static_cast<float*> (samples.lockForWriting());
    @endcode
*/
template <class T, int N, int C>
class VectorBuffer : public MemoryBuffer
{
public:
    /** The size of one element in bytes. */
    static constexpr std::uint64_t elementSize = sizeof (T);

    /** An empty buffer whose layout is N components of type C, offset 0, stride 0. */
    VectorBuffer()
        : VectorBuffer (nullptr) {}

    /** The number of whole elements in use. */
    std::uint64_t getNumElements() const override { return getSizeInBytes() / elementSize; }
    /** Makes the capacity at least count elements (content kept, not cleared); never shrinks. */
    bool reserve (std::uint64_t count) override
    {
        std::uint64_t bytes = 0;
        return elementBytes (count, elementSize, bytes) && reserveBytes (bytes);
    }
    /** count elements in use; gained ones read 0. */
    bool resize (std::uint64_t count, bool notify) override
    {
        std::uint64_t bytes = 0;
        return elementBytes (count, elementSize, bytes) && resizeBytes (bytes, notify);
    }

    /** The elements, typed: memory buffers need no unlock. */
    const T* getElements() const noexcept { return static_cast<const T*> (lockForReading()); }

protected:
    /** An empty buffer of the given class. */
    explicit VectorBuffer (Class* cls)
        : MemoryBuffer (cls, N, C, 0, 0) {}
};

/** Bytes (class "UInt8Buffer"). */
class UInt8Buffer : public VectorBuffer<unsigned char, 1, BufferComponentType::uint8>
{
    using Base = VectorBuffer<unsigned char, 1, BufferComponentType::uint8>;
    QEL_OBJECT (UInt8Buffer, Base)

public:
    /** An empty buffer. */
    UInt8Buffer()
        : Base (staticMetaClass) {}
};

/** Signed 32-bit integers (class "Int32Buffer"). */
class Int32Buffer : public VectorBuffer<int, 1, BufferComponentType::int32>
{
    using Base = VectorBuffer<int, 1, BufferComponentType::int32>;
    QEL_OBJECT (Int32Buffer, Base)

public:
    /** An empty buffer. */
    Int32Buffer()
        : Base (staticMetaClass) {}
};

/** Unsigned 32-bit integers (class "UInt32Buffer"). */
class UInt32Buffer : public VectorBuffer<unsigned int, 1, BufferComponentType::uint32>
{
    using Base = VectorBuffer<unsigned int, 1, BufferComponentType::uint32>;
    QEL_OBJECT (UInt32Buffer, Base)

public:
    /** An empty buffer. */
    UInt32Buffer()
        : Base (staticMetaClass) {}
};

/** 32-bit floats (class "Float32Buffer"). */
class Float32Buffer : public VectorBuffer<float, 1, BufferComponentType::float32>
{
    using Base = VectorBuffer<float, 1, BufferComponentType::float32>;
    QEL_OBJECT (Float32Buffer, Base)

public:
    /** An empty buffer. */
    Float32Buffer()
        : Base (staticMetaClass) {}
};

/** 64-bit floats (class "Float64Buffer"). */
class Float64Buffer : public VectorBuffer<double, 1, BufferComponentType::float64>
{
    using Base = VectorBuffer<double, 1, BufferComponentType::float64>;
    QEL_OBJECT (Float64Buffer, Base)

public:
    /** An empty buffer. */
    Float64Buffer()
        : Base (staticMetaClass) {}
};

} // namespace qel
