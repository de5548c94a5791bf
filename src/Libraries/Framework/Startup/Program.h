// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/CrashHandler.h"
#include "Libraries/Framework/Startup/SoftwareVersion.h"
#include "Libraries/Framework/Value/Time.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace juce
{
class Image;
}

namespace qel
{
class LoggerThread;
class Service;
class State;

/**
    The process-wide object that frames a run: created once before anything else of the
    framework is used, it owns the program's execution context (the one every report made
    outside a service reaches), the logger thread and the crash handler.

    A concrete program supplies its libraries, its services and its run; the application
    shell calls startUp and shutDown.

    Threads: startUp, shutDown and the services' set belong to the main thread; getProgram and
    the log functions (writeToLogFile, flushLogFile, closeLogFile) may be called from any thread.

    @code
    struct MyProgram : qel::Program
    {
        MyProgram() : qel::Program ("My Program", "master") { getSoftwareVersion().set ("My Program", "master", 1, 2, 3, {}); }
        qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
        qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
    };
    @endcode

    @see getProgram, getExecutionContext, Application
*/
class Program : public Object
{
    QEL_OBJECT (Program, Object)

public:
    /** A program with empty names; registers itself as the program of the process. */
    Program();

    /** A program named programName on branchName, version 0.0.0; registers itself as the program of the process. */
    Program (const juce::String& programName, const juce::String& branchName);

    /** Stops a remaining logger thread, resets the process-wide pointer and deletes the context's views. */
    ~Program() override;

    /** Declares startTime and softwareVersion, both read-only. */
    static void declareVariables (DeclarationContext& c);

    //==============================================================================
    /** Whether the program agrees to quit when the system asks; true by default. */
    virtual bool canQuit();

    /** The program's icon; by default a 4 x 4 image of one colour. */
    virtual juce::Image createIcon();

    /** The service whose thread has the identifier, or null. */
    virtual Service* findServiceByThreadId (juce::Thread::ThreadID threadId) = 0;

    /** The service with exactly that name, or null. */
    virtual Service* findServiceByName (const juce::String& name) = 0;

    /** Registers the program's class libraries below the top-level library; nothing by default. */
    virtual void loadLibraries (Library& topLevelLibrary);

    /** Removes them again (runs after the program pointer is reset: must not report). */
    virtual void unloadLibraries (Library& topLevelLibrary);

    /** Runs the program; true when it is up. May never return. True by default. */
    virtual bool run (const juce::String& commandLine);

    /** Stops the program's services; the process exit code (0 for a normal end). 0 by default. */
    virtual int stop();

    //==============================================================================
    /**
        Starts the program: crash handler, logger thread, class system, the log view
        "Program", the section "Load Libraries", the section "Program" with the command line
        and directory lines, then run. Returns run's result. Called once, on the main thread.
    */
    bool startUp (const juce::String& commandLine);

    /**
        Shuts down in reverse order: stop, close "Program", remove the views, reset the
        program pointer, release default objects, unload the libraries, shut the class
        system down, stop the logger, remove the crash handler. Returns stop's exit code.
    */
    int shutDown();

    /** The program's own execution context. */
    ExecutionContext& getExecutionContext() noexcept { return context; }

    /** When start-up began; unset before startUp. */
    const Time& getStartTime() const noexcept { return startTime; }

    /** The program's software version. */
    SoftwareVersion& getSoftwareVersion() noexcept { return softwareVersion; }
    /** The program's software version. */
    const SoftwareVersion& getSoftwareVersion() const noexcept { return softwareVersion; }

    //==============================================================================
    /**
        The program's data folder in the application-data root (per user or machine-wide),
        or its child of that name; created with its parents when missing.
    */
    juce::File getUserDataDirectory (const juce::String& childName = {}, bool perUser = true) const;

    /** The configuration file of the running version: configs/<name>_<major>_<minor>_<build>.configuration. */
    juce::File getConfigurationFile (const juce::String& name) const;

    /**
        The configuration file to load: the running version's when it exists, else the one
        of the highest version below the running one; an empty file when there is none.
    */
    juce::File findConfigurationFile (ExecutionContext& context, const juce::String& name) const;

    /**
        Reads the version of a configuration file name: name, "_", then major, minor and
        optionally build revision separated by "_", each the decimal number its token begins
        with (0 when none; clamped to the int range). False, leaving the numbers unchanged,
        when fileName is not a configuration of name (another name that merely starts with it).
    */
    static bool readConfigurationVersion (const juce::String& fileName, const juce::String& name,
                                          int& major, int& minor, int& buildRevision);

    /** Resets object to its class defaults and reads the configuration into it; true when there was none. */
    bool loadConfiguration (ExecutionContext& context, const juce::String& name, Object& object);

    /** Writes state as the running version's configuration. */
    bool saveConfiguration (ExecutionContext& context, const juce::String& name, const State& state);

    /** Saves object (without its default values) as the running version's configuration. */
    bool saveConfigurationObject (ExecutionContext& context, const juce::String& name, const Object& object);

    //==============================================================================
    /** Queues text for the log file; nothing without a logger thread. Any thread. */
    void writeToLogFile (const juce::File& file, const juce::String& text);

    /** Queues a flush of the log file. Any thread. */
    void flushLogFile (const juce::File& file);

    /** Queues the closing of the log file. Any thread. */
    void closeLogFile (const juce::File& file);

    /** True when every queued log entry has been written (or there is no logger). */
    bool isLogIdle() const noexcept;

    /** Opens the file browser on the newest log file of the program. */
    void revealLatestLogFile();

private:
    Time startTime;
    SoftwareVersion softwareVersion;

    ExecutionContext context;
    CrashHandler crashHandler;
    std::unique_ptr<LoggerThread> loggerThread;
};

/** The program of the process; null before it exists and after shutdown. */
Program* getProgram() noexcept;

/** Whether a program exists. */
bool hasProgram() noexcept;

/** "<program name> <branch name> <viewName>": the start of the program's log file names. */
juce::String makeLogFileBaseName (const juce::String& viewName);

/** Draws one line of text into an image on the calling thread, so that the first text rendering happens here. */
void warmUpFontRendering();

} // namespace qel
