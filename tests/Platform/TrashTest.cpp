// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/Trash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace trashTest
{
/** The output of a command, empty when it fails. */
juce::String runCommand (const juce::StringArray& arguments)
{
    // By default start captures both the standard output and the error output, so messages are
    // part of the result when the command succeeds.
    juce::ChildProcess process;
    if (! process.start (arguments))
        return {};
    // The output is read to its end before the exit code is asked for, so a command with much to
    // say cannot stall on a full pipe.
    auto output = process.readAllProcessOutput();
    return process.getExitCode() == 0 ? output : juce::String();
}

/** A temporary folder that is HOME and XDG_DATA_HOME while it lives. */
class TrashFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only variables that exist are saved, which lets TearDown tell an unset one from an empty
        // one. They are copied before setenv replaces them.
        for (const auto* name : { "HOME", "XDG_DATA_HOME" })
            if (const auto* value = std::getenv (name))
                saved.set (name, value);
        ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        // A variable that was unset before the test is removed again, since an empty value is not
        // the same as none.
        for (const auto* name : { "HOME", "XDG_DATA_HOME" })
            if (saved.containsKey (name))
                ::setenv (name, saved[name].toRawUTF8(), 1);
            else
                ::unsetenv (name);
        root.deleteRecursively();
    }

    /** Makes a file with text under the root. */
    juce::File makeFile (const juce::String& relativePath, const juce::String& text = "content")
    {
        // The relative path may name folders that do not exist yet; they are made first.
        const auto file = root.getChildFile (relativePath);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    /** The Path line of an item's info file in trash. */
    static juce::String getInfoPath (const juce::File& trash, const juce::String& name)
    {
        // A missing info file loads as empty text, and reading past the end of a StringArray gives
        // an empty string, so the result is then empty. The path is returned still
        // percent-encoded.
        juce::StringArray lines;
        lines.addLines (trash.getChildFile ("info/" + name + ".trashinfo").loadFileAsString());
        return lines[0] == "[Trash Info]" && lines[1].startsWith ("Path=") ? lines[1].fromFirstOccurrenceOf ("Path=", false, false) : juce::String();
    }

    // The random suffix keeps tests that run at the same time apart. The order of the members
    // matters: dataHome is built from root, and trash from dataHome.
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorTrash" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    juce::File dataHome = root.getChildFile ("data");
    juce::File trash = dataHome.getChildFile ("Trash");
    juce::StringPairArray saved;
};

TEST_F (TrashFixture, FilesAndFoldersGoToTheHomeTrashWithTheirInfoAndAFreeName)
{
    // The two files share a name, so the second needs a free one: \".2\" goes after the extension.
    // The space and the percent sign test the encoding, as %20 and %25.
    const auto file = makeFile ("a/notes 1%.txt");
    const auto sameName = makeFile ("b/notes 1%.txt", "other");
    const auto folder = makeFile ("a/folder/inner.txt").getParentDirectory();

    for (const auto& item : { file, sameName, folder })
    {
        ASSERT_TRUE (platform::moveToTrash (item)) << item.getFullPathName();
        EXPECT_FALSE (item.exists());
    }

    EXPECT_EQ (trash.getChildFile ("files/notes 1%.txt").loadFileAsString(), "content");
    EXPECT_EQ (trash.getChildFile ("files/notes 1%.txt.2").loadFileAsString(), "other");
    EXPECT_TRUE (trash.getChildFile ("files/folder/inner.txt").existsAsFile());
    // This is the plain path, so the comparisons count on a temporary folder whose name needs no
    // encoding.
    const auto encodedRoot = root.getFullPathName();
    EXPECT_EQ (getInfoPath (trash, "notes 1%.txt"), encodedRoot + "/a/notes%201%25.txt");
    EXPECT_EQ (getInfoPath (trash, "notes 1%.txt.2"), encodedRoot + "/b/notes%201%25.txt");
    EXPECT_EQ (getInfoPath (trash, "folder"), encodedRoot + "/a/folder");

    juce::StringArray lines;
    lines.addLines (trash.getChildFile ("info/folder.trashinfo").loadFileAsString());
    // The third line holds the date and time to the second, with no time zone after it.
    EXPECT_TRUE (std::regex_match (lines[2].toStdString(), std::regex ("DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d")));
    // One info file for each of the three items, with none left over from the search for a free
    // name.
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 3);
}

TEST_F (TrashFixture, WithoutXdgDataHomeTheTrashIsUnderTheHomeFolder)
{
    ::unsetenv ("XDG_DATA_HOME");
    // The trash member still points into the data folder, so this test builds its own paths below
    // .local/share.
    const auto file = makeFile ("x.txt");
    ASSERT_TRUE (platform::moveToTrash (file));
    EXPECT_TRUE (root.getChildFile (".local/share/Trash/files/x.txt").existsAsFile());
    EXPECT_EQ (getInfoPath (root.getChildFile (".local/share/Trash"), "x.txt"), file.getFullPathName());
}

// The count is 0 both when the info folder is empty and when it was not made at all.
TEST_F (TrashFixture, AMissingItemFailsAndLeavesNoInfo)
{
    EXPECT_FALSE (platform::moveToTrash (root.getChildFile ("missing.txt")));
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (TrashFixture, TrashListShowsTheOriginalPaths)
{
    // which exits with an error when it finds nothing, and runCommand turns that into an empty
    // string.
    if (runCommand ({ "which", "trash-list" }).isEmpty())
        GTEST_SKIP() << "trash-list (Debian package trash-cli) is not installed";
    const auto file = makeFile ("a/photo.png");
    const auto again = makeFile ("b/photo.png");
    const auto folder = makeFile ("c/my folder/x").getParentDirectory();
    for (const auto& item : { file, again, folder })
        ASSERT_TRUE (platform::moveToTrash (item));

    // The command inherits HOME and XDG_DATA_HOME from SetUp, so it lists the temporary trash.
    const auto listing = runCommand ({ "trash-list" });
    // The space before and the line break after make the whole path match, not just a part of a
    // longer one.
    for (const auto& item : { file, again, folder })
        EXPECT_TRUE (listing.contains (" " + item.getFullPathName() + "\n")) << listing;
}

TEST_F (TrashFixture, AFileOnAnotherMountGoesToThatMountsTrash)
{
    const juce::File shared ("/dev/shm");
    // stat prints the device number of the file system; two paths with the same number are on one
    // mount.
    const auto device = [] (const juce::File& f) { return runCommand ({ "stat", "-c", "%d", f.getFullPathName() }).trim(); };
    // The trash has to exist before its device is asked for: stat fails on a missing path, and the
    // empty answer would pass for another mount.
    ASSERT_TRUE (trash.createDirectory().wasOk());
    if (! shared.isDirectory() || device (shared).isEmpty() || device (shared) == device (trash))
        GTEST_SKIP() << "/dev/shm is not a separate mount here";

    const auto mountTrash = shared.getChildFile (".Trash-" + runCommand ({ "id", "-u" }).trim());
    // A trash that was there before may hold the user's own items, so the clean-up then removes
    // only what this test put in.
    const bool existed = mountTrash.exists();
    // The folder lies outside root, so TearDown does not remove it; it borrows root's random name
    // to stay unique.
    const auto folder = shared.getChildFile (root.getFileName());
    const auto file = folder.getChildFile ("moved.txt");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithText ("x"));

    EXPECT_TRUE (platform::moveToTrash (folder));
    EXPECT_FALSE (folder.exists());
    EXPECT_TRUE (mountTrash.getChildFile ("files/" + folder.getFileName() + "/moved.txt").existsAsFile());
    EXPECT_EQ (getInfoPath (mountTrash, folder.getFileName()), folder.getFullPathName());
    EXPECT_FALSE (trash.getChildFile ("files/" + folder.getFileName()).exists());

    if (existed)
    {
        mountTrash.getChildFile ("files/" + folder.getFileName()).deleteRecursively();
        mountTrash.getChildFile ("info/" + folder.getFileName() + ".trashinfo").deleteFile();
    }
    else
        mountTrash.deleteRecursively();
}
} // namespace trashTest
