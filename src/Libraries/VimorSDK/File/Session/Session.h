// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Network/NetworkClient.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Engine/VimorServer.h"
#include "Libraries/VimorSDK/File/FileReference.h"

#include <memory>
#include <vector>

namespace qel
{
class MessageProcessor;
class NetworkSecurity;
class State;
} // namespace qel

namespace vimor
{
class DataRootDirectory;
class Document;
class Element;
class File;
class SessionServer;

/**
    The link of a session to one of its remote servers: a network client whose received messages
    go to the connection's normal processing (the local service named in each packet).
    Made by SessionServer::connect and by the session request; it carries the program's network
    security so that the peer is authenticated before anything is exchanged.
*/
class SessionServerClient : public qel::NetworkClient, public qel::NetworkConnectionListener
{
    QEL_OBJECT (SessionServerClient, qel::NetworkClient)

public:
    /** An unconnected client that listens to its own connection and uses the program's session
        security (see setSessionSecurity). */
    SessionServerClient();
    /** Stops listening before the connection goes. */
    ~SessionServerClient() override;

    /** Nothing. */
    void connectionMade (qel::NetworkConnection&) override {}
    /** Nothing. */
    void connectionLost (qel::NetworkConnection&) override {}
    /** Hands the packet to the connection's processing. */
    void messagesReceived (qel::NetworkConnection& connection, const juce::MemoryBlock& payload) override;

    /** The processor that sends to the peer's service "data" on behalf of the local "data". */
    qel::MessageProcessor* getDataProcessor();
};

/**
    One member of a session: a program's engine server as it announced itself, and whether it
    stands in for another member.
    @code
    auto* server = new vimor::SessionServer (information);   // from a VimorServerInformation
    session.addServer (server);
    if (! server->isLocal())
        server->connect();
    @endcode
*/
class SessionServer : public qel::Object
{
    QEL_OBJECT (SessionServer, qel::Object)

public:
    /** Declares hostName, address, spareOf and devices. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty server (port 1). */
    SessionServer();
    /** A server made from what a program announced: its host name, address and devices. */
    explicit SessionServer (const VimorServerInformation& information);
    /** Disconnects its client. */
    ~SessionServer() override;

    /** The host name, ":" and the port unless the port is 1 or 5186, then " (Spare of <name>)"
        when it stands in for another server. */
    juce::String getFriendlyName() const override;
    /** hostName, address and devices come from the announcement and are not editable. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether this is the program's own entry: an empty host with port 1, or this computer's name
        with the data service's localServerPort (5186 without data root). */
    bool isLocal() const;
    /** Makes the client on first use and connects it to the server. */
    void connect();
    /** Disconnects the client (waiting up to 6000 ms for its thread) and destroys it. */
    void disconnect();
    /** The client; null before connect. */
    SessionServerClient* getClient() const noexcept { return client.get(); }
    /** The first announced device of that name; null when there is none. */
    VimorServerDeviceInformation* findDevice (const juce::String& name) const;

    /** The announced host name. */
    qel::HostIdentifier hostName;
    /** The announced address and port. */
    qel::NetworkAddress address;
    /** The server this one stands in for; empty shows "None". */
    qel::WeakPointer<SessionServer> spareOf;
    /** The devices the server announces. */
    qel::OwnedVector<VimorServerDeviceInformation> devices;

private:
    std::unique_ptr<SessionServerClient> client;
};

/**
    Several programs sharing one project: the session's label, the project document and the
    members. Every member keeps its own copy; changes travel as messages through one client per
    remote member. Lives in the data service's space and changes on the data thread.
    @code
    auto* session = root->createSession (information);      // "<host> Session", one server
    session->projectFile.setPath ("Show/Main.project");
    session->postToServers (message);                        // every member but this program
    @endcode
    Every change fires an asynchronous trigger; at the data service's next step the session is
    saved once as the program configuration "Session".
*/
class Session : public qel::Object
{
    QEL_OBJECT (Session, qel::Object)

public:
    /** Declares label, projectFile, servers and masterServer. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty session without servers. */
    Session();
    /** Disconnects every server. */
    ~Session() override;

    /** The label. */
    juce::String getFriendlyName() const override;
    /** Loads, then cancels the configuration save the loading asked for. */
    bool load (qel::ObjectImporter& importer) override;
    /** Follows the project file, fires the project pipeline's pipelineDirty when the servers
        change on the rendering thread, and saves the configuration once per burst of changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    //==============================================================================
    /** Takes ownership of server and inserts it before the first server whose host name sorts after
        its own (by character codes); notified. */
    void addServer (SessionServer* server);
    /** Removes, notified, the first server of that host name and port; whether one was removed. */
    bool removeServer (const juce::String& host, int port);
    /** The first server of that host name and port; null otherwise. */
    SessionServer* findServer (const juce::String& host, int port) const;
    /** The first server that is this program; null otherwise. */
    SessionServer* findLocalServer() const;
    /** Connects every server that is not local. */
    void connectServers();
    /** Disconnects every server that is not local. */
    void disconnectServers();

    //==============================================================================
    /** Posts message to the service "data" of every server that is not local. */
    void postToServers (const qel::Object& message);
    /** Posts already exported messages, as one batch, to every server that is not local; nothing
        for an empty list or without servers. */
    void postStatesToServers (const std::vector<std::shared_ptr<qel::State>>& messages);
    /** Posts a mirroring message of object to the other servers. */
    void mirrorToServers (qel::Object& object);
    /** Sends a DocumentContentMessage for file when it is a loaded document, then for every
        composite child below it: to processor, or to the other servers when it is null. */
    void sendDocumentContents (File& file, qel::MessageProcessor* processor);
    /** sendDocumentContents on the file projectFile resolves to; nothing when it finds none. */
    void sendProjectContents (qel::MessageProcessor* processor);
    /** Empties projectFile (path and file). */
    void resetProjectFile();
    /** The project projectFile refers to, when its document is loaded and holds a project; null
        otherwise. */
    Element* getProject();
    /** The outputs vector of the project's pipeline; null without a project. */
    qel::ObjectOwnedVector* findProjectOutputs();
    /** Appends to outputs one new video output for each video output device the servers
        announce (only the local servers' with localOnly). Its device selector names the server
        unless localOnly is set or the session has a single server. outputs is notified once when
        any was added. */
    void createVideoOutputs (qel::ObjectOwnedVector& outputs, bool localOnly);
    /** Gives the project's outputs that name no machine (an empty host, port 1) the host name
        and address of server, then mirrors the outputs to the servers. Nothing without a project. */
    void assignLocalOutputsTo (SessionServer& server);

    //==============================================================================
    /** Whether a processed message goes on to the other servers: a mirroring of shared data, or
        the saving of a document of the project asked for by the user interface. */
    bool shouldForward (qel::Message& message);
    /** Whether object belongs to the data the session shares for messages from that origin
        ("userinterface": the session and the project's documents; "rendering": video outputs,
        the pipeline's outputs and the servers' devices). */
    bool isSharedObject (qel::Object& object, const juce::String& originName);

    /** The session's name, also its friendly name. */
    qel::StringObject label;
    /** The project document the session works on. */
    FileReference projectFile;
    /** The members, sorted by host name. */
    qel::OwnedVector<SessionServer> servers;
    /** The server asked first when the session is restored; empty: every other server. */
    qel::WeakPointer<SessionServer> masterServer;

    /** Fires on every change; its delivery saves the configuration. */
    qel::AsyncTrigger configurationChanged;
};

/** This computer's name, as sessions name their members. */
juce::String getSessionComputerName();

/** Lets the service "data" accept, from authenticated peers, the session's remote calls, document
    contents, call results and what a session forwards (mirrorings and document saves). */
void acceptSessionMessages (qel::NetworkSecurity& security);

/** The security every session client uses (null: clients cannot connect). Set by the program
    before any session connects; shared read-only. */
void setSessionSecurity (std::shared_ptr<const qel::NetworkSecurity> security);
/** The security set by setSessionSecurity; null when none. */
std::shared_ptr<const qel::NetworkSecurity> getSessionSecurity();

} // namespace vimor
