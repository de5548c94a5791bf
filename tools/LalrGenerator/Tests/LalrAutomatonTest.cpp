// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Grammar.h"
#include "LalrAutomaton.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

namespace lalrAutomatonTest
{
using lalr::Grammar;
using lalr::LalrAutomaton;
using Action = LalrAutomaton::Action;

// Parses an in-memory grammar under the fixed file name "test.txt". The expected messages in
// ReportsMistakesWithFileAndLine begin with that name, so the two must change together.
Grammar grammarOf (const std::string& text)
{
    std::istringstream in (text);
    return Grammar::parse (in, "test.txt");
}

/** The dense index of a symbol number. */
int indexOf (const Grammar& g, int number)
{
    // Symbol numbers may have gaps, such as 0, 1, 2, 3, 10, 11, 12 in the assignment grammar,
    // while rows of the action table are indexed without gaps. Tests therefore convert a declared
    // number here before they look up a cell.
    for (int i = 0; i < g.numSymbols(); ++i)
        if (g.symbols[(size_t) i].number == number)
            return i;
    // A number that is no grammar symbol gives -1. Callers that cast the result to size_t would
    // then index far outside a row, so they must pass a number that the grammar declares as a
    // symbol.
    return -1;
}

// Turns a parse failure into its message so that it can be compared as text. Only
// std::runtime_error is caught; an exception of an unrelated type leaves the function and fails
// the test.
std::string errorOf (const std::string& text)
{
    try
    {
        grammarOf (text);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    // A text that parses without complaint ends here, so a case that expects a message fails in
    // the comparison.
    return {};
}

// The assignment grammar that is LALR(1) but not SLR(1): after L, "=" shifts, and R -> L
// reduces only on the end of input.
const char* assignments = R"(
start [S']
nonterminal 0 s0 [S']
terminal 1 s1 =
terminal 2 s2 *
terminal 3 s3 id
nonterminal 10 s10 [S]
nonterminal 11 s11 [L]
nonterminal 12 s12 [R]
rule 0 r0 [S'] ::= [S]
rule 1 r1 [S] ::= [L] = [R]
rule 2 r2 [S] ::= [R]
rule 3 r3 [L] ::= * [R]
rule 4 r4 [L] ::= id
rule 5 r5 [R] ::= [L]
)";

// "=" can follow [L] by rule 1, and [R] can end an [L] by rule 3, so "=" is also in the follow set
// of [R]. A table built from follow sets would both shift "=" and reduce rule 5 after [L]; exact
// lookaheads keep the two apart.
TEST (LalrAutomaton, GivesExactLookaheadsWhereFollowSetsConflict)
{
    const auto g = grammarOf (assignments);
    const LalrAutomaton a (g);

    EXPECT_EQ (a.states.size(), 10u);
    EXPECT_TRUE (a.shiftReduceConflicts.empty());
    EXPECT_TRUE (a.reduceReduceConflicts.empty());

    // State 0's successors are numbered by name: "*", "L", "R", "S", "id".
    std::vector<int> order;
    for (auto& [symbol, target] : a.states[0].transitions)
        order.push_back (target);
    // The states numbered 2 and 4 in the checks below rest on this order: "*" leads to 1, [L] to
    // 2, [R] to 3, [S] to 4 and id to 5. If the numbering changes, those checks look at other
    // states.
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 4, 5 }));

    // State 2 (after L at the start): shift "=", reduce R -> L on the end only.
    const auto& row = a.actions[2];
    // The cell is found through the dense index, while the number of a reduce action is the
    // declared rule number, here 5 for [R] ::= [L].
    EXPECT_EQ (row[(size_t) indexOf (g, 1)].kind, Action::shift);
    EXPECT_EQ (row[0].kind, Action::reduce);
    EXPECT_EQ (row[0].number, 5);

    // State 4 (after S) accepts on the end of input only.
    EXPECT_EQ (a.actions[4][0].kind, Action::accept);
    // enteredOn holds the dense index of the symbol whose transition leads into the state, not its
    // declared number 10.
    EXPECT_EQ (a.states[4].enteredOn, indexOf (g, 10));
}

// Rule 3 has nothing after "::=", so [opt] can be reduced before a single token is shifted. Its
// lookahead has to come from what follows [opt] in rule 1, which is "b".
TEST (LalrAutomaton, HandlesEmptyBodies)
{
    const auto g = grammarOf (R"(
start [start]
nonterminal 0 s0 [start]
terminal 1 s1 a
terminal 2 s2 b
nonterminal 3 s3 [s]
nonterminal 4 s4 [opt]
rule 0 r0 [start] ::= [s]
rule 1 r1 [s] ::= [opt] b
rule 2 r2 [opt] ::= a
rule 3 r3 [opt] ::=
)");
    const LalrAutomaton a (g);
    // In state 0 "b" reduces the empty rule, "a" shifts.
    EXPECT_EQ (a.actions[0][(size_t) indexOf (g, 2)].kind, Action::reduce);
    EXPECT_EQ (a.actions[0][(size_t) indexOf (g, 2)].number, 3);
    EXPECT_EQ (a.actions[0][(size_t) indexOf (g, 1)].kind, Action::shift);
    // The end of input cannot follow [opt], so this cell must stay an error. The empty reduction
    // is not spread over the whole row.
    EXPECT_EQ (a.actions[0][0].kind, Action::error);
}

TEST (LalrAutomaton, ResolvesShiftReduceAsShiftAndRecordsReduceReduce)
{
    // After "if [s]" with "else" next, the parser can shift on into rule 2 or reduce rule 1. That
    // is the single conflict expected below.
    const auto dangling = grammarOf (R"(
start [start]
nonterminal 0 s0 [start]
terminal 1 s1 if
terminal 2 s2 else
terminal 3 s3 x
nonterminal 4 s4 [s]
rule 0 r0 [start] ::= [s]
rule 1 r1 [s] ::= if [s]
rule 2 r2 [s] ::= if [s] else [s]
rule 3 r3 [s] ::= x
)");
    const LalrAutomaton a (dangling);
    // This has to be an ASSERT, because the next statement reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ (a.shiftReduceConflicts.size(), 1u);
    const auto& c = a.shiftReduceConflicts[0];
    EXPECT_EQ (c.terminal, indexOf (dangling, 2));
    EXPECT_EQ (c.kept.kind, Action::shift);
    // The losing action is the reduction by rule 1, the "if" without an "else".
    EXPECT_EQ (c.dropped.number, 1);
    // The conflict record and the table must agree: the cell it points to holds the shift that was
    // kept.
    EXPECT_EQ (a.actions[(size_t) c.state][(size_t) c.terminal].kind, Action::shift);

    // After "x" the input ends, and both [a] ::= x and [b] ::= x can be reduced there. Nothing can
    // be shifted, so this is purely a reduce/reduce conflict.
    const auto ambiguous = grammarOf (R"(
start [start]
nonterminal 0 s0 [start]
terminal 1 s1 x
nonterminal 2 s2 [s]
nonterminal 3 s3 [a]
nonterminal 4 s4 [b]
rule 0 r0 [start] ::= [s]
rule 1 r1 [s] ::= [a]
rule 2 r2 [s] ::= [b]
rule 3 r3 [a] ::= x
rule 4 r4 [b] ::= x
)");
    const LalrAutomaton b (ambiguous);
    ASSERT_EQ (b.reduceReduceConflicts.size(), 1u);
    // Between rules 3 and 4 the lower number is kept.
    EXPECT_EQ (b.reduceReduceConflicts[0].kept.number, 3);
}

TEST (Grammar, ReportsMistakesWithFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    for (const auto& c : {
             Case { "start [s]\nnonterminal 0 s [s]\nrule 0 r0 [s] ::= y\n", "test.txt:3: unknown symbol 'y'" },
             Case { "start [s]\nnonterminal 0 s [s]\nterminal 1 x x\nrule 1 r1 [s] ::= x\n", "test.txt:4: rule numbers must run from 0 without gaps or repeats" },
             Case { "start [s]\nnonterminal 0 s [s]\nterminal x y y\n", "test.txt:3: bad number 'x'" },
             Case { "start [s]\nnonterminal 0 s [s]\nterminal 1 x x\nterminal 1 z z\n", "test.txt:4: symbol number 1 declared twice" },
             Case { "start [s]\nnonterminal 0 s [s]\nterminal 1 s x\n", "test.txt:3: identifier 's' declared twice" },
             Case { "start [s]\nnonterminal 0 s [s]\nkeyword 1 do do\n", "test.txt:3: 'do' is not a usable C++ identifier" },
             Case { "start [s]\nnonterminal 0 s [s]\nkeyword 1 x\n", "test.txt:3: keyword lines need a number, an identifier and a name" },
             Case { "start [s]\nnonterminal 0 s [s]\nterminal 1 x x\nrule 0 r [s] ::= x\nrule 1 r [s] ::= x x\n", "test.txt:5: rule identifier 'r' declared twice" },
             Case { "frobnicate\n", "test.txt:1: cannot read 'frobnicate'" },
             Case { "nonterminal 0 s [s]\nterminal 1 x x\nrule 0 r0 [s] ::= x\n", "test.txt: no start symbol" },
         })
        EXPECT_EQ (errorOf (c.text), c.error) << c.text;
}

TEST (LalrAutomaton, AWildcardFillsTheStatesThatUseIt)
{
    // A directive line: "#define" name, then any tokens up to "newline".
    const auto g = grammarOf (R"(
start [start]
nonterminal 0 s0 [start]
terminal 1 s1 #define
terminal 2 s2 name
terminal 3 s3 token
terminal 4 s4 newline
terminal 5 s5 (
nonterminal 6 s6 [line]
nonterminal 7 s7 [tokens]
wildcard token
rule 0 r0 [start] ::= [line]
rule 1 r1 [line] ::= #define name newline
rule 2 r2 [line] ::= #define name [tokens] newline
rule 3 r3 [tokens] ::= token
rule 4 r4 [tokens] ::= [tokens] token
)");
    const LalrAutomaton a (g);
    EXPECT_EQ (a.wildcardShiftStates, 2);  // after the name, after a token list
    EXPECT_EQ (a.wildcardReduceStates, 2); // after the first token, after a further one

    // After "#define name": "newline" keeps its meaning, anything else is a token.
    const int afterName = a.states[(size_t) a.states[0].transitions[0].second].transitions[0].second;
    // Taking the first transition twice reaches this state: "#define" sorts before "[line]" in
    // state 0, and the state after it can only continue with name.
    const auto& row = a.actions[(size_t) afterName];
    const auto tokenShift = row[(size_t) indexOf (g, 3)];
    // The shift's number is used further down as a state index, so the test must stop here if the
    // cell holds another kind of action.
    ASSERT_EQ (tokenShift.kind, Action::shift);
    EXPECT_EQ (row[0].kind, Action::error); // the end of input is never shifted
    // These are "#define", name and "(". None of them has a meaning of its own at this point, and
    // "(" occurs in no rule at all, yet each must go to the same state as token.
    for (int number : { 1, 2, 5 })
    {
        EXPECT_EQ (row[(size_t) indexOf (g, number)].kind, Action::shift) << number;
        EXPECT_EQ (row[(size_t) indexOf (g, number)].number, tokenShift.number) << number;
    }
    // Rule 1 shifts "newline" here itself, so the wildcard must not overwrite that cell with the
    // token's target.
    EXPECT_NE (row[(size_t) indexOf (g, 4)].number, tokenShift.number);

    // After the first token: reduce by rule 3 on every lookahead.
    for (auto& cell : a.actions[(size_t) tokenShift.number])
    {
        // The loop also covers column 0, so the end of input reduces here as well.
        EXPECT_EQ (cell.kind, Action::reduce);
        EXPECT_EQ (cell.number, 3);
    }
}

TEST (Grammar, NamesSymbolsAndRulesAndListsTheLexersSpellings)
{
    const auto g = grammarOf (R"(
start [start]
nonterminal 0 start [start]
terminal 1 plus +
keyword 2 ifKeyword if
token 3 unnamed
alias 4 5 builtinType TYPE
keyword 4 boolKeyword bool
keyword 5 intKeyword int
terminal 6 typeClass TYPE
nonterminal 7 statement [statement]
name 8 endMarker $END$
name 9 codeOnly
rule 0 start [start] ::= [statement]
rule 1 declaration [statement] ::= TYPE +
rule 2 branch [statement] ::= if [statement]
)");
    std::vector<std::pair<std::string, int>> constants;
    for (auto& c : g.constants)
        constants.emplace_back (c.identifier, c.number);
    // The list starts with the built-in endOfInput. The pair made from the alias line comes last,
    // although that line stands before several of the others; its identifier builtinType becomes
    // firstBuiltinType and lastBuiltinType for the range 4 to 5.
    EXPECT_EQ (constants, (std::vector<std::pair<std::string, int>> {
                              { "endOfInput", -1 }, { "start", 0 }, { "plus", 1 }, { "ifKeyword", 2 }, { "unnamed", 3 }, { "boolKeyword", 4 }, { "intKeyword", 5 }, { "typeClass", 6 }, { "statement", 7 }, { "endMarker", 8 }, { "codeOnly", 9 }, { "firstBuiltinType", 4 }, { "lastBuiltinType", 5 } }));

    std::vector<std::tuple<std::string, int, bool>> spellings;
    for (auto& s : g.spellings)
        spellings.emplace_back (s.text, s.number, s.isKeyword);
    // Only terminal and keyword lines give the lexer a text. Token 3 has none, and the $END$ of a
    // name line is left out too.
    EXPECT_EQ (spellings, (std::vector<std::tuple<std::string, int, bool>> {
                              { "+", 1, false }, { "if", 2, true }, { "bool", 4, true }, { "int", 5, true }, { "TYPE", 6, false } }));

    // Keyword lines inside the alias range are no grammar terminals; the unnamed token is one.
    EXPECT_EQ (indexOf (g, 4), -1);
    EXPECT_EQ (indexOf (g, 5), -1);
    // isTerminal takes a dense index, so the declared number 3 is converted first.
    EXPECT_TRUE (g.isTerminal (indexOf (g, 3)));
    // Name 9 has no text, so it gets a constant but no entry here.
    EXPECT_EQ (g.extraNames, (std::map<int, std::string> { { 8, "$END$" } }));
    EXPECT_EQ (g.rules[2].identifier, "branch");
}
} // namespace lalrAutomatonTest
