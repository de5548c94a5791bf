// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Runs the runtime test program as a separate process, with its data folders in a temporary home.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdlib>
#include <regex>
#include <thread>

namespace runtimeProgramTest
{
#if defined(VIMOR_RUNTIME_TEST_PROGRAM_PATH)

// Runs the test program as a child process and judges it by what it leaves behind: exit code,
// console text, logs, configurations and crash dumps. The run helper sets HOME to the temporary
// folder just for the start, so the child's files land below data, where the find and read helpers
// look afterwards. Files stay in place between the runs of one test; the configuration test builds
// on that, while the crash test clears them before each case. The tests exist only in builds that
// define the program's path.
struct RuntimeProgramTest : ::testing::Test
{
    juce::TemporaryFile home;
    juce::File data;

    void SetUp() override
    {
        ASSERT_TRUE (home.getFile().createDirectory());
        // The last part has to equal the name the test program gives itself, because its data
        // folder is named after it.
        data = home.getFile().getChildFile (".config/Vimor Test Program");
    }

    void TearDown() override { home.getFile().deleteRecursively(); }

    /** Runs the program with arguments; its exit code, or -1 when it did not end in time. What
        it wrote to its standard output and error is kept in output. */
    int runProgram (const juce::StringArray& arguments)
    {
        const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        // The child inherits this process's environment, so the variable is changed here and put
        // back once the child has started.
        setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);
        // In sanitizer builds the program's own crash handler, not the sanitizer's, must see the signal.
        setenv ("ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:allow_user_segv_handler=1:detect_leaks=0", 1);

        juce::StringArray command { VIMOR_RUNTIME_TEST_PROGRAM_PATH };
        command.addArray (arguments);
        juce::ChildProcess process;
        const bool started = process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
        // Restored before the early return below, so that a failed start does not leave the tests
        // with the temporary home.
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        if (! started)
            return -1;

        // Reading ends when the program does; a program that hangs is ended after a minute.
        std::atomic<bool> ended { false };
        juce::WaitableEvent readingDone;
        // The read below blocks for as long as the child keeps its output open, so the time limit
        // has to run on a second thread. Killing the child is what lets the read return, and ended
        // then marks the run as timed out, whatever exit code the child has.
        std::thread watchdog ([&] {
            if (! readingDone.wait (60000))
            {
                ended = true;
                process.kill();
            }
        });
        output = process.readAllProcessOutput();
        // Without the signal, the join would wait out the full minute. The join itself has to come
        // before ended is judged and before the locals that the watchdog refers to go out of
        // scope.
        readingDone.signal();
        watchdog.join();
        // The output can close shortly before the process is gone, so its end is awaited before
        // the exit code is read.
        if (ended || ! process.waitForProcessToFinish (60000))
            return -1;
        return (int) process.getExitCode();
    }

    juce::String output;

    juce::Array<juce::File> findLogs (const juce::String& viewName) const
    {
        // The wildcard stands for the part of the name that differs between runs, so logs of
        // several runs can match.
        return data.getChildFile ("logs").findChildFiles (juce::File::findFiles, false, "Vimor Test Program master " + viewName + " *.txt");
    }

    /** The program log's lines without their time stamps (continuation lines of a report have none),
        timings masked as "T". */
    juce::StringArray readProgramLog() const
    {
        // Exactly one log is expected, so a test that runs the program repeatedly has to delete
        // the earlier logs before it reads the next.
        const auto logs = findLogs ("Program");
        EXPECT_EQ (logs.size(), 1);
        if (logs.isEmpty())
            return {};

        const auto text = logs[0].loadFileAsString();
        juce::StringArray lines;
        lines.addTokens (text, "\n", "");
        // Cuts a stamp such as "2024/03/07 12:34:56" and its tab, but only at the start of a line,
        // so dates inside the text stay.
        static const std::regex stamp (R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\t)");
        // Turns "(1.25 ms)" or "(3e-05 ms)" into "(T ms)", since the times differ from run to run.
        static const std::regex timing (R"(\([0-9.e+-]+ ms\))");
        for (auto& line : lines)
        {
            // The text was split at line feeds, so lines ending in \r\n still carry the \r, which
            // would make each comparison fail.
            auto s = line.trimCharactersAtEnd ("\r").toStdString();
            s = std::regex_replace (std::regex_replace (s, stamp, ""), timing, "(T ms)");
            line = juce::String (s);
        }
        return lines;
    }

    juce::Array<juce::File> findDumps() const
    {
        return data.getChildFile ("dumps").findChildFiles (juce::File::findFiles, false, "*.dmp");
    }
};

TEST_F (RuntimeProgramTest, NormalRunWritesTheLogInOrderAndExitsZero)
{
    const int exitCode = runProgram ({});
    // Dumps are shown before the exit code is asserted, because the assertion ends the test and a
    // crash would then appear as a bare wrong number.
    for (auto& dump : findDumps())
        ADD_FAILURE() << dump.loadFileAsString();
    ASSERT_EQ (exitCode, 0);

    EXPECT_FALSE (findLogs ("Program")[0].loadFileAsString().endsWith ("\n")) << "the last line has no line end";
    const auto lines = readProgramLog();
    const auto executableDirectory = juce::File (VIMOR_RUNTIME_TEST_PROGRAM_PATH).getParentDirectory();
    ASSERT_EQ (lines.size(), 14) << lines.joinIntoString ("\n");
    EXPECT_EQ (lines[0], "-------------------------- hello ------------------------------");
    EXPECT_TRUE (lines[1].startsWith ("Program: Vimor Test Program, launched at 20")) << lines[1];
    // The test program sets 2.5.17 as its default version and abc123 as the last part.
    EXPECT_EQ (lines[2], "Branch: master version: 2.5.17.abc123");
    EXPECT_EQ (lines[3], "---------------------------------------------------------------");
    EXPECT_EQ (lines[4], "Load Libraries");
    EXPECT_EQ (lines[5], "  Information: Test libraries loaded");
    EXPECT_EQ (lines[6], "Done Load Libraries (T ms)");
    EXPECT_EQ (lines[7], "Program");
    EXPECT_EQ (lines[8], "  Information: Command Line: \"\"");
    EXPECT_EQ (lines[9], "  Information: Program directory: " + executableDirectory.getFullPathName());
    EXPECT_TRUE (lines[10].startsWith ("  Information: Resources directory: /")) << lines[10];
    EXPECT_EQ (lines[11], "  Information: Data directory: " + data.getFullPathName());
    EXPECT_EQ (lines[12], "Done Program (T ms)");
    EXPECT_EQ (lines[13], "------------------------- bye ---------------------------------");
    EXPECT_TRUE (findDumps().isEmpty());
}

TEST_F (RuntimeProgramTest, ExitCodesFollowStopAndFailedStartUp)
{
    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
    };
    // In the last case, stop is still asked after run gave false, and its nonzero 3 takes the
    // place of 255.
    const Case cases[] = {
        { {}, 0 },
        { { "--stop=7" }, 7 },
        { { "--fail" }, 255 },
        { { "--fail", "--stop=3" }, 3 },
    };
    for (auto& c : cases)
        EXPECT_EQ (runProgram (c.arguments), c.exitCode) << c.arguments.joinIntoString (" ");
}

TEST_F (RuntimeProgramTest, FailedStartUpStillClosesTheLog)
{
    ASSERT_EQ (runProgram ({ "--fail", "with \"quotes\"" }), 255);
    const auto lines = readProgramLog();
    EXPECT_TRUE (lines.contains ("  Information: Command Line: \"--fail \"with \\\"quotes\\\"\"\"") || lines.joinIntoString ("\n").contains ("Command Line: \"--fail")) << lines.joinIntoString ("\n");
    // The lines are counted from the end, because the number of lines before them does not matter
    // here.
    EXPECT_EQ (lines[lines.size() - 2], "Done Program (T ms)");
    EXPECT_EQ (lines[lines.size() - 1], "------------------------- bye ---------------------------------");
}

TEST_F (RuntimeProgramTest, CrashesLeaveADumpAndTheCrashLogAndExit45)
{
    struct Case
    {
        const char* argument;
        const char* codeLine;
        bool reportedInLog;
        const char* dumpVersion;
    };
    const char* const programVersion = "Vimor Test Program-master-2.5.17.abc123";
    const Case cases[] = {
        { "--crash=null", "ACCESS_VIOLATION Code c0000005", true, programVersion },
        { "--crash=abort", "Unknown Code 40000015", true, programVersion },
        { "--crash=divide", "INT_DIVIDE_BY_ZERO Code c0000094", true, programVersion },
        { "--crash=stack", "STACK_OVERFLOW Code c00000fd", true, programVersion },
        // every thread has a stack for the handler, not only the one that installed it
        { "--crash=thread-stack", "STACK_OVERFLOW Code c00000fd", true, programVersion },
        // inside a logging call: no report through the log, but the dump and the crash log
        { "--crash=log", "ACCESS_VIOLATION Code c0000005", false, programVersion },
        // after the program is gone: named after the application and its version
        { "--unload-crash=null", "ACCESS_VIOLATION Code c0000005", false, "Vimor Test Program 2.5.17" },
    };
    const auto crashLog = juce::File (VIMOR_RUNTIME_TEST_PROGRAM_PATH).getSiblingFile ("crash_log.txt");

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.argument);
        // Removes the dump and logs of the case before, so that the single dump and the single log
        // found below belong to this run.
        data.deleteRecursively();

        // Each kind of fault has to end in the same exit code; a run that hung would give -1
        // instead.
        EXPECT_EQ (runProgram ({ c.argument }), 45);

        const auto dumps = findDumps();
        ASSERT_EQ (dumps.size(), 1);
        const auto name = dumps[0].getFileName();
        // Matches a name such as "2024-3-7_9-5-2 Vimor Test Program-master-2.5.17.abc123.dmp",
        // where the numbers after the year have one or two digits.
        EXPECT_TRUE (std::regex_match (name.toStdString(),
                                       std::regex (R"(\d{4}-\d{1,2}-\d{1,2}_\d{1,2}-\d{1,2}-\d{1,2} )" + std::string (c.dumpVersion) + R"(\.dmp)")))
            << name;

        const auto dump = dumps[0].loadFileAsString();
        EXPECT_TRUE (dump.contains ("[Report]\nUnhandled exception in ")) << dump;
        EXPECT_TRUE (dump.contains ("\n" + juce::String (c.codeLine) + "\n")) << dump;
        EXPECT_TRUE (dump.contains ("[Registers]\n") && dump.contains ("[Modules]\n") && dump.contains ("[Backtrace]\n"));
        EXPECT_TRUE (dump.contains ("/RuntimeTestProgram\n"));

        // The crash log lies beside the executable and is not cleared between cases, so the dump's
        // full path is what ties an entry to this run.
        EXPECT_TRUE (crashLog.loadFileAsString().contains (", dump " + dumps[0].getFullPathName() + "\r\n" + "Unhandled exception in"));

        EXPECT_TRUE (output.contains ("Vimor Test Program: crashed with " + juce::String (c.codeLine) + " (dump: " + dumps[0].getFullPathName() + ")\n")) << output;

        const auto log = readProgramLog().joinIntoString ("\n");
        // Compared with the flag, so the cases with false also prove that no report reached the
        // log.
        EXPECT_EQ (log.contains ("  Error: Unhandled exception in "), c.reportedInLog) << log;
        if (c.reportedInLog)
        {
            EXPECT_TRUE (log.contains ("\n" + juce::String (c.codeLine) + "\n")) << log;
        }
    }
}

TEST_F (RuntimeProgramTest, ConfigurationsAreChosenBySoftwareVersionAndSaved)
{
    const auto configs = data.getChildFile ("configs");
    // Deletes the logs of earlier runs but keeps the configurations, so each run sees what the
    // runs before it saved and the order of the calls matters.
    auto runVersion = [&] (const char* version) {
        for (auto& log : findLogs ("Program"))
            log.deleteFile();
        EXPECT_EQ (runProgram ({ "--config=Engine", juce::String ("--version=") + version }), 0);
        return readProgramLog().joinIntoString ("\n");
    };

    // With no file to load, the version object stays at 0.0.0. The program then saves it with the
    // target platform "saved-by-2.4.9", the mark by which a later run shows which file it loaded.
    auto log = runVersion ("2.4.9");
    EXPECT_TRUE (log.contains ("  Loading Engine Configuration\n    Information: No existing Engine_2_4_9.configuration file\n"
                               "  Done Loading Engine Configuration (T ms)\n  Information: Loaded 0.0.0\n"
                               "  Information: Engine configuration saved\n"))
        << log;
    EXPECT_TRUE (configs.getChildFile ("Engine_2_4_9.configuration").existsAsFile());

    // Leaves a file that is too new for the 2.5.17 run below, which has to discard it.
    runVersion ("2.6.0");
    EXPECT_TRUE (configs.getChildFile ("Engine_2_6_0.configuration").existsAsFile());

    // 2.5.17 has no file yet and 2.6.0 is too high, so 2.4.9 is loaded, as its mark shows. This
    // run then saves a file of its own version.
    log = runVersion ("2.5.17");
    EXPECT_TRUE (log.contains ("  Loading Engine Configuration\n"
                               "    Information: Could not find configuration with software version 2.5.17\n"
                               "    Information: A file higher than your version was discarded\n"
                               "    Information: Loading the 2.4.9 file version instead\n"
                               "  Done Loading Engine Configuration (T ms)\n"
                               "  Information: Loaded 0.0.0-saved-by-2.4.9\n"))
        << log;

    // Now the exact version exists and is loaded without messages. With nothing logged in between,
    // the start and end of the section share one line.
    log = runVersion ("2.5.17");
    EXPECT_TRUE (log.contains ("  Loading Engine Configuration (T ms)\n  Information: Loaded 0.0.0-saved-by-2.5.17\n")) << log;
}

#endif
} // namespace runtimeProgramTest
