// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/VimorSDK/File/ComputeCacheTask.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/MediaDirectories.h"
#include "Libraries/VimorSDK/File/Directory.h"

#include <juce_cryptography/juce_cryptography.h>

namespace fileCacheTest
{
using namespace fileTestSupport;

/** The data service over "Show", with a fresh directory object for a folder of it. */
class FileCache : public DataServiceFixture
{
protected:
    /** A new directory object for folder, outside the data root; data thread. */
    static vimortest::Held freshDirectory (const juce::File& folder) { return vimortest::Held (new vimor::Directory (folder)); }

    /** The central cache file of folder. */
    static juce::File centralCache (const juce::File& folder)
    {
        // The file name is the MD5 of the folder's full path in UTF-8, as hex digits, plus ".dat".
        // The helper works this out on its own, so a test can compare it with what the cache
        // object answers, or place a file there beforehand.
        return qel::getProgram()->getUserDataDirectory ("cache").getChildFile (juce::MD5 (folder.getFullPathName().toUTF8()).toHexString() + ".dat");
    }

    /** The names of the children of directory, in order. */
    static juce::StringArray childNames (const vimor::File& directory)
    {
        juce::StringArray names;
        for (int i = 0; i < directory.getNumChildren(); ++i)
            names.add (directory.getChildConst (i)->getFriendlyName());
        return names;
    }
};

// Checks where a cache file lies under both settings: first centrally, then inside the directory
// once decentralized caches are allowed.
TEST_F (FileCache, CacheFilesLieCentrallyUnderTheMd5OfThePathOrInsideTheDirectory)
{
    start();
    onData ([&] {
        ASSERT_NE (data.getDataRoot()->findFile ("Show/sub/a.txt"), nullptr);
        auto* sub = dynamic_cast<vimor::CompositeFile*> (data.getDataRoot()->findFile ("Show/sub"));
        ASSERT_NE (sub, nullptr);
        const auto expected = centralCache (show.getChildFile ("sub"));
        // With true the call names the place where the cache would go, even though no file is
        // there yet; with false it answers only with a file that exists, and otherwise with an
        // empty juce::File.
        EXPECT_EQ (sub->cache.findCacheFile (true), expected);
        EXPECT_EQ (expected.getFileNameWithoutExtension().length(), 32);
        // As md5sum writes it.
        juce::ChildProcess md5;
        // The shell takes the argument after the command string as $0, so the path arrives as data
        // and its spaces or quotes are not parsed. printf %s adds no newline, which would change
        // the digest.
        ASSERT_TRUE (md5.start (juce::StringArray { "sh", "-c", "printf %s \"$0\" | md5sum", show.getChildFile ("sub").getFullPathName() }));
        // md5sum prints the digest and then a marker for standard input, so only the start of the
        // output is compared.
        EXPECT_TRUE (md5.readAllProcessOutput().startsWith (expected.getFileNameWithoutExtension()));
        EXPECT_EQ (sub->cache.findCacheFile (false), juce::File()) << "none written yet";

        data.getDataRoot()->configuration.mediaDirectoriesConfiguration.allowDecentralizedCache.setValue (true, true);
        // The central location was already looked up above, so the cache file is reset after the
        // setting changes and before the next lookup.
        sub->cache.resetCacheFile();
        EXPECT_EQ (sub->cache.findCacheFile (true), show.getChildFile ("sub/.vimor/cache.dat"));
        sub->cache.markDirty();
        sub->cache.saveIfDirty (data.getExecutionContext(), false);
        EXPECT_EQ (sub->cache.findCacheFile (false), show.getChildFile ("sub/.vimor/cache.dat"));
    });
    const auto text = show.getChildFile ("sub/.vimor/cache.dat").loadFileAsString();
    EXPECT_TRUE (text.contains ("fileName = \"a.txt\"")) << text;
    EXPECT_TRUE (getReports().contains ("Section: Save " + show.getChildFile ("sub/.vimor/cache.dat").getFullPathName())) << getReports().joinIntoString ("\n");
}

// Runs in three stages: save a cache for "sub", read it into a new directory object while the disk
// is unchanged, then change the folder and read the same cache again.
TEST_F (FileCache, ADirectoryStartsFromItsCacheAndListsAgainWhatChangedMeanwhile)
{
    folders.file ("Show/sub/b.txt", "b");
    start();
    const auto sub = show.getChildFile ("sub");
    onData ([&] {
        ASSERT_NE (data.getDataRoot()->findFile ("Show/sub/a.txt"), nullptr);
        auto* listed = dynamic_cast<vimor::CompositeFile*> (data.getDataRoot()->findFile ("Show/sub"));
        ASSERT_NE (listed, nullptr);
        ASSERT_EQ (childNames (*listed), juce::StringArray ({ "a.txt", "b.txt" }));
        // Gives the files their modification times before the cache is saved; the comparison with
        // the restored child below depends on them.
        vimor::forEachFileDepthFirst (*listed, [] (vimor::File& f) { f.checkModificationTime(); });
        // A colour label cannot be learned from listing the folder, so a green of 1.0 in a new
        // object shows that the value came from the cache.
        listed->getChild (0)->colorLabel.setRGB (0.0, 1.0, 0.0);
        EXPECT_TRUE (listed->isCacheOutOfDate());
        // The last argument chooses between the delayed and the immediate save: with true nothing
        // is written so soon after the change, with false the file is there when the call returns.
        listed->cache.saveIfDirty (data.getExecutionContext(), true);
        EXPECT_FALSE (centralCache (sub).exists()) << "written only after 5000 ms";
        listed->cache.saveIfDirty (data.getExecutionContext(), false);
        EXPECT_TRUE (centralCache (sub).existsAsFile());

        // Unchanged: the children come back from the cache with their state.
        auto held = freshDirectory (sub);
        auto& fresh = *held.as<vimor::Directory>();
        fresh.checkModificationTime();
        ASSERT_EQ (childNames (fresh), juce::StringArray ({ "a.txt", "b.txt" }));
        EXPECT_EQ (fresh.getChild (1)->lastModificationTime.getValue(), listed->getChild (1)->lastModificationTime.getValue()) << "restored before its own check";
        EXPECT_EQ (fresh.getChild (0)->colorLabel.getGreen(), 1.0);
        EXPECT_FALSE (fresh.getChild (1)->modified.getValue());
    });
    EXPECT_TRUE (getReports().contains ("Section: Populate  from cache")) << getReports().joinIntoString ("\n");

    // Keeps the folder's new modification time apart from the cached one; with equal times the
    // change could go unnoticed.
    juce::Thread::sleep (20);
    folders.file ("Show/sub/c.txt", "c");
    // The cache still lists a.txt and b.txt while the disk now holds a.txt and c.txt, so one entry
    // is kept, one dropped and one added.
    show.getChildFile ("sub/b.txt").deleteFile();
    onData ([&] {
        auto held = freshDirectory (sub);
        auto& fresh = *held.as<vimor::Directory>();
        fresh.checkModificationTime();
        ASSERT_EQ (childNames (fresh), juce::StringArray ({ "a.txt", "c.txt" }));
        EXPECT_FALSE (fresh.getChild (0)->modified.getValue());
        EXPECT_TRUE (fresh.getChild (1)->modified.getValue()) << "new since the cache";
        EXPECT_EQ (fresh.getChild (0)->colorLabel.getGreen(), 1.0) << "kept from the cache";
    });
}

TEST_F (FileCache, EntriesThatLeaveTheDirectoryAndMalformedCachesAreIgnored)
{
    start();
    const auto sub = show.getChildFile ("sub");
    onData ([&] {
        auto files = std::make_shared<qel::State>();
        // Three names that must be refused (one climbs to the parent, one reaches into a
        // subfolder, one is empty) and one plain name that must pass.
        for (const auto* name : { "../x", "a/b", "", "a.txt" })
        {
            auto entry = std::make_shared<qel::State>();
            entry->addVariable ("fileName", std::make_shared<qel::State> (juce::String (name)));
            files->addUnnamedVariable (entry);
        }
        qel::State root;
        root.addVariable ("files", files);
        // This test has saved no cache before, so the folder for it may not exist yet.
        centralCache (sub).getParentDirectory().createDirectory();
        ASSERT_TRUE (qel::saveToFile (root, data.getExecutionContext(), centralCache (sub)));

        auto held = freshDirectory (sub);
        auto& fresh = *held.as<vimor::Directory>();
        // Bad entries are skipped one by one: populate still succeeds, and a.txt is the only
        // child. A second call on the same object is refused.
        EXPECT_TRUE (fresh.cache.populate (data.getExecutionContext(), centralCache (sub)));
        EXPECT_EQ (childNames (fresh), juce::StringArray ("a.txt"));
        EXPECT_FALSE (fresh.cache.populate (data.getExecutionContext(), centralCache (sub))) << "it has children";

        // The text holds a string where the variables should be, so no entries can be read and the
        // check falls back to listing the folder.
        centralCache (sub).replaceWithText ("\"not variables\"");
        auto other = freshDirectory (sub);
        auto& again = *other.as<vimor::Directory>();
        again.checkModificationTime();
        EXPECT_EQ (childNames (again), juce::StringArray ("a.txt")) << "listed from disk";
    });
    // "../x" seen from "sub" would be "Show/x"; nothing may have been created there.
    EXPECT_FALSE (folders.root.getChildFile ("Show/x").exists());
}

} // namespace fileCacheTest

namespace fileCacheTest
{
TEST_F (FileCache, TheCacheTaskBringsEveryFileUpToDateThenWaitsForThePreviews)
{
    folders.file ("Show/sub/deeper/b.txt", "b");
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        // This local hides the fixture's member of the same name, which is a juce::File; here it
        // is the directory object.
        auto* show = qel::dynamicCast<vimor::MediaDirectory> (root.findFile ("Show"));
        ASSERT_NE (show, nullptr);
        vimortest::Held held (new vimor::ComputeCacheTask (*show));
        auto& task = *held.as<vimor::ComputeCacheTask>();
        EXPECT_EQ (task.getName(), "Cache Show");
        EXPECT_EQ (task.directories.toStringArray(), juce::StringArray ("Show"));
        juce::String message;
        ASSERT_TRUE (task.initialize (message)) << message;

        double progress = 0.0;
        juce::StringArray messages;
        // step returns false when the task has ended, leaving its last message and progress for
        // the checks below. The limit of 100 keeps a task that never ends from hanging the test.
        for (int i = 0; i < 100 && task.step (progress, message); ++i)
        {
            messages.addIfNotAlreadyThere (message);
            // Stands in for the preview task.
            for (int j = 0; j < root.filesToPreview.size(); ++j)
                root.previewedFiles.add (root.filesToPreview.get (j), true, true);
        }
        EXPECT_EQ (message, "Done");
        EXPECT_EQ (progress, 1.0);
        EXPECT_TRUE (messages.contains ("1/4 Files")) << messages.joinIntoString ("|");
        EXPECT_NE (root.findFile ("Show/sub/deeper/b.txt", nullptr, false), nullptr) << "listed on the way";
    });
}

TEST_F (FileCache, TheCacheTaskOfARemovedFolderEndsAtOnce)
{
    start();
    onData ([&] {
        auto* show = qel::dynamicCast<vimor::MediaDirectory> (data.getDataRoot()->findFile ("Show"));
        ASSERT_NE (show, nullptr);
        vimortest::Held held (new vimor::ComputeCacheTask (*show));
        // The folder goes after the task is built but before initialize, so it is initialize that
        // must notice the loss.
        show->getNativeFile().deleteRecursively();
        juce::String message;
        EXPECT_FALSE (held.as<vimor::ComputeCacheTask>()->initialize (message));
        EXPECT_EQ (message, "Directory " + show->getNativeFile().getFullPathName() + " does not exists");

        // A task built without a directory has nothing to check on disk and fails with a message
        // of its own.
        vimortest::Held empty (new vimor::ComputeCacheTask());
        EXPECT_FALSE (empty.as<vimor::ComputeCacheTask>()->initialize (message));
        EXPECT_EQ (message, "No specified directory");
    });
}
} // namespace fileCacheTest
