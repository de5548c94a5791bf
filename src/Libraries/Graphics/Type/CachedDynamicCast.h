// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace graphics
{
/**
    dynamic_cast<Target*> with the answer remembered per dynamic type, for casts to interfaces
    (which have no meta-class bit to test) on the draw path. A draw meets the same few types over
    and over, and a failed dynamic_cast compares type names all the way up the hierarchy.

    The key is the object's dynamic type and where the Source part lies in it, so the offset to
    the Target part is the same for every object under that key. Each thread keeps its own few
    entries. Not for objects under construction or destruction.

    @code
    if (auto* convertible = cachedDynamicCast<ConvertibleToShader> (object))
        object = convertible->getShaderObject();
    @endcode
*/
template <class Target, class Source>
Target* cachedDynamicCast (Source* object) noexcept
{
    static_assert (std::is_polymorphic_v<Source> && ! std::is_const_v<Source> && ! std::is_const_v<Target>);
    if (object == nullptr)
        return nullptr;

    struct Entry
    {
        const std::type_info* type = nullptr;
        std::ptrdiff_t sourceOffset = 0;
        std::ptrdiff_t targetOffset = 0;
        bool found = false;
    };
    thread_local std::array<Entry, 8> entries;
    thread_local unsigned next = 0;

    auto* bytes = reinterpret_cast<char*> (object);
    const auto* type = &typeid (*object);
    const auto sourceOffset = bytes - static_cast<char*> (dynamic_cast<void*> (object));
    for (const auto& entry : entries)
        if (entry.type == type && entry.sourceOffset == sourceOffset)
            return entry.found ? reinterpret_cast<Target*> (bytes + entry.targetOffset) : nullptr;

    auto* result = dynamic_cast<Target*> (object);
    entries[next++ % entries.size()] = { type, sourceOffset, result != nullptr ? reinterpret_cast<char*> (result) - bytes : 0, result != nullptr };
    return result;
}
} // namespace graphics
