// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkAddress.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace qel
{
// Converts IPv4 addresses between number and dotted text, checks address settings against the
// machine's adapters, and implements the endpoint objects built from a host or adapter and a port.
// The adapter questions, from validateLocalIp, HostIdentifier and LocalIp alike, end in one
// function that asks the system anew on every call, so an adapter that comes or goes is seen at
// the next question. Addresses are compared as plain text. The endpoint objects only hold their
// values and turn them into text; checking a local address is a separate step for the caller.
const char* const anyIpAddress = "0.0.0.0";
const char* const localHostIpAddress = "127.0.0.1";
const char* const broadcastIpAddress = "255.255.255.255";

juce::StringArray getLocalAdapterAddresses()
{
    juce::Array<juce::IPAddress> addresses;
    // The false leaves IPv6 addresses out, so that the texts are in the same dotted form as the
    // settings they are compared with.
    juce::IPAddress::findAllAddresses (addresses, false);
    juce::StringArray texts;
    for (const auto& address : addresses)
        texts.add (address.toString());
    return texts;
}

bool isLocalAdapterAddress (const juce::String& ip)
{
    // The match is on exact text: a host name such as "localhost" is not found even though it
    // leads to an adapter.
    return getLocalAdapterAddresses().contains (ip);
}

juce::String validateLocalIp (ExecutionContext& context, const juce::String& ip)
{
    if (ip == anyIpAddress || isLocalAdapterAddress (ip))
        return ip;
    context.warning ("Bad local ip: " + ip + " Fallback to local host.");
    return localHostIpAddress;
}

juce::String ipv4ToText (std::uint32_t address)
{
    return juce::String (address >> 24) + "." + juce::String ((address >> 16) & 0xff) + "." + juce::String ((address >> 8) & 0xff) + "." + juce::String (address & 0xff);
}

std::uint32_t ipv4FromText (const juce::String& text)
{
    juce::StringArray pieces;
    // Empty pieces are kept, so "10..1.2" still counts as four and its empty piece reads as 0. An
    // empty text has no pieces.
    pieces.addTokens (text, ".", {});
    if (pieces.size() != 4)
        return 0;
    std::uint32_t value = 0;
    for (const auto& piece : pieces)
        value = (value << 8) + (std::uint32_t) piece.getIntValue();
    return value;
}

//==============================================================================
bool HostIdentifier::isLocalAdapterAddress() const
{
    // The qel:: is needed: without it the name finds this method, which takes no argument.
    return qel::isLocalAdapterAddress (getValue());
}

std::uint32_t HostIdentifier::toIpv4() const
{
    return ipv4FromText (getValue());
}

void NetworkPort::declareAttributes (DeclarationContext& c)
{
    c.attribute ("maximum", "65535");
}

void LocalNetworkPort::declareAttributes (DeclarationContext& c)
{
    c.attribute ("maximum", "65535");
}

void LocalIp::getChoices (std::vector<juce::String>& choices) const
{
    // The choices are appended; what the caller already has in the vector stays.
    choices.push_back (anyIpAddress);
    for (const auto& address : getLocalAdapterAddresses())
        choices.push_back (address);
}

juce::String LocalIp::getChoiceFriendlyName (const juce::String& choice) const
{
    if (choice == anyIpAddress)
        return "(Any)";
    if (choice == localHostIpAddress)
        return "(Local Host)";
    return {};
}

//==============================================================================
NetworkAddress::NetworkAddress() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

NetworkAddress::NetworkAddress (const juce::String& hostText, int portNumber)
    : Object (staticMetaClass), host (hostText), port (portNumber)
{
    parentDeclaredMembers (*this);
}

void NetworkAddress::declareVariables (DeclarationContext& c)
{
    c.variable (&NetworkAddress::host, "HostIdentifier", "host");
    c.variable (&NetworkAddress::port, "NetworkPort", "port");
}

juce::String NetworkAddress::toString() const
{
    return host.getValue() + ":" + juce::String (port.getValue());
}

LocalNetworkAddress::LocalNetworkAddress() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

LocalNetworkAddress::LocalNetworkAddress (const juce::String& ip, int portNumber)
    : Object (staticMetaClass), localIp (ip), localPort (portNumber)
{
    parentDeclaredMembers (*this);
}

void LocalNetworkAddress::declareVariables (DeclarationContext& c)
{
    c.variable (&LocalNetworkAddress::localIp, "LocalIp", "localIp");
    c.variable (&LocalNetworkAddress::localPort, "LocalNetworkPort", "localPort");
}

juce::String LocalNetworkAddress::toString() const
{
    const auto& ip = localIp.getValue();
    // A default-made address has an empty adapter text and gives ":0".
    return (ip == anyIpAddress ? juce::String ("Any") : ip) + ":" + juce::String (localPort.getValue());
}

} // namespace qel
