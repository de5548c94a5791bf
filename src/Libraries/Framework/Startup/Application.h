// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <exception>

namespace qel
{
class Program;

/**
    The executable's JUCE application: forwards the toolkit's life cycle to a program.
    initialise starts the program up (a failed start-up quits), shutdown shuts it down and
    hands its exit code to the toolkit (255 when start-up failed and stop gave 0), a quit
    request of the system is granted when the program can quit, and unhandled exceptions
    are appended to "crash_log.txt" beside the executable.

    @code
    juce::JUCEApplicationBase* createApplication() { return new qel::Application (new MyProgram()); }
    int main (int argc, char* argv[])
    {
        juce::JUCEApplicationBase::createInstance = &createApplication;
        return juce::JUCEApplicationBase::main (argc, (const char**) argv);
    }
    @endcode
*/
class Application : public juce::JUCEApplication
{
public:
    /** The exit code of a failed start-up. */
    static constexpr int startUpFailedExitCode = 255;

    /** Serves program, taking a counted reference to it. */
    explicit Application (Program* program);

    /** Releases the reference (deleting the program unless someone else holds it). */
    ~Application() override;

    /** The program's name. */
    const juce::String getApplicationName() override;
    /** The program's version, major.minor.build. */
    const juce::String getApplicationVersion() override;
    /** More than one instance may run. */
    bool moreThanOneInstanceAllowed() override { return true; }
    /** Starts the program up; quits when that fails. */
    void initialise (const juce::String& commandLine) override;
    /** Shuts the program down and sets the exit code. */
    void shutdown() override;
    /** Quits when the program agrees. */
    void systemRequestedQuit() override;
    /** Appends "exception at FILE:LINE 'MESSAGE'" to the crash log. */
    void unhandledException (const std::exception* exception, const juce::String& sourceFileName, int lineNumber) override;

    /** Whether start-up failed. */
    bool hasStartUpFailed() const noexcept { return startUpFailed; }

    /** The exit code shutdown gives for stop's result. */
    static int getExitCode (int stopResult, bool startUpFailed) noexcept;

private:
    Program* program;
    bool startUpFailed = false;
};

/** Appends one line "exception at FILE:LINE[ 'MESSAGE']" (CR LF) to crashLog; best effort. */
void appendUnhandledExceptionToCrashLog (const juce::File& crashLog, const std::exception* exception,
                                         const juce::String& sourceFileName, int lineNumber);

/** "crash_log.txt" in the executable's directory. */
juce::File getCrashLogFile();

} // namespace qel
