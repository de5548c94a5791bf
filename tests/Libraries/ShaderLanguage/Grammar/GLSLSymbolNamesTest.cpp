// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"

#include <gtest/gtest.h>

namespace glslSymbolNamesTest
{
using namespace kglsl;

TEST (GLSLSymbolNames, NamesEveryGroupOfSymbols)
{
    // The pairs sit on both sides of each border between named and nameless symbols: 78 is "void"
    // while 79 is empty, 141 is empty while 142 is "IDENTIFIER", and 226 is "$END$" while 227 is
    // empty. Numbers outside the range, such as -2 and 100000, must also give an empty name.
    const std::pair<int, const char*> names[] = {
        { 0, "[$START$]" },
        { 1, "<<" },
        { 12, "<<=" },
        { 30, "." },
        { 45, "?" },
        { 46, "attribute" },
        { 75, "struct" },
        { 78, "void" },
        { 142, "IDENTIFIER" },
        { 147, "FIELD-SELECTION" },
        { 148, "NATIVE-TYPE" },
        { 150, "TRAILING-ANNOTATION" },
        { 151, "RESERVED-KEYWORD" },
        { 153, "interface" },
        { 154, "[program]" },
        { 191, "[additive-expression]" },
        { 225, "[struct-function-header-with-parameters]" },
        { 226, "$END$" },
        // Nameless: the end of input, the built-in type keywords, the unnamed terminal, the rest.
        { -1, "" },
        { 79, "" },
        { 93, "" },
        { 141, "" },
        { 152, "" },
        { 227, "" },
        { -2, "" },
        { 100000, "" },
    };

    for (const auto& [symbol, name] : names)
        EXPECT_EQ (getGLSLSymbolName (symbol), name) << symbol;
}

TEST (GLSLSymbolNames, TerminalNamesAgreeWithTheTerminalTable)
{
    // Operators, punctuation and keywords print as they are written.
    GLSLTerminals terminals;

    // The two loops leave out 79 to 141, whose symbol names are empty and so can't be compared
    // with written keywords.
    for (int symbol = 1; symbol <= 78; ++symbol)
        EXPECT_EQ (getGLSLSymbolName (symbol), terminals.getTerminalName (symbol)) << symbol;

    for (int symbol = 142; symbol <= 150; ++symbol)
        EXPECT_EQ (getGLSLSymbolName (symbol), terminals.getTerminalName (symbol)) << symbol;
}

TEST (GLSLSymbolNames, OnlyBuiltinTypeKeywordsStandForNativeType)
{
    // 79 and 141 are the two ends of the range that may stand for 148, "NATIVE-TYPE".
    EXPECT_TRUE (isGLSLSymbolAlias (148, 79));
    EXPECT_TRUE (isGLSLSymbolAlias (148, 141));

    // Each pair breaks one condition: 78 and 142 lie just outside the range, 148 is no alias of
    // itself, -1 is the end of input, and with 143 or 147 as the body symbol even the built-in
    // type 80 is refused.
    const std::pair<int, int> notAliases[] = { { 148, 78 }, { 148, 142 }, { 148, 148 }, { 148, -1 }, { 143, 80 }, { 147, 80 } };

    for (const auto& [body, stack] : notAliases)
        EXPECT_FALSE (isGLSLSymbolAlias (body, stack)) << body << ", " << stack;
}
} // namespace glslSymbolNamesTest
