// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Whether the file is a regular file that belongs to the effective user and that neither its group
    nor anyone else may read or write. */
bool isPrivateToOwner (const juce::File& file);

/** What opening a path for reading and writing finds. */
enum class ReadWriteOpening
{
    opened,    ///< a file that opened: write access is granted
    directory, ///< a directory (links followed), which no file opening concerns
    failed     ///< missing, or access denied
};

/** Opens the path for reading and writing, neither created nor truncated (as an output stream
    opens an existing file), and closes it at once: one system call or two, no stream. */
ReadWriteOpening openForReadingAndWriting (const juce::File& path);

/** Creates the directory (with its parents) when missing and lets only the effective user read, write
    and enter it; false when it is not such a directory afterwards. */
bool makePrivateDirectory (const juce::File& directory);

} // namespace platform
