// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/VimorSDK/File/ExternalFilesDirectory.h"
#include "Libraries/VimorSDK/File/MissingFilesDirectory.h"

namespace directoryTest
{
using namespace fileTestSupport;

using DirectoryListing = FileSuite;

// Keeps the order of the listing, so that one comparison checks both which names are listed and
// how they are sorted.
std::vector<juce::String> namesOf (const std::vector<vimor::DirectoryEntry>& entries)
{
    std::vector<juce::String> names;
    for (auto& entry : entries)
        names.push_back (entry.name);
    return names;
}

// Does the same for the child objects a directory has made, which need not match a raw listing: a
// dangling link, for example, is listed but gets no child.
std::vector<juce::String> childNames (vimor::File& file)
{
    std::vector<juce::String> names;
    for (int i = 0; i < file.getNumChildren(); ++i)
        names.push_back (file.getChild (i)->getFriendlyName());
    return names;
}

/** The folder of the engine's listing example. */
void makeListingExample (const TemporaryFolder& folder)
{
    for (auto* name : { "Standard Pack", "Examples", "zeta", "Alpha" })
        folder.folder (name);
    // Creating the file creates its folder too. The .content inside makes b.compo a document and
    // not a folder. Of the names below, .hidden, state.qel and x.png.bin, the companion of x.png,
    // are to be left out of listings.
    folder.file ("b.compo/.content");
    for (auto* name : { "readme", "notes.txt", ".hidden", "x.png", "x.png.bin", "state.qel" })
        folder.file (name);
}

TEST_F (DirectoryListing, OrdersFoldersFirstThenNamesWithoutAndWithDotAndSkipsHiddenQelAndCompanions)
{
    TemporaryFolder folder;
    makeListingExample (folder);
    folder.folder ("cache.bin");
    folder.file ("data.bin");

    // Standard Pack and Examples come before the other folders, then follow names without a dot,
    // then names with one. The folder cache.bin is missing from the result, while the file
    // data.bin stays: there is no file "data" that it could accompany.
    const std::vector<juce::String> expected { "Standard Pack", "Examples", "Alpha", "zeta", "readme", "b.compo", "data.bin", "notes.txt", "x.png" };
    EXPECT_EQ (namesOf (vimor::listDirectoryEntries (folder.root)), expected);

    const auto entries = vimor::listDirectoryEntries (folder.root);
    EXPECT_TRUE (entries[0].isFolder);
    EXPECT_FALSE (entries[5].isFolder) << "a folder holding .content is a document";
    // A folder that does not exist gives an empty list, so callers need not test for it first.
    EXPECT_TRUE (vimor::listDirectoryEntries (folder.root.getChildFile ("missing")).empty());
}

TEST_F (DirectoryListing, ACompanionOfANameStartingWithATildeIsSkippedToo)
{
    TemporaryFolder folder;
    // Made from the joined path: getChildFile would put them in a home folder.
    for (auto* name : { "~x.png", "~x.png.bin", "~y.png.bin" })
        juce::File (folder.root.getFullPathName() + "/" + name).replaceWithText ("x");
    // "~x.png.bin" goes because "~x.png" stands beside it. "~y.png.bin" stays, as there is no
    // "~y.png": a companion is recognised by its partner, not by its ending alone.
    const std::vector<juce::String> expected { "~x.png", "~y.png.bin" };
    EXPECT_EQ (namesOf (vimor::listDirectoryEntries (folder.root)), expected);
}

TEST_F (DirectoryListing, LinksListAsWhatTheyLeadToAndNamesKeepTheirCharacters)
{
    TemporaryFolder folder;
    folder.folder ("real");
    folder.file (juce::CharPointer_UTF8 ("caf\xc3\xa9.png"));
    // The receiver is the target and the argument is the link to create. So "link" leads to the
    // folder real, and "gone" leads to a name that does not exist.
    folder.root.getChildFile ("real").createSymbolicLink (folder.root.getChildFile ("link"), true);
    folder.root.getChildFile ("nowhere").createSymbolicLink (folder.root.getChildFile ("gone"), true);

    const auto entries = vimor::listDirectoryEntries (folder.root);
    const std::vector<juce::String> expected { "link", "real", "gone", juce::CharPointer_UTF8 ("caf\xc3\xa9.png") };
    // Must hold before the loop below, which uses the positions of the entries as indices into the
    // list of four expected kinds.
    ASSERT_EQ (namesOf (entries), expected);
    const std::vector<bool> folders { true, true, false, false };
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ (entries[i].isFolder, folders[i]) << entries[i].name << ": a dangling link lists as a file";
}

// Needs a file system that tells "beta" from "Beta", since several names here differ in case
// alone.
TEST_F (DirectoryListing, OrdersNamesOfARankIgnoringCaseThenByTheirExactText)
{
    TemporaryFolder folder;
    for (auto* name : { "beta", "alpha.png", "Beta", "ALPHA.png", "alpha", "b.png", "Zed" })
        folder.file (name);
    for (auto* name : { "sub", "Sub2", "SUB" })
        folder.folder (name);
    // Ignoring case, "SUB" and "sub" are equal and both come before "Sub2". The exact text then
    // breaks the tie, with capitals first. "ALPHA.png" still follows "Zed" because the rank, here
    // having a dot, is compared before the name.
    const std::vector<juce::String> expected { "SUB", "sub", "Sub2", "alpha", "Beta", "beta", "Zed", "ALPHA.png", "alpha.png", "b.png" };
    EXPECT_EQ (namesOf (vimor::listDirectoryEntries (folder.root)), expected);
}

TEST_F (DirectoryListing, RefreshKeepsChildrenNotifiesOnlyOnChangeAndMarksRenamedFilesModified)
{
    TemporaryFolder folder;
    makeListingExample (folder);
    vimortest::Held directory (new vimor::Directory (folder.root));
    auto& dir = *directory.as<vimor::Directory>();

    // Checking a directory for the first time lists it and makes its children. None of them is
    // marked modified, as there is no earlier listing to differ from.
    dir.checkModificationTime();
    const std::vector<juce::String> expected { "Standard Pack", "Examples", "Alpha", "zeta", "readme", "b.compo", "notes.txt", "x.png" };
    EXPECT_EQ (childNames (dir), expected);
    EXPECT_NE (qel::dynamicCast<vimor::Directory> (dir.findChildByName ("Alpha")), nullptr);
    EXPECT_NE (qel::dynamicCast<vimor::DataFile> (dir.findChildByName ("notes.txt")), nullptr);
    EXPECT_FALSE (dir.findChildByName ("notes.txt")->modified.getValue()) << "a first listing marks nothing";

    auto* readme = dir.findChildByName ("readme");
    // Counting starts after the first listing, so the count covers the two refreshes below and
    // nothing else.
    vimortest::ChangeCounter changes (dir.files);
    qel::ToStringExecutionContext context;
    // Nothing on disk has changed: the refresh must not notify, and it must keep the child
    // objects, since others may hold pointers to them.
    dir.refreshFileInformation (context);
    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (dir.findChildByName ("readme"), readme);

    // To a listing, a rename is one name gone and another one new. Both are applied with a single
    // notification, the new child is marked modified because it appeared after the first listing,
    // and the untouched readme keeps its object.
    ASSERT_TRUE (folder.root.getChildFile ("notes.txt").moveFileTo (folder.root.getChildFile ("renamed.txt")));
    dir.refreshFileInformation (context);
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (dir.findChildByName ("notes.txt"), nullptr);
    ASSERT_NE (dir.findChildByName ("renamed.txt"), nullptr);
    EXPECT_TRUE (dir.findChildByName ("renamed.txt")->modified.getValue());
    EXPECT_EQ (dir.findChildByName ("readme"), readme);
}

TEST_F (DirectoryListing, EachRefreshMakesItsNewChildrenOfTheKindItsOwnListingSaw)
{
    // The children a refresh makes take their kind from that refresh's listing: a name that
    // comes back as a folder after it was a file, or the reverse, is made as it is now.
    TemporaryFolder folder;
    folder.file ("c");
    folder.folder ("d");
    folder.root.getChildFile ("nowhere").createSymbolicLink (folder.root.getChildFile ("gone"), true);
    vimortest::Held directory (new vimor::Directory (folder.root));
    auto& dir = *directory.as<vimor::Directory>();
    qel::ToStringExecutionContext context;
    // Puts the name and kind of the children in one text, in the order of the directory, so a
    // wrong kind, a leftover child and a wrong order all show in one comparison.
    const auto kinds = [&] {
        juce::StringArray found;
        for (int i = 0; i < dir.getNumChildren(); ++i)
        {
            auto* child = dir.getChild (i);
            found.add (child->getFriendlyName() + (qel::dynamicCast<vimor::Directory> (child) != nullptr ? " folder" : qel::dynamicCast<vimor::DataFile> (child) != nullptr ? " file"
                                                                                                                                                                            : " other"));
        }
        return found.joinIntoString (", ");
    };
    dir.refreshFileInformation (context);
    EXPECT_EQ (kinds(), "d folder, c file") << "a dangling link makes no child";

    // Both children are removed and the directory is refreshed while they are gone. When the names
    // return below, new objects have to be made for them and no old one can be reused.
    ASSERT_TRUE (folder.root.getChildFile ("c").deleteFile());
    ASSERT_TRUE (folder.root.getChildFile ("d").deleteRecursively());
    dir.refreshFileInformation (context);
    EXPECT_EQ (kinds(), "");

    folder.folder ("c");
    folder.file ("d");
    // This creates the target of the link "gone", which until now had no child. The next refresh
    // therefore finds two more files, gone and nowhere, besides c and d with their kinds
    // exchanged.
    folder.file ("nowhere");
    dir.refreshFileInformation (context);
    EXPECT_EQ (kinds(), "c folder, d file, gone file, nowhere file");
}

TEST_F (DirectoryListing, AListedFileFindsTheDataRootAboveItsFoldersOutsideEverySpace)
{
    // The walk up passes folders and file vectors twice each before it reaches the root.
    TemporaryFolder folder;
    folder.file ("inner/a.txt");
    // Made directly from its class, without a running data service, so the objects belong to no
    // space and the search for the root has to follow the parents.
    vimortest::Held root (qel::classOf<vimor::DataRootDirectory>()->createObject (nullptr));
    auto& dataRoot = *root.as<vimor::DataRootDirectory>();
    auto* outer = new vimor::Directory (folder.root);
    dataRoot.mediaDirectories.files.append (outer, false);
    // Lists the same folder as outer but has no data root above it. It shows that the root is
    // found through the parents and not through the path on disk.
    vimortest::Held loose (new vimor::Directory (folder.root));
    qel::ToStringExecutionContext context;
    for (auto* top : { outer, loose.as<vimor::Directory>() })
    {
        top->refreshFileInformation (context);
        auto* inner = top->findChildByName ("inner");
        ASSERT_NE (inner, nullptr);
        inner->refreshFileInformation (context);
        auto* file = inner->findChildByName ("a.txt");
        ASSERT_NE (file, nullptr);
        EXPECT_EQ (file->getSpace(), nullptr);
        const auto* expected = top == outer ? &dataRoot : nullptr;
        EXPECT_EQ (file->findDataRoot(), expected);
        EXPECT_EQ (inner->findDataRoot(), expected);
        // Starting from the data root itself gives the root, so the search includes the object it
        // begins with.
        EXPECT_EQ (vimor::findDataRootDirectory (&dataRoot), &dataRoot);
    }
}

TEST_F (DirectoryListing, ChildrenComeBackWithTheirStoredStateAndTheLockOfTheirParent)
{
    TemporaryFolder folder;
    folder.file ("a.txt");
    vimortest::Held directory (new vimor::Directory (folder.root));
    auto& dir = *directory.as<vimor::Directory>();
    // The directory is locked before the child is made. The child does not copy the value: an
    // inactive parent gives it activationRequested, as checked below.
    dir.editable.setValue (qel::ActivationState::inactive);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The stored state sets two properties that differ from those of a new file, so their values
    // on the child can only come from this text.
    auto state = qel::State::parse (context, "{autoReload=True, colorLabel={red=1., green=0., blue=0.}}", "stored");
    ASSERT_NE (state, nullptr);
    vimortest::Held child (dir.createChild (context, "a.txt", state));
    auto* file = child.as<vimor::File>();
    ASSERT_NE (file, nullptr);
    EXPECT_TRUE (file->autoReload.getValue());
    EXPECT_EQ (file->colorLabel.toString(), qel::Color (1.0, 0.0, 0.0).toString());
    EXPECT_EQ (file->editable.getValue(), qel::ActivationState::activationRequested);
    // The parent of a child is the directory's vector of files, not the directory itself. Code
    // that walks up has to pass both.
    EXPECT_EQ (file->getParent(), &dir.files);
    EXPECT_EQ (errors, "");
    // Without a file on disk there is no listing to tell the kind, and "xyz" is not a known one,
    // so there is nothing to create and the result is null.
    EXPECT_EQ (dir.createChild (context, "missing.xyz"), nullptr) << "a missing file of no known kind";
}

TEST_F (DirectoryListing, ModificationCheckRecordsTheFirstTimeThenMarksChanges)
{
    TemporaryFolder folder;
    const auto path = folder.file ("a.txt");
    vimortest::Held held (new vimor::DataFile (path));
    auto& file = *held.as<vimor::DataFile>();

    // The first check has no earlier time to compare with. It records the time and leaves modified
    // false, otherwise all files would look changed once they are opened.
    file.checkModificationTime();
    EXPECT_TRUE (file.lastModificationTime.isSet());
    EXPECT_FALSE (file.modified.getValue());
    EXPECT_TRUE (file.nativeFileWritable.getValue());

    // Setting the time 5 s ahead makes the change certain without waiting. The second check then
    // marks the file and moves the cached time along with the time on disk.
    ASSERT_TRUE (path.setLastModificationTime (file.lastModificationTime.getValue() + juce::RelativeTime::seconds (5)));
    file.checkModificationTime();
    EXPECT_TRUE (file.modified.getValue());
    EXPECT_EQ (file.lastCachedTime.getValue(), file.lastModificationTime.getValue());
}

TEST_F (DirectoryListing, TheWritabilityFollowsTheFileFromTheSecondCheckOn)
{
    TemporaryFolder folder;
    const auto path = folder.file ("a.txt");
    vimortest::Held held (new vimor::DataFile (path));
    auto& file = *held.as<vimor::DataFile>();
    file.checkModificationTime(); // the first check, just after the file was made
    EXPECT_TRUE (file.nativeFileWritable.getValue());

    // The same object is checked while its file is gone and again after it has come back, so a
    // check may not rely on the answer it got before.
    ASSERT_TRUE (path.deleteFile());
    file.checkModificationTime();
    EXPECT_FALSE (file.nativeFileWritable.getValue()) << "gone";
    ASSERT_TRUE (path.replaceWithText ("back"));
    file.checkModificationTime();
    EXPECT_TRUE (file.nativeFileWritable.getValue()) << "back";
}

TEST_F (DirectoryListing, EachListingAndEveryLaterCheckSeesTheFileAsItIsThen)
{
    // A listing's checks see the file as it was listed; a change after that is seen by the
    // next check and by the next listing.
    TemporaryFolder folder;
    const auto path = folder.file ("sub/a.txt", "123");
    // Fixed times in milliseconds make the expected values exact and independent of when the test
    // runs.
    const auto setTime = [&] (juce::int64 milliseconds) { ASSERT_TRUE (path.setLastModificationTime (juce::Time (milliseconds))); };
    setTime (1600000000000);
    // The walk checks a directory before going into it, and that check makes the children the walk
    // visits next. So one pass over an unlisted folder reaches sub and then a.txt. The result is
    // null when either was not made.
    const auto list = [&] (vimor::Directory& directory) {
        vimor::forEachFileDepthFirst (directory, [] (vimor::File& file) { file.checkModificationTime(); });
        auto* sub = directory.findChildByName ("sub");
        return sub != nullptr ? qel::dynamicCast<vimor::DataFile> (sub->findChildByName ("a.txt")) : nullptr;
    };
    vimortest::Held first (new vimor::Directory (folder.root));
    auto* file = list (*first.as<vimor::Directory>());
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 1600000000000);
    EXPECT_EQ (file->size.getValue(), 3u);

    // Both the length, from 3 to 7 bytes, and the time, by 5 s, change, so the later check has to
    // refresh the two values together.
    ASSERT_TRUE (path.replaceWithText ("1234567"));
    setTime (1600000005000);
    file->checkModificationTime();
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 1600000005000);
    EXPECT_EQ (file->size.getValue(), 7u);
    EXPECT_TRUE (file->modified.getValue());

    ASSERT_TRUE (path.replaceWithText ("12"));
    setTime (1600000009000);
    // A new directory object makes its own listing of the same folder. It has to show the 2 bytes
    // and the time on disk now, not what the first listing or the check after it saw.
    vimortest::Held second (new vimor::Directory (folder.root));
    auto* again = list (*second.as<vimor::Directory>());
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->lastModificationTime.getValue().toMilliseconds(), 1600000009000);
    EXPECT_EQ (again->size.getValue(), 2u);
}

TEST_F (DirectoryListing, AChangeBetweenAListingAndTheFirstCheckIsSeenByTheNextCheck)
{
    // The first check of a listed file takes the time and size the listing saw; a file made
    // outside a listing reads them at its first check (see DataFileStatus).
    TemporaryFolder folder;
    const auto path = folder.file ("a.txt", "123");
    ASSERT_TRUE (path.setLastModificationTime (juce::Time ((juce::int64) 1600000000000)));
    vimortest::Held directory (new vimor::Directory (folder.root));
    auto& dir = *directory.as<vimor::Directory>();
    // This lists the folder and with it takes note of the time and the 3 bytes of a.txt. The
    // file's own first check has not happened yet.
    dir.checkModificationTime();
    auto* file = qel::dynamicCast<vimor::DataFile> (dir.findChildByName ("a.txt"));
    ASSERT_NE (file, nullptr);
    ASSERT_TRUE (path.replaceWithText ("1234567"));
    ASSERT_TRUE (path.setLastModificationTime (juce::Time ((juce::int64) 1600000005000)));

    // Uses what the listing saw, although the file has been rewritten since. The change is not
    // lost: the second check reads the disk, finds 7 bytes and a later time, and marks the file
    // modified.
    file->checkModificationTime();
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 1600000000000) << "as listed";
    EXPECT_EQ (file->size.getValue(), 3u) << "as listed";
    EXPECT_FALSE (file->modified.getValue());
    file->checkModificationTime();
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 1600000005000);
    EXPECT_EQ (file->size.getValue(), 7u);
    EXPECT_TRUE (file->modified.getValue());
}

TEST_F (DirectoryListing, AFileThatCannotBeOpenedForWritingIsNotWritable)
{
    // Read only for anyone but a privileged user, which may open it for writing all the same.
    TemporaryFolder folder;
    const auto readOnly = folder.file ("sub/r.txt", "kept");
    // The single quotes keep the path one word for the shell, even if it contains spaces.
    ASSERT_EQ (std::system (("chmod 444 '" + readOnly.getFullPathName() + "'").toRawUTF8()), 0);
    // The expected answer comes from really opening the file, because a privileged user may write
    // to it despite its mode. The lambda is called on the spot, so the stream is closed again
    // before the checks begin.
    const bool opens = [&] {
        juce::FileOutputStream stream (readOnly);
        return stream.openedOk();
    }();
    EXPECT_EQ (vimor::isNativeFileWritable (readOnly), opens);
    vimortest::Held directory (new vimor::Directory (folder.root));
    vimor::forEachFileDepthFirst (*directory.as<vimor::Directory>(), [] (vimor::File& file) { file.checkModificationTime(); });
    auto* sub = directory.as<vimor::Directory>()->findChildByName ("sub");
    ASSERT_NE (sub, nullptr);
    auto* listed = sub->findChildByName ("r.txt");
    ASSERT_NE (listed, nullptr);
    // The first value was found in the walk that also listed the file, the second by a separate
    // check. Both ways have to agree with the attempt to open it.
    EXPECT_EQ (listed->nativeFileWritable.getValue(), opens) << "as listed";
    listed->checkModificationTime();
    EXPECT_EQ (listed->nativeFileWritable.getValue(), opens) << "as checked again";
    EXPECT_EQ (readOnly.loadFileAsString(), "kept");
}

TEST_F (DirectoryListing, AWalksChecksSendAFoldersSectionsTogetherOnceItsFilesAreChecked)
{
    // Without a program the checks report to the debug output: a folder's sections go out in
    // one piece after its last file's check, all of them before the walk returns.
    TemporaryFolder folder;
    const auto a = folder.file ("sub/a.txt"), b = folder.file ("sub/b.txt");
    vimortest::Held directory (new vimor::Directory (folder.root));
    std::vector<std::string> sentBefore; // before each file's check
    testing::internal::CaptureStderr();
    vimor::forEachFileDepthFirst (*directory.as<vimor::Directory>(), [&] (vimor::File& file) {
        // Ends one capture and starts the next, as no two can be active at once. An entry
        // therefore holds just what was sent since the callback before, and the text sent after
        // the last callback is picked up once the walk returns.
        sentBefore.push_back (testing::internal::GetCapturedStderr());
        testing::internal::CaptureStderr();
        file.checkModificationTime();
    });
    const auto sentAfter = testing::internal::GetCapturedStderr();
    // The added " (" ends the path, so that the line of the folder sub cannot match a line whose
    // path merely begins the same way, such as that of sub/a.txt.
    const auto position = [&] (const juce::String& line) { return sentAfter.find (line.toStdString() + " ("); };

    // The walk visits four files: the top folder, sub, a.txt and b.txt. Entry 1 was taken when sub
    // was reached and so holds the output of the top folder's check.
    ASSERT_EQ (sentBefore.size(), 4u);
    EXPECT_EQ (sentBefore[0], "");
    EXPECT_NE (sentBefore[1].find ("Done Updating Directory " + folder.root.getFullPathName().toStdString() + " ("), std::string::npos) << "the walk's top sent at once";
    EXPECT_EQ (sentBefore[2], "") << "sub's section waits";
    EXPECT_EQ (sentBefore[3], "") << "a.txt's section waits";
    const auto sub = position ("Done Updating Directory " + a.getParentDirectory().getFullPathName());
    ASSERT_NE (sub, std::string::npos) << sentAfter;
    // A line that is not found gives npos, the largest value, and would pass this comparison. The
    // two checks after it close that gap: b.txt must be found, and a.txt must come before it.
    EXPECT_LT (sub, position ("Done Updating Text " + a.getFullPathName()));
    EXPECT_LT (position ("Done Updating Text " + a.getFullPathName()), position ("Done Updating Text " + b.getFullPathName()));
    EXPECT_NE (position ("Done Updating Text " + b.getFullPathName()), std::string::npos);
}

TEST_F (DirectoryListing, UniqueChildNamesCountOnFromTrailingDigitsOrAddANumber)
{
    TemporaryFolder folder;
    for (auto* name : { "image9.png", "image10.png", "image01.png", "photo.png", "take07" })
        folder.file (name);
    vimortest::Held directory (new vimor::Directory (folder.root));
    auto& dir = *directory.as<vimor::Directory>();
    dir.checkModificationTime();

    struct Case
    {
        const char* base;
        const char* extension;
        const char* expected;
    };
    // From "image9" the count goes to 10, which is taken, and on to 11. "image01.png" loses its
    // extension first and keeps two digits, giving 02. "photo" has no digits and gets " 2",
    // "take07" works without an extension, and the unused "free" stays as it is.
    for (auto& c : { Case { "image9", "png", "image11.png" }, Case { "image01.png", "png", "image02.png" }, Case { "photo", "png", "photo 2.png" },
                     Case { "take07", "", "take08" }, Case { "free", "png", "free.png" } })
        EXPECT_EQ (dir.getUniqueChildName (c.base, c.extension), c.expected) << c.base;
}

TEST_F (DirectoryListing, ChildPathsAreSinglePlainNames)
{
    TemporaryFolder folder;
    vimortest::Held directory (new vimor::Directory (folder.root));
    auto& dir = *directory.as<vimor::Directory>();
    // Every plain name is a child of the folder, also one starting with '~' (an office lock file),
    // which the toolkit's getChildFile takes for a home folder.
    for (auto* name : { "a.txt", ".hidden", "..x", "x..", "x.", "a b", "~t", "~$notes.docx", "caf\xc3\xa9.png", "a..b" })
        EXPECT_EQ (dir.getChildNativePath (juce::String::fromUTF8 (name)).getFullPathName(), folder.root.getFullPathName() + "/" + juce::String::fromUTF8 (name)) << name;
    // These would mean the folder itself, a place outside it or one deeper down. They give an
    // empty file, and a backslash counts as a separator here just as a slash does.
    for (auto* name : { "", ".", "..", "../x", "a/b", "a\\b" })
        EXPECT_EQ (dir.getChildNativePath (name), juce::File()) << name;
    EXPECT_EQ (dir.findChild (".."), nullptr);
}

TEST_F (DirectoryListing, DirectoriesMoveAndCloneTheirNativeFolderOrSayWhyNot)
{
    TemporaryFolder folder;
    folder.file ("from/inside.txt");
    folder.file ("blocker");
    vimortest::Held directory (new vimor::Directory (folder.root.getChildFile ("from")));
    auto& dir = *directory.as<vimor::Directory>();
    juce::String log;
    qel::ToStringExecutionContext context (&log);

    // The missing folder copy is created along the way. This call must not write to the log, since
    // the comparison after the next one expects a single line.
    EXPECT_TRUE (dir.cloneNativeFile (context, folder.root.getChildFile ("copy/deeper"), nullptr, nullptr));
    EXPECT_TRUE (folder.root.getChildFile ("copy/deeper").isDirectory());
    // "blocker" is a file, so no folder can be created inside it. The failure is returned and also
    // reported under the directory's name.
    EXPECT_FALSE (dir.cloneNativeFile (context, folder.root.getChildFile ("blocker/inside"), nullptr, nullptr));
    EXPECT_EQ (log, "Error: Could not clone directory from\n");

    log.clear();
    // Moving takes the contents along. The directory object still points to the old folder
    // afterwards, so the second move finds nothing to move and has to say so.
    EXPECT_TRUE (dir.moveNativeFile (folder.root.getChildFile ("to"), nullptr, context));
    EXPECT_TRUE (folder.root.getChildFile ("to/inside.txt").existsAsFile());
    EXPECT_FALSE (dir.moveNativeFile (folder.root.getChildFile ("elsewhere"), nullptr, context)) << "the folder is gone";
    EXPECT_EQ (log, "Error: Could not move directory from\n");
}

TEST_F (DirectoryListing, SortedVectorsInsertAndMoveByName)
{
    vimortest::Held first (new vimor::ExternalFilesDirectory()), second (new vimor::ExternalFilesDirectory());
    auto& a = first.as<vimor::CompositeFile>()->files;
    auto& b = second.as<vimor::CompositeFile>()->files;
    // Kept in a variable because the test renames it and moves it later. It goes in last, between
    // names that are already sorted.
    auto* m = new vimor::MissingFile ("m");
    for (auto* name : { "k", "c", "x" })
        a.insertSorted (new vimor::MissingFile (name));
    a.insertSorted (m);
    auto names = [] (vimor::FileVector& v) {
        juce::StringArray out;
        for (int i = 0; i < v.size(); ++i)
            out.add (v.get (i)->getFriendlyName());
        return out.joinIntoString (",");
    };
    EXPECT_EQ (names (a), "c,k,m,x");

    // Changing the name does not move the entry by itself; moveSorted has to be called to restore
    // the order. As "a" it goes to the front, and as "z" to the end.
    m->path.setValue ("a", false);
    a.moveSorted (m, a);
    EXPECT_EQ (names (a), "a,c,k,x");
    m->path.setValue ("z", false);
    a.moveSorted (m, a);
    EXPECT_EQ (names (a), "c,k,x,z");

    b.insertSorted (new vimor::MissingFile ("y"));
    // Moving into another vector takes the entry out of the first one, puts it at its sorted place
    // behind "y" and makes the second vector its parent.
    a.moveSorted (m, b);
    EXPECT_EQ (names (a), "c,k,x");
    EXPECT_EQ (names (b), "y,z");
    EXPECT_EQ (m->getParent(), &b);
}

TEST_F (DirectoryListing, WritableLocationsExcludeTheProgramsFolder)
{
    TemporaryFolder folder;
    EXPECT_TRUE (vimor::isWritableLocation (folder.root));
    // A location may be writable before it exists, so that new folders can be planned there.
    // isNativeFileWritable, used below, is stricter and says no to a file that is missing.
    EXPECT_TRUE (vimor::isWritableLocation (folder.root.getChildFile ("not/yet")));
    EXPECT_FALSE (vimor::isWritableLocation (juce::File ("/usr/share")));
    EXPECT_FALSE (vimor::isNativeFileWritable (folder.root.getChildFile ("missing.txt")));
    EXPECT_TRUE (vimor::isNativeFileWritable (folder.file ("w.txt")));
}

TEST_F (DirectoryListing, WritabilityIsThatOfTheFileTheFolderOrTheDocumentContent)
{
    TemporaryFolder folder;
    folder.root.getChildFile ("nowhere").createSymbolicLink (folder.root.getChildFile ("gone"), true);
    const auto content = folder.file ("doc.compo/.content", "");
    // Covers a file, a folder and a document, which are writable, and then a missing file, a
    // dangling link and an empty path, which are not. The document is passed as its folder
    // doc.compo, not as the .content inside it.
    const struct
    {
        juce::File path;
        bool writable;
    } cases[] = {
        { folder.file ("w.txt", "kept"), true },
        { folder.folder ("sub"), true },
        { content.getParentDirectory(), true },
        { folder.root.getChildFile ("missing.txt"), false },
        { folder.root.getChildFile ("gone"), false },
        { juce::File(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vimor::isNativeFileWritable (c.path), c.writable) << c.path.getFullPathName();
    // Testing whether a file can be written must not truncate it. Opening a dangling link for
    // writing could also create its target, so the next line makes sure that "nowhere" still does
    // not exist.
    EXPECT_EQ (folder.root.getChildFile ("w.txt").loadFileAsString(), "kept") << "the check changes nothing";
    EXPECT_FALSE (folder.root.getChildFile ("nowhere").exists()) << "nor creates anything";
}

} // namespace directoryTest
