// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"

#include <memory>

namespace juce
{
class DatagramSocket;
}

namespace vimor
{
/** A network device known by a local address; its text is the address's. */
class LocalNetworkAddressDeviceIdentifier : public DeviceIdentifier
{
    /** Declares value. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LocalNetworkAddressDeviceIdentifier, DeviceIdentifier);

    /** An empty factory and a default local address. */
    LocalNetworkAddressDeviceIdentifier();

    /** The address's text. */
    juce::String toString() const override { return value.toString(); }

    /** The local address that identifies the device. */
    qel::LocalNetworkAddress value;
};

/**
    A UDP socket that receives on a local address, sends to a remote one, or both.

    @code
    juce::String error;
    std::unique_ptr<juce::DatagramSocket> socket (identifier.createSocket (error));
    @endcode
*/
class SocketDeviceIdentifier : public DeviceIdentifier
{
    /** Declares receive, localInput, reuseLocalPort, send, remoteOutput and broadcast. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SocketDeviceIdentifier, DeviceIdentifier);

    /** Receives and sends, broadcast allowed, no port reuse, default addresses. */
    SocketDeviceIdentifier();

    /** localInput "<->" the remote text with both directions, localInput alone when receiving,
        the remote text alone when sending, else "No sender/receiver". The remote text is "*:"
        and the port for the host "255.255.255.255", else remoteOutput's text. */
    juce::String toString() const override;
    /** remoteOutput and broadcast are editable only while send is on (declaring the dependency). */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** A new UDP socket, bound as the identifier says, for the caller to own; null when binding
        failed ("unable to bind port on " and the address in error). A socket with an error text
        could not reuse its port ("unable to reuse port on " and the address). */
    juce::DatagramSocket* createSocket (juce::String& error) const;

    /** The socket receives. */
    qel::Boolean receive { true };
    /** Host and port the socket binds to. */
    qel::LocalNetworkAddress localInput;
    /** Other sockets may bind the same local port. */
    qel::Boolean reuseLocalPort;
    /** The socket sends. */
    qel::Boolean send { true };
    /** Host and port messages are sent to. */
    qel::NetworkAddress remoteOutput;
    /** The socket may send to broadcast addresses. */
    qel::Boolean broadcast { true };
};

} // namespace vimor
