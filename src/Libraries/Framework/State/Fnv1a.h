// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel
{
/** 64-bit FNV-1a of the bytes: the byte hash of States and of object content hashes. */
inline std::uint64_t fnv1a (const void* bytes, std::size_t count) noexcept
{
    auto h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const std::uint8_t*> (bytes);

    for (std::size_t i = 0; i < count; ++i)
    {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }

    return h;
}
} // namespace qel
