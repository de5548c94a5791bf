// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"

namespace vimor
{
/**
    The program, on the network, that owns a device: a host name or address and that program's
    server port. The local machine is an empty host name with port 1; any other combination
    (an empty host with another port included) names another program.

    @code
    RemoteMachineSelector machine;
    machine.isLocalMachine();   // true; text "1"
    machine.setMachine (qel::HostIdentifier ("stage-pc"), qel::NetworkPort (5186));
    machine.toString();         // "stage-pc:5186"
    @endcode
*/
class RemoteMachineSelector : public qel::Object
{
    QEL_OBJECT (RemoteMachineSelector, qel::Object)

public:
    /** Declares hostName and port. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The local machine. */
    RemoteMachineSelector();

    /** Whether the host name is empty and the port is 1. */
    bool isLocalMachine() const noexcept;
    /** Empties the host name, then sets the port to 1, each notifying. */
    void resetToLocalMachine();
    /** setMachine with an empty host and port 1. */
    void setLocalMachine();
    /** Copies the host text (notifying) and, unless it is this selector's own port, the port's
        class and value. */
    void setMachine (const qel::HostIdentifier& host, const qel::NetworkPort& newPort);

    /** The port alone when the host is empty, else host + ":" + port. */
    juce::String toString() const override;
    /** A plain string loads as the host name, keeping the port; other States as objects do. */
    bool load (qel::ObjectImporter& importer) override;

    /** Host name or address; empty for the local machine. */
    qel::HostIdentifier hostName;
    /** The program's server port; 1 for the local machine. */
    qel::NetworkPort port;
};

/** A device of another program: the machine and the name under which it publishes the device.
    Equal to another identifier when factory, machine and device name are. */
class RemoteDeviceIdentifier : public DeviceIdentifier
{
    QEL_OBJECT (RemoteDeviceIdentifier, DeviceIdentifier)

public:
    /** Declares machine and deviceName. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The local machine, no device name. */
    RemoteDeviceIdentifier();

    /** Machine text + " - " + deviceName. */
    juce::String toString() const override;
    /** toString. */
    juce::String getFriendlyName() const override { return RemoteDeviceIdentifier::toString(); }

    /** The program that owns the device. */
    RemoteMachineSelector machine;
    /** The name the program publishes the device under. */
    qel::StringObject deviceName;
};

} // namespace vimor
