// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>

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
};

} // namespace vimor
