// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/State/Fnv1a.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace graphics
{
/**
    The hashing primitives of shader, program and instance keys: every value is hashed with 64-bit
    FNV-1a and folded into a seed with the 0x9e3779b9 rule.

    @code
    std::uint64_t seed = 0;
    combineShaderKey (seed, hashKeyValue (bindingHash));
    combineShaderKey (seed, hashKeyValue (isInverted));
    @endcode
*/
/** FNV-1a of the value's 8 little-endian bytes. Written out byte by byte: every draw hashes a few
    of them, and the compiler kept the generic byte loop (two loops, about a hundred instructions). */
constexpr std::uint64_t hashKeyValue (std::uint64_t value) noexcept
{
    std::uint64_t h = qel::fnv1aStart;
    h = qel::fnv1aStep (h, (std::uint8_t) value);
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 8));
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 16));
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 24));
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 32));
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 40));
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 48));
    h = qel::fnv1aStep (h, (std::uint8_t) (value >> 56));
    return h;
}

/** hashKeyValue of a count: most counts a draw's walk meets are zero, whose hash is a constant. */
constexpr std::uint64_t hashKeyCount (std::uint64_t count) noexcept
{
    constexpr auto ofZero = hashKeyValue (0);
    return count == 0 ? ofZero : hashKeyValue (count);
}

/** FNV-1a of the boolean's single byte, written out as one step. */
constexpr std::uint64_t hashKeyBoolean (bool value) noexcept
{
    return qel::fnv1aStep (qel::fnv1aStart, value ? 1 : 0);
}

/** FNV-1a of the double's 8 bytes; both zeros hash as +0.0. */
inline std::uint64_t hashKeyReal (double value) noexcept
{
    if (value == 0.0)
        value = 0.0;
    std::uint64_t bits = 0;
    std::memcpy (&bits, &value, 8);
    return hashKeyValue (bits);
}

/** seed = seed ^ (h + 0x9e3779b9 + (seed << 6) + (seed >> 2)), modulo 2^64. */
inline void combineShaderKey (std::uint64_t& seed, std::uint64_t h) noexcept
{
    seed ^= h + 0x9e3779b9ull + (seed << 6) + (seed >> 2);
}

/** The text hash of struct names and sources: from 51861664, times 101 plus each byte taken as signed. */
inline std::uint64_t hashShaderText (std::string_view text) noexcept
{
    std::uint64_t h = 51861664ull;
    for (char c : text)
        h = h * 101u + (std::uint64_t) (std::int64_t) (signed char) c;
    return h;
}

/** Hashes the 64-bit keys of the registry's caches: FNV-1a of the key. */
struct ShaderKeyHasher
{
    /** The key's hash. */
    std::size_t operator() (std::uint64_t key) const noexcept { return (std::size_t) hashKeyValue (key); }
};
} // namespace graphics
