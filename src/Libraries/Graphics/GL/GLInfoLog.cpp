// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLInfoLog.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace graphics
{
namespace
{
// Turns a driver's compiler or linker log into separate errors and warnings on an execution
// context. reportInfoLog cuts the log into lines, drops blank and decorative ones and passes the
// rest to parseInfoLogLine, whose return value decides whether the reworded message, the raw line
// or nothing is reported. No state is kept between calls.
constexpr int maximumReportedLines = 100;

juce::StringArray splitLines (const juce::String& log)
{
    juce::StringArray lines;
    int start = 0;
    const int length = log.length();
    while (start < length)
    {
        int end = log.indexOfChar (start, '\n');
        const int next = end < 0 ? length : end + 1;
        if (end < 0)
            end = length;
        // A CRLF ending loses its carriage return too. Testing end > start first keeps the
        // look-back inside the current line, so an empty line at the start of the log does not
        // index position -1.
        if (end > start && log[end - 1] == '\r')
            --end;
        lines.add (log.substring (start, end));
        start = next;
    }
    return lines;
}
} // namespace

int parseInfoLogLine (const juce::String& line, bool& isError, int& lineNumber, juce::String& message)
{
    if (! line.startsWith ("0("))
        return -1;
    const int close = line.indexOfChar (2, ')');
    if (close < 0)
        return -1;
    // Text without leading digits reads as 0 and so gives -1; reportInfoLog adds the 1 back for
    // display.
    lineNumber = line.substring (2, close).getIntValue() - 1;

    juce::String rest = line.substring (close + 1);
    if (rest.startsWith (" : error "))
    {
        isError = true;
        // 9 is the length of the prefix just matched, as 11 is for the warning below, so text and
        // number must change together.
        rest = rest.substring (9);
    }
    else if (rest.startsWith (" : warning "))
    {
        isError = false;
        rest = rest.substring (11);
    }
    else
    {
        return -1;
    }

    // The first separator ends the code, so a later ": " stays part of the text.
    const int separator = rest.indexOf (": ");
    if (separator < 0)
        return -1;
    const juce::String code = rest.substring (0, separator);
    juce::String text = rest.substring (separator + 2);
    if (code.isEmpty() || text.isEmpty())
        return -1;
    text = text.substring (0, 1).toUpperCase() + text.substring (1);
    message = text + " (" + code + ")";
    return code.startsWith ("C") ? code.substring (1).getIntValue() : 0;
}

void reportInfoLog (const juce::String& log, qel::ExecutionContext& context)
{
    const juce::StringArray lines = splitLines (log);
    for (int i = 0; i < std::min (lines.size(), maximumReportedLines); ++i)
    {
        const juce::String& line = lines[i];
        if (line.isEmpty() || line.contains ("Fragment info") || line.contains ("----------"))
            continue;
        bool isError = false;
        int lineNumber = 0;
        juce::String message;
        const int code = parseInfoLogLine (line, isError, lineNumber, message);
        if (code == 7527 || code == 7530)
            continue;
        if (code < 0)
        {
            context.error (line);
            continue;
        }
        if (code == 0)
            message << " at line " << (lineNumber + 1);
        else
            message << " code: " << code;
        if (isError)
            context.error (message);
        else
            context.warning (message);
    }
    // The count is of raw lines: a log of 130 lines reports 30, blank ones among them included.
    if (lines.size() > maximumReportedLines)
        context.error ("[Truncated " + juce::String (lines.size() - maximumReportedLines) + " other error message lines...]");
}

} // namespace graphics
