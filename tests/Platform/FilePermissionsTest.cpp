// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FilePermissions.h"

#include <gtest/gtest.h>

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
} // namespace filePermissionsTest
