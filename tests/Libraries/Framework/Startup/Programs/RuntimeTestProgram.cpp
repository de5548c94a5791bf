// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A program started as a JUCE application, driven by its command line:
//   --fail              run gives false (failed start-up)
//   --stop=N            stop gives N
//   --crash=KIND        crashes on purpose: null, abort, divide, stack, thread-stack (a stack
//                       overflow on a second thread), log (inside a logging call)
//   --unload-crash=KIND crashes while unloading the libraries, when the program pointer is gone
//   --config=NAME       loads the configuration NAME into a version object and saves it again
//   --version=A.B.C     the program's version (default 2.5.17)
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Startup/Application.h"
#include "Libraries/Framework/Startup/CrashHandler.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"

#include <cstdlib>

namespace
{
juce::String getOption (const juce::String& commandLine, const juce::String& name)
{
    for (auto& token : juce::StringArray::fromTokens (commandLine, true))
        if (token.startsWith ("--" + name + "="))
            return token.fromFirstOccurrenceOf ("=", false, false);
    return {};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
[[gnu::noinline]] int recurse (volatile int* depth)
{
    volatile char frame[512];
    frame[0] = (char) *depth;
    *depth = *depth + 1;
    return recurse (depth) + frame[0];
}
#pragma GCC diagnostic pop

// The faults are the point: sanitizer builds must let them reach the crash handler.
[[gnu::noinline]] __attribute__ ((no_sanitize ("undefined"))) void crash (const juce::String& kind)
{
    if (kind == "null")
    {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    else if (kind == "abort")
    {
        std::abort();
    }
    else if (kind == "stack")
    {
        volatile int depth = 0;
        recurse (&depth);
    }
    else if (kind == "thread-stack")
    {
        struct OverflowingThread : juce::Thread
        {
            OverflowingThread() : juce::Thread ("Overflowing") {}
            void run() override { crash ("stack"); }
        };
        OverflowingThread thread;
        thread.startThread();
        thread.waitForThreadToExit (-1);
    }
    else if (kind == "divide")
    {
        volatile int one = 1, zero = 0;
        volatile int result = one / zero;
        (void) result;
    }
}

/** A log view that crashes while it writes a line holding "crash here". */
struct CrashingLogView : qel::LoggerExecutionContextView
{
    CrashingLogView()
        : qel::LoggerExecutionContextView ("Crashing") {}
    void write (const juce::String& text) override
    {
        qel::LoggerExecutionContextView::write (text);
        if (text.contains ("crash here"))
            crash ("null");
    }
};

/** The library the test program loads and unloads; the framework declares the classes it uses. */
struct RuntimeTestLibrary : qel::Library
{
    juce::String getName() const override { return "RuntimeTest"; }
};

struct TestProgram : qel::Program
{
    TestProgram()
        : qel::Program ("Vimor Test Program", "master") {}

    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }

    void loadLibraries (qel::Library& topLevelLibrary) override
    {
        topLevelLibrary.addChildLibrary (new RuntimeTestLibrary());
        getExecutionContext().information ("Test libraries loaded");
    }

    void unloadLibraries (qel::Library& topLevelLibrary) override
    {
        topLevelLibrary.removeChildLibrary ("RuntimeTest");
        crash (getOption (juce::JUCEApplicationBase::getCommandLineParameters(), "unload-crash"));
    }

    bool run (const juce::String& commandLine) override
    {
        stopCode = getOption (commandLine, "stop").getIntValue();

        if (auto name = getOption (commandLine, "config"); name.isNotEmpty())
        {
            auto& context = getExecutionContext();
            qel::SoftwareVersion configuration;
            if (! loadConfiguration (context, name, configuration))
                context.error ("Loading failed");
            context.information ("Loaded " + configuration.toString());
            configuration.setTargetPlatform ("saved-by-" + getSoftwareVersion().getVersionString ("."));
            saveConfigurationObject (context, name, configuration);
        }

        if (auto kind = getOption (commandLine, "crash"); kind.isNotEmpty())
        {
            getExecutionContext().information ("About to crash: " + kind);
            if (kind == "log")
            {
                getExecutionContext().addView (new CrashingLogView());
                getExecutionContext().information ("crash here");
            }
            crash (kind);
        }

        if (commandLine.contains ("--fail"))
            return false;

        juce::MessageManager::callAsync ([] { juce::JUCEApplicationBase::quit(); });
        return true;
    }

    int stop() override { return stopCode; }

    int stopCode = 0;
};

juce::JUCEApplicationBase* createApplication()
{
    auto* program = new TestProgram();
    int major = 2, minor = 5, build = 17;
    if (auto version = getOption (juce::JUCEApplicationBase::getCommandLineParameters(), "version"); version.isNotEmpty())
    {
        auto parts = juce::StringArray::fromTokens (version, ".", "");
        major = parts[0].getIntValue();
        minor = parts[1].getIntValue();
        build = parts[2].getIntValue();
    }
    program->getSoftwareVersion().set ("Vimor Test Program", "master", major, minor, build, "abc123");
    return new qel::Application (program);
}
} // namespace

int main (int argc, char* argv[])
{
    qel::CrashHandler::setRevealsDumpFile (false);
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
