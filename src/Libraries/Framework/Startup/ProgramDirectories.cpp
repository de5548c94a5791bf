// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/ProgramDirectories.h"

#include "Platform/Processes.h"

namespace qel
{
juce::File findProgramResource (const juce::String& name)
{
    const auto executableDirectory = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getParentDirectory();
    if (name.isEmpty())
        return executableDirectory;

    auto directory = executableDirectory;
    while (! directory.getChildFile (name).exists())
    {
        const auto parent = directory.getParentDirectory();
        if (parent == directory || ! parent.isDirectory())
            break;
        directory = parent;
    }

    const auto candidate = directory.getChildFile (name);
    return candidate.exists() ? candidate : executableDirectory;
}

juce::File getApplicationDataRoot (bool perUser)
{
    if (perUser)
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    const auto programData = juce::SystemStats::getEnvironmentVariable ("ProgramData", {});
    if (juce::File::isAbsolutePath (programData))
        return juce::File (programData);
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
}

std::set<int> findOtherInstances()
{
    auto found = platform::findProcessesOfCurrentUserNamed (platform::getCurrentExecutableName());
    found.erase (platform::getCurrentProcessId());
    return found;
}

bool terminateProcesses (std::set<int>& processIds)
{
    while (! processIds.empty())
    {
        const int processId = *processIds.begin();
        if (! platform::terminateProcess (processId))
            return false;
        processIds.erase (processIds.begin());
    }
    return true;
}

} // namespace qel
