// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/RemoteDeviceIdentifier.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Gives the address of another program, and of a device it publishes, their declared variables,
// text forms and setters. A device identifier contains a machine selector and builds its text from
// the selector's text. The selector's setters change the host first and the port second, and the
// two values together decide whether the machine is the local one.
void RemoteMachineSelector::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RemoteMachineSelector::hostName, "HostIdentifier", "hostName");
    c.variable (&RemoteMachineSelector::port, "NetworkPort", "port");
}

RemoteMachineSelector::RemoteMachineSelector()
{
    qel::parentDeclaredMembers (*this);
}

bool RemoteMachineSelector::isLocalMachine() const noexcept
{
    return hostName.getValue().isEmpty() && port.getValue() == 1;
}

void RemoteMachineSelector::resetToLocalMachine()
{
    // Host and port notify separately: coming from "stage-pc" and 5186, a listener to the first
    // change sees an empty host with port 5186, which isLocalMachine still rejects.
    hostName.setValue ({}, true);
    port.setValue (1, true);
}

void RemoteMachineSelector::setLocalMachine()
{
    setMachine (qel::HostIdentifier(), qel::NetworkPort());
}

void RemoteMachineSelector::setMachine (const qel::HostIdentifier& host, const qel::NetworkPort& newPort)
{
    hostName.setValue (host.getValue(), true);
    if (&newPort != &port)
        port.setValue (newPort.getValue(), true);
}

juce::String RemoteMachineSelector::toString() const
{
    if (hostName.getValue().isEmpty())
        return port.toString();
    return hostName.getValue() + ":" + port.toString();
}

bool RemoteMachineSelector::load (qel::ObjectImporter& importer)
{
    if (importer.getCurrentKind() == qel::State::Type::stringType)
    {
        juce::String text;
        // The host is assigned only after a successful read, so a failed one leaves the selector
        // as it was.
        if (! importer.readString (text))
            return false;
        hostName.setValue (text, true);
        return true;
    }
    return Object::load (importer);
}

//==============================================================================
void RemoteDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RemoteDeviceIdentifier::machine, "RemoteMachineSelector", "machine");
    c.variable (&RemoteDeviceIdentifier::deviceName, "String", "deviceName");
}

RemoteDeviceIdentifier::RemoteDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String RemoteDeviceIdentifier::toString() const
{
    return machine.toString() + " - " + deviceName.getValue();
}

} // namespace vimor
