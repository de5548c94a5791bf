// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Whether the file is a regular file that belongs to the effective user and that neither its group
    nor anyone else may read or write. */
bool isPrivateToOwner (const juce::File& file);

} // namespace platform
