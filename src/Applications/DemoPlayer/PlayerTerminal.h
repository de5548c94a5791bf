// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class ExecutionContext;
}

namespace vimor
{
/**
    What the player writes to its terminal. The logs hold everything; the terminal gets one line
    for every end other than the show's own finish and for a show that plays without its sound,
    and debug strings only when asked for.

    @code
    PlayerTerminal::routeDebugOutput();          // once the program's log exists
    PlayerTerminal::watchErrors (context);       // for each context that may report a failure
    ...
    PlayerTerminal::writeLine ("Show ended: Escape pressed", PlayerTerminal::findLogFile (context));
    @endcode
*/
class PlayerTerminal
{
public:
    /** Sends what the process writes to std::cerr (JUCE's debug strings) to the log file
        "<program> <branch> debug <time>.txt" as "Debug: " lines, and to the terminal as well
        when the environment variable VIMOR_DEBUG_OUTPUT is set. Lines written by several
        threads are kept apart. Nothing happens after the first call, or without a program. */
    static void routeDebugOutput();
    /** Queues the writing of the debug lines routed so far. */
    static void flushDebugOutput();

    /** Keeps, from now on, the last error reported on context with the context's log file.
        Call it on the thread that reports to context. */
    static void watchErrors (qel::ExecutionContext& context);
    /** The last error reported on a watched context, or an empty text. */
    static juce::String getLastError();
    /** The log file of that error's context; none when no error was reported. */
    static juce::File getLastErrorLogFile();

    /** The log file of the first logger view of context; none when it has none. */
    static juce::File findLogFile (qel::ExecutionContext& context);

    /** Writes text and the log's path to standard error as one line:
        "Vimor Demo Player: <text> (log: <path>)", without the log part when log is none. Line
        breaks become spaces and other control characters are escaped (text may quote a file). */
    static void writeLine (const juce::String& text, const juce::File& log);
    /** The line writeLine writes, without its line feed. */
    static juce::String formatLine (const juce::String& text, const juce::File& log);
};

} // namespace vimor
