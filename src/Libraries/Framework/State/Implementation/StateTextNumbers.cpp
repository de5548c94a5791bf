// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/Implementation/StateTextNumbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <limits>

namespace qel::detail
{

namespace
{
constexpr double largest = std::numeric_limits<double>::max();

// The longest fixed form kept; beyond it the fixed text would be cut (and misread).
constexpr std::size_t maxFixedLength = 48;

/** What the reader makes of a fixed form with twelve places. Its digits mostly fit 53 bits: the
    value is then their integer divided by 10^12, one correctly rounded operation on exact
    operands, which is what from_chars gives; other forms go through parseReal. */
double readFixedBack (const char* text, std::size_t length)
{
    const char* p = text;
    const char* const end = text + length;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0;
    for (; p < end && count <= 19; ++p)
    {
        if (*p == '.')
            continue;
        if (*p < '0' || *p > '9')
            return parseReal (text, length);
        digits = digits * 10 + static_cast<std::uint64_t> (*p - '0');
        ++count;
    }
    if (p != end || count > 19 || digits > (std::uint64_t (1) << 53))
        return parseReal (text, length);
    const auto magnitude = static_cast<double> (digits) / 1e12;
    return negative ? -magnitude : magnitude;
}

/** How the fixed form with twelve places of a small real turned out, found without formatting. */
enum class ShortFixed
{
    readsBack, // written into the buffer, as to_chars writes it
    lost,      // the fixed form does not give the value back
    unknown    // out of this rule's reach (large, or a tie in the last place): ask to_chars
};

/** The fixed form with twelve places of a finite real below 9007 in magnitude, whose digits
    then fit 53 bits: its last place rounded from the exact binary value in 128-bit integers.
    readFixedBack reads it back as digits / 10^12, which is checked here the same way. */
ShortFixed shortFixed (double value, char* buffer, std::size_t& length) noexcept
{
    if (! (std::fabs (value) < 9007.0))
        return ShortFixed::unknown;
    const auto bits = std::bit_cast<std::uint64_t> (value);
    const auto biased = static_cast<int> ((bits >> 52) & 0x7FF);
    const auto fraction = bits & ((std::uint64_t (1) << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t (1) << 52);
    // value = mantissa * 2^-shift, and below 2^13 the shift is at least 40.
    const int shift = biased == 0 ? 1074 : 1075 - biased;

    constexpr std::uint64_t scale = 1000000000000ull;
    const auto scaled = static_cast<unsigned __int128> (mantissa) * scale; // below 2^93
    std::uint64_t digits = 0;
    if (shift < 100)
    {
        const auto one = static_cast<unsigned __int128> (1) << shift;
        const auto remainder = scaled & (one - 1);
        const auto half = one >> 1;
        if (remainder == half && remainder != 0)
            return ShortFixed::unknown;
        digits = static_cast<std::uint64_t> (scaled >> shift) + (remainder > half ? 1 : 0);
    }
    if (digits > (std::uint64_t (1) << 53))
        return ShortFixed::unknown;
    const auto magnitude = static_cast<double> (digits) / 1e12;
    if (std::bit_cast<std::uint64_t> (std::signbit (value) ? -magnitude : magnitude) != bits)
        return ShortFixed::lost;

    char* p = buffer;
    if (std::signbit (value))
        *p++ = '-';
    p = std::to_chars (p, p + 8, digits / scale).ptr;
    *p++ = '.';
    auto places = digits % scale;
    if (places == 0)
    {
        std::memcpy (p, "000000000000", 12);
    }
    else
    {
        static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                        "8081828384858687888990919293949596979899";
        for (int i = 10; i >= 0; i -= 2, places /= 100)
            std::memcpy (p + i, pairs + 2 * (places % 100), 2);
    }
    length = static_cast<std::size_t> (p + 12 - buffer);
    return ShortFixed::readsBack;
}
} // namespace

bool decimalOverflows (const char* p, const char* end) noexcept
{
    auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
    // The value is 0.d1d2... x 10^magnitude, d1 the first digit that is not 0.
    std::int64_t magnitude = 0;
    bool significant = false;
    for (; p < end && isDigit (*p); ++p)
    {
        if (significant)
            ++magnitude;
        else if (*p != '0')
        {
            significant = true;
            magnitude = 1;
        }
    }
    if (p < end && *p == '.')
    {
        for (++p; p < end && isDigit (*p); ++p)
        {
            if (! significant)
            {
                if (*p != '0')
                    significant = true;
                else
                    --magnitude;
            }
        }
    }
    if (! significant)
        return false;

    if (p < end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        constexpr std::int64_t saturation = std::int64_t (1) << 40;
        std::int64_t exponent = 0;
        for (; p < end && isDigit (*p); ++p)
            exponent = std::min (saturation, exponent * 10 + (*p - '0'));
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

double parseReal (const char* text, std::size_t length)
{
    const char* end = text + length;
    const char* p = text;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
    {
        negative = *p == '-';
        ++p;
    }
    if (p < end && (*p == '+' || *p == '-'))
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars (p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large gives an infinity, too small a zero, as strtod would: judged by the value.
        value = decimalOverflows (p, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    else if (result.ec != std::errc())
    {
        value = 0.0;
    }
    return negative ? -value : value;
}

namespace
{
char* copyText (char* out, const char* text, std::size_t length) noexcept
{
    std::memcpy (out, text, length);
    return out + length;
}

template <std::size_t N>
char* copyLiteral (char* out, const char (&text)[N]) noexcept
{
    return copyText (out, text, N - 1);
}
} // namespace

char* writeReal (char* out, double value)
{
    if (value == largest)
        return copyLiteral (out, "+oo");
    if (value == -largest)
        return copyLiteral (out, "-oo");
    if (std::isnan (value))
        return copyLiteral (out, "NaN");
    if (std::isinf (value))
        return value > 0 ? copyLiteral (out, "1.0e999") : copyLiteral (out, "-1.0e999"); // overflows to an infinity when read back

    // Whole numbers of the fixed range, 0 and 1 above all, as shortFixed writes them.
    if (const auto magnitude = std::fabs (value); magnitude < 9007.0)
    {
        if (const auto whole = static_cast<std::uint32_t> (magnitude); static_cast<double> (whole) == magnitude)
        {
            if (std::signbit (value))
                *out++ = '-';
            out = std::to_chars (out, out + 8, whole).ptr;
            return copyLiteral (out, ".000000000000");
        }
    }

    std::size_t length = 0;
    const auto fixed = shortFixed (value, out, length);
    if (fixed == ShortFixed::readsBack)
        return out + length;

    if (fixed == ShortFixed::unknown)
    {
        char buffer[400];
        const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, 12);
        length = static_cast<std::size_t> (result.ptr - buffer);
        if (result.ec == std::errc() && length <= maxFixedLength && std::bit_cast<std::uint64_t> (readFixedBack (buffer, length)) == std::bit_cast<std::uint64_t> (value))
            return copyText (out, buffer, length);
    }

    // Twelve places would lose the value: the shortest scientific form that reads back exactly,
    // with a decimal point in the mantissa so that the reader takes it as a real (to_chars
    // leaves it out only after a single digit, which the exponent follows).
    const auto end = std::to_chars (out, out + maxNumberTextLength - 2, value, std::chars_format::scientific).ptr;
    auto* const afterDigit = out + (*out == '-' ? 2 : 1);
    if (*afterDigit == '.')
        return end;
    std::memmove (afterDigit + 2, afterDigit, static_cast<std::size_t> (end - afterDigit));
    std::memcpy (afterDigit, ".0", 2);
    return end + 2;
}

char* writeInteger (char* out, std::int64_t value)
{
    return std::to_chars (out, out + maxNumberTextLength, value).ptr;
}

char* writeUid (char* out, std::int64_t uid)
{
    if (uid == 0)
        return copyLiteral (out, "nil");
    *out++ = '@';
    return std::to_chars (out, out + maxNumberTextLength - 1, static_cast<std::uint64_t> (uid), 16).ptr;
}

char* writeAddress (char* out, const void* address)
{
    out = copyLiteral (out, "0x");
    return std::to_chars (out, out + maxNumberTextLength - 2, reinterpret_cast<std::uintptr_t> (address), 16).ptr;
}

void appendReal (std::string& out, double value)
{
    char buffer[maxNumberTextLength];
    out.append (buffer, writeReal (buffer, value));
}

void appendInteger (std::string& out, std::int64_t value)
{
    char buffer[maxNumberTextLength];
    out.append (buffer, writeInteger (buffer, value));
}

void appendUid (std::string& out, std::int64_t uid)
{
    char buffer[maxNumberTextLength];
    out.append (buffer, writeUid (buffer, uid));
}

void appendAddress (std::string& out, const void* address)
{
    char buffer[maxNumberTextLength];
    out.append (buffer, writeAddress (buffer, address));
}

} // namespace qel::detail
