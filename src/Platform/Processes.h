// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <set>

namespace platform
{
/** The file name of the current process's executable, or "<unknown>" when it cannot be read. */
juce::String getCurrentExecutableName();

/** The identifier of the current process. */
int getCurrentProcessId() noexcept;

/**
    The processes of the current user whose executable's file name is exactly name
    (case-sensitive), found through /proc; at most 1024 processes are looked at.
*/
std::set<int> findProcessesOfCurrentUserNamed (const juce::String& name);

/** Ends a process of the current user; false when it is not one or cannot be ended. */
bool terminateProcess (int processId);

} // namespace platform
