// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FilePermissions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace filePermissionsTest
{
// Checks the file helpers against independent answers: the shell's stat, the standard filesystem
// library and a real open() call. Each test builds a randomly named folder under the temporary
// directory, fills it with awkward entries such as dangling links, pipes and files without rights,
// compares the helper's result entry by entry, and deletes the folder at the end. The expectations
// are mostly computed at run time, so they hold for whichever user and file system the tests run
// with.
TEST (FilePermissions, APrivateDirectoryIsCreatedOrTightenedForItsOwnerOnly)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorPrivate" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    const auto directory = root.getChildFile ("dumps");
    // The parent doesn't exist yet either, so this call has to create both levels.
    ASSERT_TRUE (platform::makePrivateDirectory (directory));
    EXPECT_TRUE (directory.isDirectory());

    // A folder others could enter is tightened; a file in the way is refused.
    const auto open = root.getChildFile ("open");
    ASSERT_TRUE (open.createDirectory().wasOk());
    // An explicit chmod sets the mode exactly, whereas a mode given at creation would be narrowed
    // by the umask.
    ASSERT_EQ (std::system (("chmod 777 '" + open.getFullPathName() + "'").toRawUTF8()), 0);
    EXPECT_TRUE (platform::makePrivateDirectory (open));
    const auto file = open.getChildFile ("probe");
    ASSERT_TRUE (file.replaceWithText ("x"));
    ASSERT_EQ (std::system (("stat -c %a '" + open.getFullPathName() + "' > '" + file.getFullPathName() + "'").toRawUTF8()), 0);
    // 700 gives the owner all rights and the group and others none.
    EXPECT_EQ (file.loadFileAsString().trim(), "700");
    // The probe file is in the way of the folder asked for, and it has to be refused rather than
    // replaced.
    EXPECT_FALSE (platform::makePrivateDirectory (file));
    root.deleteRecursively();
}

TEST (FilePermissions, OneStatusQueryGivesWhatTheStandardLibraryGivesPathByPath)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorStatus" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    ASSERT_TRUE (root.createDirectory().wasOk());
    const auto file = root.getChildFile ("seven bytes");
    ASSERT_TRUE (file.replaceWithText ("1234567"));
    const auto early = root.getChildFile ("early");
    ASSERT_TRUE (early.replaceWithText (""));
    const auto link = root.getChildFile ("link");
    ASSERT_TRUE (file.createSymbolicLink (link, true));
    // Gives the shell's status, zero on success. The touch program accepts fractions of a second
    // and dates before 1970, which the cases below need.
    const auto touch = [] (const juce::File& f, const char* when) {
        return std::system (("/usr/bin/touch -d '" + juce::String (when) + "' '" + f.getFullPathName() + "'").toRawUTF8());
    };
    ASSERT_EQ (touch (file, "2021-03-04 05:06:07.891234567 UTC"), 0);
    // Before 1970 the standard library's milliseconds truncate toward zero.
    ASSERT_EQ (touch (early, "1969-12-31 23:59:58.2505 UTC"), 0);

    // The list covers a file with contents, an empty one from before 1970, a link that is
    // followed, a folder and a missing path.
    for (const auto& path : { file, early, link, root, root.getChildFile ("missing") })
    {
        const auto name = path.getFullPathName().toStdString();
        std::error_code error;
        const auto written = std::filesystem::last_write_time (name, error);
        // The time has to be worked out here, before file_size overwrites the error value that
        // both calls share.
        const auto expectedTime = error ? 0 : std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::file_clock::to_sys (written).time_since_epoch()).count();
        const auto expectedSize = std::filesystem::file_size (name, error);
        const auto status = platform::readFileStatus (path);
        EXPECT_EQ (status.exists, std::filesystem::exists (name)) << name;
        EXPECT_EQ (status.isDirectory, std::filesystem::is_directory (name)) << name;
        EXPECT_EQ (status.modificationMilliseconds, expectedTime) << name;
        // file_size reports an error for the folder and the missing path, and the expected size is
        // then zero.
        EXPECT_EQ (status.regularFileSize, error ? 0 : expectedSize) << name;
    }
    // The fraction .891234567 becomes 891 milliseconds; the rest is dropped.
    EXPECT_EQ (platform::readFileStatus (file).modificationMilliseconds, 1614834367891);
    // 23:59:58.2505 is 1749.5 milliseconds before 1970. Truncation toward zero gives -1749, where
    // rounding down would give -1750.
    EXPECT_EQ (platform::readFileStatus (early).modificationMilliseconds, -1749);
    // Seven is the size of the file's contents, so the status is that of the link's target and not
    // of the link.
    EXPECT_EQ (platform::readFileStatus (link).regularFileSize, 7u);
    root.deleteRecursively();
}

/** What an opening for reading and writing finds, the answer checkReadingAndWriting stands for. */
platform::ReadWriteOpening openAndClose (const juce::File& path)
{
    // O_NONBLOCK keeps the opening from waiting on a pipe or device, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int handle = ::open (path.getFullPathName().toRawUTF8(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle < 0)
        return errno == EISDIR ? platform::ReadWriteOpening::directory : platform::ReadWriteOpening::failed;
    ::close (handle);
    return platform::ReadWriteOpening::opened;
}

// Every path is answered twice, by the check and by a real opening, and the two must agree. Since
// the expectation is measured, a user whom file modes don't restrict gets matching answers too.
// The same list is then repeated inside folder scopes, which must not change any answer.
TEST (FilePermissions, TheReadWriteCheckAnswersAsAnOpeningWouldWithOneStatusOfThePath)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorAccess" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    ASSERT_TRUE (root.getChildFile ("folder").createDirectory().wasOk());
    const auto chmodded = [&] (const char* name, mode_t mode) {
        const auto file = root.getChildFile (name);
        // The contents are written before the mode is set, because a file without write permission
        // might refuse them afterwards.
        EXPECT_TRUE (file.replaceWithText ("12345"));
        EXPECT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);
        return file;
    };
    const auto writable = chmodded ("writable", 0644);
    chmodded ("read only", 0444);
    chmodded ("write only", 0200);
    chmodded ("no rights", 0);
    ASSERT_TRUE (writable.createSymbolicLink (root.getChildFile ("link"), true));
    ASSERT_TRUE (root.getChildFile ("nowhere").createSymbolicLink (root.getChildFile ("dangling"), true));
    ASSERT_EQ (::mkfifo (root.getChildFile ("pipe").getFullPathName().toRawUTF8(), 0644), 0);
    // Binding the socket creates an entry in the folder that has a name but can't be opened like a
    // file.
    const int socketHandle = ::socket (AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE (socketHandle, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto socketPath = root.getChildFile ("socket").getFullPathName();
    // The length doesn't count the terminator, so the strict comparison leaves room for the one
    // strcpy adds.
    ASSERT_LT ((size_t) socketPath.getNumBytesAsUTF8(), sizeof (address.sun_path));
    std::strcpy (address.sun_path, socketPath.toRawUTF8());
    ASSERT_EQ (::bind (socketHandle, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0);
    // An append-only file opens for appending only; setting the flag needs a privilege.
    const auto appendOnly = chmodded ("append only", 0644);
    // Without the needed privilege, or on a file system that lacks the flag, the command fails and
    // the file stays an ordinary writable one, which the list still covers.
    const bool haveAppendOnly = std::system (("/usr/bin/chattr +a '" + appendOnly.getFullPathName() + "' 2>/dev/null").toRawUTF8()) == 0;

    std::vector<juce::File> paths { root.getChildFile ("missing"), juce::File ("/dev/null"), juce::File ("/proc/version") };
    // The folder is read only after all its entries exist, so each of them joins the three fixed
    // paths.
    for (const auto& entry : std::filesystem::directory_iterator (root.getFullPathName().toStdString()))
        paths.push_back (juce::File (juce::String (entry.path().string())));
    const auto checkAll = [&] (const char* scope) {
        for (const auto& path : paths)
        {
            // A new status for each path keeps values of the previous one from hiding a field that
            // was not filled in.
            platform::FileStatus status;
            const auto found = platform::checkReadingAndWriting (path, status);
            EXPECT_EQ (found, openAndClose (path)) << path.getFullPathName() << scope;
            const auto expected = platform::readFileStatus (path);
            EXPECT_EQ (status.exists, expected.exists) << path.getFullPathName() << scope;
            EXPECT_EQ (status.isDirectory, expected.isDirectory) << path.getFullPathName() << scope;
            EXPECT_EQ (status.modificationMilliseconds, expected.modificationMilliseconds) << path.getFullPathName() << scope;
            EXPECT_EQ (status.regularFileSize, expected.regularFileSize) << path.getFullPathName() << scope;
        }
    };
    checkAll ("");
    {
        const platform::FolderLookupScope lookups (root);
        checkAll (" (from the open folder)");
        {
            // Scopes nest. Inside this one, the listed paths are not children of the scope's
            // folder, apart from whatever it may contain itself, and the answers must still be the
            // same.
            const platform::FolderLookupScope other (root.getChildFile ("folder"));
            checkAll (" (from another folder)");
        }
        // The folder is looked in as it was opened: a name is the child of that folder.
        EXPECT_STREQ (lookups.findChildName ((root.getFullPathName() + "/writable").toRawUTF8()), "writable");
        // None of these names a direct child: one lies a level deeper, one is the parent entry,
        // one has an empty name, one merely begins with the same text without a separator, and the
        // last is the folder itself.
        for (const auto& notAChild : { root.getFullPathName() + "/folder/x", root.getFullPathName() + "/..", root.getFullPathName() + "/", root.getFullPathName() + "writable", root.getFullPathName() })
            EXPECT_EQ (lookups.findChildName (notAChild.toRawUTF8()), nullptr) << notAChild;
    }
    // The scopes above have ended, so none may remain current.
    EXPECT_EQ (platform::FolderLookupScope::getCurrent(), nullptr);
    {
        const platform::FolderLookupScope missing (root.getChildFile ("missing folder"));
        // A folder that can't be opened leaves the handle at -1, and the checks inside such a
        // scope must still give the ordinary answers.
        EXPECT_EQ (missing.getHandle(), -1);
        checkAll (" (in a scope of a missing folder)");
    }

    if (haveAppendOnly)
    {
        platform::FileStatus status;
        EXPECT_EQ (platform::checkReadingAndWriting (appendOnly, status), platform::ReadWriteOpening::failed);
        // The flag has to be cleared before the folder is deleted, since an append-only file can't
        // be removed.
        std::system (("/usr/bin/chattr -a '" + appendOnly.getFullPathName() + "'").toRawUTF8());
    }
    ::close (socketHandle);
    root.deleteRecursively();
}

// Links are the interesting entries: they are listed by the kind of what they point to, and as
// missing when that doesn't exist.
TEST (FilePermissions, ADirectoryListingGivesTheNamesAndKindsTheStandardIteratorGives)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorListing" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    ASSERT_TRUE (root.getChildFile ("folder").createDirectory().wasOk());
    ASSERT_TRUE (root.getChildFile ("plain.png").replaceWithText ("x"));
    ASSERT_TRUE (root.getChildFile (".hidden").replaceWithText ("x"));
    ASSERT_TRUE (root.getChildFile (juce::CharPointer_UTF8 ("caf\xc3\xa9")).replaceWithText ("x"));
    ASSERT_TRUE (root.getChildFile ("folder").createSymbolicLink (root.getChildFile ("to folder"), true));
    ASSERT_TRUE (root.getChildFile ("plain.png").createSymbolicLink (root.getChildFile ("to file"), true));
    ASSERT_TRUE (root.getChildFile ("nowhere").createSymbolicLink (root.getChildFile ("dangling"), true));

    using Kind = platform::ListedEntryKind;
    // Maps sort by name, so the two listings compare equal even if they deliver their entries in
    // different orders.
    std::map<std::string, Kind> expected, listed;
    for (const auto& entry : std::filesystem::directory_iterator (root.getFullPathName().toStdString()))
    {
        std::error_code error;
        // is_directory follows links, so a link to a folder counts as a folder. A dangling link
        // fails both questions and ends up as missing.
        expected[entry.path().filename().string()] = entry.is_directory (error) ? Kind::directory : entry.exists (error) ? Kind::other
                                                                                                                         : Kind::missing;
    }
    EXPECT_TRUE (platform::listDirectory (root, [&] (const char* name, std::size_t length, Kind kind) { listed[std::string (name, length)] = kind; }));
    EXPECT_EQ (listed, expected);
    // One folder, three files and three links make seven, so the entries "." and ".." are not
    // passed on.
    EXPECT_EQ (listed.size(), 7u);
    EXPECT_EQ (listed["dangling"], Kind::missing);
    EXPECT_EQ (listed["to folder"], Kind::directory);
    EXPECT_EQ (listed["to file"], Kind::other);

    // A missing folder and a plain file both return false, which tells them apart from an empty
    // folder that was listed.
    EXPECT_FALSE (platform::listDirectory (root.getChildFile ("missing"), [] (const char*, std::size_t, Kind) {}));
    EXPECT_FALSE (platform::listDirectory (root.getChildFile ("plain.png"), [] (const char*, std::size_t, Kind) {}));
    root.deleteRecursively();
}
} // namespace filePermissionsTest
