// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <set>

namespace qel
{
/**
    With an empty name, the executable's directory. Otherwise the first existing entry
    called name in the executable's directory or one of its ancestors, walking up; the
    executable's directory when there is none.
*/
juce::File findProgramResource (const juce::String& name);

/**
    The root of the application-data folders: per user, the user's application-data
    folder; machine-wide, the folder named by the environment variable "ProgramData" when
    it holds an absolute path, else the system's common application-data folder.
*/
juce::File getApplicationDataRoot (bool perUser);

/** The other running processes of the current user started from an executable of the same name. */
std::set<int> findOtherInstances();

/**
    Ends the processes, in ascending order, removing each one ended from the set; stops at
    the first that cannot be ended. True when the set is empty afterwards.
*/
bool terminateProcesses (std::set<int>& processIds);

} // namespace qel
