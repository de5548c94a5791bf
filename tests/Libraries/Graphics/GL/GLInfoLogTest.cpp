// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/GL/GLDebugOutput.h"
#include "Libraries/Graphics/GL/GLInfoLog.h"

#include <gtest/gtest.h>

namespace gLInfoLogTest
{
// Checks how graphics::parseInfoLogLine splits one line of a shader log, how
// graphics::reportInfoLog turns a whole log into error and warning text, and how GLDebugOutput
// words a debug message. The reporting tests go through report(), which lets a
// ToStringExecutionContext collect the output in a string, so an expectation covers the full text
// with its line ends. The tests create no GL context: only strings and enum values go in.
juce::String report (const juce::String& log)
{
    juce::String text;
    qel::ToStringExecutionContext context (&text);
    graphics::reportInfoLog (log, context);
    return text;
}

TEST (GLInfoLog, CompilerLinesParseIntoLineMessageAndCode)
{
    bool isError = false;
    int line = 0;
    juce::String message;
    // The line comes back zero-based, so 12 in the log gives 11. The message gets a capital first
    // letter and the code in brackets at its end.
    EXPECT_EQ (graphics::parseInfoLogLine ("0(12) : error C1008: undefined variable", isError, line, message), 1008);
    EXPECT_TRUE (isError);
    EXPECT_EQ (line, 11);
    EXPECT_EQ (message, "Undefined variable (C1008)");

    // A warning returns 0 instead of its code; the 12 survives only in the message text.
    EXPECT_EQ (graphics::parseInfoLogLine ("0(3) : warning W12: unused value", isError, line, message), 0);
    EXPECT_FALSE (isError);
    EXPECT_EQ (line, 2);
    EXPECT_EQ (message, "Unused value (W12)");

    // -1 marks a line of another form: here a missing code, an unclosed bracket, another kind, an
    // empty message or empty text. As 0 already means a warning, a caller has to compare with -1.
    for (const char* other : { "0:1(1): error: syntax error", "0(3) : warning : no code", "0(3 : error C1: text", "0(3) : note C1: text", "0(3) : error C1: ", "" })
        EXPECT_EQ (graphics::parseInfoLogLine (other, isError, line, message), -1) << other;
}

TEST (GLInfoLog, LinesAreReportedByTheirKind)
{
    // An error shows its code but not its line number, while a warning shows the line as the log
    // counts it: 4, not the parsed 3.
    EXPECT_EQ (report ("0(12) : error C1008: undefined variable\n"), "Error: Undefined variable (C1008) code: 1008\n");
    EXPECT_EQ (report ("0(4) : warning X2: old syntax"), "Warning: Old syntax (X2) at line 4\n");
    // Mesa's lines have another form: each is reported whole, as an error.
    EXPECT_EQ (report ("0:1(1): error: syntax error, unexpected NEW_IDENTIFIER\n"), "Error: 0:1(1): error: syntax error, unexpected NEW_IDENTIFIER\n");
    // Without a code the parser returns -1, so even a line that calls itself a warning is reported
    // as an error.
    EXPECT_EQ (report ("0(3) : warning : empty code"), "Error: 0(3) : warning : empty code\n");
    // Codes 7527 and 7530 are never reported; neither are empty and banner lines.
    EXPECT_EQ (report ("0(1) : warning C7527: a\n\nFragment info\n----------\r\n0(2) : warning C7530: b"), "");
}

TEST (GLInfoLog, LongLogsAreTruncatedAfterAHundredLines)
{
    juce::String log;
    for (int i = 0; i < 150; ++i)
        log << "0:" << i << "(1): error: line " << i << "\n";
    // Trimming drops the final line end, which would otherwise add an empty string to the array
    // and make the count 102.
    const auto lines = juce::StringArray::fromLines (report (log).trimEnd());
    // 100 reported lines plus one closing note, which counts the rest: 150 - 100 = 50. The
    // assertion also guards the two index accesses below.
    ASSERT_EQ (lines.size(), 101);
    EXPECT_EQ (lines[99], "Error: 0:99(1): error: line 99");
    EXPECT_EQ (lines[100], "Error: [Truncated 50 other error message lines...]");
}

TEST (GLDebugOutput, MessageLinesNameSourceTypeAndSeverity)
{
    // A length of -1 takes the text up to its terminating zero; a length of 3, as below, cuts
    // "abcdef" to "abc".
    EXPECT_EQ (graphics::GLDebugOutput::formatMessage (GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_PERFORMANCE, GL_DEBUG_SEVERITY_LOW, "slow path", -1),
               "Shader Compiler Performance Low slow path");
    EXPECT_EQ (graphics::GLDebugOutput::formatMessage (GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_ERROR, GL_DEBUG_SEVERITY_HIGH, "abcdef", 3),
               "Application Error High abc");
    const std::pair<GLenum, const char*> sources[] = { { GL_DEBUG_SOURCE_API, "OpenGL" }, { GL_DEBUG_SOURCE_WINDOW_SYSTEM, "Windows" }, { GL_DEBUG_SOURCE_THIRD_PARTY, "Third Party" }, { GL_DEBUG_SOURCE_OTHER, "Other" } };
    for (auto [source, name] : sources)
        EXPECT_STREQ (graphics::GLDebugOutput::getSourceName (source), name);
    const std::pair<GLenum, const char*> types[] = { { GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, "Deprecated behavior" },
                                                     { GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, "Undefined behavior" },
                                                     { GL_DEBUG_TYPE_PORTABILITY, "Portability" },
                                                     { GL_DEBUG_TYPE_MARKER, "Other" } };
    for (auto [type, name] : types)
        EXPECT_STREQ (graphics::GLDebugOutput::getTypeName (type), name);
    EXPECT_STREQ (graphics::GLDebugOutput::getSeverityName (GL_DEBUG_SEVERITY_MEDIUM), "Medium");
    // Values without a name of their own become "Other", as the marker type does above.
    EXPECT_STREQ (graphics::GLDebugOutput::getSeverityName (GL_DEBUG_SEVERITY_NOTIFICATION), "Other");
}

} // namespace gLInfoLogTest
