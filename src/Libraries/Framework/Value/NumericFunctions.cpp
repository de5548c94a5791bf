// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/NumericFunctions.h"

#include <bit>
#include <cmath>

namespace qel
{
namespace NumericFunctionsHelpers
{
// Holds stateless numeric helpers: angle conversion and wrapping, tests for NaN and infinity,
// widening of 16-bit floats, zero padding and rounding to integers. The finite test is built from
// the NaN and infinity tests. Both half conversions first take the bit pattern apart with
// decodeHalf, then reassemble sign, exponent and mantissa for the wider format, so the subnormal
// handling exists once.
constexpr double piDouble = 3.14159265358979323846;
constexpr float piFloat = 3.14159265358979323846f;
} // namespace NumericFunctionsHelpers

double degreesToRadians (double degrees) noexcept { return degrees * NumericFunctionsHelpers::piDouble / 180.0; }
double radiansToDegrees (double radians) noexcept { return radians * 180.0 / NumericFunctionsHelpers::piDouble; }
float degreesToRadians (float degrees) noexcept { return degrees * NumericFunctionsHelpers::piFloat / 180.0f; }
float radiansToDegrees (float radians) noexcept { return radians * 180.0f / NumericFunctionsHelpers::piFloat; }

// NaN is the one value that compares unequal to itself. Compiler options that assume there are no
// NaNs would fold this to false.
bool isNaNReal (double x) noexcept { return x != x; }
bool isNaNReal (float x) noexcept { return x != x; }
// Comparisons with NaN are false, so a NaN is not reported as infinite here; isFiniteReal
// therefore needs both tests.
bool isInfiniteReal (double x) noexcept { return x > std::numeric_limits<double>::max() || x < std::numeric_limits<double>::lowest(); }
bool isInfiniteReal (float x) noexcept { return x > std::numeric_limits<float>::max() || x < std::numeric_limits<float>::lowest(); }
bool isFiniteReal (double x) noexcept { return ! isNaNReal (x) && ! isInfiniteReal (x); }
bool isFiniteReal (float x) noexcept { return ! isNaNReal (x) && ! isInfiniteReal (x); }

double wrapAngle (double radians) noexcept
{
    constexpr double twoPi = 2.0 * NumericFunctionsHelpers::piDouble;
    // fmod keeps the sign of its argument and stays strictly inside one turn, so a single
    // correction below is enough: 3π/2 becomes −π/2, and −π becomes π. An infinite or NaN angle
    // comes out as NaN.
    double result = std::fmod (radians, twoPi);

    if (result > NumericFunctionsHelpers::piDouble)
        result -= twoPi;
    else if (result <= -NumericFunctionsHelpers::piDouble)
        result += twoPi;

    return result;
}

namespace NumericFunctionsHelpers
{
/** A binary16 pattern taken apart: a normalised mantissa (10 bits, implicit one removed) and an
    exponent relative to the bias; kind tells zero, finite, or infinity/NaN. */
struct HalfParts
{
    enum Kind
    {
        zero,
        finite,
        special
    } kind;
    bool negative;
    int exponent;
    std::uint32_t mantissa;
};

HalfParts decodeHalf (std::uint16_t bits) noexcept
{
    const bool negative = (bits & 0x8000u) != 0;
    const int storedExponent = (bits >> 10) & 0x1f;
    std::uint32_t mantissa = bits & 0x3ffu;

    // For this kind a mantissa of 0 means infinity and anything else means NaN; the exponent of 0
    // is only a filler.
    if (storedExponent == 0x1f)
        return { NumericFunctionsHelpers::HalfParts::special, negative, 0, mantissa };

    if (storedExponent == 0)
    {
        if (mantissa == 0)
            return { NumericFunctionsHelpers::HalfParts::zero, negative, 0, 0 };

        // Subnormal: shift the leading one into the implicit position.
        int exponent = 1 - 15;
        // Ends because the mantissa is not zero here. Pattern 0x0001 shifts ten times, taking the
        // exponent from -14 to -24 and leaving mantissa 0, which is 2^-24.
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        return { NumericFunctionsHelpers::HalfParts::finite, negative, exponent, mantissa & 0x3ffu };
    }

    return { NumericFunctionsHelpers::HalfParts::finite, negative, storedExponent - 15, mantissa };
}
} // namespace NumericFunctionsHelpers

float halfToFloat (std::uint16_t bits) noexcept
{
    const auto parts = NumericFunctionsHelpers::decodeHalf (bits);
    const std::uint32_t sign = parts.negative ? 0x80000000u : 0u;

    switch (parts.kind)
    {
        case NumericFunctionsHelpers::HalfParts::zero:
            return std::bit_cast<float> (sign);
        case NumericFunctionsHelpers::HalfParts::special: // the NaN payload moves to the top of the wider mantissa
            return std::bit_cast<float> (sign | 0x7f800000u | (parts.mantissa << 13));
        case NumericFunctionsHelpers::HalfParts::finite:
            break;
    }

    // Finite exponents run from -24 to 15, which rebias to 103 to 142, so even a half subnormal
    // becomes a normal float and no bits are lost. 0xC000 has exponent 1 and mantissa 0, giving
    // -2.0.
    return std::bit_cast<float> (sign | ((std::uint32_t) (parts.exponent + 127) << 23) | (parts.mantissa << 13));
}

double halfToDouble (std::uint16_t bits) noexcept
{
    const auto parts = NumericFunctionsHelpers::decodeHalf (bits);
    const std::uint64_t sign = parts.negative ? 0x8000000000000000ull : 0ull;
    // Widens the mantissa from 10 to 52 bits; both the special and the finite case use it.
    const std::uint64_t mantissa = (std::uint64_t) parts.mantissa << 42;

    switch (parts.kind)
    {
        case NumericFunctionsHelpers::HalfParts::zero:
            return std::bit_cast<double> (sign);
        case NumericFunctionsHelpers::HalfParts::special:
            return std::bit_cast<double> (sign | 0x7ff0000000000000ull | mantissa);
        case NumericFunctionsHelpers::HalfParts::finite:
            break;
    }

    return std::bit_cast<double> (sign | ((std::uint64_t) (parts.exponent + 1023) << 52) | mantissa);
}

juce::String toZeroPaddedText (int value, int width)
{
    juce::String text (value);

    if (text.length() < width)
        text = juce::String::repeatedString ("0", width - text.length()) + text;

    return text;
}

int roundToInteger (double x) noexcept
{
    // Must come first: NaN fails both limit tests below and would reach the cast, which is
    // undefined for it.
    if (isNaNReal (x))
        return 0;

    // Moves half a unit away from zero and then cuts the fraction: 2.5 becomes 3 and -2.5 becomes
    // -3.
    const double rounded = x > 0.0 ? std::trunc (x + 0.5) : std::trunc (x - 0.5);

    // The limits are tested while the value is still a double, because casting one that does not
    // fit an int is undefined. Infinities saturate here too.
    if (rounded >= (double) plusInfiniteInteger)
        return plusInfiniteInteger;
    if (rounded <= (double) minusInfiniteInteger)
        return minusInfiniteInteger;

    return (int) rounded;
}

} // namespace qel
