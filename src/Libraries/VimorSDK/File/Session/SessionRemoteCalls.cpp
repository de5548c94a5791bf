// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Session/SessionRemoteCalls.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

#include <memory>

namespace vimor
{
namespace sessionRemoteCallHelpers
{
// Carries out the calls by which programs join, leave, push and fetch a session. A join passes its
// member list to requestSessionDump, which connects to the members in turn and sends each a
// RequestSessionDumpRemoteCall until one answers with a session. That member sends its project
// contents to the caller first, and the session it returns becomes the root's current one; the
// join then enters its own server, saves and mirrors. The handlers share the current data service
// and its root, looked up anew in each call. Outcomes return as a newly allocated SuccessStatus,
// except for a fetched session and the null of a join or leave without a root.
qel::SuccessStatus* makeStatus (qel::SuccessStatus::Level level, const juce::String& text)
{
    return new qel::SuccessStatus (level, text);
}

// Gives null without a current service as well as for a service without a root, so callers need
// one test for both cases.
DataRootDirectory* findCurrentDataRoot()
{
    auto* service = getCurrentDataService();
    return service != nullptr ? service->getDataRoot() : nullptr;
}
} // namespace sessionRemoteCallHelpers

//==============================================================================
void JoinSessionRemoteCall::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&JoinSessionRemoteCall::serverInformation, "VimorServerInformation", "serverInformation");
    c.variable (&JoinSessionRemoteCall::session, "WeakPointer(Session)", "session");
    c.variable (&JoinSessionRemoteCall::hostNames, "OwnedVector(HostIdentifier)", "hostNames");
    c.variable (&JoinSessionRemoteCall::serverAddresses, "OwnedVector(NetworkAddress)", "serverAddresses");
}

JoinSessionRemoteCall::JoinSessionRemoteCall()
{
    qel::parentDeclaredMembers (*this);
}

// The order matters: the fetch puts the session in the root, session.get() then looks it up, and
// only after that is its server list changed. With no addresses nothing is fetched, yet the
// request counts as successful, so the join then depends on the session already being found here.
qel::Object* JoinSessionRemoteCall::perform (qel::ExecutionContext& context, qel::MessageProcessor&)
{
    using namespace sessionRemoteCallHelpers;
    auto* service = getCurrentDataService();
    auto* root = findCurrentDataRoot();
    if (service == nullptr || root == nullptr)
        return nullptr;

    juce::StringArray names;
    std::vector<std::pair<juce::String, int>> addresses;
    // The two lists are parallel: only complete pairs are asked.
    const int count = std::min (hostNames.size(), serverAddresses.size());
    // Three host names and two addresses give a count of 2. The third name is dropped, so both
    // lists passed on have the same length and can be read with one index.
    for (int i = 0; i < count; ++i)
    {
        names.add (hostNames.get (i)->getValue());
        addresses.emplace_back (serverAddresses.get (i)->host.getValue(), serverAddresses.get (i)->port.getValue());
    }
    if (! requestSessionDump (context, *root, session, names, addresses))
        return makeStatus (qel::SuccessStatus::error, "Could not connect to any of the servers of the session");

    auto* joined = session.get();
    // The true result above does not prove that the wanted session arrived: requestSessionDump
    // takes the first Session object it receives without comparing it to the reference.
    if (joined == nullptr)
        return makeStatus (qel::SuccessStatus::error, "Not any server was able to provide the session");

    // Tested before this program's entry is removed and added below, so the size is that of the
    // session as fetched and get (0) is its sole server.
    if (joined->servers.size() == 1)
        joined->assignLocalOutputsTo (*joined->servers.get (0));
    // Removing first keeps a program that joins again from being listed twice under the same host
    // name and port. On a first join there may be nothing to remove, so the result is ignored.
    joined->removeServer (serverInformation.hostName.getValue(), serverInformation.address.port.getValue());
    joined->addServer (new SessionServer (serverInformation));
    service->saveSessionConfiguration();
    joined->mirrorToServers (joined->servers);
    return makeStatus (qel::SuccessStatus::success, {});
}

//==============================================================================
void LeaveSessionRemoteCall::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LeaveSessionRemoteCall::hostName, "HostIdentifier", "hostName");
    c.variable (&LeaveSessionRemoteCall::port, "NetworkPort", "port");
}

LeaveSessionRemoteCall::LeaveSessionRemoteCall()
{
    qel::parentDeclaredMembers (*this);
}

LeaveSessionRemoteCall::LeaveSessionRemoteCall (const juce::String& host, int serverPort) : LeaveSessionRemoteCall()
{
    hostName.setValue (host, false);
    port.setValue (serverPort, false);
}

// The root's session is cleared even when the named server was not part of it; the caller then
// still gets the error. Without a current session the answer is a warning and nothing changes.
qel::Object* LeaveSessionRemoteCall::perform (qel::ExecutionContext&, qel::MessageProcessor&)
{
    using namespace sessionRemoteCallHelpers;
    auto* root = findCurrentDataRoot();
    if (root == nullptr)
        return nullptr;

    const auto serverText = hostName.getValue() + ":" + juce::String (port.getValue());
    auto* current = root->getSession();
    if (current == nullptr)
        return makeStatus (qel::SuccessStatus::warning, "No current session on server " + serverText);

    // Null stands for success until the end. The error is held here, not returned at once, because
    // the session must still be cleared, and its text is built while current can still be read.
    qel::SuccessStatus* status = nullptr;
    if (current->removeServer (hostName.getValue(), port.getValue()))
        current->mirrorToServers (current->servers);
    else
        status = makeStatus (qel::SuccessStatus::error, "Server " + serverText + " was not part of session " + current->getFriendlyName());
    root->session.set (nullptr, true);
    return status != nullptr ? status : makeStatus (qel::SuccessStatus::success, {});
}

//==============================================================================
void DumpSessionRemoteCall::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DumpSessionRemoteCall::dumpSession, "Boolean", "dumpSession", { { "default", "True" } });
    c.variable (&DumpSessionRemoteCall::dumpProject, "Boolean", "dumpProject", { { "default", "True" } });
}

// Passes the same values as the defaults declared above; the two places must agree.
DumpSessionRemoteCall::DumpSessionRemoteCall() : DumpSessionRemoteCall (true, true)
{
}

DumpSessionRemoteCall::DumpSessionRemoteCall (bool session, bool project)
{
    qel::parentDeclaredMembers (*this);
    dumpSession.setValue (session, false);
    dumpProject.setValue (project, false);
}

qel::Object* DumpSessionRemoteCall::perform (qel::ExecutionContext&, qel::MessageProcessor&)
{
    using namespace sessionRemoteCallHelpers;
    // Checked before the root is looked up, so a call on another thread touches no session data.
    if (! isDataServiceThread())
        return makeStatus (qel::SuccessStatus::error, "DumpSessionRemoteCall call is not executed on DataService thread !");
    auto* root = findCurrentDataRoot();
    if (root == nullptr)
        return makeStatus (qel::SuccessStatus::error, "DumpSessionRemoteCall call could not find DataRootDirectory !");
    auto* current = root->getSession();
    if (current == nullptr)
        return makeStatus (qel::SuccessStatus::error, getSessionComputerName() + " is not connected to a session");
    // Null names no single receiver, whereas RequestSessionDumpRemoteCall passes its caller. With
    // both flags false nothing is sent and the call still succeeds.
    if (dumpProject.getValue())
        current->sendProjectContents (nullptr);
    if (dumpSession.getValue())
        current->mirrorToServers (*current);
    return makeStatus (qel::SuccessStatus::success, {});
}

//==============================================================================
void RequestSessionDumpRemoteCall::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RequestSessionDumpRemoteCall::session, "WeakPointer(Session)", "session");
}

RequestSessionDumpRemoteCall::RequestSessionDumpRemoteCall()
{
    qel::parentDeclaredMembers (*this);
}

// The wanted session is compared by pointer with the current one, so a session that is found here
// but is not current is refused with an error.
qel::Object* RequestSessionDumpRemoteCall::perform (qel::ExecutionContext&, qel::MessageProcessor& caller)
{
    using namespace sessionRemoteCallHelpers;
    auto* root = findCurrentDataRoot();
    if (root == nullptr)
        return makeStatus (qel::SuccessStatus::error, "Could not find data root directory");

    auto* wanted = session.get();
    auto* current = root->getSession();
    // The caller is an authenticated peer: the network layer processes nothing before that.
    if (wanted != nullptr && wanted == current)
    {
        current->sendProjectContents (&caller);
        return current;
    }
    juce::String text ("<null>");
    // A null pointer stays "<null>", a uid of 0 gives "nil", and a uid of 255 gives "@ff".
    if (wanted != nullptr)
        text = wanted->getUid() != 0 ? "@" + juce::String::toHexString ((juce::int64) wanted->getUid()) : juce::String ("nil");
    return makeStatus (qel::SuccessStatus::error, "Server " + getSessionComputerName() + " is not part of session " + text);
}

//==============================================================================
SessionRequestTimeouts& getSessionRequestTimeouts()
{
    // Created on first use and shared by all callers; a change made through the reference applies
    // to later waits.
    static SessionRequestTimeouts timeouts;
    return timeouts;
}

// A server that cannot be reached, refuses or answers with something else is noted in the context,
// and the next one is tried. The root's session is replaced only once a Session has arrived.
bool requestSessionDump (qel::ExecutionContext& context, DataRootDirectory& root, const qel::ObjectWeakPointer& sessionReference,
                         const juce::StringArray& hostNames, const std::vector<std::pair<juce::String, int>>& addresses)
{
    context.beginSection ("Request Session Dump");
    if (addresses.empty())
    {
        context.endSection();
        return true;
    }

    RequestSessionDumpRemoteCall call;
    sessionReference.copyTo (call.session);
    const auto& timeouts = getSessionRequestTimeouts();

    for (size_t i = 0; i < addresses.size(); ++i)
    {
        const auto host = hostNames[(int) i];
        const int port = addresses[i].second;
        // Port 5186 gives "stage-left:5186"; ports 0 and 1 leave just the host name. This affects
        // the messages, not the connection.
        const auto text = port > 1 ? host + ":" + juce::String (port) : host;
        context.beginSection ("Request dump from " + text);

        auto client = std::make_unique<SessionServerClient>();
        client->getConnection().setDescription ("Request dump " + text + " => " + getSessionComputerName());
        client->connect (qel::HostIdentifier (host), qel::NetworkAddress (addresses[i].first, port));
        if (client->waitForConnection (timeouts.connectMs))
        {
            std::unique_ptr<qel::Object> result (client->getDataProcessor()->call (call, timeouts.answerMs));
            // Any status moves on to the next server, even one of level success, because it brings
            // no session.
            if (auto* status = dynamic_cast<qel::SuccessStatus*> (result.get()))
            {
                context.reportStatus (*status);
            }
            else if (auto* received = dynamic_cast<Session*> (result.get()))
            {
                // Without the release, the unique_ptr would delete the session on return while the
                // root still refers to it.
                result.release();
                root.session.set (received, true);
                client->stopThread (6000);
                client.reset();
                // Two sections are open here, the server's and the outer one, and this return
                // skips the endings below.
                context.endSection();
                context.endSection();
                return true;
            }
            else if (result != nullptr)
            {
                context.error ("Invalid dumped session from server " + text);
            }
            else
            {
                context.error ("Dump request to " + text + " failed");
            }
        }
        else
        {
            context.warning ("Could not connect to server " + text);
        }
        client->stopThread (6000);
        client.reset();
        context.endSection();
    }
    context.endSection();
    return false;
}

} // namespace vimor
