// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Moves a file or folder to the user's freedesktop.org trash with its ".trashinfo" record: the home
    trash ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) when the item is on its mount, else
    the ".Trash-<uid>" folder at the top of the item's own mount. The trash folders are made when
    missing and the item takes the first free name ("name", "name.2", …). False when the item is
    missing or cannot be moved; nothing is left behind then. */
bool moveToTrash (const juce::File& item);

} // namespace platform
