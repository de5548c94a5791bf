// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/File/Session/SessionRemoteCalls.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Reporting/TextExecutionContextView.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Platform/DirectoryWatcher.h"

#include <algorithm>
#include <utility>

namespace vimor
{
namespace dataServiceTimes
{
// Runs the data thread: it builds the data root, keeps media files checked and reloaded, saves
// edited documents on a timer and passes shared messages on to the session's servers.
// initializeThread has to set the root before step has anything to work on. step then compares the
// clock with three stored times, and computeNextDeadline derives the sleep of waitForNextStep from
// the same times, so the two must be changed together. File events come from a second thread,
// which collects watch ids under a lock and wakes this one; runAutoReloadPass turns the ids into
// folder times that needsExamination reads.
constexpr std::int64_t alivePeriodMs = 500;
constexpr std::int64_t refreshPeriodMs = 100;
// Counted from the pass that took the event, not from the event itself. An event taken at 10000 ms
// keeps its folder's files under examination in the passes up to and including 11500 ms.
constexpr std::int64_t eventMemoryMs = 1500;

/** Runs the depth-first modification check of the "Load cache for " sections. */
void loadCacheFor (qel::ExecutionContext& context, File& directory)
{
    context.beginSection ("Load cache for " + directory.getNativeFile().getFullPathName());
    forEachFileDepthFirst (directory, [] (File& file) { file.checkModificationTime(); });
    context.endSection();
}
} // namespace dataServiceTimes

/** Waits for file events and wakes the data thread up; the events wait for the data thread's next
    automatic-reload pass. */
class DataService::FileEventThread : public juce::Thread
{
public:
    // Holds plain references to both objects, so the thread must have stopped before the watcher
    // or the service goes away; stopWatching keeps that order.
    FileEventThread (DataService& owner, platform::DirectoryWatcher& events)
        : juce::Thread ("Data file events"), service (owner), watcher (events)
    {
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            if (! watcher.waitForChanges (50)) // short, so that stopping does not wait long
                continue;
            auto ids = watcher.takeChangedWatches();
            {
                // The inner scope releases the lock before wakeUp, so the data thread can collect
                // the ids without waiting for this thread.
                const juce::ScopedLock sl (lock);
                changed.insert (changed.end(), ids.begin(), ids.end());
            }
            service.wakeUp();
        }
    }

    /** The watch ids with events since the last call. */
    std::vector<int> take()
    {
        const juce::ScopedLock sl (lock);
        // Reads and empties the list under one lock, so an id added by run is handed out once and
        // none is lost between the two. An id may occur twice when its folder had events in
        // several rounds.
        return std::exchange (changed, {});
    }

private:
    DataService& service;
    platform::DirectoryWatcher& watcher;
    juce::CriticalSection lock;
    std::vector<int> changed;
};

void DataService::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DataService::dataSpace, "ObjectSpace", "dataSpace");
    c.variable (&DataService::documentsWithUnsavedChanges, "Selection(Document)", "documentsWithUnsavedChanges");
}

DataService::DataService() : qel::Service ("data"), dataSpace ("data")
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
    // This selection is not among the variables of declareVariables, so it gets its parent by
    // hand.
    filesToCheck.setParent (this);
    // Starting at the current time means the first automatic save comes a full interval after
    // construction, not in the first step.
    lastAliveTime = lastAutoSaveTime = lastRefreshTime = juce::Time::currentTimeMillis();
}

DataService::~DataService()
{
    // Does nothing if finalizeThread has already stopped the watching. Otherwise the event thread
    // has to end here, since it calls wakeUp on this object.
    stopWatching();
    // Both selections are emptied before the space, so neither still lists an object while the
    // space is being cleared.
    filesToCheck.clear (false);
    documentsWithUnsavedChanges.clear (false);
    dataSpace.clear();
}

void DataService::setConfigurationSetup (ConfigurationSetup setup)
{
    configurationSetup = std::move (setup);
}

qel::ObjectSpaceScope* DataService::getObjectSpaceScope (qel::Service*)
{
    return this;
}

qel::ObjectSpace* DataService::findObjectSpace (const juce::String& name)
{
    return name == "data" ? &dataSpace : nullptr;
}

DataRootDirectory* DataService::getDataRoot() const
{
    // Null while the space has no root, which is why the callers that can run early test the
    // result.
    return qel::dynamicCast<DataRootDirectory> (dataSpace.getRootObject());
}

bool DataService::initializeThread()
{
    if (! qel::Service::initializeThread())
        return false;

    auto& context = executionContext;
    auto* program = qel::getProgram();

    auto* root = new DataRootDirectory();
    // Raised before the root is set and lowered after the set-up, so code that asks
    // areFileChecksSuspended sees a suspension while the configuration is still changing.
    fileChecksSuspended = true;
    dataSpace.setRootObject (*root, true);

    if (program != nullptr && ! program->loadConfiguration (context, "Data", root->configuration))
        return false;

    // A set-up given by the program replaces the built-in packs entirely; the two are not
    // combined.
    if (configurationSetup)
    {
        if (! configurationSetup (*this, *root))
            return false;
    }
    else
        root->configuration.configureBuiltinMediaDirectories (context, { "Standard Pack", "Examples", "Features" }, {});

    fileChecksSuspended = false;
    // The view writes to the root's issues, so it needs the root to exist here and is removed in
    // finalizeThread while the root is still there.
    issuesView = new qel::ToGroupIssueExecutionContextView (root->issues);
    executionContext.addView (issuesView);

    startWatching();
    // The order matters from here on: the configuration is applied to the media directories before
    // openMediaDirectories walks their list, and the session is restored last, when the files are
    // open.
    root->mediaDirectories.checkModificationTime();
    root->applyMediaDirectoriesConfiguration();
    stepSpaceMirrorers();
    openMediaDirectories();
    restoreSession();
    return true;
}

void DataService::openMediaDirectories()
{
    auto& context = executionContext;
    auto& directories = getDataRoot()->mediaDirectories.files;
    for (int i = 0; i < directories.size(); ++i)
    {
        auto* directory = directories.get (i);
        // This pack is walked completely, whereas the other directories get a check of their own
        // level and a full walk of four named sub-folders. The match is by friendly name, so a
        // renamed pack takes the second route.
        if (directory->getFriendlyName() == "Standard Pack")
        {
            dataServiceTimes::loadCacheFor (context, *directory);
            if (auto* visualizer = directory->findChildByName ("Visualizer"))
            {
                context.beginSection ("Loading Visualizer Compos");
                // The children are counted after this call, so those it brings in get their user
                // too.
                visualizer->ensureIsUpToDate();
                for (int j = 0; j < visualizer->getNumChildren(); ++j)
                    visualizer->getChild (j)->addUser (nullptr);
                context.endSection();
            }
            continue;
        }

        context.beginSection ("Load media directory " + directory->getFriendlyName());
        directory->checkModificationTime();
        for (auto* name : { "LUT", "ISF", "ISFGenerator", "Modules" })
            if (auto* child = directory->findChildByName (name))
                dataServiceTimes::loadCacheFor (context, *child);
        context.endSection();
    }
}

bool DataService::step()
{
    qel::Service::step();

    auto* root = getDataRoot();
    if (root == nullptr)
        return true;

    root->tasks.step();

    // A project that was missing is looked for again.
    if (auto* project = root->getSessionProjectFile(); project != nullptr && project->file.get() == nullptr && project->path.getValue().isNotEmpty())
        project->resolveFile (true);

    const auto now = juce::Time::currentTimeMillis();
    if (now - lastAliveTime > dataServiceTimes::alivePeriodMs)
    {
        qel::VolatileTransactionBuilder guard (root->alive);
        root->alive.setValue (root->alive.getValue() + 1, true);
        lastAliveTime = now;
    }

    auto& autoSave = root->configuration.autoSave;
    // Whole seconds are compared with a strict greater-than. With a frequency of 5 the limit is
    // 300, so the save starts once 301000 ms have passed; computeNextDeadline adds 1000 ms for the
    // same reason.
    if (autoSave.enable.getValue() && (now - lastAutoSaveTime) / 1000 > (std::int64_t) autoSave.frequency.getValue() * 60)
    {
        autoSaveDocuments();
        lastAutoSaveTime = now;
    }

    if (now - lastRefreshTime > dataServiceTimes::refreshPeriodMs)
    {
        runAutoReloadPass (*root, now);
        lastRefreshTime = now;
    }

    // The count from before the check also feeds the working flag below: a step that checks the
    // last queued file still reports working, and the next step clears it.
    const auto numQueued = filesToCheck.size();
    if (numQueued > 0)
    {
        // The newest entry is taken first, one per step, so messages are processed between two
        // checks. An entry that is no longer a File is dropped without a check.
        if (auto* file = qel::dynamicCast<File> (filesToCheck.get (numQueued - 1)))
            file->checkModificationTime();
        // The size is read again because the check itself may have changed the queue.
        if (filesToCheck.size() > 0)
            filesToCheck.removeAt (filesToCheck.size() - 1, true);
    }

    bool taskRunning = false;
    for (int i = 0; i < root->tasks.tasks.size(); ++i)
        if (auto* task = root->tasks.tasks.get (i); task->getState() == qel::TaskState::running && ! task->isPaused())
            taskRunning = true;
    root->working.setValue (taskRunning || numQueued > 0, true);
    return true;
}

std::int64_t DataService::computeNextDeadline() const
{
    // The extra millisecond matches the strict comparisons in step. With a last refresh at 1000 ms
    // the deadline is 1101, the first time at which the difference exceeds 100.
    auto next = std::min (lastAliveTime + dataServiceTimes::alivePeriodMs, lastRefreshTime + dataServiceTimes::refreshPeriodMs) + 1;
    if (auto* root = getDataRoot(); root != nullptr && root->configuration.autoSave.enable.getValue())
        next = std::min (next, lastAutoSaveTime + (std::int64_t) root->configuration.autoSave.frequency.getValue() * 60000 + 1000);
    return next;
}

void DataService::waitForNextStep()
{
    // Files still waiting mean the next step has work at once, so there is no sleep.
    if (filesToCheck.size() > 0)
        return;
    const auto waitMs = computeNextDeadline() - juce::Time::currentTimeMillis();
    if (waitMs <= 0)
        return;
    // The refresh period normally keeps the wait near 100 ms. These are wall-clock times, though,
    // and if the clock is set back the difference can grow large, so it is capped at a minute
    // before the cast to int.
    setIdleWaitLimit ((int) std::min<std::int64_t> (waitMs, 60000));
    qel::Service::waitForNextStep();
    // The limit belongs to this one wait and is taken back, so it does not affect a later wait of
    // the base class.
    setIdleWaitLimit (-1);
}

void DataService::startWatching()
{
    watcher = std::make_unique<platform::DirectoryWatcher>();
    // Without a watcher no event thread exists, and needsExamination then lets through whatever
    // passes its first two tests.
    if (! watcher->isAvailable())
        return;
    fileEventThread = std::make_unique<FileEventThread> (*this, *watcher);
    fileEventThread->startThread();
}

void DataService::stopWatching()
{
    // The thread uses the watcher in its loop, so it is stopped and destroyed first. Its waits
    // last 50 ms, well within the time allowed here.
    if (fileEventThread != nullptr)
        fileEventThread->stopThread (2000);
    fileEventThread.reset();
    watcher.reset();
    // Watch ids mean nothing without the watcher that gave them, so the three maps are dropped
    // together with it.
    watchedFolders.clear();
    foldersOfWatches.clear();
    folderEventTimes.clear();
}

void DataService::runAutoReloadPass (DataRootDirectory& root, std::int64_t now)
{
    if (fileEventThread != nullptr)
        for (auto id : fileEventThread->take())
            if (auto found = foldersOfWatches.find (id); found != foldersOfWatches.end())
                folderEventTimes[found->second] = now;

    forEachFileDepthFirst (root.mediaDirectories, [this, now] (File& file) {
        if (needsExamination (file, now))
            file.checkAutoReload();
    });
    // Missing files are checked in each pass, with no event needed.
    root.missingFiles.checkAutoReload();
}

bool DataService::needsExamination (File& file, std::int64_t now)
{
    auto* compositeFile = qel::dynamicCast<CompositeFile> (&file);
    const bool composite = compositeFile != nullptr;
    if (composite && compositeFile->isCacheOutOfDate())
        return true; // its pass writes the cache
    if (! composite && ! file.autoReload.getValue())
        return false; // nothing to do for it

    const auto path = file.getNativeFile();
    if (path == juce::File() || fileEventThread == nullptr)
        return true;

    // A folder is judged by its own events, any other file by those of its parent. For
    // /media/Pack/a.wav the key is /media/Pack, and for the folder /media/Pack/Sub it is
    // /media/Pack/Sub itself.
    const bool isFolder = composite && path.isDirectory();
    const auto folder = (isFolder ? path : path.getParentDirectory()).getFullPathName();
    auto watched = watchedFolders.find (folder);
    if (watched == watchedFolders.end())
    {
        // Watches are added when the walk visits the folder itself, not one of its files. A folder
        // with an outdated cache returns further up and is not yet watched, so its files are
        // examined until it is.
        if (! isFolder)
            return true;
        const auto id = watcher->watch (folder.toStdString());
        // A failed watch is stored as well, so it is not tried again in each pass; the negative id
        // then makes the test below examine the folder's files.
        watched = watchedFolders.emplace (folder, id).first;
        if (id >= 0)
            foldersOfWatches[id] = folder;
        return true;
    }
    if (watched->second < 0)
        return true;
    const auto event = folderEventTimes.find (folder);
    return event != folderEventTimes.end() && now - event->second <= dataServiceTimes::eventMemoryMs;
}

void DataService::finalizeThread()
{
    stopWatching();
    dataSpace.disableMirroring();
    if (issuesView != nullptr)
    {
        executionContext.removeView (issuesView);
        issuesView = nullptr;
    }
    // Saved while the root still exists and before the base class ends the thread.
    saveDataConfiguration();
    qel::Service::finalizeThread();
}

void DataService::addDocumentWithUnsavedChanges (Document* document)
{
    if (document != nullptr)
        documentsWithUnsavedChanges.add (document, true, true);
}

void DataService::autoSaveDocuments()
{
    // Entries whose document was deleted meanwhile read as null.
    std::vector<qel::ObjectReference> waiting;
    for (int i = 0; i < documentsWithUnsavedChanges.size(); ++i)
        if (auto* document = dynamic_cast<Document*> (documentsWithUnsavedChanges.get (i)))
            waiting.emplace_back (document);
    for (auto& reference : waiting)
        static_cast<Document*> (reference.get())->autoSave();
    documentsWithUnsavedChanges.clear (true);
}

void DataService::queueFileCheck (File* file)
{
    if (file == nullptr)
        return;
    // Removing first keeps a file in the queue once and makes it the newest entry, which step
    // checks next.
    filesToCheck.remove (file, true);
    filesToCheck.add (file, true, true);
}

void DataService::countWaitingUserRegistration (std::uint64_t uid, int delta)
{
    // A missing entry starts at 0. After +1, +1 and -1 the count is 1 and the entry stays; one
    // more -1 erases it. hasWaitingUserRegistration relies on this, as it tests for presence and
    // not for the number.
    auto& count = waitingUserRegistrations[uid];
    count += delta;
    if (count <= 0)
        waitingUserRegistrations.erase (uid);
}

bool DataService::hasWaitingUserRegistration (std::uint64_t uid) const
{
    return waitingUserRegistrations.find (uid) != waitingUserRegistrations.end();
}

void DataService::saveDataConfiguration()
{
    auto* root = getDataRoot();
    auto* program = qel::getProgram();
    if (root != nullptr && program != nullptr)
        program->saveConfigurationObject (*qel::getExecutionContext(), "Data", root->configuration);
}

void DataService::saveSessionConfiguration()
{
    auto* root = getDataRoot();
    auto* program = qel::getProgram();
    if (root != nullptr && program != nullptr)
        program->saveConfigurationObject (*qel::getExecutionContext(), "Session", root->session);
}

void DataService::restoreSession()
{
    auto* root = getDataRoot();
    auto* program = qel::getProgram();
    if (root == nullptr || program == nullptr)
        return;
    program->loadConfiguration (executionContext, "Session", root->session);
    auto* session = root->getSession();
    if (session == nullptr)
        return;

    // The two lists run in parallel: the name at an index belongs to the address at the same
    // index.
    juce::StringArray hostNames;
    std::vector<std::pair<juce::String, int>> addresses;
    const auto add = [&] (SessionServer* server) {
        if (server != nullptr && ! server->isLocal())
        {
            hostNames.add (server->hostName.getValue());
            addresses.emplace_back (server->address.host.getValue(), server->address.port.getValue());
        }
    };
    // With a master set, the other servers are not asked. If the master is this computer, the list
    // stays empty and no request is made.
    if (auto* master = session->masterServer.get())
        add (master);
    else
        for (int i = 0; i < session->servers.size(); ++i)
            add (session->servers.get (i));
    if (addresses.empty())
        return;

    qel::WeakPointer<Session> reference;
    reference.set (session, false);
    requestSessionDump (executionContext, *root, reference, hostNames, addresses);
    // The session is read again, since the answer to the request may have changed what the root
    // holds.
    if (auto* current = root->getSession(); current != nullptr && current->findLocalServer() == nullptr)
        executionContext.error (getSessionComputerName() + " has not been validated by session " + current->getFriendlyName() + ". Please leave and re-join the session.");
}

void DataService::onMessagesProcessed (std::vector<qel::Message*>& messages)
{
    auto* root = getDataRoot();
    auto* session = root != nullptr ? root->getSession() : nullptr;
    if (session == nullptr)
        return;
    std::vector<std::shared_ptr<qel::State>> forwarded;
    // Messages are turned into states here, on the data thread, so what is posted does not depend
    // on the message objects.
    for (auto* message : messages)
        if (message != nullptr && session->shouldForward (*message))
            forwarded.push_back (qel::saveObjectToState (*message, false));
    session->postStatesToServers (forwarded);
}

//==============================================================================
bool isDataServiceThread()
{
    return getCurrentDataService() != nullptr;
}

DataService* getCurrentDataService()
{
    return dynamic_cast<DataService*> (qel::getCurrentService());
}

void forEachFileDepthFirst (File& file, const std::function<void (File&)>& f)
{
    // Children are counted after f has run, so files that f adds to a folder are visited in the
    // same walk. The count is also read again in each round, because f may change it further down.
    f (file);
    if (file.getNumChildren() == 0)
        return;
    // A check reports a section per file: the debug output gets a folder's in one write, once
    // its files are done, instead of a write per file.
    const qel::DebugOutputBatch batch;
    for (int i = 0; i < file.getNumChildren(); ++i)
        if (auto* child = file.getChild (i))
            forEachFileDepthFirst (*child, f);
}

} // namespace vimor
