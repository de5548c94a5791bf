// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shader compiler and program linker info logs, reported line by line.
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class ExecutionContext;
}

namespace graphics
{
/**
    Reads one compiler line of the form "0(12) : error C1008: undefined variable": isError tells
    error from warning, lineNumber receives the 0-based line (12 - 1), message the text with an
    upper-case first letter followed by the code in parentheses ("Undefined variable (C1008)").

    Returns the number after a code's leading "C" (1008), 0 for a code of another form, and -1,
    leaving the outputs undefined, for a line of any other form (an empty code or text included).
*/
int parseInfoLogLine (const juce::String& line, bool& isError, int& lineNumber, juce::String& message);

/**
    Reports an info log into context, line by line (a line break ending the log ends its last
    line). Of the first 100 lines, empty ones and the "Fragment info" and "----------" lines are
    skipped; a line parseInfoLogLine understands is reported as an error or a warning, as the
    line says, with " at line " and its 1-based line appended (or " code: " and the code for a
    code of the form "C" + number; codes 7527 and 7530 are not reported at all); any other line is
    reported whole as an error, so that every driver's messages reach the user. A longer log ends
    with the error "[Truncated N other error message lines...]".

    @code
    reportInfoLog (programInfoLog, qel::getExecutionContext());
    @endcode
*/
void reportInfoLog (const juce::String& log, qel::ExecutionContext& context);

} // namespace graphics
