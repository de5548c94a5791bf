// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace applicationTest
{
// Checks the exit code rule, the line format of the crash log and its location, without starting
// an application. A nonzero stop result wins, so 3 with a failed start-up stays 3; a failed
// start-up gives 255 when stop gave 0.
TEST (Application, ExitCodeIsStopsResultOr255AfterAFailedStartUp)
{
    EXPECT_EQ (qel::Application::getExitCode (0, false), 0);
    EXPECT_EQ (qel::Application::getExitCode (0, true), 255);
    EXPECT_EQ (qel::Application::getExitCode (3, true), 3);
    EXPECT_EQ (qel::Application::getExitCode (7, false), 7);
}

TEST (Application, UnhandledExceptionsAppendOneLineEachToTheCrashLog)
{
    const juce::TemporaryFile folder;
    // Neither this folder nor its parent exists yet, so the first append has to create both.
    const auto crashLog = folder.getFile().getChildFile ("nested/crash_log.txt");

    const std::runtime_error failure ("bad\nthing");
    qel::appendUnhandledExceptionToCrashLog (crashLog, &failure, "Engine.cpp", 42);
    qel::appendUnhandledExceptionToCrashLog (crashLog, nullptr, "Other.cpp", 7);

    // The line feed inside the message is stored as \r\n, and a null exception leaves out the
    // quoted part.
    EXPECT_EQ (crashLog.loadFileAsString(), "exception at Engine.cpp:42 'bad\r\nthing'\r\nexception at Other.cpp:7\r\n");
    folder.getFile().deleteRecursively();
}

TEST (Application, CrashLogLiesBesideTheExecutable)
{
    EXPECT_EQ (qel::getCrashLogFile(),
               juce::File::getSpecialLocation (juce::File::hostApplicationPath).getSiblingFile ("crash_log.txt"));
}
} // namespace applicationTest
