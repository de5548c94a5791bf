// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"

#include "Libraries/Framework/Startup/LoggingGuard.h"
#include "Libraries/Framework/Startup/Program.h"

namespace qel
{
namespace
{
// Two logs made in the same second would share a name and the second would delete the
// first one's file: names in use (by this process or on disk) are skipped with a counter.
juce::File makeUniqueLogFile (const juce::File& folder, const juce::String& name)
{
    // Shared by all views of the process, which may be created on different threads; the lock
    // keeps checking and recording a name one step.
    static juce::CriticalSection lock;
    static juce::StringArray usedPaths;
    const juce::ScopedLock scope (lock);

    auto file = folder.getChildFile (name + ".txt");
    // With "a.txt" taken, the next names tried are "a (2).txt" and "a (3).txt". The list is needed
    // besides exists(), because the logger thread creates a file only at its first entry, some
    // time after the name was chosen.
    for (int n = 2; usedPaths.contains (file.getFullPathName()) || file.exists(); ++n)
        file = folder.getChildFile (name + " (" + juce::String (n) + ").txt");
    usedPaths.add (file.getFullPathName());
    return file;
}
} // namespace

LoggerExecutionContextView::LoggerExecutionContextView (const juce::String& viewName)
{
    auto* program = getProgram();
    // logFile stays empty, and write, flush and the destructor test for that, so this view stays
    // silent even if a program appears later.
    if (program == nullptr)
        return;

    const auto folder = program->getUserDataDirectory ("logs", true);
    logFile = makeUniqueLogFile (folder, makeLogFileBaseName (viewName) + " " + Time::formatFileName (juce::Time::getCurrentTime()));
    logFile.deleteFile();

    const auto& version = program->getSoftwareVersion();
    writeLine ("-------------------------- hello ------------------------------");
    writeLine ("Program: " + version.getProgramName() + ", launched at " + program->getStartTime().toString());
    writeLine ("Branch: " + version.getBranchName() + " version: " + version.getVersionString (".") + "." + version.getCommitHash());
    writeLine ("---------------------------------------------------------------");
}

LoggerExecutionContextView::~LoggerExecutionContextView()
{
    // Queued before the close entry; a line posted after it would open the file again.
    writeLine ("------------------------- bye ---------------------------------");
    if (auto* program = getProgram())
        if (logFile != juce::File())
            program->closeLogFile (logFile);
}

void LoggerExecutionContextView::writeLine (const juce::String& text)
{
    // Guards nest by counting: the one inside write ends without ending this one.
    const LoggingGuard guard;
    // Ends a line that is still open, so that the time stamp starts a line of its own.
    if (lineOpen)
    {
        write ("\r\n");
        lineOpen = false;
    }
    if (hasProgram())
        write (Time::formatText (juce::Time::getCurrentTime()) + "\t");
    TextExecutionContextView::writeLine (text);
}

// Only queues the text; the program's logger thread does the writing, so the caller does not wait
// on the disk.
void LoggerExecutionContextView::write (const juce::String& text)
{
    const LoggingGuard guard;
    if (auto* program = getProgram())
        if (logFile != juce::File())
            program->writeToLogFile (logFile, text);
}

void LoggerExecutionContextView::flush()
{
    const LoggingGuard guard;
    if (auto* program = getProgram())
        if (logFile != juce::File())
            program->flushLogFile (logFile);
}

} // namespace qel
