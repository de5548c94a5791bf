// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/CrashHandler.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/LoggerThread.h"
#include "Libraries/Framework/Startup/LoggingGuard.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/ProgramDirectories.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Platform/CrashSignals.h"
#include "Platform/SignalSafeText.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace qel
{
namespace
{
// Everything the crash path needs, prepared beforehand: nothing there may allocate.
struct DumpLocation
{
    // Empty while dumpFolder[0] is 0; getDumpLocation tests exactly that to see whether the
    // program's entry was filled in.
    char dumpFolder[1024] = {};
    char versionText[512] = {};
    char programName[256] = {}; // names the process in the terminal line
};

struct CrashLocations
{
    // updateCrashLocations empties this entry again when it runs without a program.
    DumpLocation program;     // while the program exists
    DumpLocation application; // before and after it (named after the application)
    // The crash log is tried at crashLog first; fallbackCrashLog is used only when that file
    // cannot be opened.
    char crashLog[1024] = {};
    char fallbackCrashLog[1024] = {};
    // Worked out in advance, because converting to local time through the C library is not
    // async-signal-safe. It stays fixed until the next updateCrashLocations.
    int64_t utcOffsetSeconds = 0;
};

CrashLocations locations;

// Picks the program's entry only if a program exists and its folder was recorded; a program
// created after the last update therefore still gets the application's folder. It reads one atomic
// pointer and plain memory, so the crash path can call it.
const DumpLocation& getDumpLocation() noexcept
{
    return getProgram() != nullptr && locations.program.dumpFolder[0] != 0 ? locations.program : locations.application;
}
// Taken by the first crashing thread and never released, because that thread ends the process. It
// also guards the static buffers below, which exist once per process.
std::atomic_flag dumpLock = ATOMIC_FLAG_INIT;
std::atomic<bool> revealsDumpFile { true };

// The buffers are static so that they use neither the heap nor the signal stack the crash path may
// be running on.
char reportBuffer[32768];
// Shared by writeDumpFile and writeModuleLine: whatever was built here must be written out before
// the other one starts.
char scratchBuffer[4096];
char dumpPathBuffer[2048];
char terminalLineBuffer[4096];

// Converts to UTF-8 ahead of time, while allocating is still allowed, so that the crash path only
// reads plain characters.
void copyInto (char* target, size_t capacity, const juce::String& text)
{
    platform::SignalSafeText out (target, capacity);
    out.append (text.toRawUTF8());
}

// Uses '-' and '_' where appendLogTime uses '/' and ':', since a '/' would split the file name
// into folders.
void appendFileNameTime (platform::SignalSafeText& text, const platform::CalendarTime& t) noexcept
{
    text.appendDecimal ((uint64_t) t.year).append ('-').appendDecimal ((uint64_t) t.month).append ('-').appendDecimal ((uint64_t) t.day).append ('_').appendDecimal ((uint64_t) t.hours).append ('-').appendDecimal ((uint64_t) t.minutes).append ('-').appendDecimal ((uint64_t) t.seconds);
}

// Keeps the last two decimal digits of a non-negative value: 7 gives "07", 31 gives "31", 123
// gives "23".
void appendTwoDigits (platform::SignalSafeText& text, int value) noexcept
{
    text.append ((char) ('0' + value / 10 % 10)).append ((char) ('0' + value % 10));
}

void appendLogTime (platform::SignalSafeText& text, const platform::CalendarTime& t) noexcept
{
    text.appendDecimal ((uint64_t) t.year).append ('/');
    appendTwoDigits (text, t.month);
    text.append ('/');
    appendTwoDigits (text, t.day);
    text.append (' ');
    appendTwoDigits (text, t.hours);
    text.append (':');
    appendTwoDigits (text, t.minutes);
    text.append (':');
    appendTwoDigits (text, t.seconds);
}

// Used by the crash path and by getCrashDumpFile, so both form the name by the same rule. The
// location is looked up once, so that folder and version text come from the same entry.
void buildDumpPath (platform::SignalSafeText& path, const platform::CalendarTime& now) noexcept
{
    const auto& location = getDumpLocation();
    path.append (location.dumpFolder).append ('/');
    appendFileNameTime (path, now);
    path.append (' ').append (location.versionText).append (".dmp");
}

// Input and result of a walk over the loaded modules, handed to the callback through its userData
// pointer.
struct ModuleSearch
{
    uint64_t address = 0;
    bool found = false;
    platform::ModuleInfo module;
};

// One shared instance, reset by describeException for each report, so two threads must not
// describe a crash at the same time.
ModuleSearch moduleSearch;

bool findContainingModule (const platform::ModuleInfo& module, void* userData) noexcept
{
    auto& search = *static_cast<ModuleSearch*> (userData);
    // The end is exclusive: a module loaded at 0x1000 with size 0x200 contains 0x11FF but not
    // 0x1200, which may already belong to the next module.
    if (module.loadAddress <= search.address && search.address < module.loadAddress + module.size)
    {
        search.module = module;
        // baseName points into path, so the copied pointer would still refer to the caller's
        // record. The same offset is applied to the copy's own path: in "/usr/lib/libc.so.6" the
        // offset is 9, which gives "libc.so.6".
        search.module.baseName = search.module.path + (module.baseName - module.path);
        search.found = true;
        return false;
    }
    return true;
}

// Called once per module by writeDumpFile's walk; userData points to the file descriptor. Each
// line is written at once, so the number of modules is not limited by the size of scratchBuffer.
bool writeModuleLine (const platform::ModuleInfo& module, void* userData) noexcept
{
    const int fd = *static_cast<int*> (userData);
    platform::SignalSafeText line (scratchBuffer, sizeof (scratchBuffer));
    line.appendHex (module.loadAddress, 16, true).append ('-').appendHex (module.loadAddress + module.size, 16, true).append (" image=").appendHex (module.preferredBase, 16, true).append (' ').append (module.path).append ('\n');
    platform::writeAll (fd, line.get(), line.length());
    return true;
}

void writeText (int fd, const char* text) noexcept
{
    platform::writeAll (fd, text, platform::signalSafeLength (text));
}

// Writes the sections in a fixed order: header, report, registers, modules, backtrace. Text is
// gathered in scratchBuffer and written piece by piece, so the dump as a whole may be far larger
// than any buffer.
void writeDumpFile (int fd, const platform::CrashRecord& record, const platform::CalendarTime& now, const char* report) noexcept
{
    platform::SignalSafeText header (scratchBuffer, sizeof (scratchBuffer));
    header.append ("Vimor crash dump 1\nVersion: ").append (getDumpLocation().versionText).append ("\nTime: ");
    appendLogTime (header, now);
    header.append ("\nSignal: ").appendDecimal ((uint64_t) record.signal).append ("\n\n[Report]\n");
    writeText (fd, header.get());
    // Written straight from its own buffer: a report may take up to 32768 bytes, while
    // scratchBuffer holds 4096.
    writeText (fd, report);

    // The header text is already in the file; without clearing, the next write would repeat it
    // ahead of the registers.
    header.clear();
    header.append ("\n[Registers]\n");
    const struct
    {
        const char* name;
        uint64_t value;
    } registers[] = { { "rax", record.rax }, { "rbx", record.rbx }, { "rcx", record.rcx }, { "rdx", record.rdx }, { "rsi", record.rsi }, { "rdi", record.rdi }, { "rbp", record.rbp }, { "rsp", record.rsp }, { "r8", record.r8 }, { "r9", record.r9 }, { "r10", record.r10 }, { "r11", record.r11 }, { "r12", record.r12 }, { "r13", record.r13 }, { "r14", record.r14 }, { "r15", record.r15 }, { "rip", record.rip }, { "efl", record.flags } };
    for (auto& r : registers)
        header.append (r.name).append ('=').appendHex (r.value, 16, true).append ('\n');
    header.append ("\n[Modules]\n");
    writeText (fd, header.get());

    // The callback takes a pointer to non-const data, and fd is const, hence the copy.
    int target = fd;
    // writeModuleLine overwrites scratchBuffer, so header must not be used from here on.
    platform::forEachModule (writeModuleLine, &target);

    writeText (fd, "\n[Backtrace]\n");
    // The other sections are already written at this point, so a failure while walking the stack
    // leaves them in the file.
    platform::writeBacktrace (fd);
}

// Larger than reportBuffer because an entry also holds the dump path and one '\r' per report line:
// 40000 - 32768 - 2048 leaves 5184 bytes for the opening text and the added '\r' characters.
char crashLogBuffer[40000];

// Runs whether or not the dump file could be opened, so the log can hold the report when there is
// no dump.
void appendCrashLog (const platform::CalendarTime& now, const char* dumpPath, const char* report) noexcept
{
    // One write per entry, so that entries of processes crashing together do not interleave.
    platform::SignalSafeText entry (crashLogBuffer, sizeof (crashLogBuffer));
    entry.append ("crash at ");
    appendLogTime (entry, now);
    entry.append (", dump ").append (dumpPath).append ("\r\n");
    // Turns the report's line ends into those of the log: "a\nb" becomes "a\r\nb".
    for (const char* p = report; *p != 0; ++p)
    {
        if (*p == '\n')
            entry.append ('\r');
        entry.append (*p);
    }

    int fd = platform::openFileForWriting (locations.crashLog, true);
    // Taken when the log in the program directory cannot be opened, for example because the user
    // may not write there.
    if (fd < 0 && locations.fallbackCrashLog[0] != 0)
    {
        platform::createDirectories (getDumpLocation().dumpFolder);
        fd = platform::openFileForWriting (locations.fallbackCrashLog, true);
    }
    // Neither log could be opened; the caller still goes on to the terminal line.
    if (fd < 0)
        return;
    platform::writeAll (fd, entry.get(), entry.length());
    platform::closeFile (fd);
}

/** One line on the terminal, so that whoever started the program learns where the dump is:
    "<program>: crashed with <exception> Code <code> (dump: <path>)", the exception as the
    report's code line gives it. */
void writeTerminalLine (const platform::CrashRecord& record, const char* dumpPath, bool dumpWritten) noexcept
{
    const auto& location = getDumpLocation();
    platform::SignalSafeText line (terminalLineBuffer, sizeof (terminalLineBuffer));
    // The name is empty when there was neither a program nor a JUCE application at the last
    // update; the line then starts with "crashed with".
    if (location.programName[0] != 0)
        line.append (location.programName).append (": ");
    line.append ("crashed with ").append (getExceptionCodeName (record.code)).append (" Code ").appendHex (record.code);
    // The path is named even when the dump failed, so that the reader sees which place could not
    // be written.
    line.append (dumpWritten ? " (dump: " : " (dump could not be written: ").append (dumpPath).append (")\n");
    platform::writeToStandardError (line.get(), line.length());
}

// Ends a report that hangs, for instance on a lock the crashed code holds, with the same exit code
// as a completed crash path.
void exitOnAlarm (int)
{
    platform::exitProcessImmediately (CrashHandler::crashExitCode);
}

// Does not return to the code that crashed: writeCrashDumpAndExit ends the process.
void onCrash (const platform::CrashRecord& record)
{
    writeCrashDumpAndExit (record);
}
} // namespace

//==============================================================================
const char* getExceptionCodeName (uint32_t code) noexcept
{
    // The values are the Windows exception codes, for example 0xC0000005 for an access violation.
    // The results are string literals and never null, so the crash path can append them without
    // allocating or checking.
    switch (code)
    {
        case 0x80000001:
            return "GUARD_PAGE";
        case 0x80000002:
            return "DATATYPE_MISALIGNMENT";
        case 0x80000003:
            return "BREAKPOINT";
        case 0x80000004:
            return "SINGLE_STEP";
        case 0xC0000005:
            return "ACCESS_VIOLATION";
        case 0xC0000006:
            return "IN_PAGE_ERROR";
        case 0xC0000008:
            return "INVALID_HANDLE";
        case 0xC000001D:
            return "ILLEGAL_INSTRUCTION";
        case 0xC0000025:
            return "NONCONTINUABLE_EXCEPTION";
        case 0xC0000026:
            return "INVALID_DISPOSITION";
        case 0xC000008C:
            return "ARRAY_BOUNDS_EXCEEDED";
        case 0xC000008D:
            return "FLT_DENORMAL_OPERAND";
        case 0xC000008E:
            return "FLT_DIVIDE_BY_ZERO";
        case 0xC000008F:
            return "FLT_INEXACT_RESULT";
        case 0xC0000090:
            return "FLT_INVALID_OPERATION";
        case 0xC0000091:
            return "FLT_OVERFLOW";
        case 0xC0000092:
            return "FLT_STACK_CHECK";
        case 0xC0000093:
            return "FLT_UNDERFLOW";
        case 0xC0000094:
            return "INT_DIVIDE_BY_ZERO";
        case 0xC0000095:
            return "INT_OVERFLOW";
        case 0xC0000096:
            return "PRIV_INSTRUCTION";
        case 0xC00000FD:
            return "STACK_OVERFLOW";
        default:
            return "Unknown";
    }
}

// Fills in the text that later goes to the dump, the crash log and the program's log. It starts
// with the module that contains the instruction pointer; when the walk succeeds but no module
// contains it, as after a jump through a null pointer, that line is left out.
void describeException (platform::SignalSafeText& text, const platform::CrashRecord& record) noexcept
{
    // Clears the result of an earlier search, whose found flag would otherwise name a module that
    // has nothing to do with this crash.
    moduleSearch = ModuleSearch();
    moduleSearch.address = record.rip;
    if (! platform::forEachModule (findContainingModule, &moduleSearch))
    {
        text.append ("DumpModules error ").appendDecimal ((uint64_t) errno).append ('\n');
    }
    else if (moduleSearch.found)
    {
        const auto& module = moduleSearch.module;
        // The offset does not depend on where the module was loaded. With loadAddress
        // 0x7F0000000000, rip 0x7F0000001234 and preferredBase 0x400000, the offset is 0x1234 and
        // the image address 0x401234.
        const uint64_t offset = record.rip - module.loadAddress;
        text.append ("Unhandled exception in ").append (module.baseName).append ('+').appendHex (offset, 1, true).append (" (Rip=").appendHex (record.rip, 16, true).append (") (image=").appendHex (module.preferredBase + offset, 16, true).append (")\n");
    }

    text.append ("exception on thread: ").appendHex (record.threadId).append ("X (").appendDecimal (record.threadId).append (")\n");
    text.append (getExceptionCodeName (record.code)).append (" Code ").appendHex (record.code).append ('\n');

    // Reads at most indexes 0 to 14, whatever numParameters says; zero parameters give no lines.
    for (int i = 0; i < record.numParameters && i < 15; ++i)
        text.append ("EXCEPTION_PARAMETER").appendDecimal ((uint64_t) i).append (": ").appendHex (record.parameters[i]).append ('\n');

    text.append ("rax=").appendHex (record.rax, 16, true).append (" rbx=").appendHex (record.rbx, 16, true).append (" rcx=").appendHex (record.rcx, 16, true).append ('\n');
    text.append ("rdx=").appendHex (record.rdx, 16, true).append (" rsi=").appendHex (record.rsi, 16, true).append (" rdi=").appendHex (record.rdi, 16, true).append ('\n');

    const uint32_t f = record.flags;
    text.append ("rip=").appendHex (record.rip, 16, true).append (" rsp=").appendHex (record.rsp, 16, true).append (" rbp=").appendHex (record.rbp, 16, true).append ('\n');
    // Decodes the x86 flags with the two-letter names of the Windows debuggers, the first of each
    // pair meaning that the bit is set. Flags 0x246 have 0x200, 0x40 and 0x4 set and give "iopl=0
    // nv up ei pl zr na pe nc".
    text.append ("iopl=").appendHex ((f >> 12) & 3, 1, true).append (' ').append ((f & 0x800) != 0 ? "ov" : "nv").append (' ').append ((f & 0x400) != 0 ? "dn" : "up").append (' ').append ((f & 0x200) != 0 ? "ei" : "di").append (' ').append ((f & 0x80) != 0 ? "ng" : "pl").append (' ').append ((f & 0x40) != 0 ? "zr" : "nz").append (' ').append ((f & 0x10) != 0 ? "ac" : "na").append (' ').append ((f & 0x4) != 0 ? "pe" : "po").append (' ').append ((f & 0x1) != 0 ? "cy" : "nc").append ('\n');

    text.append ("cs=").appendHex (record.cs, 4, true).append ("  ss=").appendHex (record.ss, 4, true).append ("  ds=").appendHex (record.ds, 4, true).append ("  es=").appendHex (record.es, 4, true).append ("  fs=").appendHex (record.fs, 4, true).append ("  gs=").appendHex (record.gs, 4, true).append ("  efl=").appendHex (record.flags, 8, true).append ('\n');
}

// Goes from what needs least to what needs most: first the dump, crash log and terminal line from
// prepared buffers, then the report through the log, then the file browser. What is already
// written stays if a later step hangs.
void writeCrashDumpAndExit (const platform::CrashRecord& record) noexcept
{
    // Only one thread writes; a second crashing thread waits here until the first ends the process.
    while (dumpLock.test_and_set())
        platform::sleepMilliseconds (50);

    // Read once, so that the dump's file name, its header and the crash log entry carry the same
    // time.
    const auto now = platform::getCalendarTimeNow (locations.utcOffsetSeconds);

    platform::SignalSafeText report (reportBuffer, sizeof (reportBuffer));
    describeException (report, record);

    platform::SignalSafeText dumpPath (dumpPathBuffer, sizeof (dumpPathBuffer));
    buildDumpPath (dumpPath, now);

    platform::createDirectories (getDumpLocation().dumpFolder);
    const int fd = platform::openFileForWriting (dumpPath.get(), false);
    // A dump that cannot be opened does not stop the rest. After closing, fd only serves as the
    // sign that the dump file was opened.
    if (fd >= 0)
    {
        writeDumpFile (fd, record, now, report.get());
        platform::closeFile (fd);
    }
    appendCrashLog (now, dumpPath.get(), report.get());
    writeTerminalLine (record, dumpPath.get(), fd >= 0);

    auto* program = getProgram();

    // What follows allocates and may take locks the crashed code holds: give it a bounded time.
    if (! LoggingGuard::isInside())
    {
        struct sigaction action
        {
        };
        action.sa_handler = exitOnAlarm;
        sigemptyset (&action.sa_mask);
        sigaction (SIGALRM, &action, nullptr);
        // Covers the rest of the function: the error report, the wait of up to 3 seconds and the
        // file browser. A crash inside the logging code sets no alarm, as it skips both the report
        // and the browser.
        alarm (8);

        if (program != nullptr)
            getExecutionContext()->error (juce::String::fromUTF8 (report.get()));
    }

    // Let the logger write what is queued, also after the program pointer is gone (waiting
    // reads one atomic; bounded if the logger is stuck or is the crashed thread).
    for (int waited = 0; waited < 3000 && ! LoggerThread::isProcessIdle(); waited += 10)
        platform::sleepMilliseconds (10);

    // Asks for the guard again because the alarm is armed only outside the logging code; inside it
    // nothing would bound this call. Without DISPLAY there is no X session to show a file browser
    // in.
    if (! LoggingGuard::isInside() && revealsDumpFile.load() && fd >= 0 && std::getenv ("DISPLAY") != nullptr)
        juce::File (juce::String::fromUTF8 (dumpPath.get())).revealToUser();

    // dumpLock is still held here, so threads waiting for it never reach the shared buffers.
    platform::exitProcessImmediately (CrashHandler::crashExitCode);
}

//==============================================================================
juce::File getCrashDumpFile()
{
    // A buffer of its own, because dumpPathBuffer belongs to the thread that holds dumpLock. The
    // name contains the current second, so a later call gives a different file.
    char buffer[2048];
    platform::SignalSafeText path (buffer, sizeof (buffer));
    CrashHandler::updateCrashLocations();
    buildDumpPath (path, platform::getCalendarTimeNow (locations.utcOffsetSeconds));
    return juce::File (juce::String::fromUTF8 (path.get()));
}

// Fills both entries, since the program may be gone by the time of a crash, and then the two log
// paths. It must run again when the program or its version changes, as the crash path uses only
// what was stored here.
void CrashHandler::updateCrashLocations()
{
    // Without a program: the application's folder in the user's application data, named after
    // the application and its version.
    auto applicationDumps = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    juce::String applicationName, applicationVersion;
    // Without a JUCE application the names stay empty and the folder is "dumps" directly under the
    // user's application data.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
    {
        applicationName = app->getApplicationName();
        applicationDumps = applicationDumps.getChildFile (applicationName);
        applicationVersion = applicationName + " " + app->getApplicationVersion();
    }
    applicationDumps = applicationDumps.getChildFile ("dumps");
    copyInto (locations.application.dumpFolder, sizeof (locations.application.dumpFolder), applicationDumps.getFullPathName());
    copyInto (locations.application.versionText, sizeof (locations.application.versionText), applicationVersion);
    copyInto (locations.application.programName, sizeof (locations.application.programName), applicationName);

    auto fallbackFolder = applicationDumps;
    if (auto* program = getProgram())
    {
        // This call creates the folder if it is missing, whereas the application's folder is only
        // named here and created by the crash path.
        fallbackFolder = program->getUserDataDirectory ("dumps", true);
        copyInto (locations.program.dumpFolder, sizeof (locations.program.dumpFolder), fallbackFolder.getFullPathName());
        copyInto (locations.program.versionText, sizeof (locations.program.versionText), program->getSoftwareVersion().toString());
        copyInto (locations.program.programName, sizeof (locations.program.programName), program->getSoftwareVersion().getProgramName());
    }
    else
    {
        // Empties the entry, so that getDumpLocation does not use the folder of an earlier
        // program.
        locations.program = DumpLocation();
    }

    copyInto (locations.crashLog, sizeof (locations.crashLog), findProgramResource ({}).getChildFile ("crash_log.txt").getFullPathName());
    copyInto (locations.fallbackCrashLog, sizeof (locations.fallbackCrashLog), fallbackFolder.getChildFile ("crash_log.txt").getFullPathName());
    locations.utcOffsetSeconds = platform::getLocalUtcOffsetSeconds();
}

bool CrashHandler::prepareCurrentThread() noexcept
{
    return platform::installAlternateSignalStack();
}

void CrashHandler::setRevealsDumpFile (bool shouldReveal) noexcept
{
    revealsDumpFile = shouldReveal;
}

void CrashHandler::install()
{
    // Before the handlers go in, so that a crash right after installation already finds its paths.
    updateCrashLocations();
    platform::installCrashSignalHandlers (onCrash);
    installed = true;
}

void CrashHandler::uninstall()
{
    // Makes a second call harmless: Program::shutDown and the destructor both uninstall. A program
    // that never installed the handler leaves the process's handlers alone.
    if (! installed)
        return;
    platform::uninstallCrashSignalHandlers();
    installed = false;
}

} // namespace qel
