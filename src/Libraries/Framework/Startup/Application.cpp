// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/Application.h"

#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/ProgramDirectories.h"

namespace qel
{
// Connects the toolkit's application life cycle to one program and logs unhandled exceptions to a
// file. The program is referenced from construction to destruction, so it outlasts every callback
// in between. A failed start-up is remembered in a flag, which shutdown later combines with the
// program's own stop result to set the exit code.
juce::File getCrashLogFile()
{
    return findProgramResource ({}).getChildFile ("crash_log.txt");
}

void appendUnhandledExceptionToCrashLog (const juce::File& crashLog, const std::exception* exception,
                                         const juce::String& sourceFileName, int lineNumber)
{
    juce::String line ("exception at " + sourceFileName + ":" + juce::String (lineNumber));
    if (exception != nullptr)
        line << " '" << juce::String::fromUTF8 (exception->what()) << "'";
    line << "\n";

    if (! crashLog.getParentDirectory().createDirectory())
        return;
    juce::FileOutputStream out (crashLog);
    if (out.failedToOpen())
        return;
    // Line ends are first reduced to LF, then widened to CR LF; widening directly would turn a CR
    // LF inside the message into CR CR LF.
    out.writeText (line.replace ("\r\n", "\n").replace ("\n", "\r\n"), false, false, nullptr);
}

Application::Application (Program* p)
    : program (p)
{
    jassert (program != nullptr); // the application serves exactly one program
    program->addReference();
}

Application::~Application()
{
    program->releaseReference (true);
}

const juce::String Application::getApplicationName()
{
    return program->getSoftwareVersion().getProgramName();
}

const juce::String Application::getApplicationVersion()
{
    return program->getSoftwareVersion().getVersionString (".");
}

void Application::initialise (const juce::String& commandLine)
{
    if (! program->startUp (commandLine))
    {
        // The flag must outlive this call, because the toolkit still runs shutdown after the quit
        // and the exit code is chosen there.
        startUpFailed = true;
        quit();
    }
}

int Application::getExitCode (int stopResult, bool failed) noexcept
{
    // A non-zero stop result wins: (0, true) gives 255, (3, true) gives 3, (0, false) gives 0.
    return stopResult == 0 && failed ? startUpFailedExitCode : stopResult;
}

void Application::shutdown()
{
    setApplicationReturnValue (getExitCode (program->shutDown(), startUpFailed));
}

void Application::systemRequestedQuit()
{
    if (program->canQuit())
        quit();
}

void Application::unhandledException (const std::exception* exception, const juce::String& sourceFileName, int lineNumber)
{
    appendUnhandledExceptionToCrashLog (getCrashLogFile(), exception, sourceFileName, lineNumber);
}

} // namespace qel
