// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel
{
/** The FNV-1a value of no bytes. */
constexpr std::uint64_t fnv1aStart = 0xcbf29ce484222325ull;

/** One FNV-1a step: the hash h continued by one byte. */
constexpr std::uint64_t fnv1aStep (std::uint64_t h, std::uint8_t byte) noexcept
{
    return (h ^ byte) * 0x100000001b3ull;
}

/** 64-bit FNV-1a of the bytes: the byte hash of States and of object content hashes. Bytes
    that come in pieces hash as one run when each piece continues from the previous result. */
inline std::uint64_t fnv1a (const void* bytes, std::size_t count, std::uint64_t h = fnv1aStart) noexcept
{
    const auto* p = static_cast<const std::uint8_t*> (bytes);

    for (std::size_t i = 0; i < count; ++i)
        h = fnv1aStep (h, p[i]);

    return h;
}
} // namespace qel
