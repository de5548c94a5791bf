// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorParseTables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace preprocessorParseTablesTest
{
using kglsl::preprocessorParseTables;
using Entry = kglsl::ParseTables::Entry;

// Checks the preprocessor's parse tables in two ways: by counting the entries of each kind over
// all states and symbols, and by looking up single entries whose targets are known. The two symbol
// lists split the numbers 0 to 92, except 49, into those looked up as actions and those looked up
// as gotos; the action list also has -1, the symbol on which the tables accept.
std::vector<int> terminals()
{
    std::vector<int> t { -1 };
    for (int i = 1; i <= 47; ++i)
        t.push_back (i);
    t.push_back (50);
    return t;
}

std::vector<int> nonterminals()
{
    // 0 and 48 are nonterminals although they lie outside the block from 51 to 92; asking for
    // their actions instead would upset the totals.
    std::vector<int> n { 0, 48 };
    for (int i = 51; i <= 92; ++i)
        n.push_back (i);
    return n;
}

TEST (PreprocessorParseTables, HasTheCheckFigures)
{
    // Checked first and fatal, because the loop below runs over a fixed 184 states.
    ASSERT_EQ (preprocessorParseTables.numStates, 184);
    ASSERT_EQ (preprocessorParseTables.numRules, 103);
    EXPECT_EQ (preprocessorParseTables.numConflicts, 0);

    int shifts = 0, reduces = 0, accepts = 0, gotos = 0, tokenShifts = 0, tokenReduces = 0;
    std::vector<std::pair<int, int>> acceptsAt;

    for (int s = 0; s < 184; ++s)
    {
        for (int t : terminals())
        {
            const auto e = preprocessorParseTables.getAction (s, t);
            shifts += e.kind == Entry::shift;
            reduces += e.kind == Entry::reduce;
            if (e.kind == Entry::accept)
            {
                ++accepts;
                acceptsAt.push_back ({ s, t });
            }
        }

        // Column 42 is counted separately, besides being part of the totals above.
        const auto onToken = preprocessorParseTables.getAction (s, 42);
        tokenShifts += onToken.kind == Entry::shift;
        tokenReduces += onToken.kind == Entry::reduce;

        // A negative goto means that there is no entry.
        for (int n : nonterminals())
            gotos += preprocessorParseTables.getGoto (s, n) >= 0;
    }

    EXPECT_EQ (shifts, 541);
    EXPECT_EQ (reduces, 1440);
    EXPECT_EQ (accepts, 1);
    // State 31 is where state 0 goes on symbol 51, so accepting needs a complete 51 and then -1.
    EXPECT_EQ (acceptsAt, (std::vector<std::pair<int, int>> { { 31, -1 } }));
    EXPECT_EQ (gotos, 490);
    EXPECT_EQ (tokenShifts, 12);
}

TEST (PreprocessorParseTables, TellingRows)
{
    // Gives -1 for anything but a shift, so the rule number of a reduce cannot pass for a target
    // state.
    const auto shiftOf = [] (int state, int terminal) {
        const auto e = preprocessorParseTables.getAction (state, terminal);
        return e.kind == Entry::shift ? e.number : -1;
    };

    // State 0 numbers its successors by name, brackets removed.
    const std::vector<std::pair<int, int>> zero { { 1, 1 }, { 2, 2 }, { 10, 3 }, { 14, 4 }, { 4, 5 }, { 8, 6 }, { 9, 7 }, { 15, 8 }, { 13, 9 }, { 11, 10 }, { 3, 11 }, { 12, 12 }, { 47, 25 }, { 50, 29 }, { 43, 32 } };
    // Each pair is a terminal and the state it leads to: { 10, 3 } means that terminal 10 shifts
    // from state 0 to state 3.
    for (auto [terminal, target] : zero)
        EXPECT_EQ (shiftOf (0, terminal), target) << "terminal " << terminal;

    EXPECT_EQ (preprocessorParseTables.getGoto (0, 51), 31);
    EXPECT_EQ (preprocessorParseTables.getGoto (0, 52), 28);
    EXPECT_EQ (preprocessorParseTables.getGoto (0, 53), 17);
    EXPECT_EQ (preprocessorParseTables.getGoto (0, 66), 13);
    EXPECT_EQ (preprocessorParseTables.getGoto (0, 65), 34);

    // After "#define NAME": "(" and the line end keep their meaning, "token" goes to 38.
    EXPECT_EQ (shiftOf (36, 18), 86);
    EXPECT_EQ (shiftOf (36, 47), 87);
    EXPECT_EQ (shiftOf (36, 42), 38);
    // Follows the shift above: state 36 moves to 38 on terminal 42, and 38 then reduces. For a
    // reduce, number holds the rule, here 25, not a state.
    EXPECT_EQ (preprocessorParseTables.getAction (38, 42).kind, Entry::reduce);
    EXPECT_EQ (preprocessorParseTables.getAction (38, 42).number, 25);
    EXPECT_EQ (preprocessorParseTables.getAction (28, -1).number, 1);
    EXPECT_EQ (preprocessorParseTables.getAction (0, -1).kind, Entry::error);
    EXPECT_STREQ (preprocessorParseTables.getSymbolName (93), "$END$");
    EXPECT_STREQ (preprocessorParseTables.getSymbolName (49), "");
}
} // namespace preprocessorParseTablesTest
