// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Fraction.h"
#include "Libraries/Framework/Value/NumericFunctions.h"

#include <algorithm>
#include <cmath>

namespace qel
{
std::int64_t greatestCommonDivisor (std::int64_t a, std::int64_t b) noexcept
{
    if (a == b)
        return a;

    // Each round replaces the pair by the remainder and the smaller number, so b ends as the last
    // non-zero remainder: 10000 and 299700 pass through 9700 and 300 and end at 100.
    while (a != 0)
    {
        const auto remainder = b % a;
        b = a;
        a = remainder;
    }

    return b;
}

Fraction Fraction::reduced() const noexcept
{
    if (p == 0 || q == 0)
        return { 0, 1 };

    const auto larger = std::max<std::int64_t> (p, q);
    const auto smaller = std::min<std::int64_t> (p, q);
    const auto divisor = std::abs (greatestCommonDivisor (smaller, larger));

    return { (int) (p / divisor), (int) (q / divisor) };
}

Fraction Fraction::fromReal (double x) noexcept
{
    if (! (x > 0.0))
        return { 0, 1 };

    constexpr double largest = (double) plusInfiniteInteger;

    if (x >= 1.0)
    {
        const double n = x > 0.0 ? std::trunc (x + 0.5) : std::trunc (x - 0.5);
        if (std::abs (x - n) < 1e-9 || n >= largest)
            return { roundToInteger (std::min (n, largest)), 1 };
    }

    // From 1 on the base is 0.0001, so 29.97 becomes 299700/10000. Below 1 the base shrinks with x
    // and the numerator stays near 10000: 0.05 becomes 10000/200000, which reduces to 1/20.
    const double exponent = std::min (std::log10 (x), 0.0) - 4.0;
    const double base = std::pow (10.0, exponent);
    double numerator = x / base;
    double denominator = 1.0 / base;

    // Keep both parts inside 32 bits, giving up the least significant digits.
    const double larger = std::max (numerator, denominator);
    if (larger > largest)
    {
        numerator *= largest / larger;
        denominator *= largest / larger;
    }

    // A tiny x can round the numerator to 0, which reduced() turns into 0/1.
    Fraction result { roundToInteger (numerator), std::max (1, roundToInteger (denominator)) };
    return result.reduced();
}

} // namespace qel
