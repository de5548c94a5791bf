// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/VimorServer.h"

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

namespace vimor
{
//==============================================================================
void VimorServerDeviceInformation::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VimorServerDeviceInformation::deviceClass, "ClassObject", "deviceClass");
    c.variable (&VimorServerDeviceInformation::visibleInFullNetwork, "Boolean", "visibleInFullNetwork");
}

VimorServerDeviceInformation::VimorServerDeviceInformation()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void VimorServerInformation::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VimorServerInformation::session, "ObjectWeakPointer", "session");
    c.variable (&VimorServerInformation::sessionFriendlyName, "String", "sessionFriendlyName");
    c.variable (&VimorServerInformation::masterServer, "Boolean", "masterServer");
    c.variable (&VimorServerInformation::currentProjectPath, "String", "currentProjectPath");
    c.variable (&VimorServerInformation::gpuRamUsage, "BoundedMemorySize", "gpuRamUsage");
    c.variable (&VimorServerInformation::gpuRate, "FramePerSecond", "gpuRate");
    c.variable (&VimorServerInformation::devices, "OwnedVector(VimorServerDeviceInformation)", "devices", { { "propagateChildrenChanges", "True" } });
}

VimorServerInformation::VimorServerInformation()
{
    qel::parentDeclaredMembers (*this);
}

// For host name "studio", port 5186 gives "studio" and port 6000 gives "studio:6000". With both
// host texts empty, port 6000 gives "6000" and port 5186 gives an empty text.
juce::String VimorServerInformation::getFriendlyName() const
{
    auto name = hostName.getValue();
    if (name.isEmpty())
        name = address.host.getValue();
    const int port = address.port.getValue();
    if (port != VimorServer::defaultPort)
        name = name.isEmpty() ? juce::String (port) : name + ":" + juce::String (port);
    return name;
}

void VimorServerInformation::fillFromEngine (DataRootDirectory* root, Engine& engine)
{
    // Comes first because the master check below compares this object's own host name and port.
    updateFromProgram();
    auto* current = root != nullptr ? root->getSession() : nullptr;
    // Without a root or a session, current is null; the weak pointer is then set to null, and the
    // friendly name and project path become empty instead of keeping earlier values.
    session.set (current, true);
    sessionFriendlyName.setValue (current != nullptr ? current->getFriendlyName() : juce::String(), true);
    auto* master = current != nullptr ? current->masterServer.get() : nullptr;
    // Host name and port must both match, so two servers on one machine with different ports are
    // not both taken for the master. The result is false when there is no session or the session
    // has no master.
    masterServer.setValue (master != nullptr && master->hostName.getValue() == hostName.getValue() && master->address.port.getValue() == address.port.getValue(), true);
    currentProjectPath.setValue (current != nullptr ? current->projectFile.path.getValue() : juce::String(), true);

    gpuRate.setValue (engine.renderingContext.frameInformation.rate.getValue(), true);
    engine.graphicsCardProperties.videoRamUsage.copyTo (gpuRamUsage);

    std::vector<qel::Object*> entries;
    for (int i = 0; i < engine.devices.size(); ++i)
    {
        auto* device = engine.devices.get (i);
        // A device is left out when its slot is null, when it has no configuration or when its
        // sharing mode is none.
        auto* configuration = device != nullptr ? engine.configuration.findDeviceConfiguration (device) : nullptr;
        if (configuration == nullptr || configuration->networkSharing.getValue() == DeviceNetworkSharingMode::none)
            continue;
        // The device's class leads to its "Server" companion class. A device whose class has no
        // companion, or only an abstract one, cannot be served and is not listed.
        auto* serverClass = device->getClass()->findCompanionClass ("Server");
        if (serverClass == nullptr || serverClass->isAbstract())
            continue;
        // The announced class comes from this attribute of the server class, not from the local
        // device's own class. Without the attribute the device is skipped.
        auto* baseClass = serverClass->getClassAttribute ("deviceBaseClass", nullptr);
        if (baseClass == nullptr)
            continue;
        auto* entry = static_cast<VimorServerDeviceInformation*> (qel::classOf<VimorServerDeviceInformation>()->createObject (nullptr));
        entry->setName (configuration->getName());
        entry->deviceClass.setValue (baseClass, false);
        // False here still means the device is shared, but in a narrower mode than fullNetwork;
        // devices that are not shared at all never get an entry.
        entry->visibleInFullNetwork.setValue (configuration->networkSharing.getValue() == DeviceNetworkSharingMode::fullNetwork, false);
        entries.push_back (entry);
    }
    // The entries are collected first and handed over in one call, which also happens with an
    // empty list when nothing is shared.
    devices.assign (entries, true);
}

//==============================================================================
VimorServer::VimorServer()
{
    firstBroadcaster.setParent (this);
    secondBroadcaster.setParent (this);
}

VimorServer::~VimorServer()
{
    // Only the broadcasters are stopped here, in the reverse of their starting order.
    secondBroadcaster.stop();
    firstBroadcaster.stop();
}

juce::String VimorServer::getListeningAddress()
{
    // The configuration is looked up at each call, so an edited address is used by the next start.
    auto* configuration = findEngineConfiguration (this);
    return configuration != nullptr ? configuration->network.address.localIp.getValue() : juce::String();
}

int VimorServer::getPort()
{
    auto* configuration = findEngineConfiguration (this);
    return configuration != nullptr ? configuration->network.address.localPort.getValue() : defaultPort;
}

juce::String VimorServer::getBroadcastHost()
{
    auto* configuration = findEngineConfiguration (this);
    return configuration != nullptr ? configuration->network.broadcastAddress.getValue() : juce::String (qel::broadcastIpAddress);
}

// The TCP server and both broadcasters share the same key object, so announcements and connections
// rest on one key.
void VimorServer::setNetworkSecurity (std::shared_ptr<const qel::NetworkSecurity> security)
{
    setSecurity (security);
    firstBroadcaster.setSecurity (security);
    secondBroadcaster.setSecurity (security);
}

// Runs the steps in order and returns at the first one that fails, without undoing the steps
// before it; the caller is expected to call again.
bool VimorServer::start (qel::ExecutionContext& context)
{
    const auto requested = getListeningAddress();
    const auto ip = qel::validateLocalIp (context, requested);
    // An answer that differs from the requested address counts as a refusal, so the server does
    // not end up listening on another address than the configured one.
    if (ip != requested)
    {
        context.error ("Server not started: cannot listen on " + requested);
        return false;
    }
    const auto host = getBroadcastHost();
    if (! firstBroadcaster.start (context, ip, getPort(), host, announcementPort, 1.0))
        return false;
    // Local port 0 lets the system choose a free port; the server's own port number is already
    // given to the first broadcaster.
    if (! secondBroadcaster.start (context, ip, 0, host, secondAnnouncementPort, 1.0))
        return false;
    // Comes last, so the TCP server is opened only after both broadcasters have started.
    return qel::NetworkServer::start (context);
}

void VimorServer::update()
{
    // The first broadcaster sets the pace for both: when only the second is due, nothing is built
    // or sent until the first is due as well.
    if (firstBroadcaster.isDue())
    {
        auto* engine = findEngine (this);
        auto* root = findDataRootDirectory (this);
        // Without an engine or a data root nothing is announced, but the connections below are
        // still updated.
        if (engine != nullptr && root != nullptr)
        {
            auto* information = static_cast<VimorServerInformation*> (qel::classOf<VimorServerInformation>()->createObject (nullptr));
            // Holds the object for the whole exchange, while it is parented to the engine and sent
            // up to two times.
            information->addReference();
            information->setParent (engine);
            information->fillFromEngine (root, *engine);
            // Read before the first send, so the time that send takes cannot change the answer.
            const bool secondDue = secondBroadcaster.isDue();
            firstBroadcaster.send (*information);
            if (secondDue)
                secondBroadcaster.send (*information);
            // The link to the engine is cut before the reference is given back, since the object
            // may be destroyed by that release.
            information->setParent (nullptr);
            information->releaseReference();
        }
    }
    updateConnections();
}

void VimorServer::stop (qel::ExecutionContext& context)
{
    qel::NetworkServer::stop (context);
    secondBroadcaster.stop();
    firstBroadcaster.stop();
}

} // namespace vimor
