// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/ParserAction.h"

#include "Libraries/ShaderLanguage/Grammar/Production.h"

#include <gtest/gtest.h>

#include <memory>

namespace parserActionTest
{
using namespace kglsl;

TEST (ParserActionTest, CodeAndTextOfEveryKind)
{
    const struct
    {
        // Held through the base class, so toCode() and toString() are reached the way a caller
        // with a plain ParserAction sees them.
        std::shared_ptr<ParserAction> action;
        int kind;
        const char* code;
        const char* text;
    } cases[] = {
        { std::make_shared<ParserActionTransition> (12), ParserAction::transition, "ParserActionTransition(12);", "transition -> 12" },
        { std::make_shared<ParserActionTransition> (-1), ParserAction::transition, "ParserActionTransition(-1);", "transition -> -1" },
        { std::make_shared<ParserActionReduce> (7), ParserAction::reduce, "ParserActionReduce(7);", "reduce: pid = 7" },
        { std::make_shared<ParserActionReduce> (0), ParserAction::reduce, "ParserActionReduce(0);", "reduce: pid = 0" },
        { std::make_shared<ParserActionError>(), ParserAction::error, "ParserActionError();", "error" },
        { std::make_shared<ParserActionAccept>(), ParserAction::accept, "ParserActionAccept();", "accept" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.action->kind, c.kind);
        EXPECT_EQ (c.action->toCode(), c.code);
        EXPECT_EQ (c.action->toString(), c.text);
    }

    // The text follows the writable kind field, not the class: an accept action whose kind is set
    // to 9 matches none of the four kinds and yields an empty string instead of "accept".
    ParserActionAccept odd;
    odd.kind = 9;
    EXPECT_EQ (odd.toString(), "");
}

TEST (ParserActionTest, ErrorTextHasPositionPrefixOnlyWhenBothAreKnown)
{
    ParserActionError error ("abc");
    EXPECT_EQ (error.getMessage(), "abc");

    // Line and position are filled in after construction, and getMessage() builds the prefix when
    // it is called, so the same object gives a different text from here on.
    error.line = 3;
    error.position = 7;
    EXPECT_EQ (error.getMessage(), "Error in line 3 near position 7:\nabc");

    // Each row keeps one valid value and makes the other zero or negative. Both count from 1, so
    // anything below that means unknown and drops the whole prefix, not half of it.
    const int unknown[][2] = { { 0, 7 }, { 3, 0 }, { -1, 7 }, { 3, -2 } };

    for (const auto& u : unknown)
    {
        error.line = u[0];
        error.position = u[1];
        EXPECT_EQ (error.getMessage(), "abc");
    }

    EXPECT_EQ (ParserActionError().getMessage(), "");
}

TEST (ParserActionTest, ComposesTheSyntaxErrorOfTheDriver)
{
    // What the driver makes of `float x = ;`: the lookahead ';' at line 1, position 11.
    ParserActionError error;
    error.message = "unexpected symbol ';' following symbol '='";
    error.line = 1;
    error.position = 11;
    // getMessage() ends without a line break; the one in the expected text is added here.
    EXPECT_EQ (error.getMessage() + "\n", "Error in line 1 near position 11:\nunexpected symbol ';' following symbol '='\n");
}

TEST (ProductionTest, CopiesTheFirstCountBodySymbols)
{
    const int body[] = { 155, 33, 160 };

    const Production full (154, body, 3);
    EXPECT_EQ (full.lhs, 154);
    EXPECT_EQ (full.body, (std::vector<int> { 155, 33, 160 }));

    // The count decides how much of the array is read, not the array's own length: 2 of 3 gives {
    // 155, 33 }. Zero and negative counts give an empty body.
    EXPECT_EQ (Production (154, body, 2).body, (std::vector<int> { 155, 33 }));
    EXPECT_TRUE (Production (154, body, 0).body.empty());
    EXPECT_TRUE (Production (154, body, -3).body.empty());
}
} // namespace parserActionTest
