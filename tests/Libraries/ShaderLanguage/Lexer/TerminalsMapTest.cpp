// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"

#include <gtest/gtest.h>

namespace terminalsMapTest
{
using namespace kglsl;

// Registers terminals in an empty map and checks lookups by name and by number, together with the
// keyword prototypes made along the way. The derived type adds nothing and only gives the tests an
// object to fill. Tests depend on the order of registration, because the first entry for a name or
// number is kept.
struct TestTerminals : TerminalsMap
{
};

TEST (TerminalsMapTest, FirstRegistrationWinsForNamesAndSymbols)
{
    TestTerminals map;
    EXPECT_TRUE (map.addTerminal ("in", 48, true));
    EXPECT_FALSE (map.addTerminal ("in", 48, true));
    // The known name keeps 48; the later number 49 is ignored.
    EXPECT_FALSE (map.addTerminal ("in", 49, true));
    EXPECT_EQ (map.getSymbol ("in"), 48);
    EXPECT_EQ (map.getKeywordTokens().at ("in").symbol, 48);

    EXPECT_TRUE (map.addTerminal ("attribute", 46, true));
    // False here means only that number 46 already has a name. The new spelling is still
    // registered and becomes a keyword, but the reverse lookup keeps "attribute".
    EXPECT_FALSE (map.addTerminal ("other", 46, true));
    EXPECT_EQ (map.getSymbol ("other"), 46);
    EXPECT_EQ (map.getKeywordTokens().count ("other"), 1u);
    EXPECT_EQ (map.getTerminalName (46), "attribute");
}

TEST (TerminalsMapTest, KeywordPrototypesOnlyForKeywords)
{
    TestTerminals map;
    map.addTerminal ("+", 38, false);
    map.addTerminal ("float", 80, true);

    EXPECT_EQ (map.getKeywordTokens().count ("+"), 0u);
    const auto& prototype = map.getKeywordTokens().at ("float");
    EXPECT_EQ (prototype.symbol, 80);
    EXPECT_EQ (prototype.value, "float");
    // Prototypes have no place in a source, so line and column stay 0 until a lexer sets them on a
    // copy.
    EXPECT_EQ (prototype.line, 0);
    EXPECT_EQ (prototype.column, 0);
}

TEST (TerminalsMapTest, UnknownLookupsGiveEmptyTextOrMinusOne)
{
    TestTerminals map;
    EXPECT_EQ (map.getTerminalName (7), "");
    // -1 leaves 0 and above free for real symbols, so callers must test for it before using the
    // result as one.
    EXPECT_EQ (map.getSymbol ("nothing"), -1);
}
} // namespace terminalsMapTest
