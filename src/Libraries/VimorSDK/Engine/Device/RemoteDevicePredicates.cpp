// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/RemoteDevicePredicates.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Answers yes-or-no questions about sharing devices between programs from the device's class, its
// configuration and the engine's network state. Publishing rests on the class lookup here, which
// isPublishedDevice repeats on each call. The functions store nothing, so an answer holds only
// until the configuration or the network state changes.
qel::Class* findPublishedDeviceClass (const Device& device)
{
    auto* cls = device.getClass();
    auto* companion = cls != nullptr ? cls->findCompanionClass ("Server") : nullptr;
    // An abstract companion could not be instantiated to serve the device, so it counts as no
    // companion.
    if (companion == nullptr || companion->isAbstract())
        return nullptr;
    return companion->getClassAttribute ("deviceBaseClass", nullptr);
}

bool isPublishedDevice (Engine& engine, const DeviceConfiguration& configuration, const Device& device)
{
    const auto mode = configuration.networkSharing.getValue();
    if (mode == DeviceNetworkSharingMode::none || findPublishedDeviceClass (device) == nullptr)
        return false;
    // Only fullNetwork depends on the engine's network; the remaining modes are published even
    // while it is off.
    return mode != DeviceNetworkSharingMode::fullNetwork || engine.configuration.network.isVimorNetEnabled();
}

bool isVisibleInFullNetwork (const DeviceConfiguration& configuration)
{
    return configuration.networkSharing.getValue() == DeviceNetworkSharingMode::fullNetwork;
}

bool wantsRemoteDevice (Engine& engine, const RemoteDeviceIdentifier& identifier)
{
    if (identifier.machine.isLocalMachine() || ! engine.configuration.network.isVimorNetEnabled())
        return false;
    // Peers are checked only once the machine is known to be another one and the network is on.
    if (! DeviceSelector::authenticatePeer (engine, identifier.machine))
        return false;
    auto* factory = engine.findDeviceFactory (identifier.factory.getValue());
    if (factory == nullptr)
        return false;
    auto* deviceClass = factory->getDeviceClassAttribute ("deviceClass");
    if (deviceClass == nullptr)
        deviceClass = factory->getDeviceClassAttribute ("deviceBaseClass");
    if (deviceClass == nullptr)
        return true;
    // Both video directions are excluded, including classes derived from them.
    return ! deviceClass->inheritsFrom (qel::classOf<VideoOutputDevice>()) && ! deviceClass->inheritsFrom (qel::classOf<VideoInputDevice>());
}

bool isThisProgram (const juce::String& host, int port, const juce::String& localHostName, int localPort)
{
    if (host.isEmpty() && port == 1)
        return true;
    // An empty host with a port other than 1 matches nothing, even if localHostName is empty too.
    return host.isNotEmpty() && host == localHostName && port == localPort;
}

} // namespace vimor
