// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace juce
{
class OSCMessage;
}

namespace vimor
{
/**
    Reads one OSC 1.0 datagram: an address, a type tag string and the arguments of the tags i
    (32-bit integer), f (32-bit float), s (string), b (blob) and r (RGBA colour), all big-endian
    and padded to four bytes. A datagram that ends right after its address is a message without
    arguments.

    @code
    juce::OSCMessage message ("/");
    if (OscDatagramReader::read (bytes, size, message) == OscDatagramReader::Result::message)
        handle (message);
    @endcode

    Input bound: every length is checked against what remains; nothing is read past size and no
    allocation is sized from the datagram beyond its own length. Never throws.
*/
class OscDatagramReader
{
public:
    /** What a datagram held. */
    enum class Result
    {
        message,  ///< message holds it
        bundle,   ///< a "#bundle" element, left unread
        malformed ///< truncated, misaligned, an unknown tag, bad text or an invalid address
    };

    /** The largest datagram a UDP socket delivers. */
    static constexpr int maxDatagramSize = 65535;

    /** Reads data into message (its address and arguments replaced); message is left in an
        unspecified state unless the result is Result::message. */
    static Result read (const void* data, std::size_t size, juce::OSCMessage& message);

    /** Takes what a datagram holds as it is read, in datagram order. A datagram found malformed
        after some calls gives no further call: what the handler was told then is to be dropped. */
    class Handler
    {
    public:
        virtual ~Handler() = default;
        /** The address: text starting with '/' and followed by a zero byte in the datagram, not
            yet checked as UTF-8 or as a pattern (isValidAddress): the handler checks it, or knows
            the same bytes checked before. False makes the datagram malformed. */
        virtual bool address (const char* text, std::size_t length) = 0;
        virtual void int32 (std::int32_t value) = 0;
        virtual void float32 (float value) = 0;
        /** Valid UTF-8, without its terminator. */
        virtual void string (const char* text, std::size_t length) = 0;
        virtual void blob (const std::uint8_t* bytes, std::size_t size) = 0;
        /** Red in the high byte, alpha in the low one. */
        virtual void colour (std::uint32_t rgba) = 0;
    };

    /** Reads data into handler, with the same checks as the message form: the same datagrams
        are messages, bundles or malformed. */
    static Result read (const void* data, std::size_t size, Handler& handler);

    /** Whether text (length bytes of UTF-8) is an address pattern that juce::OSCAddressPattern
        accepts. */
    static bool isValidAddress (const char* text, std::size_t length);
    /** Whether the length bytes at text are valid UTF-8 (the check of string arguments). */
    static bool isValidUtf8 (const char* text, std::size_t length);
};

} // namespace vimor
