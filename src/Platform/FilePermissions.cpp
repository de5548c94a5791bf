// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FilePermissions.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
bool isPrivateToOwner (const juce::File& file)
{
    struct stat info;
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;
    constexpr auto othersReadOrWrite = S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    return info.st_uid == ::geteuid() && (info.st_mode & othersReadOrWrite) == 0;
}

} // namespace platform
