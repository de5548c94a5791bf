// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/CrashSignals.h"

#include "Platform/SignalSafeText.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform
{
namespace
{
// Turns fatal signals into crash records for one callback and supplies the low-level helpers for
// writing a report: module list, file output, backtrace and clock. Installing stores the callback
// and the previous actions in file-level state, onCrashSignal fills a record and calls the
// callback, and uninstalling puts the actions back. A handler cannot run on an overflowed stack,
// so the pthread_create defined at the end gives started threads an alternate one. The module and
// file helpers use fixed buffers and system calls instead of the heap, whose lock the crashed
// thread may hold.
constexpr int crashSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };
constexpr int numCrashSignals = (int) (sizeof (crashSignals) / sizeof (crashSignals[0]));

// Set before the handlers go in and cleared after they come out, so a crash in between still finds
// it.
CrashCallback crashCallback = nullptr;
// Entry i belongs to crashSignals[i].
struct sigaction previousActions[numCrashSignals];
// Keeps a second install from saving onCrashSignal itself as the previous action, which
// uninstalling would then restore.
bool handlersInstalled = false;

// Usable bytes, without the guard page. It is also the least size at which a thread's existing
// alternate stack is kept.
constexpr size_t alternateStackSize = 256 * 1024;

// Exception codes the signals stand for.
constexpr uint32_t accessViolation = 0xC0000005;
constexpr uint32_t inPageError = 0xC0000006;
constexpr uint32_t datatypeMisalignment = 0x80000002;
constexpr uint32_t illegalInstruction = 0xC000001D;
constexpr uint32_t privilegedInstruction = 0xC0000096;
constexpr uint32_t stackOverflow = 0xC00000FD;
constexpr uint32_t arrayBoundsExceeded = 0xC000008C;
constexpr uint32_t fltDivideByZero = 0xC000008E;
constexpr uint32_t fltInexactResult = 0xC000008F;
constexpr uint32_t fltInvalidOperation = 0xC0000090;
constexpr uint32_t fltOverflow = 0xC0000091;
constexpr uint32_t fltUnderflow = 0xC0000093;
constexpr uint32_t intDivideByZero = 0xC0000094;
constexpr uint32_t intOverflow = 0xC0000095;
constexpr uint32_t fatalApplicationExit = 0x40000015; // what an abort raises

// Runs on the crashing thread, on its alternate stack when one is set. If the callback returns,
// the process still ends by the same signal, so its parent sees the usual termination status.
void onCrashSignal (int signal, siginfo_t* info, void* context)
{
    CrashRecord record;
    const void* machineContext = context != nullptr ? &static_cast<ucontext_t*> (context)->uc_mcontext : nullptr;
    fillCrashRecord (record, signal, info, machineContext);

    if (auto callback = crashCallback)
        callback (record);

    // Without a callback (or if it returned) fall back to the default action.
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset (&action.sa_mask);
    sigaction (signal, &action, nullptr);
    // The signal is blocked while its own handler runs, so this one stays pending and takes effect
    // when the handler returns.
    raise (signal);
}
} // namespace

namespace
{
constexpr size_t guardBytes = 4096;

// A null first argument makes sigaltstack report the current stack without changing it. A stack
// that is disabled or smaller than alternateStackSize counts as none.
bool hasAlternateSignalStack() noexcept
{
    stack_t current {};
    return sigaltstack (nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0 && current.ss_size >= alternateStackSize;
}

/** A stack for signal handlers with an inaccessible page below it, so that a handler that
    outgrows it faults instead of writing over whatever lies beneath. */
char* mapSignalStack() noexcept
{
    void* memory = mmap (nullptr, guardBytes + alternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    // Stacks grow downwards, so the lowest page is the one to protect. For a mapping at 0x10000
    // the guard covers 0x10000 to 0x10fff and the returned stack begins at 0x11000.
    mprotect (memory, guardBytes, PROT_NONE);
    return static_cast<char*> (memory) + guardBytes;
}

// Takes the pointer that mapSignalStack returned and steps back over the guard, so that the whole
// mapping goes. The thread must have stopped using the stack by then.
void unmapSignalStack (char* stack) noexcept
{
    munmap (stack - guardBytes, guardBytes + alternateStackSize);
}

// Where previous is not null, it receives the stack that was set before, for restoring later. On
// failure the memory still belongs to the caller.
bool useSignalStack (char* memory, stack_t* previous) noexcept
{
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = alternateStackSize;
    stack.ss_flags = 0;
    return sigaltstack (&stack, previous) == 0;
}

/** The alternate stack of a thread started through pthread_create, for as long as the thread
    runs. A thread that already has one as large (a sanitizer's runtime gives its threads smaller
    ones) keeps it; a replaced one is put back before the thread ends, so that its owner can
    release it. */
class StartedThreadSignalStack
{
public:
    // memory stays null when the thread keeps its own stack and when mapping or switching fails;
    // the destructor then has nothing to undo, and the thread runs on regardless.
    StartedThreadSignalStack() noexcept
    {
        if (hasAlternateSignalStack())
            return;
        memory = mapSignalStack();
        if (memory != nullptr && ! useSignalStack (memory, &previous))
        {
            unmapSignalStack (memory);
            memory = nullptr;
        }
    }

    ~StartedThreadSignalStack()
    {
        if (memory == nullptr)
            return;
        stack_t restored {};
        // A thread that had no stack before goes back to having none; an old stack is put back
        // with its address and size.
        if ((previous.ss_flags & SS_DISABLE) != 0)
        {
            restored.ss_flags = SS_DISABLE;
        }
        else
        {
            restored.ss_sp = previous.ss_sp;
            restored.ss_size = previous.ss_size;
        }
        // The switch comes before the unmapping, since a signal arriving in between would
        // otherwise run its handler on memory that is gone.
        sigaltstack (&restored, nullptr);
        unmapSignalStack (memory);
    }

    StartedThreadSignalStack (const StartedThreadSignalStack&) = delete;
    StartedThreadSignalStack& operator= (const StartedThreadSignalStack&) = delete;

private:
    char* memory = nullptr;
    stack_t previous {};
};

// Carries the real routine and its argument to the new thread. The creator allocates it and the
// new thread frees it; if no thread starts, the creator does.
struct ThreadStart
{
    void* (*routine) (void*);
    void* argument;
};

void* runWithSignalStack (void* startRecord)
{
    // Copied and freed before the routine runs, because the routine may end the thread without
    // returning here.
    const ThreadStart start = *static_cast<ThreadStart*> (startRecord);
    std::free (startRecord);
    // Has to be a named local: a temporary would be destroyed before the routine starts.
    const StartedThreadSignalStack stack;
    return start.routine (start.argument);
}
} // namespace

// Serves the calling thread only. The main thread needs this call, as it does not start through
// pthread_create. Calling it again maps nothing new once a large enough stack is set.
bool installAlternateSignalStack() noexcept
{
    if (hasAlternateSignalStack())
        return true;
    // Kept for the life of the thread: nothing tells when an arbitrary caller ends.
    char* memory = mapSignalStack();
    if (memory == nullptr)
        return false;
    if (! useSignalStack (memory, nullptr))
    {
        unmapSignalStack (memory);
        return false;
    }
    return true;
}

// A repeated call only replaces the callback and returns true. If one signal cannot be hooked the
// result is false, but the others are still installed.
bool installCrashSignalHandlers (CrashCallback callback) noexcept
{
    crashCallback = callback;
    if (handlersInstalled)
        return true;

    // The first backtrace loads the unwinder; do it now rather than inside a handler.
    void* frames[4];
    backtrace (frames, 4);

    installAlternateSignalStack();

    bool ok = true;
    for (int i = 0; i < numCrashSignals; ++i)
    {
        struct sigaction action
        {
        };
        action.sa_sigaction = onCrashSignal;
        // SA_SIGINFO makes the kernel pass the fault details and the registers. SA_ONSTACK moves
        // the handler to the alternate stack, without which a stack overflow would leave it no
        // room to run.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset (&action.sa_mask);
        // sigaction stands to the left of the && so that it still runs after an earlier failure.
        ok = sigaction (crashSignals[i], &action, &previousActions[i]) == 0 && ok;
    }
    handlersInstalled = true;
    return ok;
}

void uninstallCrashSignalHandlers() noexcept
{
    if (! handlersInstalled)
        return;
    for (int i = 0; i < numCrashSignals; ++i)
        sigaction (crashSignals[i], &previousActions[i], nullptr);
    handlersInstalled = false;
    crashCallback = nullptr;
}

// Either pointer may be null: without signalInfo the code and the address count as 0, and without
// machineContext the registers keep their defaults.
void fillCrashRecord (CrashRecord& record, int signal, const void* signalInfo, const void* machineContext) noexcept
{
    record = CrashRecord();
    record.signal = signal;
    record.threadId = getCurrentThreadId();

    const auto* info = static_cast<const siginfo_t*> (signalInfo);
    const int code = info != nullptr ? info->si_code : 0;
    const uint64_t address = info != nullptr ? (uint64_t) (uintptr_t) info->si_addr : 0;

#if defined(__x86_64__)
    uint64_t errorCode = 0;
    if (machineContext != nullptr)
    {
        const auto& regs = static_cast<const mcontext_t*> (machineContext)->gregs;
        record.rax = (uint64_t) regs[REG_RAX];
        record.rbx = (uint64_t) regs[REG_RBX];
        record.rcx = (uint64_t) regs[REG_RCX];
        record.rdx = (uint64_t) regs[REG_RDX];
        record.rsi = (uint64_t) regs[REG_RSI];
        record.rdi = (uint64_t) regs[REG_RDI];
        record.r8 = (uint64_t) regs[REG_R8];
        record.r9 = (uint64_t) regs[REG_R9];
        record.r10 = (uint64_t) regs[REG_R10];
        record.r11 = (uint64_t) regs[REG_R11];
        record.r12 = (uint64_t) regs[REG_R12];
        record.r13 = (uint64_t) regs[REG_R13];
        record.r14 = (uint64_t) regs[REG_R14];
        record.r15 = (uint64_t) regs[REG_R15];
        record.rip = (uint64_t) regs[REG_RIP];
        record.rsp = (uint64_t) regs[REG_RSP];
        record.rbp = (uint64_t) regs[REG_RBP];
        record.flags = (uint32_t) regs[REG_EFL];
        // cs, gs, fs and (on newer kernels) ss packed in one word, 16 bits each.
        const auto segments = (uint64_t) regs[REG_CSGSFS];
        // 0x002b000000000033, for example, unpacks to cs 0x33, gs 0, fs 0 and ss 0x2b.
        record.cs = (uint16_t) (segments & 0xffff);
        record.gs = (uint16_t) ((segments >> 16) & 0xffff);
        record.fs = (uint16_t) ((segments >> 32) & 0xffff);
        record.ss = (uint16_t) ((segments >> 48) & 0xffff);
        // The processor's page-fault error code, which tells a write from a read; si_code does
        // not.
        errorCode = (uint64_t) regs[REG_ERR];
    }
#else
    // With 0 here, an access violation on another processor is recorded like a read.
    const uint64_t errorCode = 0;
    (void) machineContext;
#endif

    switch (signal)
    {
        case SIGSEGV:
        {
            // A fault just around the stack pointer is the end of the stack: the stack overflowed.
            // The main thread's stack ends where nothing is mapped, a started thread's at a guard
            // page that is mapped without access.
            const bool nearStackPointer = record.rsp != 0 && address + 65536 >= record.rsp && address <= record.rsp + 4096;
            // The window reaches from 64 KiB below the stack pointer to 4 KiB above it. With rsp
            // at 0x7ffc00010000, a fault at 0x7ffc0000fff8 is an overflow and one at
            // 0x7ffbfff00000 is not. The code test leaves out faults that carry no real address,
            // such as those with SI_KERNEL.
            if (nearStackPointer && (code == SEGV_MAPERR || code == SEGV_ACCERR))
            {
                record.code = stackOverflow;
                record.numParameters = 2;
                record.parameters[0] = 1;
                record.parameters[1] = address;
                break;
            }
            record.code = accessViolation;
            // The first parameter is 8 for an instruction fetch, 1 for a write and 0 for a read,
            // with the fetch tested first: error code 0x14 gives 8, 0x6 gives 1 and 0x4 gives 0.
            record.numParameters = 2;
            // Page-fault error code: bit 1 write, bit 4 instruction fetch.
            record.parameters[0] = (errorCode & 0x10) != 0 ? 8 : ((errorCode & 0x2) != 0 ? 1 : 0);
            record.parameters[1] = address;
            break;
        }
        case SIGBUS:
            // Only a misaligned access gets its own code. Other bus errors, such as touching a
            // mapped file beyond its end, count as failed page reads and carry the address.
            record.code = code == BUS_ADRALN ? datatypeMisalignment : inPageError;
            if (record.code == inPageError)
            {
                record.numParameters = 2;
                record.parameters[0] = 0;
                record.parameters[1] = address;
            }
            break;
        case SIGILL:
            record.code = (code == ILL_PRVOPC || code == ILL_PRVREG) ? privilegedInstruction : illegalInstruction;
            break;
        case SIGFPE:
            switch (code)
            {
                case FPE_INTDIV:
                    record.code = intDivideByZero;
                    break;
                case FPE_INTOVF:
                    record.code = intOverflow;
                    break;
                case FPE_FLTDIV:
                    record.code = fltDivideByZero;
                    break;
                case FPE_FLTOVF:
                    record.code = fltOverflow;
                    break;
                case FPE_FLTUND:
                    record.code = fltUnderflow;
                    break;
                case FPE_FLTRES:
                    record.code = fltInexactResult;
                    break;
                case FPE_FLTSUB:
                    record.code = arrayBoundsExceeded;
                    break;
                // Also takes a SIGFPE that no arithmetic caused, such as one sent with kill.
                default:
                    record.code = fltInvalidOperation;
                    break;
            }
            break;
        case SIGABRT:
            record.code = fatalApplicationExit;
            break;
        // Reached only by a direct call, since the five handled signals have their own cases.
        default:
            record.code = 0;
            break;
    }
}

//==============================================================================
namespace
{
// Leaves p on the first character that is not a hex digit: "7f3a-" gives 0x7f3a with p on the
// dash. Without a digit it returns false and p does not move.
bool parseHex (const char*& p, uint64_t& value) noexcept
{
    value = 0;
    int digits = 0;
    for (;; ++p, ++digits)
    {
        const char c = *p;
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            break;
        value = (value << 4) | (uint64_t) v;
    }
    return digits > 0;
}

// Steps over the rest of the current field and the blanks after it, stopping at the end of the
// text.
void skipField (const char*& p) noexcept
{
    while (*p != 0 && *p != ' ')
        ++p;
    while (*p == ' ')
        ++p;
}

// The address at which the image's own program headers place its first byte.
bool readPreferredBase (uint64_t loadAddress, uint64_t mappedSize, uint64_t& preferredBase) noexcept
{
    if (mappedSize < sizeof (Elf64_Ehdr))
        return false;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*> (loadAddress);
    if (header->e_ident[EI_MAG0] != ELFMAG0 || header->e_ident[EI_MAG1] != ELFMAG1 || header->e_ident[EI_MAG2] != ELFMAG2 || header->e_ident[EI_MAG3] != ELFMAG3 || header->e_ident[EI_CLASS] != ELFCLASS64)
        return false;

    preferredBase = 0;
    // The header table is read only if it ends inside the first mapping, because a read beyond it
    // could fault within the crash handler. Otherwise the file still counts as an image, with base
    // 0.
    const uint64_t end = header->e_phoff + (uint64_t) header->e_phnum * sizeof (Elf64_Phdr);
    if (header->e_phentsize != sizeof (Elf64_Phdr) || end > mappedSize)
        return true;

    const auto* programHeaders = reinterpret_cast<const Elf64_Phdr*> (loadAddress + header->e_phoff);
    for (int i = 0; i < header->e_phnum; ++i)
    {
        if (programHeaders[i].p_type == PT_LOAD)
        {
            // The first loadable segment is enough. With p_vaddr 0x400000 and p_offset 0 the base
            // is 0x400000; a library linked at 0 gives 0.
            preferredBase = programHeaders[i].p_vaddr - programHeaders[i].p_offset;
            break;
        }
    }
    return true;
}

// Gathers the mappings of one file into a module and holds it back until another file's mapping,
// or the end of the list, shows that it is complete.
struct ModuleBuilder
{
    ModuleInfo module;
    // The first mapping alone, unlike module.size, which grows. It bounds the header reads, since
    // gaps or unreadable mappings may follow.
    uint64_t firstMappingSize = 0;
    bool firstMappingReadable = false;
    bool active = false;

    // False only when the callback asks to stop. An empty builder or a file that is no image gives
    // true, so that the walk goes on.
    bool emit (ModuleCallback callback, void* userData) noexcept
    {
        if (! active)
            return true;
        active = false;
        if (! firstMappingReadable || ! readPreferredBase (module.loadAddress, firstMappingSize, module.preferredBase))
            return true; // not an executable image (fonts, locale archives and the like)

        // Points into module.path, so a callback that copies the ModuleInfo must not rely on the
        // copied baseName once the walk has moved on.
        module.baseName = module.path;
        for (const char* p = module.path; *p != 0; ++p)
            if (*p == '/')
                module.baseName = p + 1;
        return callback (module, userData);
    }
};
} // namespace

// Reads the kernel's list instead of asking the dynamic loader, whose lock the crashed thread may
// hold. False means that the list could not be opened; a walk stopped by the callback still gives
// true.
bool forEachModule (ModuleCallback callback, void* userData) noexcept
{
    const int fd = open ("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;

    char chunk[4096];
    char line[1024];
    size_t lineLength = 0;
    ModuleBuilder builder;
    bool keepGoing = true;

    auto handleLine = [&] (const char* text) noexcept {
        const char* p = text;
        uint64_t start = 0, end = 0, offset = 0;
        // "7f10a000-7f10c000 r--p 00000000 08:01 123 /usr/lib/liba.so" gives start 0x7f10a000, end
        // 0x7f10c000 and offset 0, and leaves p on the path.
        if (! parseHex (p, start) || *p++ != '-' || ! parseHex (p, end))
            return;
        while (*p == ' ')
            ++p;
        const bool readable = p[0] == 'r';
        skipField (p); // permissions
        parseHex (p, offset);
        skipField (p); // offset
        skipField (p); // device
        skipField (p); // inode
        if (*p != '/')
            return; // anonymous memory, heap, stack, vdso

        const bool samePath = builder.active && [&] {
            const char* a = builder.module.path;
            const char* b = p;
            while (*a != 0 && *a == *b)
                ++a, ++b;
            return *a == 0 && *b == 0;
        }();

        if (samePath)
        {
            // The size spans from the first start to the last end, gaps included: 0x1000-0x3000
            // and 0x5000-0x6000 make 0x5000. Anonymous mappings in between returned earlier and do
            // not break the run.
            if (end > builder.module.loadAddress + builder.module.size)
                builder.module.size = end - builder.module.loadAddress;
            return;
        }

        // A new path completes the module before it. If the callback stops the walk here, the new
        // module is still stored but not reported.
        keepGoing = builder.emit (callback, userData);
        builder.active = true;
        builder.module = ModuleInfo();
        builder.module.loadAddress = start;
        builder.module.size = end - start;
        builder.firstMappingSize = end - start;
        // The ELF header lies at file offset 0, so emit can examine only a readable mapping that
        // starts there.
        builder.firstMappingReadable = readable && offset == 0;
        SignalSafeText path (builder.module.path, sizeof (builder.module.path));
        path.append (p);
    };

    for (;;)
    {
        const ssize_t n = read (fd, chunk, sizeof (chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n && keepGoing; ++i)
        {
            if (chunk[i] == '\n')
            {
                line[lineLength] = 0;
                handleLine (line);
                lineLength = 0;
            }
            else if (lineLength + 1 < sizeof (line))
            {
                // One byte stays free for the terminating zero. What exceeds 1023 characters is
                // dropped up to the newline.
                line[lineLength++] = chunk[i];
            }
        }
        if (! keepGoing)
            break;
    }
    // The last module has no following line to push it out.
    if (keepGoing)
        builder.emit (callback, userData);

    const int savedError = errno;
    close (fd);
    errno = savedError;
    return true;
}

//==============================================================================
bool createDirectories (const char* path) noexcept
{
    char buffer[1024];
    SignalSafeText text (buffer, sizeof (buffer));
    text.append (path);
    // Text that fills the buffer may have been cut, and a cut path would create the wrong
    // directories.
    if (text.length() == 0 || text.length() + 1 >= sizeof (buffer))
        return false;

    // Ends the text at each slash in turn: "/var/log/app" makes /var, /var/log and /var/log/app.
    // Starting at 1 keeps a leading slash from producing an empty name.
    for (size_t i = 1; i <= text.length(); ++i)
    {
        if (buffer[i] == '/' || buffer[i] == 0)
        {
            const char saved = buffer[i];
            buffer[i] = 0;
            if (mkdir (buffer, 0755) != 0 && errno != EEXIST)
                return false;
            buffer[i] = saved;
        }
    }
    struct stat info
    {
    };
    // mkdir also reports EEXIST for a plain file of that name, so this check decides.
    return stat (path, &info) == 0 && S_ISDIR (info.st_mode);
}

// Empties an existing file unless append is set. An interrupted open is tried again; any other
// failure gives -1 with errno set.
int openFileForWriting (const char* path, bool append) noexcept
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    for (;;)
    {
        const int fd = open (path, flags, 0644);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

// One write may take only part of the data, so the loop goes on from where it stopped. After a
// false result some of it may already be written.
bool writeAll (int fd, const char* data, size_t length) noexcept
{
    while (length > 0)
    {
        const ssize_t n = write (fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= (size_t) n;
    }
    return true;
}

bool writeToStandardError (const char* data, size_t length) noexcept
{
    return writeAll (STDERR_FILENO, data, length);
}

void closeFile (int fd) noexcept
{
    if (fd >= 0)
        close (fd);
}

void writeBacktrace (int fd) noexcept
{
    void* frames[128];
    const int count = backtrace (frames, 128);
    // Writes straight to the descriptor, where backtrace_symbols would allocate its result.
    backtrace_symbols_fd (frames, count, fd);
}

// The kernel's thread number, as /proc shows it, and not the pthread_t handle.
uint64_t getCurrentThreadId() noexcept
{
    return (uint64_t) syscall (SYS_gettid);
}

void sleepMilliseconds (int milliseconds) noexcept
{
    // 1500 ms becomes 1 s and 500000000 ns. When a signal interrupts the sleep, nanosleep stores
    // the remaining time here, so the loop sleeps only the rest.
    timespec duration { milliseconds / 1000, (long) (milliseconds % 1000) * 1000000L };
    while (nanosleep (&duration, &duration) != 0 && errno == EINTR)
    {
    }
}

void exitProcessImmediately (int exitCode) noexcept
{
    // Skips exit handlers, static destructors and stream flushing, any of which could hang or
    // fault after a crash.
    _exit (exitCode);
}

// Works the date out by arithmetic because localtime_r may take locks and so does not belong in a
// signal handler. The offset comes from the caller, who can fetch it beforehand with
// getLocalUtcOffsetSeconds.
CalendarTime getCalendarTimeNow (int64_t utcOffsetSeconds) noexcept
{
    timespec now {};
    clock_gettime (CLOCK_REALTIME, &now);
    const int64_t local = (int64_t) now.tv_sec + utcOffsetSeconds;

    int64_t days = local / 86400;
    int64_t secondsOfDay = local % 86400;
    // Division rounds towards zero, so times before 1970 need a correction: -1 second becomes day
    // -1, second 86399.
    if (secondsOfDay < 0)
    {
        secondsOfDay += 86400;
        --days;
    }

    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    days += 719468;
    // Days now count from 1 March of year 0, which puts the leap day at the end of a year, in eras
    // of 400 years. For 1970-01-01, 719468 gives era 4, day of era 135080, year of era 369, day of
    // year 306 and month index 10.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;

    CalendarTime result;
    result.day = (int) (dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Index 0 is March, so 10 and 11 are January and February, which belong to the next calendar
    // year: 369 + 1600 + 1 = 1970.
    result.month = (int) (monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    result.year = (int) (yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hours = (int) (secondsOfDay / 3600);
    result.minutes = (int) (secondsOfDay / 60 % 60);
    result.seconds = (int) (secondsOfDay % 60);
    return result;
}

// Positive east of UTC, 3600 for one hour ahead. A failed conversion counts as UTC.
int64_t getLocalUtcOffsetSeconds() noexcept
{
    const time_t now = time (nullptr);
    tm local {};
    if (localtime_r (&now, &local) == nullptr)
        return 0;
    return (int64_t) local.tm_gmtoff;
}

} // namespace platform

//==============================================================================
// sigaltstack is per thread, and a stack overflow on a thread without an alternate stack ends the
// process before any handler runs. Every thread the program starts, its own, the toolkit's and
// the standard library's, passes through pthread_create: defining it here gives each of them a
// stack before its first instruction. Clang's sanitizers link their runtime into the program and
// define pthread_create there; this definition would replace theirs, so it is left out.
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VIMOR_SANITIZER_OWNS_THREAD_CREATION 1
#endif
#endif

#if ! defined(VIMOR_SANITIZER_OWNS_THREAD_CREATION)
extern "C" int pthread_create (pthread_t* thread, const pthread_attr_t* attributes, void* (*routine) (void*), void* argument) noexcept
{
    using CreateThread = int (*) (pthread_t*, const pthread_attr_t*, void* (*) (void*), void*);
    // The next definition: the C library's, or a shared sanitizer runtime's, which then calls the C library's.
    static const auto createThread = reinterpret_cast<CreateThread> (dlsym (RTLD_NEXT, "pthread_create"));
    // EAGAIN is an error that pthread_create may return anyway, so callers need no new case.
    if (createThread == nullptr)
        return EAGAIN;

    // malloc pairs with the std::free in runWithSignalStack and reports failure by null, as this
    // noexcept function needs.
    auto* start = static_cast<platform::ThreadStart*> (std::malloc (sizeof (platform::ThreadStart)));
    // Short of memory, the thread starts without the extra stack instead of not at all.
    if (start == nullptr)
        return createThread (thread, attributes, routine, argument);
    *start = { routine, argument };
    // On success the record belongs to the new thread, which may already have freed it, so it is
    // not touched here again.
    const int result = createThread (thread, attributes, platform::runWithSignalStack, start);
    if (result != 0)
        std::free (start);
    return result;
}
#endif
