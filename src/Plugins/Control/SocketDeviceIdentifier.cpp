// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/SocketDeviceIdentifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <juce_core/juce_core.h>

namespace vimor
{
void LocalNetworkAddressDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LocalNetworkAddressDeviceIdentifier::value, "LocalNetworkAddress", "value");
}

LocalNetworkAddressDeviceIdentifier::LocalNetworkAddressDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SocketDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SocketDeviceIdentifier::receive, "Boolean", "receive", { { "default", "True" } });
    c.variable (&SocketDeviceIdentifier::localInput, "LocalNetworkAddress", "localInput");
    c.variable (&SocketDeviceIdentifier::reuseLocalPort, "Boolean", "reuseLocalPort");
    c.variable (&SocketDeviceIdentifier::send, "Boolean", "send", { { "default", "True" } });
    c.variable (&SocketDeviceIdentifier::remoteOutput, "NetworkAddress", "remoteOutput");
    c.variable (&SocketDeviceIdentifier::broadcast, "Boolean", "broadcast", { { "default", "True" } });
}

SocketDeviceIdentifier::SocketDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String SocketDeviceIdentifier::toString() const
{
    const auto remote = remoteOutput.host.getValue() == qel::broadcastIpAddress ? "*:" + juce::String (remoteOutput.port.getValue()) : remoteOutput.toString();
    if (receive.getValue() && send.getValue())
        return localInput.toString() + "<->" + remote;
    if (receive.getValue())
        return localInput.toString();
    if (send.getValue())
        return remote;
    return "No sender/receiver";
}

bool SocketDeviceIdentifier::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &remoteOutput || variable == &broadcast)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&send));
        if (! send.getValue())
            return false;
    }
    return DeviceIdentifier::isVariableEditable (variable, declarator);
}

juce::DatagramSocket* SocketDeviceIdentifier::createSocket (juce::String& error) const
{
    auto socket = std::make_unique<juce::DatagramSocket> (broadcast.getValue());
    const int port = localInput.localPort.getValue();
    if (! receive.getValue() && port == 0)
        return socket.release();

    if (! socket->setEnablePortReuse (reuseLocalPort.getValue()))
        error = "unable to reuse port on " + localInput.toString();

    if (receive.getValue())
    {
        // A host that is no adapter of this machine binds the local host, never every adapter.
        const auto host = qel::validateLocalIp (*qel::getExecutionContext(), localInput.localIp.getValue());
        if (socket->bindToPort (port, host))
            return socket.release();
        error = "unable to bind port on " + localInput.toString();
        return nullptr;
    }
    if (socket->bindToPort (port))
        return socket.release();
    error = "unable to bind port on " + juce::String (port);
    return nullptr;
}

} // namespace vimor
