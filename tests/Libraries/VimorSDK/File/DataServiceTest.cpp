// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include <pthread.h>
#include <ctime>
#include <thread>

namespace dataServiceTest
{
using namespace fileTestSupport;

/** Records the thread on which its object changes. */
class ThreadRecorder : public qel::View
{
public:
    // Overwrites the previous value, so the recorder tells the thread of the latest change. The
    // value is atomic because the data thread writes it while the test's own thread reads it.
    void objectChanged (qel::Object*, qel::Object*) override { threadId = juce::Thread::getCurrentThreadId(); }
    std::atomic<juce::Thread::ThreadID> threadId { nullptr };
};

/** Records whether a Boolean was ever true. */
class TrueRecorder : public qel::View
{
public:
    void objectChanged (qel::Object* viewed, qel::Object*) override
    {
        // The flag is set here and not cleared again, so a true that lasts for a moment between
        // two looks of the test still counts. The cast leaves changes of other kinds of object
        // without effect.
        if (auto* flag = qel::dynamicCast<qel::Boolean> (viewed); flag != nullptr && flag->getValue())
            sawTrue = true;
    }
    std::atomic<bool> sawTrue { false };
};

/** Records the order in which files are checked. */
class CheckRecorder : public qel::View
{
public:
    CheckRecorder (std::vector<juce::String>& order, const juce::String& name) : order (order), name (name) {}
    void objectChanged (qel::Object*, qel::Object*) override { order.push_back (name); }
    // Held by reference, so several recorders can append to one list and their names end up in the
    // order of the changes. The vector has to outlive the recorders, and it has no lock: it is
    // read on the thread that writes it until the writing is over.
    std::vector<juce::String>& order;
    juce::String name;
};

using DataService = DataServiceFixture;

TEST_F (DataService, StartsMirrorsItsRootBeatsAndSavesItsConfigurationAtStop)
{
    // Added before start() because the media directories are opened there. The folder is not
    // created, so opening it has to produce the error line expected below.
    extraMediaDirectories.push_back ({ "X", folders.root.getChildFile ("nowhere") });
    start();
    ASSERT_NE (mirror.getRoot(), nullptr);
    EXPECT_TRUE (getReports().contains ("Section: [data]"));
    EXPECT_TRUE (getReports().contains ("Error: Missing Media Directory \"X\": " + folders.root.getChildFile ("nowhere").getFullPathName()));

    // The beat counter is read twice on the data thread, about 3 s apart. Accepting 4 to 8 beats
    // means a period of roughly 375 to 750 ms, which leaves room for a sleep that runs long or a
    // beat that falls just outside the interval.
    int aliveBefore = 0, aliveAfter = 0;
    onData ([&] { aliveBefore = data.getDataRoot()->alive.getValue(); });
    juce::Thread::sleep (3000);
    onData ([&] { aliveAfter = data.getDataRoot()->alive.getValue(); });
    EXPECT_GE (aliveAfter - aliveBefore, 4);
    EXPECT_LE (aliveAfter - aliveBefore, 8);

    // The file is looked for before and after stop(), so its existence afterwards shows that
    // stopping wrote it. Its text must also name the media directory "Show".
    const auto configurationFile = program->getConfigurationFile ("Data");
    EXPECT_FALSE (configurationFile.existsAsFile());
    data.stop (10000);
    EXPECT_TRUE (configurationFile.existsAsFile());
    EXPECT_TRUE (configurationFile.loadFileAsString().contains ("Show"));
}

TEST_F (DataService, OpensTheStandardPackWithItsVisualizersAndOtherMediaDirectoriesWithTheirCachedFolders)
{
    // The pack and its two compos are on disk before start(), since the test is about what opening
    // finds and loads by itself.
    const auto pack = folders.folder ("packs/Standard Pack");
    folders.file ("packs/Standard Pack/Visualizer/image.compo");
    folders.file ("packs/Standard Pack/Visualizer/video.compo");
    extraMediaDirectories.push_back ({ "Standard Pack", pack });
    folders.file ("Show/LUT/warm.cube");
    start();

    const auto reports = getReports();
    const auto packSection = reports.indexOf ("Section: Load cache for " + pack.getFullPathName());
    // indexOf gives -1 for a line that was not reported. With this index known to be 0 or more,
    // the "greater than" check that follows fails for a missing visualizer line as well as for one
    // reported too early.
    EXPECT_GE (packSection, 0);
    EXPECT_GT (reports.indexOf ("Section: Loading Visualizer Compos"), packSection);
    EXPECT_GE (reports.indexOf ("Section: Load media directory Show"), 0);
    EXPECT_GT (reports.indexOf ("Section: Load cache for " + show.getChildFile ("LUT").getFullPathName()), reports.indexOf ("Section: Load media directory Show"));
    onData ([&] {
        auto* visualizer = data.getDataRoot()->findFile ("Standard Pack/Visualizer", nullptr, false);
        // An ASSERT inside the lambda leaves the lambda alone, not the test. It is enough here
        // because nothing after the lambda uses the pointer.
        ASSERT_NE (visualizer, nullptr);
        ASSERT_EQ (visualizer->getNumChildren(), 2);
        // Opening the pack has to leave one user on both compos, image and video, although the
        // test itself never adds a user to them.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (visualizer->getChild (i)->numUsers.getValue(), 1);
        EXPECT_TRUE (data.getDataRoot()->findFile ("Show/LUT/warm.cube", nullptr, false) != nullptr) << "listed while opening";
    });
}

// Follows the two lists of the data root: filesToPreview, which keeps the order of the requests,
// and previewedFiles, which collects what is done until a request or a purge takes those files out
// of the queue.
TEST_F (DataService, PreviewRequestsQueueOnceAndDropWhatWasPreviewedBeforeThem)
{
    folders.file ("Show/b.txt");
    folders.file ("Show/c.txt");
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* a = root.findFile ("Show/sub/a.txt");
        auto* b = root.findFile ("Show/b.txt");
        auto* c = root.findFile ("Show/c.txt");
        root.requestPreview (a);
        root.requestPreview (b);
        root.requestPreview (c);
        EXPECT_EQ (root.filesToPreview.getObjects(), (std::vector<qel::Object*> { a, b, c }));

        // With a previewed and the queue at a, b, c, asking for b again drops a, which stands
        // before it. It does not queue b a second time, so b, c remain, and the list of previewed
        // files is emptied on the way.
        root.previewedFiles.add (a, true, true);
        root.requestPreview (b);
        EXPECT_EQ (root.filesToPreview.getObjects(), (std::vector<qel::Object*> { b, c })) << "only what stands before the file goes";
        EXPECT_EQ (root.previewedFiles.size(), 0);

        // Here c is previewed but stands behind b. The explicit purge removes it all the same and
        // leaves b, which has not been previewed, in the queue.
        root.previewedFiles.add (c, true, true);
        root.purgePreviewedFiles();
        EXPECT_EQ (root.filesToPreview.getObjects(), (std::vector<qel::Object*> { b }));
    });
}

TEST_F (DataService, FindsFilesByDataPathAndNativePathAndKeepsDataPathsInsideTheMediaDirectories)
{
    start();
    const auto a = show.getChildFile ("sub/a.txt");
    const auto outside = folders.root.getChildFile ("outside/b.txt");
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* file = root.findFile ("Show/sub/a.txt");
        ASSERT_NE (file, nullptr);
        EXPECT_EQ (file->getDataPath(), "Show/sub/a.txt");
        EXPECT_EQ (file->toString(), "Show/sub/a.txt");
        EXPECT_EQ (file->getNativeFile(), a);
        // The native path and the data path have to lead to the same object. Two objects for one
        // file would have separate users and modified flags.
        EXPECT_EQ (root.findFile (a.getFullPathName()), file);
        EXPECT_EQ (root.findFile (show.getFullPathName()), root.findFile ("Show"));
        // A backslash and a doubled slash in a data path count as one plain separator.
        EXPECT_EQ (root.findFile ("Show\\sub//a.txt"), file);
        EXPECT_EQ (root.findFile ("a.txt", file->getParentFile()), file) << "relative to the folder";
        EXPECT_EQ (root.findFile ("sub/a.txt", file), file) << "tried from the composite files above";
        // A bare name without a parent file is not searched for in the media directories; the two
        // lookups above work because they pass a file to start from.
        EXPECT_EQ (root.findFile ("demo.compo"), nullptr);
        EXPECT_EQ (root.findFile ("/Show/sub/a.txt"), nullptr) << "a leading / is a native path";
        // Data paths that climb out of their media directory give nothing, even though the native
        // path of outside/b.txt does find a file below. The second case goes down into sub first,
        // so comparing the start of the path would not be enough to refuse it.
        EXPECT_EQ (root.findFile ("Show/../outside/b.txt"), nullptr);
        EXPECT_EQ (root.findFile ("Show/sub/../../outside/b.txt"), nullptr);
        EXPECT_EQ (root.getRelativePath (file, qel::dynamicCast<vimor::CompositeFile> (root.findFile ("Show"))), "sub/a.txt");

        auto* external = root.findFile (outside.getFullPathName());
        ASSERT_NE (external, nullptr);
        // A file outside the media directories has no media directory name to begin its data path
        // with, so the path starts with the full native path of its folder.
        EXPECT_EQ (external->getDataPath(), outside.getParentDirectory().getFullPathName() + "/b.txt");
        EXPECT_EQ (root.findFile (outside.getFullPathName()), external);
        EXPECT_EQ (root.findFile (show.getFullPathName() + "/sub/../../outside/b.txt"), external) << "native paths are normalised";

        // With both flags true the lookup returns an entry for a file that is not on disk. Asking
        // again has to return that same entry and not a second one, and the missing file shows up
        // in the reports.
        auto* missing = root.findFile ("Show/none.txt", nullptr, true, true);
        ASSERT_NE (missing, nullptr);
        EXPECT_EQ (missing->getDataPath(), "Show/none.txt");
        EXPECT_EQ (root.findFile ("Show/none.txt", nullptr, true, true), missing);
    });
    EXPECT_TRUE (getReports().contains ("Missing file: Show/none.txt"));

    // This lookup runs on the test's thread against the mirror. It names a file that was not
    // looked up before, so finding it would require making a new entry, which is left to the data
    // thread.
    auto* mirrored = mirror.getRoot();
    ASSERT_NE (mirrored, nullptr);
    EXPECT_EQ (mirrored->findFile (folders.root.getChildFile ("outside/other.txt").getFullPathName()), nullptr) << "nothing is created off the data thread";
}

TEST_F (DataService, NewFilePathsResolveInsideTheirFolderOrReportWhy)
{
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        juce::String log;
        qel::ToStringExecutionContext context (&log);
        vimor::CompositeFile* parent = nullptr;

        // The extension is appended to the last name, so "Show/sub/x" with "compo" becomes x.compo
        // in the folder sub. The folder is handed back through the last argument, and success
        // writes nothing to the log.
        EXPECT_EQ (root.resolveNewFilePath (context, "Show/sub/x", "compo", &parent), show.getChildFile ("sub/x.compo"));
        EXPECT_EQ (parent, root.findFile ("Show/sub"));
        EXPECT_EQ (log, "");

        struct Case
        {
            const char* path;
            juce::String error;
        };
        // The first two paths fail on a folder along the way: New does not exist, and a.txt is a
        // file. The last two fail on the final name itself. The messages quote the path with its
        // extension already appended.
        for (auto& c : { Case { "Show/New/x", "Could not find New in Show/New/x.compo" },
                         Case { "Show/sub/a.txt/x", "Show/sub/a.txt is not a composite file in Show/sub/a.txt/x.compo" },
                         Case { "Show/..", "Invalid file name \"..\" in Show/.." },
                         Case { "Show/sub/", "Invalid file name \"\" in Show/sub/" } })
        {
            log.clear();
            // Paths ending in x get an extension. The other two are passed without one, so that
            // ".." and the empty name are judged as they stand and not as "...compo" or ".compo".
            const auto extension = juce::String (c.path).endsWith ("x") ? "compo" : "";
            EXPECT_EQ (root.resolveNewFilePath (context, c.path, extension, &parent), juce::File()) << c.path;
            EXPECT_EQ (log, "Error: " + c.error + "\n") << c.path;
        }
    });
}

TEST_F (DataService, EachFirstCheckReportsItsFilesOwnTime)
{
    // Neighbouring seconds and two times within one second, in the order the files are checked.
    const juce::Time times[] = { juce::Time (1999, 11, 31, 23, 59, 59, 700), juce::Time (2000, 0, 1, 0, 0, 0, 200), juce::Time (2000, 0, 1, 0, 0, 0, 900), juce::Time (2000, 0, 1, 0, 0, 1, 100), juce::Time (1999, 11, 31, 23, 59, 59, 0) };
    const int numTimes = (int) std::size (times);
    // The times are set before start(), so the first check of a file finds its final time and has
    // no earlier one to compare with.
    for (int i = 0; i < numTimes; ++i)
        ASSERT_TRUE (folders.file ("Show/times/t" + juce::String (i) + ".txt", "x").setLastModificationTime (times[i]));
    start();
    onData ([&] {
        for (int i = 0; i < numTimes; ++i)
            if (auto* file = data.getDataRoot()->findFile ("Show/times/t" + juce::String (i) + ".txt"))
                file->checkModificationTime();
    });
    const auto reports = getReports();
    // The previous time of a first check is the default juce::Time. The text has no milliseconds,
    // so t1 and t2 (0.2 s and 0.9 s after midnight) print alike, as do t0 and t4. Months count
    // from 0: month 11 is December.
    for (int i = 0; i < numTimes; ++i)
        EXPECT_GE (reports.indexOf ("Previous time: " + juce::Time().toString (true, true, true, true) + ", new time: " + times[i].toString (true, true, true, true)), 0) << i << "\n"
                                                                                                                                                                          << reports.joinIntoString ("\n");
}

TEST_F (DataService, EachUpdatingSectionNamesItsFilesOwnClassAndPath)
{
    // Files of several classes checked one after the other, a class coming back after another.
    for (auto* name : { "a.txt", "b.xyz", "c.txt" })
        folders.file ("Show/kinds/" + juce::String (name), "x");
    folders.folder ("Show/kinds/sub");
    start();
    juce::StringArray expected;
    onData ([&] {
        for (auto* path : { "Show/kinds/a.txt", "Show/kinds/sub", "Show/kinds/b.xyz", "Show/kinds/c.txt" })
            if (auto* file = data.getDataRoot()->findFile (path))
            {
                file->checkModificationTime();
                expected.add ("Section: Updating " + file->getClassFriendlyName() + " " + file->getNativeFile().getFullPathName());
            }
    });
    // Paths that are not found are skipped silently in the loop, so the count proves that all four
    // files were checked. The order is a text, a directory, the .xyz file and a text again, which
    // would expose a class name kept from the file before.
    ASSERT_EQ (expected.size(), 4);
    EXPECT_TRUE (expected[0].startsWith ("Section: Updating Text ") && expected[1].startsWith ("Section: Updating Directory ")) << expected.joinIntoString ("\n");
    const auto reports = getReports();
    for (const auto& line : expected)
        EXPECT_TRUE (reports.contains (line)) << line << "\n"
                                              << reports.joinIntoString ("\n");
}

TEST_F (DataService, ARewrittenFileIsMarkedModifiedAndReloadsAutomatically)
{
    start();
    const auto a = show.getChildFile ("sub/a.txt");
    vimor::File* file = nullptr;
    juce::Time seen;
    onData ([&] {
        file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        file->checkModificationTime(); // a lookup examines the folders on the way, not the file
        seen = file->lastModificationTime.getValue();
        EXPECT_FALSE (file->modified.getValue());
    });
    ASSERT_NE (file, nullptr);

    // The time is set explicitly to 2 s after the one seen. Rewriting alone could leave a time too
    // close to the first, as the test may run within one tick of the file system's clock.
    a.replaceWithText ("second");
    ASSERT_TRUE (a.setLastModificationTime (seen + juce::RelativeTime::seconds (2)));
    // Queueing does not check the file at once. The empty call that follows gives the data thread
    // a turn to work the queue before the flag is read.
    onData ([&] { data.queueFileCheck (file); });
    onData ([] {});
    onData ([&] { EXPECT_TRUE (file->modified.getValue()); });
    const auto reports = getReports();
    EXPECT_TRUE (reports.contains ("Section: Updating " + file->getClassFriendlyName() + " " + a.getFullPathName())) << reports.joinIntoString ("\n");
    EXPECT_GE (reports.indexOf ("Previous time: " + seen.toString (true, true, true, true) + ", new time: " + (seen + juce::RelativeTime::seconds (2)).toString (true, true, true, true)), 0);

    onData ([&] { file->autoReload.setValue (true, true); });
    juce::Thread::sleep (1100);
    ASSERT_TRUE (a.setLastModificationTime (seen + juce::RelativeTime::seconds (4)));
    // Nothing is queued for this second change: the data thread has to notice it by itself because
    // autoReload is on. The loop ends early on success and gives up after 3 s, and the check after
    // it then fails.
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (! getReports().contains ("Section: Auto-reload Show/sub/a.txt") && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (20);
    EXPECT_TRUE (getReports().contains ("Section: Auto-reload Show/sub/a.txt"));
}

TEST_F (DataService, QueuedChecksRunMostRecentFirstOnePerStep)
{
    folders.file ("Show/b.txt");
    folders.file ("Show/c.txt");
    start();
    std::vector<juce::String> order;
    std::vector<std::unique_ptr<CheckRecorder>> recorders;
    TrueRecorder working;
    // All three files are queued within one call on the data thread. No check can run in between,
    // which is why the queue still holds 3 at the end and the order of checking does not depend on
    // timing.
    onData ([&] {
        auto& root = *data.getDataRoot();
        working.attachTo (&root.working, false);
        for (auto* name : { "a.txt", "b.txt", "c.txt" })
        {
            auto* file = root.findFile (juce::String ("Show/") + (juce::String (name) == "a.txt" ? "sub/a.txt" : name));
            ASSERT_NE (file, nullptr);
            recorders.push_back (std::make_unique<CheckRecorder> (order, name));
            // A check changes lastCachedTime, so a view on it records when its file is checked. It
            // is attached before the file is queued so that the check cannot be missed.
            recorders.back()->attachTo (&file->lastCachedTime, false);
            data.queueFileCheck (file);
        }
        EXPECT_EQ (data.getFilesToCheck().size(), 3);
    });
    size_t numChecked = 0; // read on the data thread, which writes order
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (numChecked < 3 && juce::Time::getMillisecondCounter() < end)
        onData ([&] { numChecked = order.size(); });
    // Queued as a, b, c and checked as c, b, a: the latest request comes first. Reading the vector
    // here is possible because its three entries have been written by now.
    EXPECT_EQ (order, (std::vector<juce::String> { "c.txt", "b.txt", "a.txt" }));
    EXPECT_TRUE (working.sawTrue.load()) << "working while the queue is worked through";
    // The third check may have been seen before the step that finds the queue empty. One more turn
    // of the data thread lets it reset the working flag.
    onData ([] {});
    onData ([&] { EXPECT_FALSE (data.getDataRoot()->working.getValue()); });
    // The views are detached on the thread that changes the viewed objects, and before these local
    // recorders go out of scope.
    onData ([&] {
        working.detachFromAll();
        for (auto& recorder : recorders)
            recorder->detachFromAll();
    });
}

TEST_F (DataService, OperationsOnAnotherServiceRunOnTheDataThreadAndWithoutServiceAreReported)
{
    start();
    vimor::File* file = nullptr;
    ThreadRecorder users, checks;
    onData ([&] {
        file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        users.attachTo (&file->numUsers, false);
        checks.attachTo (&file->lastCachedTime, false);
    });
    ASSERT_NE (file, nullptr);

    vimor::File* copy = nullptr;
    // The mirror receives its objects while it is stepped, so the copy of the file appears after
    // some steps. From here on, file is the data thread's object and copy is the mirror's object
    // for the same path.
    ASSERT_TRUE (stepMirrorUntil ([&] {
        auto* root = mirror.getRoot();
        copy = root != nullptr ? root->findFile ("Show/sub/a.txt", nullptr, false) : nullptr;
        return copy != nullptr;
    }));
    copy->addUser (nullptr);
    juce::Thread::sleep (1100); // past the throttle of the lookup's own request
    copy->ensureIsUpToDate();
    // The mirror has not been stepped since addUser, so its copy still shows 0. The change travels
    // to the data thread first and comes back with a later step, as the check for 1 below shows.
    EXPECT_EQ (copy->numUsers.getValue(), 0) << "the mirror does not change by itself";

    const auto end = juce::Time::getMillisecondCounter() + 3000;
    int numUsers = 0;
    while (numUsers == 0 && juce::Time::getMillisecondCounter() < end)
        onData ([&] { numUsers = file->numUsers.getValue(); });
    EXPECT_EQ (numUsers, 1);
    // Both changes were asked for on the test's thread but have to be made on the data thread: the
    // user count by addUser, the cached time by ensureIsUpToDate.
    EXPECT_EQ (users.threadId.load(), data.getServiceThreadId());
    EXPECT_EQ (checks.threadId.load(), data.getServiceThreadId());
    EXPECT_TRUE (stepMirrorUntil ([&] { return copy->numUsers.getValue() == 1; }));

    // A plain std::thread belongs to no service, so the message has no way to the data service and
    // is skipped with a report. Joining the thread first makes sure that the report is there when
    // it is looked for.
    std::thread ([copy] { copy->removeUser (nullptr); }).join();
    // Built with the same file and user as the skipped message, so that its text gives the exact
    // end of the expected line.
    vimor::RemoveUserFileMessage expected (copy, nullptr);
    const juce::ScopedLock sl (reportsLock);
    EXPECT_TRUE (programReports.contains ("Error: Don't know how to send to data service, skipping message: " + expected.toString())) << programReports.joinIntoString ("\n");

    onData ([&] {
        users.detachFromAll();
        checks.detachFromAll();
    });
}

TEST_F (DataService, CreatingDirectoriesReportsEachFailure)
{
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* sub = root.findFile ("Show/sub");
        sub->createDirectory();
        // A directory made without a path has no native file and must report that instead of
        // creating something.
        vimortest::Held noPath (new vimor::Directory());
        noPath.as<vimor::File>()->createDirectory();
        // Neither fresh nor deeper exists yet, so this call has to create the parent folder too.
        vimortest::Held fresh (new vimor::Directory (show.getChildFile ("fresh/deeper")));
        fresh.as<vimor::File>()->createDirectory();
    });
    const auto reports = getReports();
    EXPECT_TRUE (reports.contains ("Error: Cannot create directory: " + show.getChildFile ("sub").getFullPathName() + " already exists"));
    EXPECT_TRUE (reports.contains ("Error: Cannot create directory: no native file"));
    EXPECT_TRUE (show.getChildFile ("fresh/deeper").isDirectory());
}

TEST_F (DataService, AnIdleDataThreadUsesAlmostNoProcessorTime)
{
    start();
    onData ([] {});
    // The data thread's own clock: the rest of the process (and a loaded machine) does not count.
    clockid_t clock {};
    // On this platform the thread ID is the pthread handle, which gives access to the processor
    // clock of that one thread.
    ASSERT_EQ (pthread_getcpuclockid ((pthread_t) data.getServiceThreadId(), &clock), 0);
    const auto seconds = [clock] {
        timespec t {};
        clock_gettime (clock, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    };
    // What the first steps after start do (the data root's first save, folder scans) is not idling.
    juce::Thread::sleep (500);
    const auto before = seconds();
    juce::Thread::sleep (2000);
    const auto used = seconds() - before;
    // About 3 ms on a quiet machine (its periodic steps); a thread that polls or spins uses far more
    // than the limit, which leaves room for a loaded machine's slower steps.
    EXPECT_LT (used, 0.1) << "seconds of processor time in 2 s";
}

} // namespace dataServiceTest
