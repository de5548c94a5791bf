// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Sessions on one program: the servers' order, names and locality, the configuration save, the
// remote calls performed on the data thread, and documents received from a peer.
#include "../DocumentTestSupport.h"
#include "SessionTestSupport.h"

#include "../../Project/ProjectTestSupport.h"

#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Network/NetworkClient.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/VimorSDK/File/Session/DocumentContentMessage.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/File/Session/SessionRemoteCalls.h"

namespace sessionTest
{
using namespace documentTestSupport;

// Checks sessions as plain objects, inside one running data service, and between that service and
// a second program on the same computer. The session belongs to the data thread, so tests work on
// it inside onData(), and a further onData() lets posted work finish before results are read.
// Results are judged by returned statuses, report lines and files on disk. Timeouts and session
// security are shared by the whole program, so whoever changes them puts them back. makeServer()
// returns an object that nobody owns yet: callers give it to a session or to a unique_ptr.
vimor::SessionServer* makeServer (const juce::String& host, const juce::String& addressHost, int port)
{
    auto* server = new vimor::SessionServer();
    server->hostName.setValue (host, false);
    server->address.host.setValue (addressHost, false);
    server->address.port.setValue (port, false);
    return server;
}

juce::StringArray hostNames (const vimor::Session& session)
{
    juce::StringArray names;
    for (int i = 0; i < session.servers.size(); ++i)
        names.add (session.servers.get (i)->hostName.getValue());
    return names;
}

class SessionServers : public DocumentSuite
{
};

// Capitals sort first because "Z" is 90 and "a" is 97. Host and port together identify a server,
// so beta:5187 is neither found nor removed while only beta:5186 is present.
TEST_F (SessionServers, AreKeptInHostNameOrderAndFoundByHostAndPort)
{
    vimortest::Made<vimor::Session> session ("Session");
    for (auto* name : { "beta", "alpha", "gamma", "Zulu" })
        session->addServer (makeServer (name, "10.0.0.1", 5186));
    EXPECT_EQ (hostNames (*session), juce::StringArray ({ "Zulu", "alpha", "beta", "gamma" })) << "by character codes";

    EXPECT_EQ (session->findServer ("beta", 5186), session->servers.get (2));
    EXPECT_EQ (session->findServer ("beta", 5187), nullptr);
    EXPECT_FALSE (session->removeServer ("beta", 5187));
    EXPECT_TRUE (session->removeServer ("beta", 5186));
    EXPECT_EQ (hostNames (*session), juce::StringArray ({ "Zulu", "alpha", "gamma" }));
}

// 5186 is the default and 1 is the port of a local server without an address, so "stage" stays
// plain for both.
TEST_F (SessionServers, ShowTheirPortOnlyWhenItIsNeitherTheDefaultNorOne)
{
    struct Case
    {
        int port;
        const char* expected;
    };
    for (auto c : { Case { 5187, "stage:5187" }, Case { 5186, "stage" }, Case { 1, "stage" }, Case { 9000, "stage:9000" } })
    {
        std::unique_ptr<vimor::SessionServer> server (makeServer ("stage", "10.0.0.2", c.port));
        EXPECT_EQ (server->getFriendlyName(), c.expected) << c.port;
    }
    vimortest::Made<vimor::Session> session ("Session");
    session->addServer (makeServer ("main", "10.0.0.3", 5186));
    session->addServer (makeServer ("spare", "10.0.0.4", 5187));
    session->servers.get (1)->spareOf.set (session->servers.get (0), false);
    EXPECT_EQ (session->servers.get (1)->getFriendlyName(), "spare:5187 (Spare of main)");
}

// There are two ways to be local. An empty address host with port 1 is enough, whatever the host
// name. Otherwise the name must be this computer's and the port the local one, here 5186: the
// third case fails on the port and the last on the name, although both use 127.0.0.1.
TEST_F (SessionServers, AreLocalWithAnEmptyHostAndPortOneOrThisComputerOnTheLocalPort)
{
    const auto computer = vimor::getSessionComputerName();
    struct Case
    {
        juce::String host, addressHost;
        int port;
        bool local;
    };
    for (const auto& c : { Case { "anything", "", 1, true }, Case { computer, "127.0.0.1", 5186, true }, Case { computer, "127.0.0.1", 5187, false },
                           Case { "elsewhere", "127.0.0.1", 5186, false } })
    {
        std::unique_ptr<vimor::SessionServer> server (makeServer (c.host, c.addressHost, c.port));
        EXPECT_EQ (server->isLocal(), c.local) << c.host << " " << c.addressHost << ":" << c.port;
    }
}

// Acceptance goes by service and class together, so a listed class is still refused for
// "rendering". The last check uses a call class that exists but is not on the list.
TEST_F (SessionServers, ThePeerListOfTheDataServiceHoldsOnlyTheSessionMessages)
{
    qel::NetworkSecurity security;
    vimor::acceptSessionMessages (security);
    juce::String className;
    for (auto* name : { "JoinSessionRemoteCall", "LeaveSessionRemoteCall", "DumpSessionRemoteCall", "RequestSessionDumpRemoteCall", "DocumentContentMessage",
                        "RemoteCallResultMessage", "MirroringMessage" })
    {
        // The check reads a State, so an object is made and saved first. Its temporary owner
        // deletes it at the end of the statement.
        auto state = qel::saveObjectToState (*std::unique_ptr<qel::Object> (qel::findClassByName (name)->createObject (nullptr)), false);
        EXPECT_TRUE (security.acceptsMessage ("data", *state, className)) << name;
        EXPECT_FALSE (security.acceptsMessage ("rendering", *state, className)) << name;
    }
    auto other = qel::saveObjectToState (*std::unique_ptr<qel::Object> (qel::findClassByName ("LoadDocumentContentStateRemoteCall")->createObject (nullptr)), false);
    EXPECT_FALSE (security.acceptsMessage ("data", *other, className));
}

//==============================================================================
/** A data service whose writable media directory "Media" receives documents. */
class SessionService : public DocumentServiceFixture
{
protected:
    // The media directory and the classes are in place before the base set-up runs. The service is
    // not started here: a test first lays out its files, then calls start() itself.
    void SetUp() override
    {
        media = folders.folder ("Media");
        extraMediaDirectories.emplace_back ("Media", media);
        sessionTestSupport::redeclareSessionClasses();
        // A test that used projects loaded the SDK's layer component, whose "LayerGenerator" is
        // not the stand-in the test compositions derive from: the stand-in comes back first.
        ensureDocumentClasses();
        DocumentServiceFixture::SetUp();
    }

    void TearDown() override
    {
        // The program's "Session" configuration is written empty before it goes.
        onData ([this] { data.getDataRoot()->session.set (nullptr, true); });
        // The project classes are removed after the base fixture is torn down, and only if this
        // test registered them, so that they do not stay for the next test.
        DocumentServiceFixture::TearDown();
        if (projectsUsed)
            qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Project");
    }

    /** Registers the project classes (before start), so that ".project" folders are projects. */
    void useProjects()
    {
        projecttest::ensureProjectLibrary();
        projectsUsed = true;
    }
    bool projectsUsed = false;

    vimor::Session* makeSession (const juce::String& host)
    {
        vimortest::Made<vimor::VimorServerInformation> information ("VimorServerInformation");
        information->hostName.setValue (host, false);
        information->address.host.setValue ("127.0.0.1", false);
        information->address.port.setValue (5186, false);
        return data.getDataRoot()->createSession (*information);
    }

    /** Posts a document content for path with a composition titled title and waits for it. */
    void receive (const juce::String& path, const juce::String& title)
    {
        vimor::DocumentContentMessage message;
        message.path.setValue (path, false);
        auto* compo = new TestCompo();
        compo->title.setValue (title, false);
        message.content.set (compo, false);
        data.postMessage (message, nullptr);
        // An empty step queues behind the posted message. When it returns, the document has been
        // written or refused, so callers can check files and reports at once.
        onData ([] {});
    }

    juce::StringArray errors()
    {
        juce::StringArray lines;
        for (auto& line : getReports())
            if (line.startsWith ("Error: "))
                lines.add (line.fromFirstOccurrenceOf ("Error: ", false, false));
        return lines;
    }

    /** Every file below the media folder, relative to it, sorted. */
    juce::StringArray mediaListing()
    {
        // Folders are listed too, but hidden files are not. Sorting is needed because a directory
        // iterator promises no order.
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (media, true, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
            names.add (entry.getFile().getRelativePathFrom (media));
        names.sort (false);
        return names;
    }

    juce::File media;
};

// Two steps on the data thread are needed. Creating and relabelling the session in the first only
// marks its configuration as changed, which gathers both changes into one save. That save is done
// by the time the second step looks.
TEST_F (SessionService, CreatingASessionLabelsItAfterTheHostAndSavesItOnceWhileLoadingDoesNotSave)
{
    start();
    onData ([this] {
        auto* session = makeSession ("alpha");
        EXPECT_EQ (session->getFriendlyName(), "alpha Session");
        EXPECT_EQ (hostNames (*session), juce::StringArray ({ "alpha" }));
        session->label.setValue ("Show Night", true);
        EXPECT_TRUE (session->configurationChanged.isPending());
    });
    onData ([this] {
        auto* session = data.getDataRoot()->getSession();
        EXPECT_FALSE (session->configurationChanged.isPending()) << "delivered at the next step";
        qel::ObjectOwnedPointer saved;
        saved.setTargetClass (qel::findClassByName ("Session"));
        ASSERT_TRUE (program->loadConfiguration (data.getExecutionContext(), "Session", saved));
        auto* loaded = dynamic_cast<vimor::Session*> (saved.get());
        ASSERT_NE (loaded, nullptr);
        EXPECT_EQ (loaded->getFriendlyName(), "Show Night");

        // The session's own state is loaded back with another label. The label must change without
        // leaving a save pending, or loading a configuration would cause it to be written again.
        auto state = qel::saveObjectToState (*session, false);
        state->findVariable ("label")->setString ("Reloaded");
        qel::loadObjectFromState (*session, data.getExecutionContext(), state, qel::importEveryState);
        EXPECT_EQ (session->getFriendlyName(), "Reloaded");
        EXPECT_FALSE (session->configurationChanged.isPending()) << "a loaded session is not saved again";
    });
}

// The session is saved with one server that is not this computer and then restored. The server
// cannot be reached, which gives the warning, and no entry stands for this computer, which gives
// the error.
TEST_F (SessionService, ASessionWithoutThisComputerIsReportedAfterItsServersWereAsked)
{
    auto& timeouts = vimor::getSessionRequestTimeouts();
    // auto drops the reference, so this is a copy of the values. Without it the short limit would
    // stay in force for later tests.
    const auto saved = timeouts;
    timeouts.connectMs = 100;
    start();
    onData ([this] {
        makeSession ("nobody-here");
        data.saveSessionConfiguration();
        data.restoreSession();
    });
    timeouts = saved;
    const auto expected = "Error: " + vimor::getSessionComputerName() + " has not been validated by session nobody-here Session. Please leave and re-join the session.";
    EXPECT_TRUE (getReports().contains ("Warning: Could not connect to server nobody-here:5186")) << getReports().joinIntoString ("\n");
    EXPECT_TRUE (getReports().contains (expected)) << getReports().joinIntoString ("\n");
}

// One call object is performed three times. Without a session it gives a warning. With a session
// that lacks alpha:5186 it gives an error but clears the session all the same, so a new one is
// made before the successful case.
TEST_F (SessionService, LeavingClearsTheSessionAndSaysWhenTheServerWasNoMember)
{
    start();
    onData ([this] {
        qel::StoreMessageProcessor caller;
        vimor::LeaveSessionRemoteCall leave ("alpha", 5186);
        std::unique_ptr<qel::Object> none (leave.perform (data.getExecutionContext(), caller));
        EXPECT_EQ (none->toString(), "warning: No current session on server alpha:5186");

        makeSession ("beta");
        std::unique_ptr<qel::Object> status (leave.perform (data.getExecutionContext(), caller));
        EXPECT_EQ (status->toString(), "error: Server alpha:5186 was not part of session beta Session");
        EXPECT_EQ (data.getDataRoot()->getSession(), nullptr);

        makeSession ("alpha");
        std::unique_ptr<qel::Object> left (leave.perform (data.getExecutionContext(), caller));
        EXPECT_TRUE (dynamic_cast<qel::SuccessStatus*> (left.get())->isSuccess());
        EXPECT_EQ (data.getDataRoot()->getSession(), nullptr);
    });
}

// The thread is checked before the session: off the data thread the answer is the thread error,
// although there is no session at that point either.
TEST_F (SessionService, APushWithNothingAskedSendsNothingAndAPushNeedsASessionAndTheDataThread)
{
    start();
    qel::StoreMessageProcessor caller;
    qel::ExecutionContext context;
    vimor::DumpSessionRemoteCall both;
    std::unique_ptr<qel::Object> offThread (both.perform (context, caller));
    EXPECT_EQ (offThread->toString(), "error: DumpSessionRemoteCall call is not executed on DataService thread !");
    onData ([&] {
        std::unique_ptr<qel::Object> none (both.perform (data.getExecutionContext(), caller));
        EXPECT_EQ (none->toString(), "error: " + vimor::getSessionComputerName() + " is not connected to a session");

        auto* session = makeSession ("alpha");
        // This server is not the local one, so a push would have to reach it. With both flags
        // false the call succeeds without creating a client.
        session->addServer (makeServer ("remote", "127.0.0.1", 5187));
        vimor::DumpSessionRemoteCall nothing (false, false);
        std::unique_ptr<qel::Object> status (nothing.perform (data.getExecutionContext(), caller));
        EXPECT_TRUE (dynamic_cast<qel::SuccessStatus*> (status.get())->isSuccess());
        EXPECT_EQ (session->findServer ("remote", 5187)->getClient(), nullptr) << "no link was even made";
    });
}

// The request has to carry the session that is current here. The first one carries none and is
// refused. The second is answered with the document as a message to the caller, followed by the
// session as the result.
TEST_F (SessionService, ARequestAnswersTheCurrentSessionWithTheProjectDocumentsFirstAndRefusesAnyOther)
{
    folders.file ("Media/Main.compo", compoFile ("\"main\""));
    start();
    onData ([this] {
        qel::StoreMessageProcessor caller;
        vimor::RequestSessionDumpRemoteCall request;
        std::unique_ptr<qel::Object> none (request.perform (data.getExecutionContext(), caller));
        EXPECT_EQ (none->toString(), "error: Server " + vimor::getSessionComputerName() + " is not part of session <null>");

        auto* session = makeSession ("alpha");
        auto* project = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Media/Main.compo"));
        ASSERT_NE (project, nullptr);
        ASSERT_TRUE (project->open ({})) << getReports().joinIntoString ("\n");
        session->projectFile.setFile (project);
        request.session.set (session, false);
        // The result is the data root's own session, not a copy. Putting it into a unique_ptr, as
        // is done with the statuses, would delete the live session.
        EXPECT_EQ (request.perform (data.getExecutionContext(), caller), session);
        ASSERT_EQ (caller.getMessages().size(), 1u);
        auto& sent = *caller.getMessages()[0];
        EXPECT_EQ (sent.getClassExpression()->getName(), "DocumentContentMessage");
        EXPECT_EQ (sent.findVariable ("path")->getString(), "Media/Main.compo");
        // The message must only borrow the content. If it took the content over, the open document
        // would be left without any.
        EXPECT_TRUE (project->content.get() != nullptr && project->content.get()->getParent() == &project->content) << "the content stays the document's";
    });
}

TEST_F (SessionService, AJoinWithNoServerToAskFailsUnlessTheSessionIsAlreadyHere)
{
    start();
    onData ([this] {
        qel::StoreMessageProcessor caller;
        vimor::JoinSessionRemoteCall join;
        std::unique_ptr<qel::Object> status (join.perform (data.getExecutionContext(), caller));
        EXPECT_EQ (status->toString(), "error: Not any server was able to provide the session");

        // The call now carries the session that the data root already holds, so no server has to
        // be asked and the join just adds beta:5187.
        auto* session = makeSession ("alpha");
        join.session.set (session, false);
        join.serverInformation.hostName.setValue ("beta", false);
        join.serverInformation.address.port.setValue (5187, false);
        std::unique_ptr<qel::Object> joined (join.perform (data.getExecutionContext(), caller));
        EXPECT_TRUE (dynamic_cast<qel::SuccessStatus*> (joined.get())->isSuccess()) << joined->toString();
        EXPECT_EQ (hostNames (*session), juce::StringArray ({ "alpha", "beta" }));
    });
}

// The session keeps its project as a path, so a rename has to update it: "Media/Main.project"
// becomes "Media/Show.project", and the lookup must still return the same document object.
TEST_F (SessionService, RenamingTheProjectDocumentKeepsTheSessionOnItUnderItsNewName)
{
    useProjects();
    folders.file ("Media/Main.project/.content", "{signature = 1, content = => 'Project {}}");
    folders.file ("Media/Other.compo", compoFile ("\"other\""));
    start();
    onData ([this] {
        auto* session = makeSession ("alpha");
        auto* other = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Media/Other.compo"));
        ASSERT_NE (other, nullptr);
        // The session accepts this file, but the lookup for a project document gives null because
        // the content is a composition.
        session->projectFile.setFile (other);
        EXPECT_EQ (data.getDataRoot()->getSessionProjectDocument(), nullptr) << "a composition is no project";

        auto* project = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Media/Main.project"));
        ASSERT_NE (project, nullptr);
        session->projectFile.setFile (project);
        EXPECT_EQ (data.getDataRoot()->getSessionProjectDocument(), project);
        project->rename ("Show.project");
        EXPECT_EQ (session->projectFile.path.getValue(), "Media/Show.project");
        EXPECT_EQ (data.getDataRoot()->getSessionProjectDocument(), project);
    });
    EXPECT_TRUE (media.getChildFile ("Show.project").isDirectory());
}

//==============================================================================
TEST_F (SessionService, AReceivedDocumentIsCreatedWithItsFoldersOrUpdatesTheDocumentInPlace)
{
    // Neither Night nor Cue exists yet, so the first message has to create both folders before the
    // file can be written.
    start();
    receive ("Media/Night/Cue/x.compo", "first");
    EXPECT_TRUE (errors().isEmpty()) << errors().joinIntoString ("\n");
    const auto written = media.getChildFile ("Night/Cue/x.compo");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_TRUE (written.loadFileAsString().contains ("first"));

    // Backslashes separate names as slashes do, so this reaches the same document and overwrites
    // its file.
    receive ("Media\\Night\\Cue\\x.compo", "second");
    EXPECT_TRUE (errors().isEmpty()) << errors().joinIntoString ("\n");
    EXPECT_TRUE (written.loadFileAsString().contains ("second"));
    EXPECT_FALSE (written.loadFileAsString().contains ("first"));
    // A new file alone is not enough: the document object in the data root must hold the second
    // composition as well.
    onData ([this] {
        auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Media/Night/Cue/x.compo"));
        ASSERT_NE (document, nullptr);
        auto* compo = dynamic_cast<TestCompo*> (document->content.get());
        ASSERT_NE (compo, nullptr);
        EXPECT_EQ (compo->title.getValue(), "second");
    });
}

TEST_F (SessionService, AReceivedDocumentNeverLeavesTheMediaDirectoryNorReplacesAFileOrAFolderWithContents)
{
    folders.file ("Media/taken.compo", "a file");
    folders.file ("Media/Busy/x.compo/.hidden", "hidden");
    folders.folder ("Media/Empty/y.compo");
    start();
    const auto before = mediaListing();
    struct Case
    {
        const char* path;
        juce::String error;
    };
    // Names are checked before the media directory is looked up: "Show/../Media/x.compo" is
    // refused for its "..", not for the unknown "Show". The last two paths pass both checks and
    // are stopped by what is on disk, a file where a folder is needed and a folder holding just a
    // hidden file.
    const Case cases[] = {
        { "Media/../x.compo", "Invalid document path \"Media/../x.compo\": \"..\" is not a plain name" },
        { "Show/../Media/x.compo", "Invalid document path \"Show/../Media/x.compo\": \"..\" is not a plain name" },
        { "Media/./x.compo", "Invalid document path \"Media/./x.compo\": \".\" is not a plain name" },
        { "Media/C:/x.compo", "Invalid document path \"Media/C:/x.compo\": \"C:\" is not a plain name" },
        { "Nowhere/x.compo", "Missing media directory \"Nowhere\"" },
        { "Media/taken.compo/x.compo", media.getChildFile ("taken.compo").getFullPathName() + " is not a directory, but a file. Please clean your local media directory first" },
        { "Media/Busy/x.compo", media.getChildFile ("Busy/x.compo").getFullPathName() + " is a directory that is not empty. Please clean your local media directory first" },
    };
    for (const auto& c : cases)
    {
        {
            // The data thread adds reports too, hence the lock. Clearing them lets each case
            // expect exactly one error.
            const juce::ScopedLock sl (reportsLock);
            reports.clear();
        }
        receive (c.path, "intruder");
        EXPECT_EQ (errors(), juce::StringArray (c.error)) << c.path;
        EXPECT_EQ (mediaListing(), before) << c.path;
    }
    // mediaListing() leaves out hidden files, so the loop above would not notice the loss of this
    // one.
    EXPECT_TRUE (media.getChildFile ("Busy/x.compo/.hidden").existsAsFile());

    // An empty folder holds nothing to lose, so it gives way to a file of the same name.
    receive ("Media/Empty/y.compo", "in place of an empty folder");
    EXPECT_TRUE (media.getChildFile ("Empty/y.compo").existsAsFile()) << errors().joinIntoString ("\n");
}

//==============================================================================
/**
    This program on 127.0.0.1:5186 with the project "Media/Show/Main.compo", and a second program
    (SessionPeer) on 127.0.0.1:5187 with an empty "Media"; both read the same key file.
*/
class SessionNetwork : public SessionService
{
protected:
    // The folders of both programs and the key file are made before either program runs. This
    // program listens first, and the peer starts last, so the peer can reach it from the
    // beginning.
    void SetUp() override
    {
        folders.file ("Media/Show/Main.compo", compoFile ("\"main\""));
        peerFolder = folders.folder ("peer");
        folders.folder ("peer/Media");
        keyFile = folders.root.getChildFile ("network.key");
        sessionTestSupport::writeKeyFile (keyFile, "the session tests' shared key");
        SessionService::SetUp();
        start();
        onData ([this] {
            security = sessionTestSupport::makeSecurity (data.getExecutionContext(), keyFile);
            ASSERT_NE (security, nullptr);
            vimor::setSessionSecurity (security);
            server.setSecurity (security);
            ASSERT_TRUE (server.start (data.getExecutionContext())) << server.lastStatus;
        });
        // Stream flags of 0 capture no output, so the peer cannot block on a pipe that nobody
        // reads.
        ASSERT_TRUE (peer.start (juce::StringArray { juce::String (VIMOR_SESSION_PEER), juce::String ("5187"), peerFolder.getFullPathName(), keyFile.getFullPathName() }, 0));
        // Waiting ends when the file appears, the peer exits or 20 seconds pass. The text then
        // decides: a peer that could not listen writes "failed", and a missing file reads as an
        // empty string.
        const auto end = juce::Time::getMillisecondCounter() + 20000;
        while (! peerFolder.getChildFile ("ready").exists() && peer.isRunning() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (20);
        ASSERT_EQ (peerFolder.getChildFile ("ready").loadFileAsString(), "ready");
    }

    // The peer writes its reports only as it ends, so the wait comes before they are printed. The
    // server is stopped on the data thread, which has to happen before the base TearDown(). The
    // security is then cleared for the tests that follow.
    void TearDown() override
    {
        peerFolder.getChildFile ("stop").create();
        peer.waitForProcessToFinish (20000);
        if (HasFailure())
            std::cout << "Peer reports:\n"
                      << peerFolder.getChildFile ("reports.txt").loadFileAsString() << std::endl;
        onData ([this] { server.stop (data.getExecutionContext()); });
        vimor::setSessionSecurity (nullptr);
        SessionService::TearDown();
    }

    /** Calls the peer's data service from this data thread (which keeps processing meanwhile);
        the result's text, "<none>" without one. */
    juce::String callPeer (qel::RemoteCall& call)
    {
        juce::String text ("<none>");
        onData ([&] {
            vimor::SessionServerClient client;
            client.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", 5187));
            if (! client.waitForConnection (5000))
            {
                text = "<not connected>";
                return;
            }
            // The peer may need this program while it works, as a join asks it for the session.
            // The data thread must go on processing during the call, or both sides would wait for
            // each other.
            std::unique_ptr<qel::Object> result (client.getDataProcessor()->call (call, 20000));
            if (auto* status = dynamic_cast<qel::SuccessStatus*> (result.get()))
                text = status->toString();
            else if (auto* session = dynamic_cast<vimor::Session*> (result.get()))
                text = "session " + session->getFriendlyName() + " (" + session->projectFile.path.getValue() + "): " + describeServers (*session);
            else if (result != nullptr)
                text = result->toString();
            client.stopThread (6000);
        });
        return text;
    }

    static juce::String describeServers (const vimor::Session& session)
    {
        juce::StringArray names;
        for (int i = 0; i < session.servers.size(); ++i)
            names.add (session.servers.get (i)->hostName.getValue() + ":" + juce::String (session.servers.get (i)->address.port.getValue()));
        return names.joinIntoString (", ");
    }

    /** The peer's media folder, relative paths sorted. */
    juce::StringArray peerListing()
    {
        // Unlike mediaListing(), this one includes hidden files, so a stray one would show up as
        // well.
        juce::StringArray names;
        const auto peerMedia = peerFolder.getChildFile ("Media");
        for (const auto& entry : juce::RangedDirectoryIterator (peerMedia, true, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getRelativePathFrom (peerMedia));
        names.sort (false);
        return names;
    }

    // The peer's working folder holds its Media and the files ready, stop and reports.txt, through
    // which the two programs signal each other.
    juce::File peerFolder, keyFile;
    std::shared_ptr<qel::NetworkSecurity> security;
    sessionTestSupport::SessionTestServer server { 5186 };
    juce::ChildProcess peer;
};

// One test: both programs listen on fixed ports.
TEST_F (SessionNetwork, AJoinSharesServersAndProjectALeaveForAStrangerClearsTheSessionAndOnlyKeyHoldersAreHeard)
{
    // The steps build on each other: the peer joins and receives the project, answers with the
    // shared session, pushes nothing when nothing is asked, and loses its session through a leave.
    // Messages that must have no effect follow, and the peer's reports are read last, once it has
    // ended.
    const auto computer = vimor::getSessionComputerName();
    vimor::JoinSessionRemoteCall join;
    onData ([&] {
        auto* session = makeSession (computer);
        auto* project = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Media/Show/Main.compo"));
        ASSERT_NE (project, nullptr);
        ASSERT_TRUE (project->open ({}));
        session->projectFile.setFile (project);
        join.session.set (session, false);
    });
    // This describes the joining program, the peer. Both programs have the same host name, so port
    // 5187 alone tells them apart. The two lists below name this program as the one to ask.
    join.serverInformation.hostName.setValue (computer, false);
    join.serverInformation.address.host.setValue ("127.0.0.1", false);
    join.serverInformation.address.port.setValue (5187, false);
    join.hostNames.append (new qel::HostIdentifier (computer), false);
    join.serverAddresses.append (new qel::NetworkAddress ("127.0.0.1", 5186), false);

    EXPECT_EQ (callPeer (join), "success");
    const auto expected = computer + ":5186, " + computer + ":5187";
    juce::String here;
    // The join can return before the new server list arrives here, so the list is polled for up to
    // 5 seconds, with each look taken on the data thread.
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (here != expected && juce::Time::getMillisecondCounter() < end)
        onData ([&] { here = describeServers (*data.getDataRoot()->getSession()); });
    EXPECT_EQ (here, expected) << "the joining program mirrored the new list here";
    EXPECT_EQ (peerListing(), juce::StringArray ({ "Show", "Show/Main.compo" }));
    EXPECT_TRUE (peerFolder.getChildFile ("Media/Show/Main.compo").loadFileAsString().contains ("main"));

    vimor::RequestSessionDumpRemoteCall request;
    onData ([&] { request.session.set (data.getDataRoot()->getSession(), false); });
    EXPECT_EQ (callPeer (request), "session " + computer + " Session (Media/Show/Main.compo): " + expected) << "the peer holds the same list and project";

    const auto peerProject = peerFolder.getChildFile ("Media/Show/Main.compo");
    const auto written = peerProject.getLastModificationTime();
    vimor::DumpSessionRemoteCall nothing (false, false);
    EXPECT_EQ (callPeer (nothing), "success");
    onData ([] {});
    EXPECT_EQ (peerProject.getLastModificationTime(), written);

    // The peer has no server stranger:4000, yet it drops its whole session along with the error.
    // The request that succeeded before is therefore refused afterwards.
    vimor::LeaveSessionRemoteCall leave ("stranger", 4000);
    EXPECT_EQ (callPeer (leave), "error: Server stranger:4000 was not part of session " + computer + " Session");
    EXPECT_TRUE (callPeer (request).startsWith ("error: Server " + computer + " is not part of session ")) << "the peer has no session any more";

    // A peer without the key gets no answer, and a path out of the media directory writes nothing.
    const auto before = peerListing();
    onData ([&] {
        auto wrong = std::make_shared<qel::NetworkSecurity>();
        const juce::String key ("not the session tests' key");
        wrong->setKey (key.toRawUTF8(), key.getNumBytesAsUTF8());
        // The same messages are accepted here as for the other programs, so the key is the one
        // difference.
        vimor::acceptSessionMessages (*wrong);
        qel::NetworkClient intruder;
        intruder.getConnection().setSecurity (wrong);
        intruder.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", 5187));
        EXPECT_FALSE (intruder.waitForConnection (1500));
        vimor::DocumentContentMessage message;
        message.path.setValue ("Media/x.compo", false);
        message.content.set (new TestCompo(), false);
        // Posted although no connection came up. The pause gives a wrong delivery time to happen,
        // and the peer's reports are searched for this path at the end.
        intruder.getConnection().getOrCreateProcessor ("data", "data")->postMessage (message, nullptr);
        juce::Thread::sleep (300);
        intruder.stopThread (2000);
    });

    onData ([&] {
        vimor::SessionServerClient client;
        client.connect (qel::HostIdentifier ("127.0.0.1"), qel::NetworkAddress ("127.0.0.1", 5187));
        ASSERT_TRUE (client.waitForConnection (5000));
        // This link uses the shared key, so the paths themselves are tested. The messages are
        // posted, not called, so a refusal shows up in the peer's reports and not as an answer.
        for (auto* path : { "Media/../x.compo", "Media/Show/../../x.compo", "Nowhere/x.compo" })
        {
            vimor::DocumentContentMessage message;
            message.path.setValue (path, false);
            message.content.set (new TestCompo(), false);
            client.getDataProcessor()->postMessage (message, nullptr);
        }
        // Posting only queues a message, so the client waits until they are sent before its thread
        // stops. The pause gives the peer time to handle them.
        client.getConnection().waitUntilAllMessagesSent (2000);
        juce::Thread::sleep (300);
        client.stopThread (6000);
    });
    EXPECT_EQ (peerListing(), before);

    // The peer is stopped already here because its reports exist only once it has ended.
    // TearDown() can repeat both steps, as the file is there and the process is gone.
    peerFolder.getChildFile ("stop").create();
    peer.waitForProcessToFinish (20000);
    const auto peerReports = peerFolder.getChildFile ("reports.txt").loadFileAsString();
    EXPECT_TRUE (peerReports.contains ("Error: Missing media directory \"Nowhere\"")) << peerReports;
    EXPECT_TRUE (peerReports.contains ("Error: Invalid document path \"Media/../x.compo\"")) << peerReports;
    // The refused paths do not contain this text, since "Media/../x.compo" has ".." in between. A
    // match would point to the message sent with the other key.
    EXPECT_FALSE (peerReports.contains ("Media/x.compo")) << "the intruder's message never arrived";
    EXPECT_FALSE (peerReports.contains ("Could not load current project")) << "the joining program opened the project it received";
}

} // namespace sessionTest
