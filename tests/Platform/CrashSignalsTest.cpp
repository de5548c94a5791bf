// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/CrashSignals.h"
#include "Platform/Processes.h"
#include "Platform/SignalSafeText.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <functional>
#include <pthread.h>
#include <sys/mman.h>
#include <thread>
#include <ucontext.h>
#include <unistd.h>

namespace crashSignalsTest
{
// Exercises the building blocks of crash reporting without raising a real fault. Text goes into
// small caller-owned buffers, crash records are filled from hand-made siginfo_t and register
// structures, and the clock, module list, directory maker and process search are compared with
// what the C library or JUCE reports. The signal stack test is the one with a strict order: three
// threads record their alternate stacks, are held until all have done so, and are joined before
// the stacks' release is checked. SignalStack, getSignalStack and isMapped serve that test.
TEST (SignalSafeText, FormatsNumbersLikePrintf)
{
    char storage[128];
    platform::SignalSafeText text (storage, sizeof (storage));
    // The second argument of appendHex pads with zeros and the third picks capitals, so 0x2a at
    // width 16 ends in "2A" while 0xc0000005 stays in small letters. A zero at width 4 gives four
    // digits, and 18446744073709551615 is the largest 64-bit value.
    text.appendHex (0xc0000005).append (' ').appendHex (0x2a, 16, true).append (' ').appendDecimal (0).append (' ').appendDecimal (18446744073709551615ull).append (' ').appendSignedDecimal (-42).append (' ').appendHex (0, 4, true);
    EXPECT_STREQ (text.get(), "c0000005 000000000000002A 0 18446744073709551615 -42 0000");
}

// Six bytes hold five characters and the terminator, so "abcdefgh" is cut to "abcde", and length()
// counts what was kept rather than what was offered.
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
    // Minutes and seconds are compared as one number, so a tick from 10:59 to 11:00 is a
    // difference of 1 (659 against 660). The tolerance covers the time between the two clock
    // readings.
    EXPECT_NEAR (now.minutes * 60 + now.seconds, local.tm_min * 60 + local.tm_sec, 2);
}

TEST (CrashSignals, ModuleListHoldsTheRunningExecutableAroundOwnCode)
{
    struct Search
    {
        // The address of forEachModule itself serves as a sample of code linked into the test
        // executable.
        uint64_t address;
        juce::String found;
        int count = 0;
    } search { (uint64_t) (uintptr_t) &platform::forEachModule, {} };

    ASSERT_TRUE (platform::forEachModule (
        [] (const platform::ModuleInfo& m, void* data) {
            // The lambda captures nothing and reaches its state through the data pointer, which is
            // the address of search passed below.
            auto& s = *static_cast<Search*> (data);
            ++s.count;
            // The range is half open: an address equal to loadAddress + size lies outside the
            // module, so adjacent modules can't both claim it.
            if (m.loadAddress <= s.address && s.address < m.loadAddress + m.size)
                s.found = m.baseName;
            return true;
        },
        &search));

    EXPECT_GT (search.count, 1);
    EXPECT_EQ (search.found, juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName());
}

/** The calling thread's alternate signal stack; a null base when it has none. */
struct SignalStack
{
    void* base = nullptr;
    size_t size = 0;
};

SignalStack getSignalStack()
{
    stack_t current {};
    // With a null first argument sigaltstack only queries. A failed query and a disabled stack
    // both give the empty result, so callers test just the base.
    if (sigaltstack (nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) != 0)
        return {};
    return { current.ss_sp, current.ss_size };
}

bool isMapped (void* address)
{
    const auto pageSize = (uintptr_t) sysconf (_SC_PAGESIZE);
    unsigned char resident = 0;
    // mincore fails when the page isn't mapped, so its return value is the answer and the
    // residency byte is ignored. It demands a page-aligned address: with 4096-byte pages,
    // 0x7f0000001234 is rounded down to 0x7f0000001000.
    return mincore (reinterpret_cast<void*> ((uintptr_t) address & ~(pageSize - 1)), 1, &resident) == 0;
}

TEST (CrashSignals, EveryStartedThreadRunsWithASignalStackOfItsOwnThatEndsWithIt)
{
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "the sanitizer's runtime starts the threads with stacks of its own size";
#endif
#endif
    // Three ways threads start: the standard library's, the toolkit's and pthread_create itself.
    // They all run at once, so that their stacks are alive together.
    juce::WaitableEvent release (true);
    std::atomic<int> started { 0 };
    // Each thread writes only the slots of its own index, and the main thread reads them after the
    // joins, so the arrays need no lock.
    SignalStack seen[3], again[3];
    auto body = [&] (int index) {
        seen[index] = getSignalStack();
        platform::installAlternateSignalStack(); // changes nothing for a thread that has one
        again[index] = getSignalStack();
        ++started;
        // The event is a manual-reset one, so a single signal() lets all three threads go. The
        // time limit keeps a thread from waiting forever if that signal doesn't come.
        release.wait (10000);
    };

    std::thread standardThread (body, 0);

    struct ToolkitThread : juce::Thread
    {
        explicit ToolkitThread (std::function<void()> f) : juce::Thread ("Signal stack test"), work (std::move (f)) {}
        void run() override { work(); }
        std::function<void()> work;
    } toolkitThread ([&] { body (1); });
    ASSERT_TRUE (toolkitThread.startThread());

    struct PosixStart
    {
        // pthread_create takes a plain function, so the capturing lambda travels as a pointer. It
        // must outlive the thread, which the join below ensures.
        static void* run (void* b)
        {
            (*static_cast<decltype (body)*> (b)) (2);
            return nullptr;
        }
    };
    pthread_t posixThread {};
    ASSERT_EQ (pthread_create (&posixThread, nullptr, &PosixStart::run, &body), 0);

    // Nobody is released until all three have recorded their stacks. If one ended early, its freed
    // memory could be reused for a later thread and two stacks would wrongly look shared.
    for (int waited = 0; started.load() < 3 && waited < 10000; waited += 5)
        juce::Thread::sleep (5);
    release.signal();
    standardThread.join();
    toolkitThread.waitForThreadToExit (10000);
    pthread_join (posixThread, nullptr);
    ASSERT_EQ (started.load(), 3);

    const auto mine = getSignalStack().base;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        ASSERT_NE (seen[i].base, nullptr);
        EXPECT_GE (seen[i].size, 64u * 1024u) << "room for the crash path";
        EXPECT_EQ (again[i].base, seen[i].base);
        EXPECT_NE (seen[i].base, mine);
        // Comparing with the lower indices covers each pair once: 1 with 0, then 2 with 0 and 1.
        for (int j = 0; j < i; ++j)
            EXPECT_NE (seen[i].base, seen[j].base);
        EXPECT_FALSE (isMapped (seen[i].base)) << "released when its thread ended";
    }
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
        // The null context means no registers are available, so the code has to come from the
        // signal and si_code: SIGBUS, for example, gives two different codes for BUS_ADRERR and
        // BUS_ADRALN.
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
    // For a memory fault the second parameter carries the faulting address, here 0x10.
    EXPECT_EQ (record.parameters[1], 0x10u);
}

#if defined(__x86_64__)
// The distance between fault address and stack pointer decides, not si_code: both codes give the
// overflow at 8 bytes below. A distance of 1 << 20 puts the fault at 0x7f0000000000, too far away
// to count.
TEST (CrashSignals, AFaultAtTheStackPointerIsAStackOverflowOnEveryThread)
{
    struct Case
    {
        int code;
        uint64_t distanceBelowStackPointer;
        uint32_t expected;
    };
    const Case cases[] = {
        { SEGV_MAPERR, 8, 0xC00000FD }, // the main thread's stack: nothing mapped below it
        { SEGV_ACCERR, 8, 0xC00000FD }, // a started thread's: its guard page
        { SEGV_ACCERR, 0, 0xC00000FD },
        { SEGV_ACCERR, 1 << 20, 0xC0000005 }, // far from the stack: an access violation
    };
    const uint64_t stackPointer = 0x7f0000100000;
    for (const auto& c : cases)
    {
        mcontext_t context {};
        // The other registers stay zero, so the stack pointer is the only one the result can
        // depend on.
        context.gregs[REG_RSP] = (greg_t) stackPointer;
        siginfo_t info {};
        info.si_code = c.code;
        info.si_addr = (void*) (uintptr_t) (stackPointer - c.distanceBelowStackPointer);
        platform::CrashRecord record;
        platform::fillCrashRecord (record, SIGSEGV, &info, &context);
        EXPECT_EQ (record.code, c.expected) << c.code << " " << c.distanceBelowStackPointer;
    }
}
#endif

// createTempFile only picks an unused name, so the root and three levels below it have to be made.
// The second call shows that an existing folder counts as success.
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
    // Other processes may run the same executable, so the test asks for its own id among the
    // results rather than for a single result.
    EXPECT_EQ (found.count (platform::getCurrentProcessId()), 1u);
    EXPECT_TRUE (platform::findProcessesOfCurrentUserNamed ("no such program here").empty());
}
} // namespace crashSignalsTest
