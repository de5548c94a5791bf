// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel
{
/**
    A small seeded pseudo-random generator over one 64-bit state (a linear congruential
    generator with multiplier 25214903917 and increment 11). The 64-bit step keeps the full
    state and gives object identifiers; the 32-bit draw keeps 48 bits of state and returns bits
    16 to 47. Both steps share the state and may follow each other.

    @code
    qel::RandomGenerator random (cellX, cellY); // one stream per grid cell
    const int index = random.nextInt (10);
    @endcode
*/
class RandomGenerator
{
public:
    /** A generator whose state is the given value. */
    explicit RandomGenerator (std::uint64_t state = 0) noexcept : state (state) {}

    /** A generator seeded from an integer (sign-widened), with one 32-bit draw discarded. */
    explicit RandomGenerator (int seed) noexcept;

    /** A generator of its own for every integer pair: state (a·2654435769 + b·3373259426) >> 5,
        in signed 64-bit arithmetic; one 32-bit draw discarded. */
    RandomGenerator (int a, int b) noexcept;

    /** Replaces the state. */
    void setState (std::uint64_t newState) noexcept { state = newState; }

    /** The current state. */
    std::uint64_t getState() const noexcept { return state; }

    /** state := state·25214903917 + 11 (mod 2^64); returns the new state. */
    std::uint64_t nextUInt64() noexcept;

    /** state := (state·25214903917 + 11) mod 2^48; returns bits 16 to 47 of it. */
    std::uint32_t nextUInt32() noexcept;

    /** A value in [0, n) for n > 0: the 31-bit draw modulo n. 0 for n ≤ 0. */
    int nextInt (int n) noexcept;

    /** Fills the buffer with nextInt (256), byte by byte. */
    void fillBytes (void* buffer, std::size_t length) noexcept;

    /** A draw of the standard normal distribution (polar method). */
    double nextGaussian() noexcept;

    /** An index into a non-empty list of non-negative weights, chosen in proportion to them;
        total 0 means the weights' sum. -1 when the list is empty. */
    int chooseWeightedIndex (const double* weights, int count, double total = 0.0) noexcept;

private:
    std::uint64_t state;
};

} // namespace qel
