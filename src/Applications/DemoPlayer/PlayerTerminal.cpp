// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/PlayerTerminal.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/TextExecutionContextView.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Framework/Startup/Program.h"

#include <cstdio>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

namespace vimor
{
namespace playerTerminal
{
/** Writes text to standard error through C's stream: std::cerr may be routed to the log. */
void writeToStandardError (const std::string& text)
{
    std::fwrite (text.data(), 1, text.size(), stderr);
    std::fflush (stderr);
}

/** The stream buffer of std::cerr once routed: each thread's text is cut into lines, and each
    line goes to the debug log (and to the terminal when asked). Unbuffered: every character
    passes through here, so threads never share a buffer. */
class DebugLineRouter : public std::streambuf
{
public:
    DebugLineRouter() : toTerminal (std::getenv ("VIMOR_DEBUG_OUTPUT") != nullptr), log ("debug") {}

    void flushLog()
    {
        const std::lock_guard<std::mutex> guard (lock);
        log.flush();
    }

protected:
    int_type overflow (int_type c) override
    {
        if (traits_type::eq_int_type (c, traits_type::eof()))
            return traits_type::not_eof (c);
        const char character = traits_type::to_char_type (c);
        xsputn (&character, 1);
        return c;
    }

    std::streamsize xsputn (const char* text, std::streamsize count) override
    {
        auto& line = pendingLine();
        for (std::streamsize i = 0; i < count; ++i)
        {
            if (text[i] != '\n')
            {
                line.push_back (text[i]);
                continue;
            }
            writeLine (line);
            line.clear();
        }
        return count;
    }

private:
    static std::string& pendingLine()
    {
        thread_local std::string line;
        return line;
    }

    void writeLine (const std::string& line)
    {
        if (toTerminal)
            writeToStandardError (line + "\n");
        const std::lock_guard<std::mutex> guard (lock);
        log.writeLine ("Debug: " + juce::String::fromUTF8 (line.data(), (int) line.size()));
    }

    const bool toTerminal;
    std::mutex lock;
    qel::LoggerExecutionContextView log;
};

DebugLineRouter* router = nullptr;

/** The last error of the watched contexts. */
struct LastError
{
    std::mutex lock;
    juce::String text;
    juce::File log;
};

LastError& getLastErrorRecord()
{
    static LastError record;
    return record;
}

/** Records the errors of the context that owns it. */
class ErrorWatch : public qel::ExecutionContextView
{
public:
    explicit ErrorWatch (qel::ExecutionContext& owner) : context (owner) {}

    void error (const juce::String& text) override
    {
        // The context's logger view may have been attached after this one.
        const auto log = PlayerTerminal::findLogFile (context);
        auto& record = getLastErrorRecord();
        const std::lock_guard<std::mutex> guard (record.lock);
        record.text = text;
        record.log = log;
    }

private:
    qel::ExecutionContext& context;
};

} // namespace playerTerminal

void PlayerTerminal::routeDebugOutput()
{
    if (playerTerminal::router != nullptr || qel::getProgram() == nullptr)
        return;
    // Never deleted: std::cerr may be written until the very end of the process.
    playerTerminal::router = new playerTerminal::DebugLineRouter();
    std::cerr.rdbuf (playerTerminal::router);
}

void PlayerTerminal::flushDebugOutput()
{
    if (playerTerminal::router != nullptr)
        playerTerminal::router->flushLog();
}

void PlayerTerminal::watchErrors (qel::ExecutionContext& context)
{
    context.addView (new playerTerminal::ErrorWatch (context));
}

juce::String PlayerTerminal::getLastError()
{
    auto& record = playerTerminal::getLastErrorRecord();
    const std::lock_guard<std::mutex> guard (record.lock);
    return record.text;
}

juce::File PlayerTerminal::getLastErrorLogFile()
{
    auto& record = playerTerminal::getLastErrorRecord();
    const std::lock_guard<std::mutex> guard (record.lock);
    return record.log;
}

juce::File PlayerTerminal::findLogFile (qel::ExecutionContext& context)
{
    for (int i = 0; i < context.getNumContextViews(); ++i)
        if (auto* logger = dynamic_cast<qel::LoggerExecutionContextView*> (context.getContextView (i)))
            if (logger->getLogFile() != juce::File())
                return logger->getLogFile();
    return {};
}

juce::String PlayerTerminal::formatLine (const juce::String& text, const juce::File& log)
{
    auto line = "Vimor Demo Player: " + qel::TextExecutionContextView::escapeControlCharacters (text.replace ("\r\n", " ").replace ("\n", " "));
    if (log != juce::File())
        line << " (log: " << log.getFullPathName() << ")";
    return line;
}

void PlayerTerminal::writeLine (const juce::String& text, const juce::File& log)
{
    playerTerminal::writeToStandardError ((formatLine (text, log) + "\n").toStdString());
}

} // namespace vimor
