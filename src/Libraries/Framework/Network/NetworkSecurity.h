// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <set>

namespace qel
{
class ExecutionContext;
class State;

/** What one connection accepts from its peer before it refuses it and closes the link. */
struct NetworkLimits
{
    /** The largest frame payload, in bytes. */
    std::uint32_t maxFrameBytes = 16 * 1024 * 1024;
    /** Frames per second a peer may send on average; a burst may use one second's worth at once. */
    int maxFramesPerSecond = 2000;
    /** The deepest nesting of States in a message. */
    int maxNestingDepth = 128;
    /** How long a peer has to complete the handshake, in milliseconds. */
    int handshakeTimeoutMs = 5000;
    /** How many accepted connections may be in the handshake at once; a server starts no thread
        for further ones, and closes them unless their peer speaks (see maxWaitingConnections). */
    int maxHandshakingConnections = 8;
    /** How many of those may come from one address. */
    int maxHandshakingConnectionsPerAddress = 4;
    /** How many further accepted connections may wait, without a thread, for their first bytes
        while those limits are reached; one that speaks takes the place of a connection in the
        handshake that has not spoken yet. */
    int maxWaitingConnections = 64;
};

/**
    The settings that guard the network layer: the pre-shared key both ends of a link prove they
    know, the limits of what a peer may send, and, per service, the message classes it accepts
    from peers.

    Nothing listens, connects or broadcasts without a key. The key is only ever read from a file
    that belongs to the user and that nobody else may read or write; it is never written, shown or
    reported. A service accepts from peers only the message classes listed for it (and the client's
    hello, which only names the client); the list is checked on each message State's class
    expression before anything is created.

    @code
    auto security = std::make_shared<qel::NetworkSecurity>();
    if (security->loadKeyFile (context, keyFile))
    {
        security->acceptMessages ("data", { "MirroringRequestRemoteCall", "MirroringMessage" });
        server.setSecurity (security);
    }
    @endcode

    Set up once, then shared read-only (std::shared_ptr<const NetworkSecurity>) by any thread.
*/
class NetworkSecurity
{
public:
    /** No key, the default limits, no message accepted. */
    NetworkSecurity() = default;
    /** Wipes the key's bytes. */
    ~NetworkSecurity();
    NetworkSecurity (const NetworkSecurity&) = delete;
    NetworkSecurity& operator= (const NetworkSecurity&) = delete;

    /** The shortest key accepted, in bytes. */
    static constexpr int minKeyBytes = 16;
    /** The largest key file read, in bytes. */
    static constexpr int maxKeyFileBytes = 1024;

    /**
        Reads the key from file: its bytes without leading and trailing white space. False, with
        the error "Network key file does not exist: <path>", "Network key file must be readable by
        its owner only: <path>", "Network key file is too large: <path>" or "Network key in <path>
        must have at least 16 bytes" on context, and the key unchanged, when the file cannot serve.
    */
    bool loadKeyFile (ExecutionContext& context, const juce::File& file);
    /** Sets the key from bytes held elsewhere (a configuration already checked). */
    void setKey (const void* data, size_t numBytes);
    /** Whether a key is set. */
    bool hasKey() const noexcept { return key.getSize() > 0; }
    /** The key's bytes, for the handshake and the packet authentication only. */
    const juce::MemoryBlock& getKey() const noexcept { return key; }

    /** Lets the service of that name accept the message classes of those names from peers
        (exactly these classes, not their subclasses). */
    void acceptMessages (const juce::String& serviceName, const juce::StringArray& classNames);
    /** Whether the service accepts message from a peer: its class expression is a plain class
        name of a registered class listed for the service. className receives the expression's
        text. */
    bool acceptsMessage (const juce::String& serviceName, const State& message, juce::String& className) const;

    /** Whether no State in message is nested deeper than limits.maxNestingDepth. */
    bool isWithinNestingLimit (const State& message) const;

    /** The limits of what a peer may send. */
    NetworkLimits limits;

private:
    juce::MemoryBlock key;
    std::map<juce::String, std::set<juce::String>> acceptedMessages;
};

} // namespace qel
