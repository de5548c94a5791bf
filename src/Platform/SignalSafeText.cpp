// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/SignalSafeText.h"

namespace platform
{
// Builds text in a fixed caller-owned buffer with plain loops, no heap and no library calls.
// Numbers and single characters all pass through the append() that takes a length, which alone
// stores text and applies the capacity. With a non-zero capacity it keeps size below capacity, so
// one byte is left for the final zero.
size_t signalSafeLength (const char* text) noexcept
{
    size_t n = 0;
    if (text != nullptr)
        while (text[n] != 0)
            ++n;
    return n;
}

SignalSafeText::SignalSafeText (char* buffer, size_t capacityInBytes) noexcept
    : data (buffer), capacity (capacityInBytes)
{
    if (capacity > 0)
        data[0] = 0;
}

void SignalSafeText::clear() noexcept
{
    size = 0;
    if (capacity > 0)
        data[0] = 0;
}

SignalSafeText& SignalSafeText::append (const char* text, size_t length) noexcept
{
    if (capacity == 0 || text == nullptr)
        return *this;
    // Testing size + 1 leaves room for the terminator: a capacity of 4 takes three characters.
    for (size_t i = 0; i < length && size + 1 < capacity; ++i)
        data[size++] = text[i];
    data[size] = 0;
    return *this;
}

SignalSafeText& SignalSafeText::append (const char* text) noexcept
{
    return append (text, signalSafeLength (text));
}

SignalSafeText& SignalSafeText::append (char c) noexcept
{
    return append (&c, 1);
}

SignalSafeText& SignalSafeText::appendDecimal (uint64_t value) noexcept
{
    char digits[24];
    int n = 0;
    // The test comes last so that 0 still yields one digit. Digits arrive lowest first and are
    // appended backwards.
    do
    {
        digits[n++] = (char) ('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        append (digits[--n]);
    return *this;
}

SignalSafeText& SignalSafeText::appendSignedDecimal (int64_t value) noexcept
{
    if (value < 0)
    {
        append ('-');
        // Negating as unsigned keeps the lowest int64_t defined: it gives 9223372036854775808.
        return appendDecimal (0 - (uint64_t) value);
    }
    return appendDecimal ((uint64_t) value);
}

SignalSafeText& SignalSafeText::appendHex (uint64_t value, int minDigits, bool upperCase) noexcept
{
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[17];
    int n = 0;
    do
    {
        digits[n++] = alphabet[value & 0xf];
        value >>= 4;
    } while (value != 0);
    // Padding stops at 16 digits; 0xab with minDigits 4 gives "00ab".
    for (int i = n; i < minDigits && i < 16; ++i)
        append ('0');
    while (n > 0)
        append (digits[--n]);
    return *this;
}

} // namespace platform
