// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLParseTables.h"
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace glslParseTablesTest
{
using kglsl::glslParseTables;
using Entry = kglsl::ParseTables::Entry;

// Checks glslParseTables entry by entry and also runs it as a shift-reduce automaton. Entries are
// compared as text made by describe, terminalsWith collects the columns of one row that hold a
// given text, and replay drives the tables with nothing but a stack of states, so neither lexer
// nor tree takes part. The tests go from totals over the whole table through single rows and edges
// to complete sentences. State, terminal and rule numbers are written out literally, so a grammar
// change that renumbers them shifts expectations in many tests at once.
constexpr int numStates = 415;

/** Terminals that have columns of their own: -1, 0 to 78, 142 to 153 (79 to 141 alias 148). */
std::vector<int> ownTerminals()
{
    // Gives 92 columns: the end marker -1, then 79 and 12 terminals. With the aliases included, a
    // scan would count the column of 148 once for itself and again for each of its 63 aliases.
    std::vector<int> t { -1 };
    for (int i = 0; i <= 153; ++i)
        if (i < 79 || i > 141)
            t.push_back (i);
    return t;
}

// The number is a successor state for a shift and a rule for a reduction; accept and error drop
// it. reductions relies on the exact "reduce " prefix.
std::string describe (Entry e)
{
    switch (e.kind)
    {
        case Entry::shift:
            return "shift " + std::to_string (e.number);
        case Entry::reduce:
            return "reduce " + std::to_string (e.number);
        case Entry::accept:
            return "accept";
        // Leaves the switch for the last return, so a kind outside the four enumerators would also
        // read as "error".
        case Entry::error:
            break;
    }
    return "error";
}

/** Terminals on which a state has a given entry, in ascending order. */
std::vector<int> terminalsWith (int state, const std::string& entry)
{
    std::vector<int> found;
    // The whole text has to match, so "reduce 20" does not find "reduce 209". The order of
    // ownTerminals makes the result ascending, with -1 in front.
    for (int t : ownTerminals())
        if (describe (glslParseTables.getAction (state, t)) == entry)
            found.push_back (t);
    return found;
}

// Both ends are included: range (35, 38) gives 35, 36, 37, 38. A first above last gives an empty
// list.
std::vector<int> range (int first, int last)
{
    std::vector<int> r;
    for (int i = first; i <= last; ++i)
        r.push_back (i);
    return r;
}

// Neither sorts nor removes duplicates, so the parts must be passed in ascending order to equal a
// result of terminalsWith.
std::vector<int> join (std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

/** One look-up of a table-driven parse. */
struct Step
{
    // The state on top of the stack before the action, and the look-ahead it was asked about.
    int state, terminal;
    std::string entry;
    // The new top of the stack: the state pushed by a shift, or the goto state after a reduction.
    // It is -1 for accept and error, which push nothing.
    int stateAfter;

    bool operator== (const Step&) const = default;
};

// GoogleTest finds this operator through the namespace of Step and prints failed comparisons with
// it.
std::ostream& operator<< (std::ostream& out, const Step& s)
{
    return out << "{" << s.state << ", " << s.terminal << ", " << s.entry << ", " << s.stateAfter << "}";
}

/** Runs the tables over a terminal sequence (end of input appended) and lists every look-up. */
std::vector<Step> replay (std::vector<int> terminals)
{
    // Works on the by-value copy, so the caller's list stays as it was. The marker keeps
    // terminals[next] in range, since next moves only on a shift and no state is expected to shift
    // on -1.
    terminals.push_back (-1);
    // Holds the start state and above it one state for each symbol shifted or reduced so far.
    std::vector<int> stack { 0 };
    std::vector<Step> steps;
    size_t next = 0;

    // The bound ends the run if wrong tables reduce in a circle; a result of 10000 steps then ends
    // in neither accept nor error.
    while (steps.size() < 10000)
    {
        // Only looks at the terminal. A reduction leaves next alone, so one terminal may serve
        // several steps: in "void main ( ) { }" the 142 drives four reductions before state 11
        // shifts it.
        const int terminal = terminals[next];
        const auto e = glslParseTables.getAction (stack.back(), terminal);
        Step step { stack.back(), terminal, describe (e), -1 };

        if (e.kind == Entry::shift)
        {
            stack.push_back (e.number);
            ++next;
        }
        else if (e.kind == Entry::reduce)
        {
            // Pops one state per symbol of the rule's body. With 0, 15, 64 on the stack, rule 7
            // has two symbols, so 64 and 15 go and 0 is uncovered.
            stack.resize (stack.size() - (size_t) glslParseTables.getRuleLength (e.number));
            // The goto starts from the uncovered state, so it has to follow the pop. In the
            // example, state 0 leads to 12.
            stack.push_back (glslParseTables.getGoto (stack.back(), glslParseTables.getRuleLhs (e.number)));
        }

        if (e.kind == Entry::shift || e.kind == Entry::reduce)
            step.stateAfter = stack.back();
        // Stored before the loop ends, so steps.back() tells how the parse finished.
        steps.push_back (step);

        if (e.kind == Entry::accept || e.kind == Entry::error)
            break;
    }
    return steps;
}

// The rules come out in the order of reduction, which is bottom-up: an inner construct stands
// before the one that encloses it.
std::vector<int> reductions (const std::vector<Step>& steps)
{
    std::vector<int> rules;
    // rfind from position 0 tests for the prefix only; the number starts after its 7 characters,
    // so "reduce 30" gives 30.
    for (auto& s : steps)
        if (s.entry.rfind ("reduce ", 0) == 0)
            rules.push_back (std::stoi (s.entry.substr (7)));
    return rules;
}

TEST (GLSLParseTables, HasTheAutomatonsSizes)
{
    // Asserted first because the loops below use this constant as their bound.
    ASSERT_EQ (glslParseTables.numStates, numStates);
    ASSERT_EQ (glslParseTables.numRules, 236);

    int shifts = 0, reduces = 0, accepts = 0, gotoEntries = 0, gotoStates = 0;
    int onlyShift = 0, onlyReduce = 0, both = 0, onlyAccept = 0, highestGotoState = -1;
    // A set of (state, rule), so a state that reduces by one rule on many terminals counts once.
    std::set<std::pair<int, int>> reducePairs;
    std::vector<int> endReducers;

    for (int s = 0; s < numStates; ++s)
    {
        int stateShifts = 0, stateReduces = 0, stateAccepts = 0;
        std::set<int> rules;
        for (int t : ownTerminals())
        {
            const auto e = glslParseTables.getAction (s, t);
            // The comparisons add 0 or 1.
            stateShifts += e.kind == Entry::shift;
            stateAccepts += e.kind == Entry::accept;
            if (e.kind == Entry::reduce)
            {
                ++stateReduces;
                rules.insert (e.number);
                reducePairs.insert ({ s, e.number });
                if (t == -1)
                    endReducers.push_back (s);
            }
        }
        // With one rule per state, the number of pairs equals the number of reducing states, which
        // the totals below depend on.
        EXPECT_LE (rules.size(), 1u) << "state " << s << " reduces by more than one rule";
        EXPECT_GT (stateShifts + stateReduces + stateAccepts, 0) << "state " << s << " has only errors";

        shifts += stateShifts;
        reduces += stateReduces;
        accepts += stateAccepts;
        onlyShift += stateShifts > 0 && stateReduces == 0 && stateAccepts == 0;
        onlyReduce += stateReduces > 0 && stateShifts == 0 && stateAccepts == 0;
        both += stateShifts > 0 && stateReduces > 0;
        onlyAccept += stateAccepts > 0 && stateShifts == 0 && stateReduces == 0;

        int stateGotos = 0;
        // Walks the 72 nonterminal columns; a missing goto is -1.
        for (int n = 154; n <= 225; ++n)
            stateGotos += glslParseTables.getGoto (s, n) >= 0;
        gotoEntries += stateGotos;
        gotoStates += stateGotos > 0;
        // States are visited in ascending order, so the last one with a goto is the highest.
        if (stateGotos > 0)
            highestGotoState = s;
    }

    EXPECT_EQ (shifts, 2709);
    EXPECT_EQ (reduces, 4855);
    // Agrees with the classes below: 178 states that only reduce and 61 that do both make 239.
    EXPECT_EQ (reducePairs.size(), 239u);
    EXPECT_EQ (accepts, 1);
    EXPECT_EQ (gotoEntries, 2284);
    EXPECT_EQ (gotoStates, 117);
    EXPECT_LE (highestGotoState, 403);
    // The four classes cover the automaton: 175 + 178 + 61 + 1 = 415.
    EXPECT_EQ (onlyShift, 175);
    EXPECT_EQ (onlyReduce, 178);
    EXPECT_EQ (both, 61);
    EXPECT_EQ (onlyAccept, 1);
    // State 30 is missing here because it accepts at the end of input instead of reducing.
    EXPECT_EQ (endReducers, (std::vector<int> { 7, 8, 9, 12, 36, 44, 49, 63, 64, 67, 78, 79, 83, 155, 235, 260, 377, 397, 412, 414 }));

    // Every rule but the start rule is reduced somewhere.
    std::set<int> reduced;
    for (auto& [state, rule] : reducePairs)
        reduced.insert (rule);
    EXPECT_EQ (reduced.size(), 235u);
    // Completing rule 0 is the accept entry itself, so no state reduces by it.
    EXPECT_EQ (reduced.count (0), 0u);
}

// In state 384 an "else" could either be shifted or end the if by rule 29. The shift wins, which
// binds the else to the nearest if.
TEST (GLSLParseTables, ResolvesTheDanglingElseAsShift)
{
    // Guards the access to conflicts[0].
    ASSERT_EQ (glslParseTables.numConflicts, 1);
    const auto& c = glslParseTables.conflicts[0];
    EXPECT_EQ (c.state, 384);
    EXPECT_EQ (c.terminal, 64); // "else"
    EXPECT_EQ (c.shiftState, 402);
    EXPECT_EQ (c.reduceRule, 29);

    EXPECT_EQ (describe (glslParseTables.getAction (384, 64)), "shift 402");
    // The 50 look-aheads that end an if without else. 64 is left out between the ranges ending at
    // 63 and starting at 65, because there the shift took its place.
    const auto elseReducers = join ({ { 3, 4, 22, 26, 27, 33 }, range (35, 38), range (46, 48), range (50, 63), range (65, 78), range (142, 149), { 153 } });
    EXPECT_EQ (terminalsWith (384, "reduce 29"), elseReducers);
    EXPECT_EQ (elseReducers.size(), 50u);

    auto afterElse = elseReducers;
    // Inserts 64 before 65, which keeps the list ascending. After a finished if-else another
    // "else" may follow, belonging to an outer if, so state 410 reduces on 64 too.
    afterElse.insert (std::lower_bound (afterElse.begin(), afterElse.end(), 64), 64);
    EXPECT_EQ (terminalsWith (410, "reduce 30"), afterElse);
}

TEST (GLSLParseTables, NumbersStateZerosSuccessorsByName)
{
    // Pairs of terminal and successor. Together with the gotos below they use each of the states 1
    // to 43 exactly once.
    const std::vector<std::pair<int, int>> shifts {
        { 149, 1 }, { 148, 2 }, { 143, 3 }, { 46, 4 }, { 53, 5 }, { 47, 6 }, { 56, 10 }, { 60, 16 }, { 48, 17 }, { 153, 19 }, { 54, 21 }, { 55, 22 }, { 59, 24 }, { 61, 25 }, { 58, 26 }, { 50, 27 }, { 62, 28 }, { 57, 32 }, { 75, 34 }, { 51, 41 }, { 52, 42 }, { 78, 43 }
    };
    for (auto [terminal, state] : shifts)
        EXPECT_EQ (describe (glslParseTables.getAction (0, terminal)), "shift " + std::to_string (state)) << terminal;
    // Closes the list: 92 columns less 22 shifts leaves 70 errors, so state 0 has no other entry.
    EXPECT_EQ (terminalsWith (0, "error").size(), ownTerminals().size() - shifts.size());

    const std::vector<std::pair<int, int>> gotos {
        { 154, 30 }, { 155, 36 }, { 156, 9 }, { 157, 12 }, { 158, 7 }, { 159, 8 }, { 160, 15 }, { 176, 11 }, { 188, 38 }, { 203, 18 }, { 204, 29 }, { 205, 39 }, { 206, 37 }, { 208, 13 }, { 209, 14 }, { 214, 31 }, { 215, 20 }, { 217, 23 }, { 218, 33 }, { 219, 40 }, { 220, 35 }
    };
    std::map<int, int> expected (gotos.begin(), gotos.end());
    // count is asked first because expected[n] would insert a 0 for a missing key; a column not
    // listed must give -1.
    for (int n = 154; n <= 225; ++n)
        EXPECT_EQ (glslParseTables.getGoto (0, n), expected.count (n) ? expected[n] : -1) << n;
}

TEST (GLSLParseTables, TellingRows)
{
    EXPECT_EQ (terminalsWith (2, "reduce 209"), (std::vector<int> { 22, 23, 24, 31, 33, 142 }));
    // The other 86 columns are errors, so the state has no default reduction that would fire on a
    // wrong symbol.
    EXPECT_EQ (terminalsWith (2, "error").size(), ownTerminals().size() - 6);

    EXPECT_EQ (terminalsWith (30, "accept"), (std::vector<int> { -1 }));
    EXPECT_EQ (terminalsWith (30, "error").size(), ownTerminals().size() - 1);

    EXPECT_EQ (terminalsWith (36, "reduce 1"), (std::vector<int> { -1 }));

    // State 44 follows a leading annotation and its declaration: it shifts a trailing annotation,
    // 150, and on 52 other terminals it reduces without one.
    EXPECT_EQ (describe (glslParseTables.getAction (44, 150)), "shift 83");
    EXPECT_EQ (terminalsWith (44, "reduce 129").size(), 52u);
    EXPECT_EQ (glslParseTables.getGoto (1, 158), 44);
    EXPECT_EQ (glslParseTables.getGoto (1, 160), 45);

    // Two look-aheads only, so a source that stops after type and name fails here before anything
    // is reduced.
    EXPECT_EQ (terminalsWith (50, "reduce 167"), (std::vector<int> { 31, 33 }));
    EXPECT_EQ (describe (glslParseTables.getAction (50, -1)), "error");

    // After a "void" in call parentheses, 22 or 24 makes it a type by rule 208, while ")" is
    // shifted and keeps it as the lone argument.
    EXPECT_EQ (terminalsWith (210, "reduce 208"), (std::vector<int> { 22, 24 }));
    EXPECT_EQ (describe (glslParseTables.getAction (210, 23)), "shift 292");

    EXPECT_EQ (terminalsWith (414, "reduce 138"),
               join ({ { -1, 3, 4, 22, 26, 27, 33 }, range (35, 38), range (46, 48), range (50, 78), range (142, 150), { 153 } }));
}

TEST (GLSLParseTables, LookUpsAtTheEdges)
{
    // Built-in type keywords are looked up as NATIVE-TYPE; "void" is not.
    for (int t : { 79, 80, 93, 141, 148 })
        EXPECT_EQ (describe (glslParseTables.getAction (0, t)), "shift 2") << t;
    EXPECT_EQ (describe (glslParseTables.getAction (0, 78)), "shift 43");
    // A plain identifier cannot open a declaration; a declared type arrives as 143 instead.
    EXPECT_EQ (describe (glslParseTables.getAction (0, 142)), "error");
    EXPECT_EQ (describe (glslParseTables.getAction (0, -1)), "error");
    EXPECT_EQ (describe (glslParseTables.getAction (2, 148)), "error");

    // Runs one state past both ends. 0, 151 and 152 have columns without entries, the other
    // terminals have no column, and each look-up must answer "error".
    for (int s = -1; s <= numStates; ++s)
        for (int t : { 0, 151, 152, 154, 226, -2, 1000 })
            EXPECT_EQ (describe (glslParseTables.getAction (s, t)), "error") << s << ", " << t;
    for (int t : ownTerminals())
    {
        EXPECT_EQ (describe (glslParseTables.getAction (-1, t)), "error");
        EXPECT_EQ (describe (glslParseTables.getAction (numStates, t)), "error");
    }

    // Matches the bound of 403 on the highest state with a goto.
    for (int s = 404; s <= 414; ++s)
        for (int n = 154; n <= 225; ++n)
            EXPECT_EQ (glslParseTables.getGoto (s, n), -1);
    // A terminal asked for as a nonterminal gives -1, as does an index past either end of the
    // table.
    EXPECT_EQ (glslParseTables.getGoto (0, 142), -1);
    EXPECT_EQ (glslParseTables.getGoto (0, 226), -1);
    EXPECT_EQ (glslParseTables.getGoto (-1, 154), -1);
    EXPECT_EQ (glslParseTables.getGoto (415, 154), -1);
}

TEST (GLSLParseTables, HoldsTheRulesAndNames)
{
    // The start rule derives 154, whose goto from state 0 is the accepting state 30.
    EXPECT_EQ (glslParseTables.getRuleLhs (0), 0);
    ASSERT_EQ (glslParseTables.getRuleLength (0), 1);
    EXPECT_EQ (glslParseTables.getRuleBody (0)[0], 154);

    const std::vector<int> rule235 { 153, 142, 26, 207, 27 };
    EXPECT_EQ (glslParseTables.getRuleLhs (235), 220);
    // Asserted because the next line reads five symbols through a bare pointer.
    ASSERT_EQ (glslParseTables.getRuleLength (235), 5);
    EXPECT_EQ (std::vector<int> (glslParseTables.getRuleBody (235), glslParseTables.getRuleBody (235) + 5), rule235);

    EXPECT_EQ (glslParseTables.getRuleLhs (138), 158);
    EXPECT_EQ (glslParseTables.getRuleLength (138), 10);
    for (int r = 0; r < 236; ++r)
    {
        // No rule has an empty body, so each reduction pops at least one state.
        EXPECT_GE (glslParseTables.getRuleLength (r), 1);
        EXPECT_LE (glslParseTables.getRuleLength (r), 10);
    }
    EXPECT_FALSE (glslParseTables.hasRule (236));
    EXPECT_FALSE (glslParseTables.hasRule (-1));

    // The grammar file and the dialect's symbol table name every symbol alike.
    for (int symbol = -2; symbol <= 230; ++symbol)
        EXPECT_EQ (glslParseTables.getSymbolName (symbol), kglsl::getGLSLSymbolName (symbol)) << symbol;
}

// Compares the full trace: 6 shifts, 11 reductions and the accept. Each stateAfter is the state of
// the next row, so a wrong goto shows up where it happens.
TEST (GLSLParseTables, ReplaysTheWorkedParse)
{
    // void main ( ) { }
    const std::vector<Step> expected {
        { 0, 78, "shift 43", 43 },
        { 43, 142, "reduce 208", 40 },
        { 40, 142, "reduce 205", 39 },
        { 39, 142, "reduce 200", 38 },
        { 38, 142, "reduce 173", 11 },
        { 11, 142, "shift 50", 50 },
        { 50, 22, "shift 84", 84 },
        { 84, 23, "reduce 144", 13 },
        { 13, 23, "shift 51", 51 },
        { 51, 26, "reduce 140", 15 },
        { 15, 26, "shift 65", 65 },
        { 65, 27, "shift 155", 155 },
        { 155, -1, "reduce 23", 64 },
        { 64, -1, "reduce 7", 12 },
        { 12, -1, "reduce 4", 9 },
        { 9, -1, "reduce 2", 36 },
        { 36, -1, "reduce 1", 30 },
        { 30, -1, "accept", -1 },
    };
    EXPECT_EQ (replay ({ 78, 142, 22, 23, 26, 27 }), expected);
}

TEST (GLSLParseTables, ParsesTheEdgeSentences)
{
    // vec3 x ;
    auto steps = replay ({ 93, 142, 33 });
    // 93 is an alias and uses the column of 148, hence state 2.
    EXPECT_EQ (steps.front(), (Step { 0, 93, "shift 2", 2 }));
    EXPECT_EQ (steps[1].entry, "reduce 209");
    EXPECT_EQ (steps.back().entry, "accept");

    // float x <end>: the error comes in state 50, before any reduction.
    steps = replay ({ 80, 142 });
    EXPECT_EQ (steps.back(), (Step { 50, -1, "error", -1 }));

    // Empty source.
    EXPECT_EQ (replay ({}), (std::vector<Step> { { 0, -1, "error", -1 } }));

    // void f ( ) { if ( a ) if ( b ) x ; else y ; }: the else belongs to the inner if.
    steps = replay ({ 78, 142, 22, 23, 26, 66, 22, 142, 23, 66, 22, 142, 23, 142, 33, 64, 142, 33, 27 });
    EXPECT_EQ (steps.back().entry, "accept");
    auto rules = reductions (steps);
    // Rule 30, the if with else, must be reduced before rule 29, since the inner if is completed
    // first. Searching for 29 from this position on checks that order.
    auto inner = std::find (rules.begin(), rules.end(), 30);
    ASSERT_NE (inner, rules.end());
    EXPECT_NE (std::find (inner, rules.end(), 29), rules.end());
    // One reduction of each rule: neither if is built twice, and only one of them takes the else.
    EXPECT_EQ (std::count (rules.begin(), rules.end(), 30), 1);
    EXPECT_EQ (std::count (rules.begin(), rules.end(), 29), 1);

    // f ( void ) as a call: ")" is shifted in state 210 and rule 67 reduces.
    steps = replay ({ 78, 142, 22, 23, 26, 142, 22, 78, 23, 33, 27 });
    EXPECT_EQ (steps.back().entry, "accept");
    EXPECT_NE (std::find (steps.begin(), steps.end(), Step { 210, 23, "shift 292", 292 }), steps.end());
    rules = reductions (steps);
    EXPECT_NE (std::find (rules.begin(), rules.end(), 67), rules.end());

    // A reserved word is an error where it arrives.
    EXPECT_EQ (replay ({ 151 }).back(), (Step { 0, 151, "error", -1 }));
}
} // namespace glslParseTablesTest
