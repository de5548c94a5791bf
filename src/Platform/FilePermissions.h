// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Whether the file is a regular file that belongs to the effective user and that neither its group
    nor anyone else may read or write. */
bool isPrivateToOwner (const juce::File& file);

/** Creates the directory (with its parents) when missing and lets only the effective user read, write
    and enter it; false when it is not such a directory afterwards. */
bool makePrivateDirectory (const juce::File& directory);

} // namespace platform
