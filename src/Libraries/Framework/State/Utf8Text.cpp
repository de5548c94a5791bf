// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/State/Utf8Text.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace qel
{
namespace
{
/** The length of the well-formed sequence at p (at most n bytes), or 0 when there is none
    (the ranges of the Unicode standard's table of well-formed UTF-8 byte sequences). */
std::size_t sequenceLength (const std::uint8_t* p, std::size_t n) noexcept
{
    const auto b = p[0];
    if (b < 0x80)
        return 1;

    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xbf; // the second byte's range
    if (b >= 0xc2 && b <= 0xdf)
        length = 2;
    else if (b >= 0xe0 && b <= 0xef)
    {
        length = 3;
        if (b == 0xe0)
            low = 0xa0;
        else if (b == 0xed)
            high = 0x9f;
    }
    else if (b >= 0xf0 && b <= 0xf4)
    {
        length = 4;
        if (b == 0xf0)
            low = 0x90;
        else if (b == 0xf4)
            high = 0x8f;
    }
    else
        return 0;

    if (n < length || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xbf)
            return 0;
    return length;
}
} // namespace

bool isWellFormedUtf8 (const void* bytes, std::size_t size) noexcept
{
    const auto* p = static_cast<const std::uint8_t*> (bytes);
    for (std::size_t i = 0; i < size;)
    {
        // Plain ASCII, eight bytes at a time.
        if (size - i >= 8)
        {
            std::uint64_t word;
            std::memcpy (&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0)
            {
                i += 8;
                continue;
            }
        }
        const auto length = sequenceLength (p + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

juce::String stringFromUntrustedUtf8 (const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*> (bytes);
    if (isWellFormedUtf8 (p, size))
        return juce::String::fromUTF8 (static_cast<const char*> (bytes), static_cast<int> (size));

    std::string text;
    text.reserve (size + 16);
    for (std::size_t i = 0; i < size;)
    {
        const auto length = sequenceLength (p + i, size - i);
        if (length == 0)
        {
            text += "\xef\xbf\xbd";
            ++i;
        }
        else
        {
            text.append (reinterpret_cast<const char*> (p + i), length);
            i += length;
        }
    }
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

juce::String escapedStringFromUntrustedUtf8 (const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*> (bytes);
    std::string text;
    text.reserve (size + 16);
    for (std::size_t i = 0; i < size;)
    {
        const auto b = p[i];
        const bool control = (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7f;
        const auto length = control ? 0 : sequenceLength (p + i, size - i);
        if (length == 0)
        {
            const char digits[] = "0123456789ABCDEF";
            text += { '\\', 'x', digits[b >> 4], digits[b & 15] };
            ++i;
        }
        else
        {
            text.append (reinterpret_cast<const char*> (p + i), length);
            i += length;
        }
    }
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

} // namespace qel
