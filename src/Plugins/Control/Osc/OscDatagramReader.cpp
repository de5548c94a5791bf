// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/OscDatagramReader.h"

#include <juce_osc/juce_osc.h>

#include <cstdint>
#include <cstring>

namespace vimor
{
namespace oscDatagramReader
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

bool isValidUtf8 (const char* text, std::size_t length)
{
    return juce::CharPointer_UTF8::isValidString (text, (int) length);
}

} // namespace oscDatagramReader

OscDatagramReader::Result OscDatagramReader::read (const void* data, std::size_t size, juce::OSCMessage& message)
{
    using namespace oscDatagramReader;
    if (size == 0 || size % 4 != 0 || size > (std::size_t) maxDatagramSize)
        return Result::malformed;
    static constexpr char bundleTag[8] = { '#', 'b', 'u', 'n', 'd', 'l', 'e', 0 };
    if (size >= 8 && std::memcmp (data, bundleTag, 8) == 0)
        return Result::bundle;

    Cursor cursor { static_cast<const std::uint8_t*> (data), size };
    const char* address = nullptr;
    std::size_t addressLength = 0;
    if (! cursor.readString (address, addressLength) || addressLength == 0 || address[0] != '/' || ! isValidUtf8 (address, addressLength))
        return Result::malformed;

    message.clear();
    // A stream repeats a few addresses: a message read again keeps the pattern parsed for the
    // same text, since parsing it (validation, tokens) costs more than the rest of the datagram.
    const auto held = message.getAddressPattern().toString();
    if (held.getNumBytesAsUTF8() != addressLength || std::memcmp (held.toRawUTF8(), address, addressLength) != 0)
    {
        try
        {
            // Validates the pattern (characters, brackets); an invalid one throws.
            message.setAddressPattern (juce::OSCAddressPattern (juce::String::fromUTF8 (address, (int) addressLength)));
        }
        catch (const juce::OSCException&)
        {
            return Result::malformed;
        }
    }

    if (cursor.remaining() == 0)
        return Result::message;

    const char* tags = nullptr;
    std::size_t numTags = 0;
    if (! cursor.readString (tags, numTags) || numTags == 0 || tags[0] != ',')
        return Result::malformed;

    for (std::size_t t = 1; t < numTags; ++t)
    {
        switch (tags[t])
        {
            case 'i':
            {
                std::uint32_t bits = 0;
                if (! cursor.readInt32 (bits))
                    return Result::malformed;
                message.addInt32 ((juce::int32) bits);
                break;
            }
            case 'f':
            {
                std::uint32_t bits = 0;
                if (! cursor.readInt32 (bits))
                    return Result::malformed;
                float value;
                std::memcpy (&value, &bits, sizeof (value));
                message.addFloat32 (value);
                break;
            }
            case 's':
            {
                const char* text = nullptr;
                std::size_t length = 0;
                if (! cursor.readString (text, length) || ! isValidUtf8 (text, length))
                    return Result::malformed;
                message.addString (juce::String::fromUTF8 (text, (int) length));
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
                message.addBlob (juce::MemoryBlock (cursor.data + cursor.at, length));
                cursor.at += padded;
                break;
            }
            case 'r':
            {
                std::uint32_t rgba = 0;
                if (! cursor.readInt32 (rgba))
                    return Result::malformed;
                message.addColour (juce::OSCColour::fromInt32 (rgba));
                break;
            }
            default:
                return Result::malformed;
        }
    }
    return cursor.remaining() == 0 ? Result::message : Result::malformed;
}

} // namespace vimor
