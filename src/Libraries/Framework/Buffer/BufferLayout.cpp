// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Buffer/BufferLayout.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
BufferComponentTypeClass::BufferComponentTypeClass()
{
    for (const char* name : { "int8", "uint8", "int16", "uint16", "int32", "uint32", "int2_10_10_10", "uint2_10_10_10", "float16", "float32", "float64", "int24" })
        addValue (name, getNumElements());
}

BufferComponentTypeClass::~BufferComponentTypeClass()
{
    if (BufferComponentType::staticMetaClass == this)
        BufferComponentType::staticMetaClass = nullptr;
}

Object* BufferComponentTypeClass::createInstance() const
{
    return new BufferComponentType();
}

int getComponentTypeSize (std::int64_t componentType) noexcept
{
    switch (componentType)
    {
        case BufferComponentType::int8:
        case BufferComponentType::uint8:
            return 1;
        case BufferComponentType::int16:
        case BufferComponentType::uint16:
        case BufferComponentType::float16:
            return 2;
        case BufferComponentType::int32:
        case BufferComponentType::uint32:
        case BufferComponentType::int2_10_10_10:
        case BufferComponentType::uint2_10_10_10:
        case BufferComponentType::float32:
            return 4;
        case BufferComponentType::float64:
            return 8;
        case BufferComponentType::int24:
            return 3;
        default:
            return 0;
    }
}

//==============================================================================
void BufferLayout::declareVariables (DeclarationContext& c)
{
    c.variable (&BufferLayout::numComponents, "MemorySize", "numComponents", { { "default", "4" } });
    c.variable (&BufferLayout::componentType, "BufferComponentType", "componentType", { { "default", "\"float32\"" } });
    c.variable (&BufferLayout::offset, "MemorySize", "offset");
    c.variable (&BufferLayout::stride, "MemorySize", "stride");
}

BufferLayout::BufferLayout()
    : BufferLayout (4, BufferComponentType::float32, 0, 0)
{
}

BufferLayout::BufferLayout (std::uint64_t components, std::int64_t type, std::uint64_t firstOffset, std::uint64_t elementStride)
    : NameableObject (staticMetaClass, {}), numComponents (components), componentType (type), offset (firstOffset), stride (elementStride)
{
    adoptMembers();
}

void BufferLayout::adoptMembers()
{
    parentDeclaredMembers (*this);
}

std::uint64_t BufferLayout::getElementSizeInBytes() const noexcept
{
    return getComponentCount() * (std::uint64_t) getComponentTypeSize (getComponentType());
}

bool BufferLayout::equals (const Object& other) const
{
    auto* layout = dynamic_cast<const BufferLayout*> (&other);
    return layout != nullptr && layout->getName() == getName() && layout->numComponents.equals (numComponents) && layout->componentType.equals (componentType) && layout->offset.equals (offset) && layout->stride.equals (stride);
}

} // namespace qel
