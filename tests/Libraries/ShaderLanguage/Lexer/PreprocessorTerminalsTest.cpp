// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"

#include <gtest/gtest.h>

namespace preprocessorTerminalsTest
{
using namespace kglsl;

// Pins the symbol numbers, keyword table and reverse names of the preprocessor's terminals. A
// directive is one keyword together with its hash, so "#define" is found and "define" alone is
// not, while a single "#" is a terminal but no keyword.
TEST (PreprocessorTerminalsTest, DirectivesAreKeywordsWithTheirHash)
{
    const PreprocessorTerminals terminals;
    const auto& keywords = terminals.getKeywordTokens();

    EXPECT_EQ (keywords.at ("#define").symbol, 2);
    EXPECT_EQ (keywords.at ("#include").symbol, 15);
    EXPECT_EQ (keywords.at ("defined").symbol, 16);
    EXPECT_EQ (keywords.count ("define"), 0u);
    EXPECT_EQ (terminals.getSymbol ("define"), -1);
    EXPECT_EQ (keywords.count ("#"), 0u);
    EXPECT_EQ (terminals.getSymbol ("#"), 1);
    // The keywords take the numbers 2 to 16 without a gap, from "#define" to "defined", which
    // makes 15.
    EXPECT_EQ (keywords.size(), 15u);
}

TEST (PreprocessorTerminalsTest, NamesTheTokenKindsAndLeavesFortyNineOut)
{
    const PreprocessorTerminals terminals;

    EXPECT_EQ (terminals.getSymbol ("\""), 21);
    EXPECT_EQ (terminals.getTerminalName (42), "token");
    EXPECT_EQ (terminals.getTerminalName (44), "identifier");
    EXPECT_EQ (terminals.getTerminalName (48), "macro-evaluation");
    EXPECT_EQ (terminals.getTerminalName (50), "pirate");
    EXPECT_EQ (terminals.getTerminalName (49), "");
    EXPECT_EQ (terminals.getTerminalName (41), "||");
    // The names cover 1 to 50 except 49, so the map has 49 entries although its highest number is
    // 50.
    EXPECT_EQ (terminals.getNamesBySymbol().size(), 49u);
}
} // namespace preprocessorTerminalsTest
