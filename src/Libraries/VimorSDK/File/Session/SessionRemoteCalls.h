// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/VimorServer.h"

namespace vimor
{
class DataRootDirectory;
class Session;

/**
    Asks the program it is sent to (a program that wants to join) to fetch a session from the
    listed members and to add itself to it.
    @code
    vimor::JoinSessionRemoteCall join;
    join.serverInformation ...;                       // the joining program as it announces itself
    join.session.setVariableAddress (address, false);  // the session to join
    join.hostNames.append (new qel::HostIdentifier ("stage-left"), false);
    join.serverAddresses.append (new qel::NetworkAddress ("10.0.0.2", 5186), false);
    @endcode
*/
class JoinSessionRemoteCall : public qel::RemoteCall
{
    QEL_OBJECT (JoinSessionRemoteCall, qel::RemoteCall)

public:
    /** Declares serverInformation, session, hostNames and serverAddresses. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty call. */
    JoinSessionRemoteCall();
    /** Fetches the session, replaces this program's entry in it by serverInformation, saves and
        mirrors the servers; a SuccessStatus. Null outside a service. */
    qel::Object* perform (qel::ExecutionContext& context, qel::MessageProcessor& caller) override;

    /** The joining program as its server announces it. */
    VimorServerInformation serverInformation;
    /** The session to join, by identifier. */
    qel::WeakPointer<Session> session;
    /** The host names of the members to ask, in order. */
    qel::OwnedVector<qel::HostIdentifier> hostNames;
    /** Their addresses, at the same positions. */
    qel::OwnedVector<qel::NetworkAddress> serverAddresses;
};

/** Asks the program it is sent to to leave its session, naming its own server. */
class LeaveSessionRemoteCall : public qel::RemoteCall
{
    QEL_OBJECT (LeaveSessionRemoteCall, qel::RemoteCall)

public:
    /** Declares hostName and port. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty call. */
    LeaveSessionRemoteCall();
    /** A call for the server at host and port. */
    LeaveSessionRemoteCall (const juce::String& host, int port);
    /** Removes the server, mirrors the remaining servers to the others and clears the session; a
        SuccessStatus. Null outside a service. */
    qel::Object* perform (qel::ExecutionContext& context, qel::MessageProcessor& caller) override;

    /** The host name of the server that leaves. */
    qel::HostIdentifier hostName;
    /** Its port. */
    qel::NetworkPort port;
};

/** Asks the program it is sent to to push its project and its session to the other members. */
class DumpSessionRemoteCall : public qel::RemoteCall
{
    QEL_OBJECT (DumpSessionRemoteCall, qel::RemoteCall)

public:
    /** Declares dumpSession and dumpProject, both true by default. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A call pushing both. */
    DumpSessionRemoteCall();
    /** A call pushing what is asked. */
    DumpSessionRemoteCall (bool session, bool project);
    /** Sends the project's documents, then mirrors the session; a SuccessStatus. */
    qel::Object* perform (qel::ExecutionContext& context, qel::MessageProcessor& caller) override;

    /** Whether the session object is mirrored to the others. */
    qel::Boolean dumpSession;
    /** Whether the project's documents are sent to the others. */
    qel::Boolean dumpProject;
};

/** Asks a member for the session: its project's documents come back first, then the session
    object as the call's result. */
class RequestSessionDumpRemoteCall : public qel::RemoteCall
{
    QEL_OBJECT (RequestSessionDumpRemoteCall, qel::RemoteCall)

public:
    /** Declares session. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A call naming no session. */
    RequestSessionDumpRemoteCall();
    /** Sends the project's documents to the caller and answers the session when session is the
        current one; otherwise an error SuccessStatus. */
    qel::Object* perform (qel::ExecutionContext& context, qel::MessageProcessor& caller) override;

    /** The session wanted. */
    qel::WeakPointer<Session> session;
};

/**
    Asks the servers at addresses (with the host names at the same positions), in order, for the
    session that sessionReference names, inside the section "Request Session Dump"; the first
    session received becomes root's session. Blocks the calling data thread: up to 1000 ms per
    server to connect and 120000 ms for its answer. True when a server provided the session, or
    when there was nobody to ask.
*/
bool requestSessionDump (qel::ExecutionContext& context, DataRootDirectory& root, const qel::ObjectWeakPointer& sessionReference,
                         const juce::StringArray& hostNames, const std::vector<std::pair<juce::String, int>>& addresses);

/** The time limits of requestSessionDump, in milliseconds (tests shorten them). */
struct SessionRequestTimeouts
{
    /** To connect to one server. */
    int connectMs = 1000;
    /** For one server's answer. */
    int answerMs = 120000;
};
/** The time limits in use. */
SessionRequestTimeouts& getSessionRequestTimeouts();

} // namespace vimor
