// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qel
{
class NetworkSecurity;

/** An HMAC-SHA-256 key, prepared once and used for any number of codes. Any thread. */
class HmacSha256
{
public:
    /** The size of a code, in bytes. */
    static constexpr size_t codeBytes = 32;
    /** One code. */
    using Code = std::array<std::uint8_t, codeBytes>;
    /** One piece of the bytes a code is computed over. */
    struct Piece
    {
        /** The bytes. */
        const void* data;
        /** Their number. */
        size_t size;
    };

    /** A key of those bytes (copied). */
    HmacSha256 (const void* key, size_t keyBytes);
    /** Wipes the prepared key. */
    ~HmacSha256();
    HmacSha256 (const HmacSha256&) = delete;
    HmacSha256& operator= (const HmacSha256&) = delete;

    /** The code of the pieces, one after the other; none when the cryptographic library fails. */
    std::optional<Code> compute (std::initializer_list<Piece> pieces) const;

    /** Whether two codes are equal, compared in constant time. */
    static bool equal (const void* a, const void* b) noexcept;

private:
    struct Context;
    std::unique_ptr<Context> context;
};

/**
    The engine protocol on one TCP link, without the socket: frames, the handshake by which both
    ends prove they know the pre-shared key, and the authentication of every later frame.

    Every frame has the same 8-byte header, integers little-endian:

        offset 0  u32  magic number 0x16645186 (bytes 86 51 64 16 on the wire)
        offset 4  u32  payload length in bytes
        offset 8       payload

    The handshake takes three frames; nonces are 32 fresh random bytes, K is the pre-shared key and
    HMAC is HMAC-SHA-256:

        connecting -> accepting   01 | Nc                          (33 bytes)
        accepting -> connecting   02 | Ns | HMAC (K, "vimor network server proof" | Nc | Ns)  (65 bytes)
        connecting -> accepting   03 | HMAC (K, "vimor network client proof" | Nc | Ns)       (33 bytes)

    Each side checks the other's proof (in constant time) before it trusts anything else. From
    then on each direction has its own key, HMAC (K, "vimor network client frames" | Nc | Ns) for
    frames from the connecting side and HMAC (K, "vimor network server frames" | Nc | Ns) for the
    other, and every frame's payload is

        u64 sequence number | packet | HMAC (direction key, header | sequence number | packet)

    with sequence numbers counting from 0 in each direction. A frame whose code does not match or
    whose number is not the next one is refused, so frames cannot be injected, altered, replayed
    or reordered. A frame of length 0 carries nothing and is skipped.

    A frame longer than the limit is refused from its header; a payload is read into a buffer that
    grows with the bytes that arrive, up to the announced length at most. Every refusal ends the
    link: the protocol keeps its reason and takes no more bytes.

    Used by one thread at a time.
*/
class NetworkProtocol
{
public:
    /** Which end of the link: the one that connected or the one that accepted. */
    enum class Role
    {
        connecting,
        accepting
    };

    /** The frame header's magic number. */
    static constexpr std::uint32_t magicNumber = 0x16645186;
    /** Bytes of the frame header. */
    static constexpr size_t headerBytes = 8;
    /** Bytes of a nonce. */
    static constexpr size_t nonceBytes = 32;
    /** Bytes of a sequence number. */
    static constexpr size_t sequenceBytes = 8;
    /** Payload bytes of the three handshake frames. */
    static constexpr size_t helloBytes = 1 + nonceBytes, challengeBytes = 1 + nonceBytes + HmacSha256::codeBytes,
                            proofBytes = 1 + HmacSha256::codeBytes;

    /** One end of a link, which starts at nowMs (milliseconds of any steady clock). A security
        without key refuses every link. */
    NetworkProtocol (Role role, std::shared_ptr<const NetworkSecurity> security, double nowMs);
    /** Wipes the nonces. */
    ~NetworkProtocol();

    /** Appends what this end sends first to out: the hello of a connecting end; nothing else. */
    void start (std::vector<char>& out);

    /**
        Takes bytes received from the peer: appends the packets of complete data frames to packets
        and the handshake's answers to out. False when the peer is refused (see getRefusal); the
        protocol then takes nothing more.
    */
    bool receive (const void* data, size_t size, double nowMs, std::vector<juce::MemoryBlock>& packets,
                  std::vector<char>& out);

    /** False, and the peer refused with "no handshake", when the handshake is not complete when the
        limit's time-out has passed since the start. */
    bool checkHandshakeTime (double nowMs);

    /** Appends one authenticated frame carrying packet to out, once authenticated; false, with out
        unchanged, before that or when the cryptographic library fails. */
    bool seal (const void* packet, size_t size, std::vector<char>& out);

    /** Whether the handshake has completed. */
    bool isAuthenticated() const noexcept { return phase == Phase::authenticated; }
    /** Whether the peer was refused. */
    bool isRefused() const noexcept { return phase == Phase::refused; }
    /** Why the peer was refused, for example "wrong key"; empty when it was not. */
    const juce::String& getRefusal() const noexcept { return refusal; }

    /** Appends a frame with that payload, without authentication (the handshake's frames). */
    static void appendFrame (const void* payload, size_t size, std::vector<char>& out);

private:
    enum class Phase
    {
        awaitingHello,
        awaitingChallenge,
        awaitingProof,
        authenticated,
        refused
    };

    bool refuse (const juce::String& reason);
    bool takeHeader (double nowMs);
    bool takePayload (std::vector<juce::MemoryBlock>& packets, std::vector<char>& out);
    bool takeHandshake (std::vector<char>& out);
    bool deriveFrameKeys();
    size_t expectedHandshakeBytes() const noexcept;

    Role role;
    std::shared_ptr<const NetworkSecurity> security;
    std::unique_ptr<HmacSha256> key, sendKey, receiveKey;
    Phase phase;
    juce::String refusal;
    double startMs;

    std::array<std::uint8_t, nonceBytes> connectingNonce {}, acceptingNonce {};
    std::uint64_t sendSequence = 0, receiveSequence = 0;

    std::array<std::uint8_t, headerBytes> header {};
    size_t headerFill = 0;
    bool readingPayload = false;
    std::uint32_t payloadLength = 0;
    std::vector<std::uint8_t> payload;

    double tokens = 0.0, lastTokenMs = 0.0;
};

/**
    Appends to datagram the code that authenticates it: HMAC (K, "vimor network alive packet" |
    the datagram's bytes). False, with the datagram unchanged, without a key or when the
    cryptographic library fails.
*/
bool appendDatagramCode (const NetworkSecurity& security, juce::MemoryBlock& datagram);

/** Whether the last 32 bytes of the data are the code appendDatagramCode gives the bytes before
    them (compared in constant time). */
bool hasValidDatagramCode (const NetworkSecurity& security, const void* data, size_t size);

} // namespace qel
