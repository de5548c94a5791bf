// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FilePermissions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace filePermissionsTest
{
TEST (FilePermissions, APrivateDirectoryIsCreatedOrTightenedForItsOwnerOnly)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorPrivate" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    const auto directory = root.getChildFile ("dumps");
    ASSERT_TRUE (platform::makePrivateDirectory (directory));
    EXPECT_TRUE (directory.isDirectory());

    // A folder others could enter is tightened; a file in the way is refused.
    const auto open = root.getChildFile ("open");
    ASSERT_TRUE (open.createDirectory().wasOk());
    ASSERT_EQ (std::system (("chmod 777 '" + open.getFullPathName() + "'").toRawUTF8()), 0);
    EXPECT_TRUE (platform::makePrivateDirectory (open));
    const auto file = open.getChildFile ("probe");
    ASSERT_TRUE (file.replaceWithText ("x"));
    ASSERT_EQ (std::system (("stat -c %a '" + open.getFullPathName() + "' > '" + file.getFullPathName() + "'").toRawUTF8()), 0);
    EXPECT_EQ (file.loadFileAsString().trim(), "700");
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
    const auto touch = [] (const juce::File& f, const char* when) {
        return std::system (("/usr/bin/touch -d '" + juce::String (when) + "' '" + f.getFullPathName() + "'").toRawUTF8());
    };
    ASSERT_EQ (touch (file, "2021-03-04 05:06:07.891234567 UTC"), 0);
    // Before 1970 the standard library's milliseconds truncate toward zero.
    ASSERT_EQ (touch (early, "1969-12-31 23:59:58.2505 UTC"), 0);

    for (const auto& path : { file, early, link, root, root.getChildFile ("missing") })
    {
        const auto name = path.getFullPathName().toStdString();
        std::error_code error;
        const auto written = std::filesystem::last_write_time (name, error);
        const auto expectedTime = error ? 0 : std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::file_clock::to_sys (written).time_since_epoch()).count();
        const auto expectedSize = std::filesystem::file_size (name, error);
        const auto status = platform::readFileStatus (path);
        EXPECT_EQ (status.exists, std::filesystem::exists (name)) << name;
        EXPECT_EQ (status.isDirectory, std::filesystem::is_directory (name)) << name;
        EXPECT_EQ (status.modificationMilliseconds, expectedTime) << name;
        EXPECT_EQ (status.regularFileSize, error ? 0 : expectedSize) << name;
    }
    EXPECT_EQ (platform::readFileStatus (file).modificationMilliseconds, 1614834367891);
    EXPECT_EQ (platform::readFileStatus (early).modificationMilliseconds, -1749);
    EXPECT_EQ (platform::readFileStatus (link).regularFileSize, 7u);
    root.deleteRecursively();
}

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
    std::map<std::string, Kind> expected, listed;
    for (const auto& entry : std::filesystem::directory_iterator (root.getFullPathName().toStdString()))
    {
        std::error_code error;
        expected[entry.path().filename().string()] = entry.is_directory (error) ? Kind::directory : entry.exists (error) ? Kind::other
                                                                                                                         : Kind::missing;
    }
    EXPECT_TRUE (platform::listDirectory (root, [&] (const char* name, std::size_t length, Kind kind) { listed[std::string (name, length)] = kind; }));
    EXPECT_EQ (listed, expected);
    EXPECT_EQ (listed.size(), 7u);
    EXPECT_EQ (listed["dangling"], Kind::missing);
    EXPECT_EQ (listed["to folder"], Kind::directory);
    EXPECT_EQ (listed["to file"], Kind::other);

    EXPECT_FALSE (platform::listDirectory (root.getChildFile ("missing"), [] (const char*, std::size_t, Kind) {}));
    EXPECT_FALSE (platform::listDirectory (root.getChildFile ("plain.png"), [] (const char*, std::size_t, Kind) {}));
    root.deleteRecursively();
}
} // namespace filePermissionsTest
