// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The body of OscDatagramReader::read, for handlers of a known class: a final handler's calls
// are direct and inline, which a datagram of a few arguments feels more than the checks.
#pragma once

#include "Plugins/Control/Osc/OscDatagramReader.h"

#include <cstdint>
#include <cstring>

namespace vimor
{
namespace oscDatagramParsing
{
/** A cursor over the datagram that fails rather than reading past its end. */
struct Cursor
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::size_t remaining() const noexcept { return size - at; }

    bool readInt32 (std::uint32_t& out) noexcept
    {
        if (remaining() < 4)
            return false;
        const auto* p = data + at;
        out = ((std::uint32_t) p[0] << 24) | ((std::uint32_t) p[1] << 16) | ((std::uint32_t) p[2] << 8) | (std::uint32_t) p[3];
        at += 4;
        return true;
    }

    /** A null-terminated text padded to four bytes; its length without the terminator. */
    bool readString (const char*& text, std::size_t& length) noexcept
    {
        const auto* start = data + at;
        const auto* end = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));
        if (end == nullptr)
            return false;
        length = (std::size_t) (end - start);
        const std::size_t padded = (length + 4) & ~(std::size_t) 3;
        if (padded > remaining())
            return false;
        text = reinterpret_cast<const char*> (start);
        at += padded;
        return true;
    }
};

/** OscDatagramReader::read into handler, which has the members of OscDatagramReader::Handler
    (virtual or not) and may have arguments (count): called once the number of arguments is
    known, before the first of them (0 for a datagram that ends after its address). */
template <typename Handler>
OscDatagramReader::Result read (const void* data, std::size_t size, Handler& handler)
{
    using Result = OscDatagramReader::Result;
    if (size == 0 || size % 4 != 0 || size > (std::size_t) OscDatagramReader::maxDatagramSize)
        return Result::malformed;
    static constexpr char bundleTag[8] = { '#', 'b', 'u', 'n', 'd', 'l', 'e', 0 };
    if (size >= 8 && std::memcmp (data, bundleTag, 8) == 0)
        return Result::bundle;

    Cursor cursor { static_cast<const std::uint8_t*> (data), size };
    const char* address = nullptr;
    std::size_t addressLength = 0;
    // The handler checks the text (isValidAddress): it may know it from an earlier datagram.
    if (! cursor.readString (address, addressLength) || addressLength == 0 || address[0] != '/' || ! handler.address (address, addressLength))
        return Result::malformed;

    constexpr bool announcesArguments = requires (Handler & h) { h.arguments (std::size_t {}); };
    if (cursor.remaining() == 0)
    {
        if constexpr (announcesArguments)
            handler.arguments (0);
        return Result::message;
    }

    const char* tags = nullptr;
    std::size_t numTags = 0;
    if (! cursor.readString (tags, numTags) || numTags == 0 || tags[0] != ',')
        return Result::malformed;
    if constexpr (announcesArguments)
        handler.arguments (numTags - 1);

    for (std::size_t t = 1; t < numTags; ++t)
    {
        switch (tags[t])
        {
            case 'i':
            {
                std::uint32_t bits = 0;
                if (! cursor.readInt32 (bits))
                    return Result::malformed;
                handler.int32 ((std::int32_t) bits);
                break;
            }
            case 'f':
            {
                std::uint32_t bits = 0;
                if (! cursor.readInt32 (bits))
                    return Result::malformed;
                float value;
                std::memcpy (&value, &bits, sizeof (value));
                handler.float32 (value);
                break;
            }
            case 's':
            {
                const char* text = nullptr;
                std::size_t length = 0;
                if (! cursor.readString (text, length) || ! OscDatagramReader::isValidUtf8 (text, length))
                    return Result::malformed;
                handler.string (text, length);
                break;
            }
            case 'b':
            {
                std::uint32_t length = 0;
                if (! cursor.readInt32 (length) || length > cursor.remaining())
                    return Result::malformed;
                const std::size_t padded = ((std::size_t) length + 3) & ~(std::size_t) 3;
                if (padded > cursor.remaining())
                    return Result::malformed;
                handler.blob (cursor.data + cursor.at, length);
                cursor.at += padded;
                break;
            }
            case 'r':
            {
                std::uint32_t rgba = 0;
                if (! cursor.readInt32 (rgba))
                    return Result::malformed;
                handler.colour (rgba);
                break;
            }
            default:
                return Result::malformed;
        }
    }
    return cursor.remaining() == 0 ? Result::message : Result::malformed;
}

} // namespace oscDatagramParsing
} // namespace vimor
