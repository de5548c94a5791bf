// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The protocol without sockets: the handshake's codes against the openssl tool, authenticated
// frames, and what each end refuses.
#include "NetworkTestSupport.h"

#include <gtest/gtest.h>

namespace networkProtocolTest
{
using namespace networkTestSupport;
using Role = qel::NetworkProtocol::Role;

/** HMAC-SHA-256 of data under key, as "openssl dgst -sha256 -mac HMAC" computes it. */
std::vector<char> opensslHmac (const std::vector<char>& key, const std::vector<char>& data)
{
    // The message goes through a file because it holds arbitrary bytes, and the key goes as hex
    // for the same reason. The codes then come from a separate program, so a mistake in the
    // protocol's own code cannot confirm itself.
    auto file = juce::File::createTempFile ("hmac");
    file.replaceWithData (data.data(), data.size());
    juce::ChildProcess openssl;
    const auto hexKey = juce::String::toHexString (key.data(), (int) key.size(), 0);
    EXPECT_TRUE (openssl.start (juce::StringArray { "openssl", "dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + hexKey, file.getFullPathName() }));
    const auto output = openssl.readAllProcessOutput().trim();
    file.deleteFile();
    juce::MemoryBlock code;
    // The tool prints a label, then "= " and the code in hex, so what follows the last "= " is
    // decoded. If the tool fails, the size check below shows its output.
    code.loadFromHexString (output.fromLastOccurrenceOf ("= ", false, false));
    EXPECT_EQ (code.getSize(), 32u) << output;
    return std::vector<char> ((const char*) code.getData(), (const char*) code.getData() + code.getSize());
}

std::vector<char> concat (std::initializer_list<std::vector<char>> parts)
{
    std::vector<char> all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

std::vector<char> bytesOf (const char* text)
{
    return std::vector<char> (text, text + std::strlen (text));
}

std::vector<char> slice (const std::vector<char>& bytes, size_t from, size_t count)
{
    // Does no range check: from + count must not pass the end. The tests check the size of the
    // bytes before they cut them up.
    return std::vector<char> (bytes.begin() + (std::ptrdiff_t) from, bytes.begin() + (std::ptrdiff_t) (from + count));
}

std::vector<char> littleEndian (std::uint64_t value, int bytes)
{
    std::vector<char> out;
    // Lowest byte first: 65 in 4 bytes gives 41 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i)
        out.push_back ((char) (value >> (8 * i)));
    return out;
}

TEST (NetworkProtocol, HandshakeAndFrameCodesAreTheOpensslHmacsOfTheDocumentedBytes)
{
    const auto key = bytesOf (testKey);
    std::shared_ptr<const qel::NetworkSecurity> security = makeSecurity();
    // The time is passed in as a number of milliseconds, here and with each receive, so no test
    // has to wait for a real clock.
    qel::NetworkProtocol accepting (Role::accepting, security, 0.0);

    std::vector<char> connectingNonce;
    // A fixed nonce of the bytes 1 to 32, so that a swapped or shifted byte would change the
    // codes. The accepting end's nonce is its own and is read from its answer.
    for (int i = 0; i < 32; ++i)
        connectingNonce.push_back ((char) (i + 1));
    std::vector<char> hello, out;
    qel::NetworkProtocol::appendFrame (concat ({ { 1 }, connectingNonce }).data(), 33, hello);
    std::vector<juce::MemoryBlock> packets;
    ASSERT_TRUE (accepting.receive (hello.data(), hello.size(), 1.0, packets, out));

    // 86 51 64 16 | 65 | 02 | Ns | proof
    ASSERT_EQ (out.size(), 8u + 65u);
    // The length counts what follows the 8 header bytes: 1 type byte, 32 of nonce and 32 of proof
    // make 65.
    EXPECT_EQ (slice (out, 0, 8), concat ({ { (char) 0x86, 0x51, 0x64, 0x16 }, littleEndian (65, 4) }));
    EXPECT_EQ (out[8], 2);
    const auto acceptingNonce = slice (out, 9, 32);
    EXPECT_EQ (slice (out, 41, 32), opensslHmac (key, concat ({ bytesOf ("vimor network server proof"), connectingNonce, acceptingNonce })));

    std::vector<char> proof;
    // The proofs differ in their leading text, so the server's proof sent back to it would not
    // pass as the client's. Both cover the two nonces, the connecting end's first, which ties them
    // to this one handshake.
    const auto clientProof = opensslHmac (key, concat ({ bytesOf ("vimor network client proof"), connectingNonce, acceptingNonce }));
    qel::NetworkProtocol::appendFrame (concat ({ { 3 }, clientProof }).data(), 33, proof);
    out.clear();
    ASSERT_TRUE (accepting.receive (proof.data(), proof.size(), 2.0, packets, out));
    EXPECT_TRUE (accepting.isAuthenticated());

    // A data frame made by hand from the documented layout is accepted...
    const auto fromClient = opensslHmac (key, concat ({ bytesOf ("vimor network client frames"), connectingNonce, acceptingNonce }));
    const auto packet = bytesOf ("a packet");
    // The packet has 8 bytes, so the length is 8 for the sequence number + 8 + 32 for the code =
    // 48, and the whole frame is 56 bytes. The code covers the header too, so a changed length
    // would not pass.
    const auto header = concat ({ { (char) 0x86, 0x51, 0x64, 0x16 }, littleEndian (8 + packet.size() + 32, 4) });
    const auto body = concat ({ littleEndian (0, 8), packet });
    const auto frame = concat ({ header, body, opensslHmac (fromClient, concat ({ header, body })) });
    ASSERT_TRUE (accepting.receive (frame.data(), frame.size(), 3.0, packets, out)) << accepting.getRefusal();
    ASSERT_EQ (packets.size(), 1u);
    EXPECT_EQ (packets[0].toString(), "a packet");

    // ...and the accepting end's frames carry the code of its own key.
    const auto fromServer = opensslHmac (key, concat ({ bytesOf ("vimor network server frames"), connectingNonce, acceptingNonce }));
    std::vector<char> sealed;
    ASSERT_TRUE (accepting.seal (packet.data(), packet.size(), sealed));
    ASSERT_EQ (sealed.size(), frame.size());
    // The header and body equal those of the client's frame, sequence number 0 included: each
    // direction counts its own frames from 0. Only the code at the end differs.
    EXPECT_EQ (slice (sealed, 0, sealed.size() - 32), concat ({ header, body }));
    EXPECT_EQ (slice (sealed, sealed.size() - 32, 32), opensslHmac (fromServer, concat ({ header, body })));
}

/** Two ends of one link in memory, handshake done. */
struct Link
{
    explicit Link (std::shared_ptr<const qel::NetworkSecurity> security = makeSecurity())
        : connecting (Role::connecting, security, 0.0), accepting (Role::accepting, security, 0.0)
    {
        // The handshake takes three steps: the hello goes over, the nonce and proof come back, and
        // the client's proof goes over. The results are not checked here, so a test that depends
        // on them asks isAuthenticated() first.
        std::vector<char> toAccepting, toConnecting;
        std::vector<juce::MemoryBlock> packets;
        connecting.start (toAccepting);
        accepting.receive (toAccepting.data(), toAccepting.size(), 0.0, packets, toConnecting);
        // The buffer still holds the hello. Without clearing it, the hello would be sent a second
        // time in front of the proof.
        toAccepting.clear();
        connecting.receive (toConnecting.data(), toConnecting.size(), 0.0, packets, toAccepting);
        accepting.receive (toAccepting.data(), toAccepting.size(), 0.0, packets, toConnecting);
    }

    qel::NetworkProtocol connecting, accepting;
};

TEST (NetworkProtocol, FramesArriveWhateverPiecesTheBytesComeIn)
{
    Link link;
    ASSERT_TRUE (link.connecting.isAuthenticated());
    ASSERT_TRUE (link.accepting.isAuthenticated());

    std::vector<char> bytes;
    // The sealed empty text is a real frame with a code and arrives as a packet of size 0. The
    // bare empty frame added after it yields no packet, so four frames give three packets.
    for (const char* text : { "first", "", "third" })
        link.connecting.seal (text, std::strlen (text), bytes);
    qel::NetworkProtocol::appendFrame (nullptr, 0, bytes); // an empty frame carries nothing

    std::vector<juce::MemoryBlock> packets;
    std::vector<char> out;
    // Seven bytes are fewer than a header's 8, so no header arrives in one piece. The frames take
    // 53 + 48 + 53 + 8 = 162 bytes, which makes 24 pieces, the last of a single byte.
    for (size_t i = 0; i < bytes.size(); i += 7)
        ASSERT_TRUE (link.accepting.receive (bytes.data() + i, std::min<size_t> (7, bytes.size() - i), 1.0, packets, out));
    ASSERT_EQ (packets.size(), 3u);
    EXPECT_EQ (packets[0].toString(), "first");
    EXPECT_EQ (packets[1].getSize(), 0u);
    EXPECT_EQ (packets[2].toString(), "third");
    EXPECT_TRUE (out.empty());
}

TEST (NetworkProtocol, WhatEachEndRefuses)
{
    auto otherKey = makeSecurity ("a different key of some length");
    struct Case
    {
        const char* name;
        // Gets the link under test, so that a case can use its ends to make the bytes.
        std::function<std::vector<char> (Link&)> bytes;
        juce::String refusal;
    };
    const Case cases[] = {
        { "a frame from the accepting end's direction", [] (Link& l) {
             // The accepting end is handed a frame it sealed itself. The shared key is right, but
             // the frame key is that of the other direction, so the frame cannot be turned back on
             // its sender.
             std::vector<char> b;
             l.accepting.seal ("x", 1, b);
             return b;
         },
          "bad frame authentication" },
        { "a frame shorter than its code", [] (Link&) {
             // The length is honest, but 5 bytes cannot hold the 8 of the sequence number and the
             // 32 of the code. The frame has to be refused before either is read.
             std::vector<char> b;
             qel::NetworkProtocol::appendFrame ("short", 5, b);
             return b;
         },
          "bad frame authentication" },
        { "a frame sealed on another link", [=] (Link&) {
             Link other (otherKey);
             std::vector<char> b;
             other.connecting.seal ("x", 1, b);
             return b;
         },
          "bad frame authentication" },
    };
    for (const auto& c : cases)
    {
        // Every case needs a fresh link, because a refusal is final for the end that made it.
        Link link;
        const auto bytes = c.bytes (link);
        std::vector<juce::MemoryBlock> packets;
        std::vector<char> out;
        EXPECT_FALSE (link.accepting.receive (bytes.data(), bytes.size(), 1.0, packets, out)) << c.name;
        EXPECT_EQ (link.accepting.getRefusal(), c.refusal) << c.name;
        EXPECT_TRUE (packets.empty()) << c.name;
        // A refused end takes nothing more.
        std::vector<char> good;
        // This frame comes from the right end and would be accepted on an untouched link, so its
        // refusal can only come from the earlier one.
        link.connecting.seal ("y", 1, good);
        EXPECT_FALSE (link.accepting.receive (good.data(), good.size(), 1.0, packets, out)) << c.name;
    }

    // Without a key, and when the handshake takes too long.
    qel::NetworkProtocol keyless (Role::accepting, makeSecurity (""), 0.0);
    EXPECT_EQ (keyless.getRefusal(), "no network key");
    std::shared_ptr<const qel::NetworkSecurity> security = makeSecurity();
    qel::NetworkProtocol waiting (Role::accepting, security, 100.0);
    // The limit itself is still in time: with a start at 100, exactly the timeout later passes and
    // one millisecond more does not.
    EXPECT_TRUE (waiting.checkHandshakeTime (100.0 + security->limits.handshakeTimeoutMs));
    EXPECT_FALSE (waiting.checkHandshakeTime (101.0 + security->limits.handshakeTimeoutMs));
    EXPECT_EQ (waiting.getRefusal(), "no handshake");

    // A connecting end that meets a server with another key says so.
    qel::NetworkProtocol connecting (Role::connecting, otherKey, 0.0), accepting (Role::accepting, security, 0.0);
    std::vector<char> toAccepting, toConnecting;
    std::vector<juce::MemoryBlock> packets;
    connecting.start (toAccepting);
    // The accepting end answers, since a hello proves nothing and so cannot show that the keys
    // differ. The connecting end is the first to notice, from the proof in that answer.
    accepting.receive (toAccepting.data(), toAccepting.size(), 0.0, packets, toConnecting);
    toAccepting.clear();
    EXPECT_FALSE (connecting.receive (toConnecting.data(), toConnecting.size(), 0.0, packets, toAccepting));
    EXPECT_EQ (connecting.getRefusal(), "wrong key");
    EXPECT_TRUE (toAccepting.empty()) << "no proof goes to a server that proved nothing";
}

TEST (NetworkProtocol, AlivePacketCodesNeedTheKey)
{
    auto security = makeSecurity();
    juce::MemoryBlock datagram ("alive", 5);
    // The code is added to the end of the datagram itself: 5 bytes become 37.
    ASSERT_TRUE (qel::appendDatagramCode (*security, datagram));
    EXPECT_EQ (datagram.getSize(), 5u + 32u);
    EXPECT_TRUE (qel::hasValidDatagramCode (*security, datagram.getData(), datagram.getSize()));
    EXPECT_FALSE (qel::hasValidDatagramCode (*makeSecurity ("another key of sixteen bytes"), datagram.getData(), datagram.getSize()));
    datagram[0] = 'A';
    EXPECT_FALSE (qel::hasValidDatagramCode (*security, datagram.getData(), datagram.getSize()));
    // 31 bytes are fewer than the code alone, so the check has to fail on the size before it looks
    // for a code at the end.
    EXPECT_FALSE (qel::hasValidDatagramCode (*security, datagram.getData(), 31));
}

} // namespace networkProtocolTest
