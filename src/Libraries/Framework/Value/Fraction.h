// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace qel
{
/** Euclid's greatest common divisor of two non-negative numbers (a = b gives a; 0 and n gives n). */
std::int64_t greatestCommonDivisor (std::int64_t a, std::int64_t b) noexcept;

/**
    The arithmetic of rationals (frame rates, aspect ratios): reduction and the conversion of a
    real into a fraction that keeps four decimals.

    @code
    qel::Fraction::fromReal (29.97);  // 2997/100
    qel::Fraction::fromReal (59.94);  // 2997/50
    @endcode
*/
struct Fraction
{
    /** Numerator. */
    int p = 0;
    /** Denominator. */
    int q = 1;

    /** Both parts divided by their greatest common divisor when both are non-zero; else 0/1. */
    Fraction reduced() const noexcept;

    /** A real as a fraction: an integer (within 1e-9) from 1 on gives n/1; otherwise four decimals
        from 1 on and about four significant digits below 1, reduced. Zero, negative and NaN
        values give 0/1; values beyond the 32-bit range saturate. */
    static Fraction fromReal (double x) noexcept;

    /** Exact equality of both parts (50/2 differs from 25/1). */
    bool operator== (const Fraction&) const noexcept = default;
};

} // namespace qel
