// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/Program.h"

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Framework/Startup/LoggerThread.h"
#include "Libraries/Framework/Startup/ProgramDirectories.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>

namespace qel
{
namespace
{
// Atomic because any thread, and the crash path, may read it while the program starts or ends.
std::atomic<Program*> theProgram { nullptr };

/** Closes a section when the scope ends, also when an exception leaves it. */
struct ScopedProgramSection
{
    ScopedProgramSection (ExecutionContext& c, const juce::String& name)
        : context (c) { context.beginSection (name); }
    ~ScopedProgramSection() { context.endSection(); }
    ExecutionContext& context;
};

// Adds only the quotes that are missing: an empty line becomes two quotes, and a line quoted at
// both ends stays as it is. The end is tested on the original text, because the opening quote just
// added to an empty line would pass for a closing one.
juce::String quoteCommandLine (const juce::String& commandLine)
{
    auto quoted = commandLine;
    if (! quoted.startsWithChar ('"'))
        quoted = "\"" + quoted;
    if (! commandLine.endsWithChar ('"') || commandLine.isEmpty())
        quoted << "\"";
    return quoted;
}
} // namespace

Program* getProgram() noexcept
{
    return theProgram.load();
}

bool hasProgram() noexcept
{
    return theProgram.load() != nullptr;
}

// Without a program both names are empty and the result is two spaces followed by viewName.
// revealLatestLogFile passes "*" to get a search pattern, so changing the format here also changes
// which logs it finds.
juce::String makeLogFileBaseName (const juce::String& viewName)
{
    juce::String programName, branchName;
    if (auto* program = getProgram())
    {
        programName = program->getSoftwareVersion().getProgramName();
        branchName = program->getSoftwareVersion().getBranchName();
    }
    return programName + " " + branchName + " " + viewName;
}

// Draws a word into an image that is then thrown away, so the cost of the first text drawing falls
// into the start-up.
void warmUpFontRendering()
{
    juce::Image image (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::darkgrey);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (12.0f));
    g.drawText ("Vimor", juce::Rectangle<int> (0, 0, 64, 64), juce::Justification::centred);
}

//==============================================================================
Program::Program()
    : Program ({}, {}) {}

Program::Program (const juce::String& programName, const juce::String& branchName)
    : softwareVersion (programName, branchName, 0, 0, 0, {})
{
    parentDeclaredMembers (*this);
    // The first program is the process's: another one (a class's default object, say) must not
    // take its logs and directories over.
    Program* none = nullptr;
    theProgram.compare_exchange_strong (none, this);
}

// Also covers a program that is destroyed without shutDown; after shutDown these steps find
// nothing left to do.
Program::~Program()
{
    if (loggerThread != nullptr)
    {
        loggerThread->stopThread (1000);
        loggerThread.reset();
    }
    Program* self = this;
    // Clears the pointer only if it refers to this object, so destroying a second program leaves
    // the process's one in place.
    theProgram.compare_exchange_strong (self, nullptr);
    context.removeAllViews();
    crashHandler.uninstall();
}

void Program::declareVariables (DeclarationContext& c)
{
    c.readOnlyVariable (&Program::startTime, "Time", "startTime");
    c.readOnlyVariable (&Program::softwareVersion, "SoftwareVersion", "softwareVersion");
}

bool Program::canQuit()
{
    return true;
}

juce::Image Program::createIcon()
{
    // Created without clearing its pixels; the next line fills all of them.
    juce::Image icon (juce::Image::RGB, 4, 4, false);
    icon.clear (icon.getBounds(), juce::Colour (0xff2a6fdb));
    return icon;
}

void Program::loadLibraries (Library&) {}

void Program::unloadLibraries (Library&) {}

// The result becomes that of startUp.
bool Program::run (const juce::String&)
{
    return true;
}

int Program::stop()
{
    return 0;
}

//==============================================================================
bool Program::startUp (const juce::String& commandLine)
{
    // Comes first, so that a crash in any later step is recorded. The constructor has already
    // registered the program, so the dump paths can be its own.
    crashHandler.install();

    // Must exist before the log view is added: writeToLogFile drops text while there is no logger,
    // and the opening banner would be lost.
    loggerThread = std::make_unique<LoggerThread>();
    loggerThread->startThread();

    warmUpFontRendering();
    startTime.setValue (juce::Time::getCurrentTime(), true);

    auto& topLevelLibrary = initializeClassSystem();

    context.addView (new LoggerExecutionContextView ("Program"));

    {
        // The scope closes this section before "Program" begins, also when loadLibraries throws.
        const ScopedProgramSection section (context, "Load Libraries");
        loadLibraries (topLevelLibrary);
    }

    // Stays open while the program runs; shutDown ends it.
    context.beginSection ("Program");
    context.information ("Command Line: " + quoteCommandLine (commandLine));
    context.information ("Program directory: " + findProgramResource ({}).getFullPathName());
    context.information ("Resources directory: " + findProgramResource ("Skins").getParentDirectory().getFullPathName());
    context.information ("Data directory: " + getUserDataDirectory ({}, true).getFullPathName());

    return run (commandLine);
}

int Program::shutDown()
{
    // Runs while the log, the libraries and the program pointer are still there; its result is
    // kept as the exit code through the teardown.
    const int exitCode = stop();

    context.endSection();
    // Must happen while the program pointer and the logger exist, because the views' destructors
    // use both to queue their closing banners.
    context.removeAllViews();

    Program* self = this;
    // From here getProgram returns null if this was the process's program, so the libraries are
    // taken down without one.
    theProgram.compare_exchange_strong (self, nullptr);

    auto& topLevelLibrary = getTopLevelLibrary();
    topLevelLibrary.releaseDefaultObjects();
    unloadLibraries (topLevelLibrary);
    shutdownClassSystem();

    if (loggerThread != nullptr)
    {
        // The thread writes what is still queued before it ends, and gets up to 2 seconds for it.
        loggerThread->stopThread (2000);
        loggerThread.reset();
    }

    // Last, so that a crash during the teardown above still leaves a dump.
    crashHandler.uninstall();
    return exitCode;
}

//==============================================================================
juce::File Program::getUserDataDirectory (const juce::String& childName, bool perUser) const
{
    // An empty childName gives the program's own folder; "logs" gives the folder of that name
    // inside it. A missing folder is created on the way, although the method is const.
    auto directory = getApplicationDataRoot (perUser).getChildFile (softwareVersion.getProgramName());
    if (childName.isNotEmpty())
        directory = directory.getChildFile (childName);
    if (! directory.isDirectory())
        directory.createDirectory();
    return directory;
}

//==============================================================================
void Program::writeToLogFile (const juce::File& file, const juce::String& text)
{
    // Without a logger, before startUp or after shutDown, the text is dropped silently.
    if (loggerThread != nullptr)
        loggerThread->post ({ file, LoggerThread::write, text });
}

void Program::flushLogFile (const juce::File& file)
{
    if (loggerThread != nullptr)
        loggerThread->post ({ file, LoggerThread::flush, {} });
}

void Program::closeLogFile (const juce::File& file)
{
    if (loggerThread != nullptr)
        loggerThread->post ({ file, LoggerThread::close, {} });
}

bool Program::isLogIdle() const noexcept
{
    // No logger means nothing can be waiting, so that counts as idle.
    return loggerThread == nullptr || loggerThread->isIdle();
}

void Program::revealLatestLogFile()
{
    const auto folder = getUserDataDirectory ("logs", true);
    auto entries = folder.findChildFiles (juce::File::findFilesAndDirectories, false, makeLogFileBaseName ("*"));
    if (entries.isEmpty())
        return;

    // Newest first, so the first entry is the one changed last, which need not be the one created
    // last.
    std::sort (entries.begin(), entries.end(),
               [] (const juce::File& a, const juce::File& b) { return a.getLastModificationTime() > b.getLastModificationTime(); });
    entries.getFirst().revealToUser();
}

} // namespace qel
