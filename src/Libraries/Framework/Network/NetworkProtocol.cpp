// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkProtocol.h"

#include "Libraries/Framework/Network/NetworkSecurity.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>

namespace qel
{
namespace
{
// Cuts a received byte stream into frames, runs the three-frame handshake, then checks and seals
// data frames with one key per direction. receive collects a header, takeHeader judges it before
// any payload is buffered, and takePayload passes the finished payload to takeHandshake or to the
// code and sequence checks. deriveFrameKeys has to succeed before data frames can flow either way,
// since it makes both frame keys. Failures while receiving go through refuse, and the phase it
// sets makes later calls return at once. The two datagram functions use the pre-shared key
// directly and keep no state between calls.
constexpr char serverProofLabel[] = "vimor network server proof";
// Both proofs cover the same two nonces, so only the differing label stops one end's proof from
// being sent back as the other's.
constexpr char clientProofLabel[] = "vimor network client proof";
constexpr char clientFramesLabel[] = "vimor network client frames";
constexpr char serverFramesLabel[] = "vimor network server frames";
constexpr char datagramLabel[] = "vimor network alive packet";

// Tells a code that could not be computed apart from one that did not match.
constexpr const char* cryptoFailure = "authentication unavailable";

// First byte of each handshake payload; hello and proof are both 33 bytes long, so their length
// alone would not tell them apart.
constexpr std::uint8_t helloTag = 1, challengeTag = 2, proofTag = 3;

/** A payload buffer larger than this is released once its frame is handled. */
constexpr size_t keptPayloadCapacity = 1024 * 1024;
/** The first growth step of a payload buffer. */
constexpr size_t firstPayloadCapacity = 65536;

HmacSha256::Piece label (const char* text)
{
    // The terminating zero is left out of the code, and both ends have to agree on that.
    return { text, std::strlen (text) };
}

void writeLittleEndian32 (std::uint8_t* out, std::uint32_t value)
{
    // Shifting instead of copying memory makes the wire order independent of the machine: 300
    // becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out[i] = (std::uint8_t) (value >> (8 * i));
}

std::uint32_t readLittleEndian32 (const std::uint8_t* in)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would run into the sign bit.
    return (std::uint32_t) in[0] | ((std::uint32_t) in[1] << 8) | ((std::uint32_t) in[2] << 16) | ((std::uint32_t) in[3] << 24);
}

void writeLittleEndian64 (std::uint8_t* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = (std::uint8_t) (value >> (8 * i));
}

std::uint64_t readLittleEndian64 (const std::uint8_t* in)
{
    std::uint64_t value = 0;
    // Starts at the most significant byte, in[7], and pushes it up with each step: 2C 01 followed
    // by six zero bytes gives 300.
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

/** Fresh random bytes; false when the system's random source fails. */
bool fillRandom (std::uint8_t* out, size_t size)
{
    // RAND_bytes reports failure as 0 or -1, so the result has to be compared with 1 and not just
    // tested for non-zero.
    return RAND_bytes (out, (int) size) == 1;
}

EVP_MAC* hmacAlgorithm()
{
    // Fetched once, on first use, and then shared by all keys. A null from a failed fetch is kept
    // too, and keys made after it give no codes.
    static EVP_MAC* algorithm = EVP_MAC_fetch (nullptr, "HMAC", nullptr);
    return algorithm;
}
} // namespace

//==============================================================================
struct HmacSha256::Context
{
    // Keyed but never fed with data, as compute works on duplicates. Null means that preparing the
    // key failed, and compute then returns none.
    EVP_MAC_CTX* prepared = nullptr;
};

HmacSha256::HmacSha256 (const void* keyData, size_t keyBytes) : context (std::make_unique<Context>())
{
    static const std::uint8_t emptyKey = 0; // HMAC pads keys with zeros: one zero byte is the empty key
    if (keyBytes == 0)
    {
        keyData = &emptyKey;
        keyBytes = 1;
    }

    auto* algorithm = hmacAlgorithm();
    context->prepared = algorithm != nullptr ? EVP_MAC_CTX_new (algorithm) : nullptr;
    if (context->prepared == nullptr)
        return;

    // OpenSSL's parameter constructor takes a non-const pointer, hence the writable array; the
    // size 0 makes it measure the string itself.
    char digest[] = "SHA256";
    const OSSL_PARAM parameters[] = { OSSL_PARAM_construct_utf8_string (OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end() };
    if (EVP_MAC_init (context->prepared, static_cast<const unsigned char*> (keyData), keyBytes, parameters) != 1)
    {
        EVP_MAC_CTX_free (context->prepared);
        context->prepared = nullptr;
    }
}

HmacSha256::~HmacSha256()
{
    if (context->prepared != nullptr)
        EVP_MAC_CTX_free (context->prepared);
}

std::optional<HmacSha256::Code> HmacSha256::compute (std::initializer_list<Piece> pieces) const
{
    Code code {};
    // Each call feeds its own duplicate, so the prepared context stays at its starting state for
    // the next call and calls from several threads do not mix their data.
    auto* running = context->prepared != nullptr ? EVP_MAC_CTX_dup (context->prepared) : nullptr;
    bool ok = running != nullptr;
    for (const auto& piece : pieces)
        ok = ok && EVP_MAC_update (running, static_cast<const unsigned char*> (piece.data), piece.size) == 1;
    size_t length = 0;
    // Once a step has failed, ok skips the remaining library calls, so a null running is never
    // passed on, while a real one is still freed below.
    ok = ok && EVP_MAC_final (running, code.data(), &length, code.size()) == 1 && length == code.size();
    if (running != nullptr)
        EVP_MAC_CTX_free (running);
    if (! ok)
        return std::nullopt;
    return code;
}

bool HmacSha256::equal (const void* a, const void* b) noexcept
{
    // Reads 32 bytes from each pointer, so callers settle the length first, as takeHeader does for
    // frames.
    return CRYPTO_memcmp (a, b, codeBytes) == 0;
}

//==============================================================================
NetworkProtocol::NetworkProtocol (Role r, std::shared_ptr<const NetworkSecurity> s, double nowMs)
    : role (r),
      security (std::move (s)),
      phase (r == Role::connecting ? Phase::awaitingChallenge : Phase::awaitingHello),
      startMs (nowMs),
      lastTokenMs (nowMs)
{
    // Without a key the object starts out refused, and the other entry points test the phase
    // before they use key or security, which may be null here.
    if (security == nullptr || ! security->hasKey())
    {
        refuse ("no network key");
        return;
    }
    key = std::make_unique<HmacSha256> (security->getKey().getData(), security->getKey().getSize());
    // The allowance starts full, so a peer may send a whole second's worth of frames at once.
    tokens = (double) security->limits.maxFramesPerSecond;
}

NetworkProtocol::~NetworkProtocol()
{
    // A plain fill of an object about to die could be optimised away; OPENSSL_cleanse is made not
    // to be.
    OPENSSL_cleanse (connectingNonce.data(), connectingNonce.size());
    OPENSSL_cleanse (acceptingNonce.data(), acceptingNonce.size());
}

bool NetworkProtocol::refuse (const juce::String& reason)
{
    // The first reason is kept when refuse is called again. The result is false in either case, so
    // callers can refuse and return in one statement.
    if (phase != Phase::refused)
    {
        phase = Phase::refused;
        refusal = reason;
        payload = {};
    }
    return false;
}

void NetworkProtocol::appendFrame (const void* data, size_t size, std::vector<char>& out)
{
    std::uint8_t frameHeader[headerBytes];
    writeLittleEndian32 (frameHeader, magicNumber);
    writeLittleEndian32 (frameHeader + 4, (std::uint32_t) size);
    out.insert (out.end(), frameHeader, frameHeader + headerBytes);
    auto* bytes = static_cast<const char*> (data);
    out.insert (out.end(), bytes, bytes + size);
}

void NetworkProtocol::start (std::vector<char>& out)
{
    // Meant to be called once: a second call before the challenge arrives would replace the nonce
    // that the first hello carried, and the peer's proof would no longer match.
    if (role != Role::connecting || phase != Phase::awaitingChallenge)
        return;
    if (! fillRandom (connectingNonce.data(), connectingNonce.size()))
    {
        refuse ("no random source");
        return;
    }
    std::uint8_t hello[helloBytes];
    hello[0] = helloTag;
    std::memcpy (hello + 1, connectingNonce.data(), nonceBytes);
    appendFrame (hello, sizeof (hello), out);
}

bool NetworkProtocol::checkHandshakeTime (double nowMs)
{
    if (phase == Phase::refused)
        return false;
    // receive does not look at the handshake time, so a silent peer is noticed only by calling
    // this. With a start at 1000 and a time-out of 5000, a call at 6000 still passes and one at
    // 6001 refuses.
    if (phase != Phase::authenticated && nowMs - startMs > security->limits.handshakeTimeoutMs)
        return refuse ("no handshake");
    return true;
}

size_t NetworkProtocol::expectedHandshakeBytes() const noexcept
{
    switch (phase)
    {
        case Phase::awaitingHello: return helloBytes;
        case Phase::awaitingChallenge: return challengeBytes;
        case Phase::awaitingProof: return proofBytes;
        case Phase::authenticated:
        case Phase::refused: return 0;
    }
    return 0;
}

bool NetworkProtocol::receive (const void* data, size_t size, double nowMs, std::vector<juce::MemoryBlock>& packets,
                               std::vector<char>& out)
{
    if (phase == Phase::refused)
        return false;

    auto* bytes = static_cast<const std::uint8_t*> (data);
    // A call may bring part of a frame or several frames; headerFill, readingPayload and payload
    // keep the place in between. If 45 bytes start with the 41-byte hello frame, the last 4 wait
    // in header for the next call. Packets completed before a refused frame stay in packets.
    while (size > 0)
    {
        if (! readingPayload)
        {
            const auto take = std::min (size, headerBytes - headerFill);
            std::memcpy (header.data() + headerFill, bytes, take);
            headerFill += take;
            bytes += take;
            size -= take;
            if (headerFill < headerBytes)
                break;
            // Only the fill count is reset: the header's bytes must stay until the payload is
            // complete, because takePayload computes the code over them.
            headerFill = 0;
            if (! takeHeader (nowMs))
                return false;
            // A frame of length 0 goes straight on to the next header; it costs a token but no
            // sequence number.
            readingPayload = payloadLength > 0;
            continue;
        }

        // The buffer grows with what arrives, never beyond the announced length.
        const auto take = std::min (size, (size_t) payloadLength - payload.size());
        // The capacity at least doubles, capped by the announced length. For 200000 bytes arriving
        // in small pieces after the handshake, it asks for 65536, then 131072, then 200000.
        if (payload.capacity() < payload.size() + take)
            payload.reserve (std::min<size_t> (payloadLength, std::max ({ payload.size() + take, 2 * payload.capacity(), firstPayloadCapacity })));
        payload.insert (payload.end(), bytes, bytes + take);
        bytes += take;
        size -= take;
        if (payload.size() == payloadLength)
        {
            readingPayload = false;
            if (! takePayload (packets, out))
                return false;
        }
    }
    return true;
}

bool NetworkProtocol::takeHeader (double nowMs)
{
    if (readLittleEndian32 (header.data()) != magicNumber)
        return refuse ("wrong magic number");

    const auto& limits = security->limits;
    // A limit of 0 turns the rate check off. Otherwise each frame, handshake and empty ones
    // included, costs one token.
    if (limits.maxFramesPerSecond > 0)
    {
        const double rate = limits.maxFramesPerSecond;
        // At a rate of 100, a gap of 25 ms adds 2.5 tokens, up to 100 at most. The inner max keeps
        // a clock that steps back from taking tokens away.
        tokens = std::min (rate, tokens + std::max (0.0, nowMs - lastTokenMs) * rate / 1000.0);
        lastTokenMs = nowMs;
        if (tokens < 1.0)
            return refuse ("too many frames");
        tokens -= 1.0;
    }

    payloadLength = readLittleEndian32 (header.data() + 4);
    if (payloadLength > limits.maxFrameBytes)
        return refuse ("frame of " + juce::String ((juce::int64) payloadLength) + " bytes over the limit of " + juce::String ((juce::int64) limits.maxFrameBytes) + " bytes");
    // refuse returns false, so this yields true only for the exact length of the current phase,
    // which takeHandshake relies on.
    if (phase != Phase::authenticated)
        return payloadLength == expectedHandshakeBytes() || refuse ("no handshake");
    // takePayload subtracts the code's size without a test of its own, so anything shorter than 40
    // bytes has to stop here or the subtraction would wrap round.
    if (payloadLength != 0 && payloadLength < sequenceBytes + HmacSha256::codeBytes)
        return refuse ("bad frame authentication");
    return true;
}

bool NetworkProtocol::takePayload (std::vector<juce::MemoryBlock>& packets, std::vector<char>& out)
{
    if (phase != Phase::authenticated)
    {
        const bool ok = takeHandshake (out);
        payload.clear();
        return ok;
    }

    // A 3-byte packet arrives as 43 payload bytes: 8 of sequence number, 3 of packet and 32 of
    // code, so bodyBytes is 11.
    const auto bodyBytes = payload.size() - HmacSha256::codeBytes;
    const auto code = receiveKey->compute ({ { header.data(), headerBytes }, { payload.data(), bodyBytes } });
    if (! code)
        return refuse (cryptoFailure);
    if (! HmacSha256::equal (code->data(), payload.data() + bodyBytes))
        return refuse ("bad frame authentication");
    // Read only after the code has matched, so the number compared here is one that a holder of
    // the direction key wrote.
    if (readLittleEndian64 (payload.data()) != receiveSequence)
        return refuse ("frame out of sequence");
    ++receiveSequence;

    // The packet is copied because the payload buffer serves the next frame too. A 40-byte payload
    // gives an empty packet, which is still appended.
    packets.emplace_back (payload.data() + sequenceBytes, bodyBytes - sequenceBytes);
    if (payload.capacity() > keptPayloadCapacity)
        payload = {};
    else
        payload.clear();
    return true;
}

bool NetworkProtocol::takeHandshake (std::vector<char>& out)
{
    // takeHeader has let through only the exact length for this phase, so the fixed offsets below
    // stay inside the buffer.
    const auto* data = payload.data();
    if (phase == Phase::awaitingHello)
    {
        if (data[0] != helloTag)
            return refuse ("no handshake");
        std::memcpy (connectingNonce.data(), data + 1, nonceBytes);
        if (! fillRandom (acceptingNonce.data(), acceptingNonce.size()))
            return refuse ("no random source");

        // Both ends put the connecting nonce first, whichever end they are; in another order the
        // codes would differ.
        const auto proof = key->compute ({ label (serverProofLabel), { connectingNonce.data(), nonceBytes }, { acceptingNonce.data(), nonceBytes } });
        if (! proof)
            return refuse (cryptoFailure);
        std::uint8_t challenge[challengeBytes];
        challenge[0] = challengeTag;
        std::memcpy (challenge + 1, acceptingNonce.data(), nonceBytes);
        std::memcpy (challenge + 1 + nonceBytes, proof->data(), proof->size());
        appendFrame (challenge, sizeof (challenge), out);
        phase = Phase::awaitingProof;
        return true;
    }

    if (phase == Phase::awaitingChallenge)
    {
        if (data[0] != challengeTag)
            return refuse ("no handshake");
        std::memcpy (acceptingNonce.data(), data + 1, nonceBytes);
        const auto expected = key->compute ({ label (serverProofLabel), { connectingNonce.data(), nonceBytes }, { acceptingNonce.data(), nonceBytes } });
        const auto proof = key->compute ({ label (clientProofLabel), { connectingNonce.data(), nonceBytes }, { acceptingNonce.data(), nonceBytes } });
        if (! expected || ! proof)
            return refuse (cryptoFailure);
        // This end's own proof is sent only after the peer's has matched.
        if (! HmacSha256::equal (expected->data(), data + 1 + nonceBytes))
            return refuse ("wrong key");

        std::uint8_t answer[proofBytes];
        answer[0] = proofTag;
        std::memcpy (answer + 1, proof->data(), proof->size());
        appendFrame (answer, sizeof (answer), out);
        // The connecting end counts as authenticated without waiting for a reply. Its data frames
        // may follow the proof directly, as the accepting end handles the proof first.
        return deriveFrameKeys();
    }

    // Awaiting the connecting end's proof.
    if (data[0] != proofTag)
        return refuse ("no handshake");
    const auto expected = key->compute ({ label (clientProofLabel), { connectingNonce.data(), nonceBytes }, { acceptingNonce.data(), nonceBytes } });
    if (! expected)
        return refuse (cryptoFailure);
    if (! HmacSha256::equal (expected->data(), data + 1))
        return refuse ("wrong key");
    return deriveFrameKeys();
}

bool NetworkProtocol::deriveFrameKeys()
{
    auto fromConnecting = key->compute ({ label (clientFramesLabel), { connectingNonce.data(), nonceBytes }, { acceptingNonce.data(), nonceBytes } });
    auto fromAccepting = key->compute ({ label (serverFramesLabel), { connectingNonce.data(), nonceBytes }, { acceptingNonce.data(), nonceBytes } });
    if (! fromConnecting || ! fromAccepting)
        return refuse (cryptoFailure);
    const bool connecting = role == Role::connecting;
    // The choice is mirrored by role, so one end's send key is the other's receive key. With a
    // single key, a frame could be returned to its sender and match there.
    sendKey = std::make_unique<HmacSha256> ((connecting ? *fromConnecting : *fromAccepting).data(), HmacSha256::codeBytes);
    receiveKey = std::make_unique<HmacSha256> ((connecting ? *fromAccepting : *fromConnecting).data(), HmacSha256::codeBytes);
    OPENSSL_cleanse (fromConnecting->data(), fromConnecting->size());
    OPENSSL_cleanse (fromAccepting->data(), fromAccepting->size());
    // Set last, because seal and takePayload use the two keys without testing them for null.
    phase = Phase::authenticated;
    return true;
}

bool NetworkProtocol::seal (const void* packet, size_t size, std::vector<char>& out)
{
    jassert (isAuthenticated()); // frames go out only once the peer is authenticated
    if (! isAuthenticated())
        return false;

    std::uint8_t frameHeader[headerBytes], sequence[sequenceBytes];
    writeLittleEndian32 (frameHeader, magicNumber);
    // The length counts the 40 bytes around the packet, and the peer holds this sum against its
    // maxFrameBytes.
    writeLittleEndian32 (frameHeader + 4, (std::uint32_t) (sequenceBytes + size + HmacSha256::codeBytes));
    writeLittleEndian64 (sequence, sendSequence++);
    // The code is computed before anything is appended, since a partial frame in out would put the
    // peer's reading of headers out of step.
    const auto code = sendKey->compute ({ { frameHeader, headerBytes }, { sequence, sequenceBytes }, { packet, size } });
    if (! code)
        return false;

    out.insert (out.end(), frameHeader, frameHeader + headerBytes);
    out.insert (out.end(), sequence, sequence + sequenceBytes);
    auto* bytes = static_cast<const char*> (packet);
    out.insert (out.end(), bytes, bytes + size);
    out.insert (out.end(), code->begin(), code->end());
    return true;
}

//==============================================================================
bool appendDatagramCode (const NetworkSecurity& security, juce::MemoryBlock& datagram)
{
    if (! security.hasKey())
        return false;
    const HmacSha256 key (security.getKey().getData(), security.getKey().getSize());
    const auto code = key.compute ({ label (datagramLabel), { datagram.getData(), datagram.getSize() } });
    if (! code)
        return false;
    datagram.append (code->data(), code->size());
    return true;
}

bool hasValidDatagramCode (const NetworkSecurity& security, const void* data, size_t size)
{
    if (! security.hasKey() || size < HmacSha256::codeBytes)
        return false;
    // The size test above keeps this from wrapping; exactly 32 bytes means a code over an empty
    // body.
    const auto bodyBytes = size - HmacSha256::codeBytes;
    const HmacSha256 key (security.getKey().getData(), security.getKey().getSize());
    const auto code = key.compute ({ label (datagramLabel), { data, bodyBytes } });
    return code && HmacSha256::equal (code->data(), static_cast<const std::uint8_t*> (data) + bodyBytes);
}

} // namespace qel
