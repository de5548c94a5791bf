// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/NameableObject.h"

#include <cstdint>

namespace qel
{
/** The type of one component of a buffer element (class "BufferComponentType"). The numbering
    is not in order of size: int24 comes last. */
class BufferComponentType : public Enumeration
{
    QEL_OBJECT (BufferComponentType, Enumeration)

public:
    /** The component types, numbered as files store them. */
    enum Type : int
    {
        int8 = 0,
        uint8 = 1,
        int16 = 2,
        uint16 = 3,
        int32 = 4,
        uint32 = 5,
        int2_10_10_10 = 6,
        uint2_10_10_10 = 7,
        float16 = 8,
        float32 = 9,
        float64 = 10,
        int24 = 11
    };

    /** The given type (int8, 0, by default). */
    explicit BufferComponentType (std::int64_t type = int8) noexcept
        : Enumeration (staticMetaClass, type) {}
};

/** The meta-class of BufferComponentType: its twelve identifiers, in order. */
class BufferComponentTypeClass : public EnumerationClass
{
public:
    /** Adds the values int8 .. int24. */
    BufferComponentTypeClass();
    /** Forgets itself as BufferComponentType's class. */
    ~BufferComponentTypeClass() override;
    /** A new BufferComponentType holding int8. */
    Object* createInstance() const override;
};

/** The size in bytes of one component of that type; 0 for a value that is no component type. */
int getComponentTypeSize (std::int64_t componentType) noexcept;

/** How the bytes of a buffer divide into elements and components (class "BufferLayout"): the
    number of components of an element, their type, the byte offset of the first component within
    an element and the bytes from one element to the next.

    @code
    qel::BufferLayout positions (3, qel::BufferComponentType::float32, 0, 12);
    @endcode
*/
class BufferLayout : public NameableObject
{
    QEL_OBJECT (BufferLayout, NameableObject)

public:
    /** Declares numComponents, componentType, offset and stride. */
    static void declareVariables (DeclarationContext& c);

    /** 4 components of float32, offset 0, stride 0. */
    BufferLayout();
    /** The given layout, with an empty name. */
    BufferLayout (std::uint64_t numComponents, std::int64_t componentType, std::uint64_t offset, std::uint64_t stride);

    /** The number of components of an element. */
    std::uint64_t getComponentCount() const noexcept { return numComponents.getValue(); }
    /** The component type (a BufferComponentType value). */
    std::int64_t getComponentType() const noexcept { return componentType.getValue(); }
    /** The byte offset of the first component within an element. */
    std::uint64_t getOffset() const noexcept { return offset.getValue(); }
    /** The bytes from one element to the next. */
    std::uint64_t getStride() const noexcept { return stride.getValue(); }
    /** numComponents × the component size. */
    std::uint64_t getElementSizeInBytes() const noexcept;

    /** Equal names, component counts, component types, offsets and strides. */
    bool equals (const Object& other) const override;

    /** The number of components; a memory size, as documents store it. */
    MemorySize numComponents;
    /** The component type. */
    BufferComponentType componentType;
    /** The byte offset of the first component within an element. */
    MemorySize offset;
    /** The bytes from one element to the next. */
    MemorySize stride;

private:
    void adoptMembers();
};

} // namespace qel
