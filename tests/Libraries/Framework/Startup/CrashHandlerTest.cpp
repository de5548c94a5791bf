// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/CrashHandler.h"
#include "Platform/CrashSignals.h"
#include "Platform/SignalSafeText.h"

#include <gtest/gtest.h>

namespace crashHandlerTest
{
// Checks the text of crash reports built from hand-filled crash records, so no real fault is
// raised. A record is rendered through the signal-safe writer into one static buffer of 8192 bytes
// and copied into a juce::String before the next call reuses that buffer. The tests split the text
// into lines and compare them by position, so an added or dropped line shifts the ones after it.
// Code names and the name of the dump file are checked directly.
juce::String describe (const platform::CrashRecord& record)
{
    static char buffer[8192];
    platform::SignalSafeText text (buffer, sizeof (buffer));
    qel::describeException (text, record);
    return juce::String::fromUTF8 (text.get());
}

TEST (CrashHandler, ExceptionCodesHaveTheirNames)
{
    // A code without a name gives "Unknown", not a null pointer; 0 is treated the same way.
    const std::pair<uint32_t, const char*> cases[] = {
        { 0xC0000005, "ACCESS_VIOLATION" },
        { 0xC0000094, "INT_DIVIDE_BY_ZERO" },
        { 0xC00000FD, "STACK_OVERFLOW" },
        { 0x80000003, "BREAKPOINT" },
        { 0xC000001D, "ILLEGAL_INSTRUCTION" },
        { 0xC0000093, "FLT_UNDERFLOW" },
        { 0x40000015, "Unknown" },
        { 0, "Unknown" },
    };
    for (auto& [code, name] : cases)
        EXPECT_STREQ (qel::getExceptionCodeName (code), name) << std::hex << code;
}

TEST (CrashHandler, ReportOfAnAccessViolationInOwnCode)
{
    platform::CrashRecord record;
    record.code = 0xC0000005;
    record.numParameters = 2;
    record.parameters[0] = 1;
    record.parameters[1] = 0;
    // An address inside a function of this executable, so that the report finds a module for it
    // and starts with the module line.
    record.rip = (uint64_t) (uintptr_t) &qel::getExceptionCodeName + 4;
    record.rax = 0x1234;
    record.rsp = 0x7ffd0000;
    record.threadId = 0x1a2b;
    record.flags = 0x246;
    record.cs = 0x33;
    record.ss = 0x2b;

    const auto lines = juce::StringArray::fromLines (describe (record).trimEnd());
    const auto exe = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName();

    // One module line, thread, code, two parameters, three register lines, flags and segments make
    // ten.
    ASSERT_EQ (lines.size(), 10) << lines.joinIntoString ("|");
    EXPECT_TRUE (lines[0].startsWith ("Unhandled exception in " + exe + "+")) << lines[0];
    EXPECT_TRUE (lines[0].contains (" (Rip=" + juce::String::toHexString ((juce::int64) record.rip).toUpperCase().paddedLeft ('0', 16) + ") (image="));
    EXPECT_EQ (lines[1], "exception on thread: 1a2bX (6699)");
    EXPECT_EQ (lines[2], "ACCESS_VIOLATION Code c0000005");
    EXPECT_EQ (lines[3], "EXCEPTION_PARAMETER0: 1");
    EXPECT_EQ (lines[4], "EXCEPTION_PARAMETER1: 0");
    EXPECT_EQ (lines[5], "rax=0000000000001234 rbx=0000000000000000 rcx=0000000000000000");
    EXPECT_EQ (lines[6], "rdx=0000000000000000 rsi=0000000000000000 rdi=0000000000000000");
    EXPECT_TRUE (lines[7].startsWith ("rip=")) << lines[7];
    EXPECT_TRUE (lines[7].endsWith (" rsp=000000007FFD0000 rbp=0000000000000000")) << lines[7];
    // 0x246 has the bits 0x200 (ei), 0x40 (zr) and 0x04 (pe) set; the other words show their
    // cleared form.
    EXPECT_EQ (lines[8], "iopl=0 nv up ei pl zr na pe nc");
    EXPECT_EQ (lines[9], "cs=0033  ss=002B  ds=0000  es=0000  fs=0000  gs=0000  efl=00000246");
}

TEST (CrashHandler, FlagWordsFollowTheFlagBits)
{
    platform::CrashRecord record;
    record.code = 0x12345678;
    record.rip = 0x10; // outside every module: no module line

    // 0x3ed5 has both iopl bits set, hence 3, and each flag bit that the line shows, so every word
    // differs from the 0x0 case except iopl's own label.
    const std::pair<uint32_t, const char*> cases[] = {
        { 0x44, "iopl=0 nv up di pl zr na pe nc" },
        { 0x0, "iopl=0 nv up di pl nz na po nc" },
        { 0x3ed5, "iopl=3 ov dn ei ng zr ac pe cy" },
    };
    for (auto& [flags, expected] : cases)
    {
        record.flags = flags;
        const auto lines = juce::StringArray::fromLines (describe (record).trimEnd());
        // Without a module line and without parameters, three of the ten lines of a full report
        // are gone.
        ASSERT_EQ (lines.size(), 7) << lines.joinIntoString ("|");
        EXPECT_EQ (lines[1], "Unknown Code 12345678");
        EXPECT_EQ (lines[5], expected);
    }
}

TEST (CrashHandler, DumpFileIsNamedFromTheTimeAndVersion)
{
    const auto file = qel::getCrashDumpFile();
    EXPECT_EQ (file.getParentDirectory().getFileName(), "dumps");
    EXPECT_EQ (file.getFileExtension(), ".dmp");

    const auto t = juce::Time::getCurrentTime();
    // getMonth counts from 0, so one is added. The numbers are not padded: 7 March 2024 gives
    // "2024-3-7_".
    const auto expectedStart = juce::String (t.getYear()) + "-" + juce::String (t.getMonth() + 1) + "-" + juce::String (t.getDayOfMonth()) + "_";
    EXPECT_TRUE (file.getFileName().startsWith (expectedStart)) << file.getFileName();
}
} // namespace crashHandlerTest
