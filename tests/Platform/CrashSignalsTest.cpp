// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/CrashSignals.h"
#include "Platform/Processes.h"
#include "Platform/SignalSafeText.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>
#include <ctime>

namespace crashSignalsTest
{
TEST (SignalSafeText, FormatsNumbersLikePrintf)
{
    char storage[128];
    platform::SignalSafeText text (storage, sizeof (storage));
    text.appendHex (0xc0000005).append (' ').appendHex (0x2a, 16, true).append (' ').appendDecimal (0).append (' ').appendDecimal (18446744073709551615ull).append (' ').appendSignedDecimal (-42).append (' ').appendHex (0, 4, true);
    EXPECT_STREQ (text.get(), "c0000005 000000000000002A 0 18446744073709551615 -42 0000");
}

TEST (SignalSafeText, CutsAtCapacityAndStaysTerminated)
{
    char storage[6];
    platform::SignalSafeText text (storage, sizeof (storage));
    text.append ("abcdefgh");
    EXPECT_STREQ (text.get(), "abcde");
    EXPECT_EQ (text.length(), 5u);
}

TEST (CrashSignals, CalendarTimeMatchesTheLocalClock)
{
    const auto offset = platform::getLocalUtcOffsetSeconds();
    const time_t before = time (nullptr);
    const auto now = platform::getCalendarTimeNow (offset);
    tm local {};
    localtime_r (&before, &local);
    EXPECT_EQ (now.year, local.tm_year + 1900);
    EXPECT_EQ (now.month, local.tm_mon + 1);
    EXPECT_EQ (now.day, local.tm_mday);
    EXPECT_EQ (now.hours, local.tm_hour);
    EXPECT_NEAR (now.minutes * 60 + now.seconds, local.tm_min * 60 + local.tm_sec, 2);
}

TEST (CrashSignals, ModuleListHoldsTheRunningExecutableAroundOwnCode)
{
    struct Search
    {
        uint64_t address;
        juce::String found;
        int count = 0;
    } search { (uint64_t) (uintptr_t) &platform::forEachModule, {} };

    ASSERT_TRUE (platform::forEachModule (
        [] (const platform::ModuleInfo& m, void* data) {
            auto& s = *static_cast<Search*> (data);
            ++s.count;
            if (m.loadAddress <= s.address && s.address < m.loadAddress + m.size)
                s.found = m.baseName;
            return true;
        },
        &search));

    EXPECT_GT (search.count, 1);
    EXPECT_EQ (search.found, juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName());
}

TEST (CrashSignals, SignalsMapOntoExceptionCodes)
{
    struct Case
    {
        int signal;
        int code;
        uint32_t expected;
    };
    const Case cases[] = {
        { SIGSEGV, SEGV_ACCERR, 0xC0000005 },
        { SIGBUS, BUS_ADRERR, 0xC0000006 },
        { SIGBUS, BUS_ADRALN, 0x80000002 },
        { SIGILL, ILL_ILLOPC, 0xC000001D },
        { SIGILL, ILL_PRVOPC, 0xC0000096 },
        { SIGFPE, FPE_INTDIV, 0xC0000094 },
        { SIGFPE, FPE_INTOVF, 0xC0000095 },
        { SIGFPE, FPE_FLTDIV, 0xC000008E },
        { SIGFPE, FPE_FLTINV, 0xC0000090 },
        { SIGABRT, 0, 0x40000015 },
    };
    for (auto& c : cases)
    {
        siginfo_t info {};
        info.si_signo = c.signal;
        info.si_code = c.code;
        info.si_addr = (void*) 0x1234;
        platform::CrashRecord record;
        platform::fillCrashRecord (record, c.signal, &info, nullptr);
        EXPECT_EQ (record.code, c.expected) << c.signal << " " << c.code;
        EXPECT_EQ (record.threadId, platform::getCurrentThreadId());
    }

    siginfo_t info {};
    info.si_code = SEGV_MAPERR;
    info.si_addr = (void*) 0x10;
    platform::CrashRecord record;
    platform::fillCrashRecord (record, SIGSEGV, &info, nullptr);
    EXPECT_EQ (record.numParameters, 2);
    EXPECT_EQ (record.parameters[1], 0x10u);
}

TEST (CrashSignals, CreateDirectoriesMakesEveryMissingParent)
{
    const auto root = juce::File::createTempFile ("dirs");
    const auto deep = root.getChildFile ("a/b/c");
    EXPECT_TRUE (platform::createDirectories (deep.getFullPathName().toRawUTF8()));
    EXPECT_TRUE (deep.isDirectory());
    EXPECT_TRUE (platform::createDirectories (deep.getFullPathName().toRawUTF8()));
    root.deleteRecursively();
}

TEST (Processes, FindsTheCurrentProcessByItsExecutableName)
{
    const auto name = platform::getCurrentExecutableName();
    EXPECT_EQ (name, juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName());
    const auto found = platform::findProcessesOfCurrentUserNamed (name);
    EXPECT_EQ (found.count (platform::getCurrentProcessId()), 1u);
    EXPECT_TRUE (platform::findProcessesOfCurrentUserNamed ("no such program here").empty());
}
} // namespace crashSignalsTest
