// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <cstdint>

namespace qel
{
/** Listen or bind on every network adapter: "0.0.0.0". */
extern const char* const anyIpAddress;
/** The local machine, through the loopback adapter: "127.0.0.1". */
extern const char* const localHostIpAddress;
/** The limited broadcast address: "255.255.255.255". */
extern const char* const broadcastIpAddress;

/**
    The address to listen on or bind to for ip: ip itself when it is "0.0.0.0" or the address of
    one of the machine's adapters. Any other text, the empty one included, is reported on context
    as the warning "Bad local ip: <ip> Fallback to local host." and gives "127.0.0.1": a bad setting
    never opens the program to every adapter.
*/
juce::String validateLocalIp (ExecutionContext& context, const juce::String& ip);

/** Whether ip is the dotted text of one of the machine's IPv4 adapter addresses. */
bool isLocalAdapterAddress (const juce::String& ip);

/** The IPv4 addresses of the machine's adapters, as the operating system lists them. */
juce::StringArray getLocalAdapterAddresses();

/** The four bytes of an IPv4 address in dotted decimal, most significant first (0xC0A80114 gives
    "192.168.1.20"). */
juce::String ipv4ToText (std::uint32_t address);

/** The value of a dotted text of exactly four pieces, a·2^24 + b·2^16 + c·2^8 + d (pieces are not
    range-checked); 0 for any other number of pieces. */
std::uint32_t ipv4FromText (const juce::String& text);

//==============================================================================
/** A host name or an IPv4 address in dotted decimal text (class "HostIdentifier"). */
class HostIdentifier : public StringObject
{
    QEL_OBJECT (HostIdentifier, StringObject)

public:
    /** The empty text. */
    HostIdentifier() : StringObject (staticMetaClass, {}) {}
    /** The given host. */
    explicit HostIdentifier (const juce::String& text) : StringObject (staticMetaClass, text) {}

    /** Whether the text is the address of one of the machine's adapters. */
    bool isLocalAdapterAddress() const;
    /** The text read as a dotted IPv4 address (0 unless it has four pieces). */
    std::uint32_t toIpv4() const;
};

/** A remote port number, 1 to 65535; neither construction nor assignment clamps. */
class NetworkPort : public StrictlyPositiveInteger
{
    QEL_OBJECT (NetworkPort, StrictlyPositiveInteger)

public:
    /** Declares the maximum 65535. */
    static void declareAttributes (DeclarationContext& c);
    /** 1. */
    NetworkPort() noexcept : StrictlyPositiveInteger (staticMetaClass, 1) {}
    /** The port, stored unchanged. */
    explicit NetworkPort (int port) noexcept : StrictlyPositiveInteger (staticMetaClass, port) {}
};

/** A local port number, 0 to 65535; 0 asks the system for any free port when binding. */
class LocalNetworkPort : public PositiveInteger
{
    QEL_OBJECT (LocalNetworkPort, PositiveInteger)

public:
    /** Declares the maximum 65535. */
    static void declareAttributes (DeclarationContext& c);
    /** 0. */
    LocalNetworkPort() noexcept : PositiveInteger (staticMetaClass, 0) {}
    /** The port, stored unchanged. */
    explicit LocalNetworkPort (int port) noexcept : PositiveInteger (staticMetaClass, port) {}
};

/** One of the machine's adapters by its IPv4 address text, or "0.0.0.0" for all of them. Its
    choices are computed anew on every request. */
class LocalIp : public ConfigurableString
{
    QEL_OBJECT (LocalIp, ConfigurableString)

public:
    /** The empty text. */
    LocalIp() : ConfigurableString (staticMetaClass, {}) {}
    /** The given address text. */
    explicit LocalIp (const juce::String& text) : ConfigurableString (staticMetaClass, text) {}

    /** "0.0.0.0", then every IPv4 adapter address in the system's order. */
    void getChoices (std::vector<juce::String>& choices) const override;
    /** "(Any)" for "0.0.0.0", "(Local Host)" for "127.0.0.1", else the empty text. */
    juce::String getChoiceFriendlyName (const juce::String& choice) const override;
};

/** A remote endpoint: a host and a port. */
class NetworkAddress : public Object
{
    QEL_OBJECT (NetworkAddress, Object)

public:
    /** Declares host and port. */
    static void declareVariables (DeclarationContext& c);
    /** An empty host, port 1. */
    NetworkAddress();
    /** The given host and port. */
    NetworkAddress (const juce::String& host, int port);

    /** "<host>:<port>", for example "192.168.1.20:5186". */
    juce::String toString() const override;

    /** The host. */
    HostIdentifier host;
    /** The port. */
    NetworkPort port;
};

/** A local endpoint to listen on or bind to: an adapter and a port. */
class LocalNetworkAddress : public Object
{
    QEL_OBJECT (LocalNetworkAddress, Object)

public:
    /** Declares localIp and localPort. */
    static void declareVariables (DeclarationContext& c);
    /** An empty adapter, port 0. */
    LocalNetworkAddress();
    /** The given adapter and port. */
    LocalNetworkAddress (const juce::String& localIp, int localPort);

    /** "Any" for "0.0.0.0", else the adapter text; then ":" and the port ("Any:5186"). */
    juce::String toString() const override;

    /** The adapter. */
    LocalIp localIp;
    /** The port. */
    LocalNetworkPort localPort;
};

} // namespace qel
