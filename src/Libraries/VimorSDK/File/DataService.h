// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace qel
{
class ToGroupIssueExecutionContextView;
}

namespace platform
{
class DirectoryWatcher;
}

namespace vimor
{
class DataRootDirectory;
class Document;
class File;

/**
    The service "data": it owns the object space "data", whose root is the data root directory,
    and is the only thread on which files, media directories and their configuration change. Other
    services read a mirror of the space and post file messages here.

    Each step processes the queued messages, steps the data root's tasks, beats the data root's
    `alive` every 500 ms, runs the automatic-reload pass over the media directories every 100 ms and
    checks the most recently queued file. When automatic saving is enabled, the documents edited
    since the last automatic save are saved every configured number of minutes. Between steps the thread sleeps until a message arrives
    or the next of those deadlines is due.

    The folders of listed directories are watched for file events: the automatic-reload pass
    examines only the files of folders that had an event in the last 1500 ms (so that the
    up-to-date throttle of 1000 ms cannot swallow one), and every file of folders that cannot be
    watched.

    @code
    vimor::DataService data;
    data.setConfigurationSetup ([] (vimor::DataService&, vimor::DataRootDirectory& root) { ...; return true; });
    data.start();
    ...
    data.stop (5000);      // saves the configuration "Data"
    @endcode
*/
class DataService : public qel::Service
{
    QEL_OBJECT (DataService, qel::Service)

public:
    /** The program's set-up of the configuration, run at start after "Data" is loaded; false
        ends the start. */
    using ConfigurationSetup = std::function<bool (DataService&, DataRootDirectory&)>;

    /** Declares dataSpace and documentsWithUnsavedChanges. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The service "data" with its space "data" (still without root); the times are now. */
    DataService();
    /** Empties the space. */
    ~DataService() override;

    /** Replaces the built-in set-up (the standard packs "Standard Pack", "Examples" and
        "Features" beside the program) by setup. Before start. */
    void setConfigurationSetup (ConfigurationSetup setup);

    qel::ExecutionContext& getExecutionContext() override { return executionContext; }
    /** This service. */
    qel::ObjectSpaceScope* getObjectSpaceScope (qel::Service* askingService) override;
    /** dataSpace for "data", else null. */
    qel::ObjectSpace* findObjectSpace (const juce::String& name) override;
    /** Builds the data root, loads "Data", runs the set-up and opens the media directories. */
    bool initializeThread() override;
    /** One step of the data thread; always true. */
    bool step() override;
    /** Sleeps until a message arrives or the next periodic job is due. */
    void waitForNextStep() override;
    /** Stops mirroring, detaches the issues view, saves "Data", then the base stop. */
    void finalizeThread() override;

    /** The data root, or null before start. */
    DataRootDirectory* getDataRoot() const;
    /** Adds document to documentsWithUnsavedChanges, notified, unless it is already there. Data
        thread. */
    void addDocumentWithUnsavedChanges (Document* document);
    /** Runs the automatic save of each waiting document that still exists, in order, then empties
        documentsWithUnsavedChanges. Data thread. */
    void autoSaveDocuments();
    /** Sets the wall-clock time (ms since the epoch) of the last automatic save; the next is due
        the configured number of minutes later. Data thread. */
    void setLastAutoSaveTime (std::int64_t timeMs) noexcept { lastAutoSaveTime = timeMs; }
    /** Moves file to the end of the queue of files to check. Data thread. */
    void queueFileCheck (File* file);
    /** The files waiting for a modification check, most recent last. */
    qel::ObjectSelection& getFilesToCheck() noexcept { return filesToCheck; }
    /** Saves the data root's configuration as "Data"; nothing without data root. */
    void saveDataConfiguration();
    /** Saves the data root's session as the configuration "Session"; nothing without data root. */
    void saveSessionConfiguration();
    /** Loads the configuration "Session" and, when it holds a session, asks its other servers (the
        master alone when set) for the session's state; reports when this computer is no member. */
    void restoreSession();
    /** Forwards to the session's other servers the processed messages it shares. */
    void onMessagesProcessed (std::vector<qel::Message*>& messages) override;
    /** Counts a user registration for the file of uid that waits for its file (delta +1), or one
        that stopped waiting (delta -1). Data thread. */
    void countWaitingUserRegistration (std::uint64_t uid, int delta);
    /** Whether a user registration for the file of uid waits for its file; a removal waits
        behind it. Data thread. */
    bool hasWaitingUserRegistration (std::uint64_t uid) const;
    /** Whether modification checks are suspended (while "Data" is applied, during moves). */
    bool areFileChecksSuspended() const noexcept { return fileChecksSuspended; }
    /** Suspends or resumes modification checks. Data thread. */
    void setFileChecksSuspended (bool suspended) noexcept { fileChecksSuspended = suspended; }

    /** The object space "data". */
    qel::ObjectSpace dataSpace;
    /** Documents edited since their last save, waiting for the next automatic save. */
    qel::ObjectSelection documentsWithUnsavedChanges;

private:
    qel::ExecutionContext executionContext;
    qel::ToGroupIssueExecutionContextView* issuesView = nullptr;
    bool fileChecksSuspended = false;
    qel::ObjectSelection filesToCheck;
    std::int64_t lastAliveTime, lastAutoSaveTime, lastRefreshTime;
    ConfigurationSetup configurationSetup;
    std::map<std::uint64_t, int> waitingUserRegistrations;

    class FileEventThread;
    std::unique_ptr<platform::DirectoryWatcher> watcher;
    std::unique_ptr<FileEventThread> fileEventThread;
    std::map<juce::String, int> watchedFolders;   // folder -> watch id, -1 when it cannot be watched
    std::map<int, juce::String> foldersOfWatches; // watch id -> folder
    std::map<juce::String, std::int64_t> folderEventTimes;

    void openMediaDirectories();
    std::int64_t computeNextDeadline() const;
    void runAutoReloadPass (DataRootDirectory& root, std::int64_t now);
    bool needsExamination (File& file, std::int64_t now);
    void startWatching();
    void stopWatching();
};

/** Whether the calling thread's service is a data service. */
bool isDataServiceThread();
/** The calling thread's service when it is a data service, else null. */
DataService* getCurrentDataService();
/** Calls f on file and then, depth first, on every file below it (parents before children). */
void forEachFileDepthFirst (File& file, const std::function<void (File&)>& f);

} // namespace vimor
