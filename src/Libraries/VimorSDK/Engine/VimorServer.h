// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Network/NetworkBroadcaster.h"
#include "Libraries/Framework/Network/NetworkServer.h"
#include "Libraries/Framework/Network/NetworkServerInformation.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"

#include <memory>

namespace vimor
{
class DataRootDirectory;
class Engine;

/** One device this engine shares with the network: its configuration's name, the class of the
    device server and whether every machine (not only the session's) sees it. */
class VimorServerDeviceInformation : public qel::NameableObject
{
    QEL_OBJECT (VimorServerDeviceInformation, qel::NameableObject)

public:
    /** Declares deviceClass and visibleInFullNetwork. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An entry with an empty name, no class, false. */
    VimorServerDeviceInformation();

    /** The class of the device's server. */
    qel::ClassObject deviceClass;
    /** Whether the device is shared with the full network. */
    qel::Boolean visibleInFullNetwork;
};

/**
    What the engine's server announces: the server description of the framework with the
    session, the project, the GPU figures and the shared devices.

    @code
    information.fillFromEngine (root, engine);
    broadcaster.send (information);
    @endcode
*/
class VimorServerInformation : public qel::NetworkServerInformation
{
    QEL_OBJECT (VimorServerInformation, qel::NetworkServerInformation)

public:
    /** Declares session, sessionFriendlyName, masterServer, currentProjectPath, gpuRamUsage,
        gpuRate and devices. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empty texts, false, no devices. */
    VimorServerInformation();

    /** The host name (else the address's host), with ":" and the port when it is not 5186. */
    juce::String getFriendlyName() const override;

    /** Fills the program's fields, the session's, the GPU rate and memory of engine and the
        devices engine shares. root may be null. */
    void fillFromEngine (DataRootDirectory* root, Engine& engine);

    /** The current session. */
    qel::ObjectWeakPointer session;
    /** The session's friendly name. */
    qel::StringObject sessionFriendlyName;
    /** Whether this machine is the session's master. */
    qel::Boolean masterServer;
    /** The path of the session's project file. */
    qel::StringObject currentProjectPath;
    /** The GPU memory in use. */
    qel::BoundedMemorySize gpuRamUsage;
    /** The engine's frame rate. */
    FramePerSecond gpuRate;
    /** The devices shared with the network. */
    qel::OwnedVector<VimorServerDeviceInformation> devices;
};

/**
    The engine's network server: the TCP server on the configured address and port, and two
    broadcasters that announce a VimorServerInformation once per second, to port 1664 from the
    server's port and to port 1993 from any port. Without a network key nothing starts.

    @code
    if (! engine.server.isRunning())
        engine.server.start (context);   // every frame until it runs
    engine.server.update();
    @endcode
*/
class VimorServer : public qel::NetworkServer
{
    QEL_OBJECT (VimorServer, qel::NetworkServer)

public:
    /** The remote port of the first announcement. */
    static constexpr int announcementPort = 1664;
    /** The remote port of the second announcement. */
    static constexpr int secondAnnouncementPort = 1993;
    /** The port without an engine configuration. */
    static constexpr int defaultPort = 5186;

    /** A stopped server with its two broadcasters. */
    VimorServer();
    /** Stops the broadcasters. */
    ~VimorServer() override;

    /** Nothing: the server keeps no status records. */
    void reportStatus (const qel::SuccessStatus&) override {}
    /** The configured network address's local IP; empty without an engine. */
    juce::String getListeningAddress() override;
    /** The configured network address's local port; 5186 without an engine. */
    int getPort() override;
    /** The configured broadcast address; "255.255.255.255" without an engine. */
    juce::String getBroadcastHost();

    /** Sets the network key of the server and of both broadcasters. */
    void setNetworkSecurity (std::shared_ptr<const qel::NetworkSecurity> security);

    /** Starts the broadcasters, then the TCP server; a listening address that is neither
        "0.0.0.0" nor an adapter's is refused. True when all three started; a later call retries
        what failed. */
    bool start (qel::ExecutionContext& context);
    /** Announces the engine when the first broadcaster is due, then updates the connections. */
    void update();
    /** Stops the TCP server, then the second broadcaster, then the first. */
    void stop (qel::ExecutionContext& context);

    /** The broadcaster to port 1664 (index 0) or 1993 (index 1). */
    qel::NetworkBroadcaster& getBroadcaster (int index) noexcept { return index == 0 ? firstBroadcaster : secondBroadcaster; }

private:
    qel::NetworkBroadcaster firstBroadcaster, secondBroadcaster;
};

} // namespace vimor
