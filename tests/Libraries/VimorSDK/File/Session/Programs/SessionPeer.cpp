// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A second program for the session tests: a data service whose media directory "Media" is
// <folder>/Media, listening for session peers on 127.0.0.1:<port> with the key in <key file>.
// It writes <folder>/ready once listening and, when <folder>/stop appears (or after two
// minutes), writes the data thread's reports to <folder>/reports.txt and ends.
//     SessionPeer <port> <folder> <key file>
#include "../../DocumentTestSupport.h"
#include "../SessionTestSupport.h"

#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateTextWriter.h"

// Runs a data service and a session server in one process while main() polls for the stop file.
// Work on the server and the session is handed to the data thread with runOn(), and main() itself
// handles only files and time. The configuration is set before start(), and the server starts
// after it because that step runs on the data thread. The exit code is 0 after listening, 1 when
// the server could not start and 2 when arguments are missing.
int main (int argc, char* argv[])
{
    if (argc < 4)
        return 2;
    const int port = juce::String (argv[1]).getIntValue();
    const juce::File folder (juce::String::fromUTF8 (argv[2]));
    const juce::File keyFile (juce::String::fromUTF8 (argv[3]));
    documentTestSupport::ensureDocumentClasses();
    sessionTestSupport::redeclareSessionClasses();

    int result = 0;
    {
        // This inner scope ends the program and the service before the shared session security is
        // dropped below.
        vimor::DataService data;
        fileTestSupport::DataTestProgram program ({ &data });
        juce::CriticalSection reportsLock;
        juce::StringArray reports;
        data.getExecutionContext().addView (new serviceTestSupport::LockedRecordingView (reports, reportsLock));
        data.setConfigurationSetup ([&] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            configuration.addMediaDirectory ("Media", folder.getChildFile ("Media"), false);
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            // A server entry with this computer's name counts as local only on this port, so the
            // service has to know its own.
            configuration.localServerPort.setValue (port, true);
            return true;
        });
        data.start();

        sessionTestSupport::SessionTestServer server (port);
        bool started = false;
        serviceTestSupport::runOn (data, [&] {
            auto security = sessionTestSupport::makeSecurity (data.getExecutionContext(), keyFile);
            vimor::setSessionSecurity (security);
            server.setSecurity (security);
            started = security != nullptr && server.start (data.getExecutionContext());
        });
        // Written in both cases, so that a waiting program does not sit out its time limit when
        // listening failed.
        folder.getChildFile ("ready").replaceWithText (started ? "ready" : "failed");
        result = started ? 0 : 1;

        const auto end = juce::Time::getMillisecondCounter() + 120000;
        while (started && ! folder.getChildFile ("stop").exists() && juce::Time::getMillisecondCounter() < end)
        {
            serviceTestSupport::runOn (data, [&] { server.updateConnections(); });
            juce::Thread::sleep (20);
        }
        // The session goes into the reports before it is cleared, and the server stops while the
        // data thread still runs.
        serviceTestSupport::runOn (data, [&] {
            if (auto* session = data.getDataRoot()->getSession())
                data.getExecutionContext().information ("Session at the end: " + qel::toText (*qel::saveObjectToState (*session, true)));
            server.stop (data.getExecutionContext());
            data.getDataRoot()->session.set (nullptr, true);
        });
        data.stop (10000);
        const juce::ScopedLock sl (reportsLock);
        folder.getChildFile ("reports.txt").replaceWithText (reports.joinIntoString ("\n"));
    }
    vimor::setSessionSecurity (nullptr);
    return result;
}
