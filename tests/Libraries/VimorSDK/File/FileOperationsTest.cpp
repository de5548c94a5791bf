// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DocumentTestSupport.h"

#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"

namespace fileOperationsTest
{
using namespace documentTestSupport;

/** Runs a command and gives its standard output. */
inline juce::String runCommand (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    // A command that cannot be started gives an empty string, which the caller takes to mean that
    // the tool is not installed.
    if (! process.start (arguments, juce::ChildProcess::wantStdOut))
        return {};
    // The output is read before the wait. A process with a full pipe would block until someone
    // reads it, so waiting first could use up the ten seconds.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (10000);
    return output;
}

/** A writable media directory "Work", with HOME and XDG_DATA_HOME inside the temporary folder. */
class FileOperations : public DocumentServiceFixture
{
protected:
    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        work = folders.folder ("Work");
        // Must be in the list before a test calls start(), so that "Work" is among the media
        // directories of the data root.
        extraMediaDirectories.push_back ({ "Work", work });
        previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        // An unset variable and an empty one both read as an empty string below, so this flag
        // records which it was for TearDown.
        hadDataHome = std::getenv ("XDG_DATA_HOME") != nullptr;
        previousDataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
        // Trashed files go to the user's data folder. Pointing HOME and XDG_DATA_HOME into the
        // temporary folder keeps the tests away from the real trash. The final 1 lets setenv
        // replace an existing value.
        setenv ("HOME", folders.folder ("home").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", folders.folder ("home/data").getFullPathName().toRawUTF8(), 1);
        // Freedesktop trash keeps the files themselves in "Trash/files" below the data home, here
        // "home/data".
        trash = folders.root.getChildFile ("home/data/Trash/files");
    }

    void TearDown() override
    {
        // The base class finishes first, so anything it still does while shutting down sees the
        // temporary home and not the real one.
        DocumentServiceFixture::TearDown();
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        if (hadDataHome)
            setenv ("XDG_DATA_HOME", previousDataHome.toRawUTF8(), 1);
        else
            unsetenv ("XDG_DATA_HOME");
    }

    /** The file at the path inside "Work"; data thread. */
    vimor::File* find (const juce::String& path) { return data.getDataRoot()->findFile ("Work/" + path); }

    juce::File work, trash;

private:
    juce::String previousHome, previousDataHome;
    bool hadDataHome = false;
};

TEST_F (FileOperations, RenamingTakesTheCompanionAlongAndTrashesTheSiblingOfThatName)
{
    folders.file ("Work/a.png", "picture");
    // A companion carries the full name of its file plus ".bin", so a.png owns a.png.bin and a
    // rename to b.png must produce b.png.bin.
    folders.file ("Work/a.png.bin", "buffers");
    folders.file ("Work/b.png", "old b");
    start();
    onData ([&] {
        auto* file = find ("a.png");
        // An ASSERT inside the lambda leaves only the lambda. It protects the lines below from a
        // null pointer, while the checks after onData still run.
        ASSERT_NE (file, nullptr);
        ASSERT_NE (find ("b.png"), nullptr);
        file->rename ("b.png");
        EXPECT_EQ (file->getNativeFile(), work.getChildFile ("b.png"));
        EXPECT_EQ (file->getParentFile()->findChildByName ("b.png"), file) << "the old b.png left the folder";
        // A rename to the current name must do nothing. Treated as a clash with a sibling, it
        // would send the file itself to the trash.
        file->rename ("b.png"); // its own name
        EXPECT_EQ (file->getNativeFile(), work.getChildFile ("b.png"));
    });
    EXPECT_EQ (work.getChildFile ("b.png").loadFileAsString(), "picture");
    EXPECT_EQ (work.getChildFile ("b.png.bin").loadFileAsString(), "buffers");
    EXPECT_FALSE (work.getChildFile ("a.png").exists());
    EXPECT_FALSE (work.getChildFile ("a.png.bin").exists());
    EXPECT_EQ (trash.getChildFile ("b.png").loadFileAsString(), "old b");
    EXPECT_TRUE (getReports().contains ("Section: Renaming a.png into b.png")) << getReports().joinIntoString ("\n");
}

TEST_F (FileOperations, AFailedRenameLeavesTheFileAndItsCompanionInPlace)
{
    folders.file ("Work/a.png", "picture");
    folders.file ("Work/a.png.bin", "buffers");
    // The target of the companion, c.png.bin, is taken by a folder that is not empty, while c.png
    // itself is free. Only the companion's move can fail, and the picture must stay with it.
    folders.file ("Work/c.png.bin/blocker", "a folder where the companion would go");
    start();
    struct Case
    {
        juce::String name, error;
    };
    const auto old = work.getChildFile ("a.png");
    // The three names stand for a blocked companion, a path that leaves the folder and an empty
    // name. The last two are refused as invalid names, the first fails in the rename itself.
    for (const auto& c : { Case { "c.png", "Error: Could not rename file " + old.getFullPathName() },
                           Case { "../c.png", "Error: Invalid file name: ../c.png" },
                           Case { "", "Error: Invalid file name: " } })
    {
        onData ([&] {
            auto* file = find ("a.png");
            ASSERT_NE (file, nullptr);
            file->rename (c.name);
            EXPECT_EQ (file->getNativeFile(), old) << c.name;
        });
        EXPECT_TRUE (getReports().contains (c.error)) << c.name << "\n"
                                                      << getReports().joinIntoString ("\n");
        EXPECT_EQ (old.loadFileAsString(), "picture") << c.name;
        EXPECT_EQ (qel::getCompanionFile (old).loadFileAsString(), "buffers") << c.name;
        // Guards against half a rename, in which the picture has moved but its companion has not.
        EXPECT_FALSE (work.getChildFile ("c.png").exists()) << c.name;
    }
}

TEST_F (FileOperations, RenamingAFolderRebasesItsDescendants)
{
    folders.file ("Work/dir/sub/x.txt", "x");
    start();
    onData ([&] {
        auto* dir = find ("dir");
        // Fetched before the rename, so that the checks below show the existing object being given
        // its new path and not a replacement made by a later listing.
        auto* x = find ("dir/sub/x.txt");
        ASSERT_NE (x, nullptr);
        dir->rename ("renamed");
        EXPECT_EQ (dir->getNativeFile(), work.getChildFile ("renamed"));
        EXPECT_EQ (x->getNativeFile(), work.getChildFile ("renamed/sub/x.txt"));
        EXPECT_EQ (find ("renamed/sub/x.txt"), x);
    });
    EXPECT_EQ (work.getChildFile ("renamed/sub/x.txt").loadFileAsString(), "x");
}

TEST_F (FileOperations, RenamingAMediaDirectoryRelabelsItAndKeepsItsFolder)
{
    folders.file ("Work/a.txt", "a");
    start();
    onData ([&] {
        auto* root = data.getDataRoot();
        // A media directory's name is a label in the configuration. Renaming it changes that entry
        // and the path used for look-ups, while the folder on disk remains "Work".
        root->findFile ("Work")->rename ("Stage");
        EXPECT_NE (root->configuration.findMediaDirectoryConfiguration ("Stage"), nullptr);
        auto* stage = root->findFile ("Stage");
        ASSERT_NE (stage, nullptr);
        EXPECT_EQ (stage->getNativeFile(), work);
        auto* a = root->findFile ("Stage/a.txt");
        ASSERT_NE (a, nullptr) << stage->getNumChildren() << " " << stage->getClass()->getName();
        EXPECT_EQ (a->getNativeFile(), work.getChildFile ("a.txt"));
    });
    EXPECT_TRUE (work.isDirectory());
}

TEST_F (FileOperations, CloningAFileOrAFolderGivesTheNextFreeName)
{
    folders.file ("Work/photo.png", "pixels");
    folders.file ("Work/photo.png.bin", "buffers");
    folders.file ("Work/dir/a.txt", "a");
    folders.file ("Work/dir/sub/b.txt", "b");
    folders.folder ("Work/into");
    start();
    onData ([&] {
        // An empty target means the same folder, where photo.png is taken, so the copy becomes
        // "photo 2.png". An existing folder as target keeps the name, and a path whose last part
        // does not exist yet supplies a new one.
        find ("photo.png")->cloneTo ({});
        find ("photo.png")->cloneTo ("Work/into");
        find ("photo.png")->cloneTo ("Work/into/named.png");
        find ("dir")->cloneTo ({});
        // Looked up in the same call on the data thread, so a clone has to be in the tree as soon
        // as cloneTo returns.
        EXPECT_NE (find ("photo 2.png"), nullptr);
        EXPECT_NE (find ("dir 2/sub/b.txt"), nullptr);
        // Here the folder "missing" does not exist. It is not created, and the request ends in the
        // error checked below.
        find ("photo.png")->cloneTo ("Work/missing/x.png");
    });
    for (const auto* path : { "photo 2.png", "into/photo.png", "into/named.png" })
    {
        EXPECT_EQ (work.getChildFile (path).loadFileAsString(), "pixels") << path;
        // Each of the three ways to name the target has to bring the companion along under the
        // copy's new name.
        EXPECT_EQ (qel::getCompanionFile (work.getChildFile (path)).loadFileAsString(), "buffers") << path;
    }
    EXPECT_EQ (work.getChildFile ("dir 2/a.txt").loadFileAsString(), "a");
    EXPECT_EQ (work.getChildFile ("dir 2/sub/b.txt").loadFileAsString(), "b");
    EXPECT_TRUE (getReports().contains ("Section: Cloned photo.png")) << getReports().joinIntoString ("\n");
    EXPECT_TRUE (getReports().contains ("Error: Could not find location \"Work/missing/x.png\"")) << getReports().joinIntoString ("\n");
}

TEST_F (FileOperations, CloningADocumentCopiesItsContentWithNewIdentifiersAndSavesIt)
{
    folders.file ("Work/demo.compo", compoFile ("\"demo\""));
    start();
    onData ([&] {
        auto* source = dynamic_cast<vimor::Document*> (find ("demo.compo"));
        ASSERT_NE (source, nullptr);
        // The document is opened first because the test compares the identifier of its content
        // with that of the clone.
        ASSERT_TRUE (source->open ({}));
        const auto sourceUid = source->content.get()->getUid();
        source->cloneTo ({});
        auto* clone = dynamic_cast<vimor::Document*> (find ("demo 2.compo"));
        ASSERT_NE (clone, nullptr) << getReports().joinIntoString ("\n");
        ASSERT_NE (clone->content.get(), nullptr);
        // Two elements with one identifier could not be told apart, so the copied content needs
        // its own.
        EXPECT_NE (clone->content.get()->getUid(), sourceUid);
        EXPECT_EQ (clone->getClass(), source->getClass());
        // The clone was already written by cloneTo, which the text read from disk below confirms.
        EXPECT_FALSE (clone->hasUnsavedChanges.getValue());
    });
    const auto text = work.getChildFile ("demo 2.compo").loadFileAsString();
    EXPECT_TRUE (text.contains ("DocumentTestCompo")) << text;
    EXPECT_TRUE (text.contains ("demo")) << text;
}

TEST_F (FileOperations, DeletingTrashesTheFileAndItsCompanionWithTheirOriginalPaths)
{
    folders.file ("Work/a.png", "picture");
    folders.file ("Work/a.png.bin", "buffers");
    start();
    onData ([&] {
        auto* file = find ("a.png");
        ASSERT_NE (file, nullptr);
        // The weak pointer shows whether the object is really gone. The plain pointer must not be
        // used after deleteFile.
        qel::ObjectWeakPointer watched (file);
        EXPECT_TRUE (file->deleteFile());
        EXPECT_EQ (watched.get(), nullptr) << "the folder released it";
        EXPECT_EQ (find ("a.png"), nullptr);
    });
    EXPECT_FALSE (work.getChildFile ("a.png").exists());
    EXPECT_EQ (trash.getChildFile ("a.png").loadFileAsString(), "picture");
    EXPECT_EQ (trash.getChildFile ("a.png.bin").loadFileAsString(), "buffers");
    // The results on disk have been checked by now. Only the recorded original paths need the
    // external tool, so its absence skips just the rest of the test.
    if (runCommand ({ "which", "trash-list" }).isEmpty())
        GTEST_SKIP() << "trash-list (Debian package trash-cli) is not installed";
    // The child process inherits HOME and XDG_DATA_HOME, so it lists the temporary trash.
    const auto listing = runCommand ({ "trash-list" });
    // Matching from the space before the path to the line end keeps "a.png" from being satisfied
    // by the line of "a.png.bin".
    for (const auto* name : { "a.png", "a.png.bin" })
        EXPECT_TRUE (listing.contains (" " + work.getChildFile (name).getFullPathName() + "\n")) << listing;
}

TEST_F (FileOperations, MovingIntoAnotherFolderTakesTheObjectAlongAndACanceledQuestionMovesNothing)
{
    folders.file ("Work/a.png", "picture");
    folders.file ("Work/a.png.bin", "buffers");
    folders.file ("Work/b.png", "b");
    folders.file ("Work/into/b.png", "other b");
    start();
    onData ([&] {
        auto* file = find ("a.png");
        ASSERT_NE (file, nullptr);
        file->moveTo ("Work/into");
        EXPECT_EQ (file->getNativeFile(), work.getChildFile ("into/a.png"));
        EXPECT_EQ (find ("into/a.png"), file);
        // The file is already in this folder, so the move must neither ask about a clash with
        // itself nor trash anything.
        file->moveTo ("Work/into"); // the folder that holds it
        file->moveTo ("Work/nowhere");
        // "into" already holds a b.png, so the move has to ask first. With the question canceled,
        // both files keep their place and their text.
        find ("b.png")->moveTo ("Work/into"); // the question is canceled
    });
    EXPECT_EQ (work.getChildFile ("into/a.png").loadFileAsString(), "picture");
    EXPECT_EQ (work.getChildFile ("into/a.png.bin").loadFileAsString(), "buffers");
    EXPECT_EQ (work.getChildFile ("b.png").loadFileAsString(), "b");
    EXPECT_EQ (work.getChildFile ("into/b.png").loadFileAsString(), "other b");
    EXPECT_TRUE (getReports().contains ("Error: Could not find location for Work/nowhere")) << getReports().joinIntoString ("\n");
}

TEST_F (FileOperations, OperationsAskedOnAnotherServiceRunOnTheDataThread)
{
    folders.file ("Work/a.png", "picture");
    start();
    std::uint64_t uid = 0;
    // The identifier links the two sides: the mirror's copy is a different object from the data
    // service's file but has the same uid.
    onData ([&] { uid = find ("a.png")->getUid(); });
    // The copy arrives only as the mirror is stepped, so the test steps until the file can be
    // found there.
    ASSERT_TRUE (stepMirrorUntil ([&] { return mirror.data.findObject (uid) != nullptr; }));
    auto* copy = dynamic_cast<vimor::File*> (mirror.data.findObject (uid));
    ASSERT_NE (copy, nullptr);
    copy->rename ("b.png"); // the test thread is the rendering service's
    // The rename was asked for on this thread but is carried out on the data thread, so the disk
    // may be checked only after this wait.
    onData ([] {});
    EXPECT_TRUE (work.getChildFile ("b.png").existsAsFile());
    EXPECT_TRUE (copy->deleteFile());
    onData ([] {});
    EXPECT_FALSE (work.getChildFile ("b.png").exists());
    EXPECT_TRUE (trash.getChildFile ("b.png").existsAsFile());
}

using NativeFileOperations = fileTestSupport::FileSuite;

TEST_F (NativeFileOperations, CopyAndDeleteReportWhyTheyFail)
{
    fileTestSupport::TemporaryFolder folders;
    const auto file = folders.file ("a.txt", "a");
    // Writing x.txt creates "dir", and its parent is taken so that the folder has something to
    // copy.
    const auto folder = folders.file ("dir/x.txt", "x").getParentDirectory();
    juce::String text;
    qel::ToStringExecutionContext context (&text);
    // Neither "deep" nor "deep/er" exists, so the copy has to create the missing parent folders.
    EXPECT_TRUE (vimor::copyNativeFile (context, file, folders.root.getChildFile ("deep/er/b.txt")));
    EXPECT_EQ (folders.root.getChildFile ("deep/er/b.txt").loadFileAsString(), "a");
    EXPECT_TRUE (vimor::copyNativeFile (context, folder, folders.root.getChildFile ("dir2")));
    EXPECT_EQ (folders.root.getChildFile ("dir2/x.txt").loadFileAsString(), "x");
    EXPECT_FALSE (vimor::copyNativeFile (context, folders.root.getChildFile ("none"), folders.root.getChildFile ("c")));
    EXPECT_FALSE (vimor::deleteNativeFile (context, folders.root.getChildFile ("none")));
    // Deleting a native file refuses a folder, and the reason lands in the text collected by the
    // context.
    EXPECT_FALSE (vimor::deleteNativeFile (context, folder));
    EXPECT_TRUE (vimor::deleteNativeFile (context, file));
    EXPECT_FALSE (file.exists());
    // One message for each of the three failures above, in the order they occur. The texts are
    // matched as they stand, so a change of wording must be made here too.
    for (const auto* expected : { "Source file does not exists", "Files does not exists", "dir is a directory" })
        EXPECT_TRUE (text.contains (expected)) << text;
}

} // namespace fileOperationsTest
