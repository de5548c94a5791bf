// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Grammar.h"
#include "LalrAutomaton.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

using lalr::Grammar;
using lalr::LalrAutomaton;
using Action = LalrAutomaton::Action;

namespace
{

Grammar grammarOf (const std::string& text)
{
    std::istringstream in (text);
    return Grammar::parse (in, "test.txt");
}

/** The dense index of a symbol number. */
int indexOf (const Grammar& g, int number)
{
    for (int i = 0; i < g.numSymbols(); ++i)
        if (g.symbols[(size_t) i].number == number)
            return i;
    return -1;
}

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
    return {};
}

// The assignment grammar that is LALR(1) but not SLR(1): after L, "=" shifts, and R -> L
// reduces only on the end of input.
const char* assignments = R"(
start [S']
nonterminal 0 [S']
terminal 1 =
terminal 2 *
terminal 3 id
nonterminal 10 [S]
nonterminal 11 [L]
nonterminal 12 [R]
rule 0 [S'] ::= [S]
rule 1 [S] ::= [L] = [R]
rule 2 [S] ::= [R]
rule 3 [L] ::= * [R]
rule 4 [L] ::= id
rule 5 [R] ::= [L]
)";

} // namespace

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
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 4, 5 }));

    // State 2 (after L at the start): shift "=", reduce R -> L on the end only.
    const auto& row = a.actions[2];
    EXPECT_EQ (row[(size_t) indexOf (g, 1)].kind, Action::shift);
    EXPECT_EQ (row[0].kind, Action::reduce);
    EXPECT_EQ (row[0].number, 5);

    // State 4 (after S) accepts on the end of input only.
    EXPECT_EQ (a.actions[4][0].kind, Action::accept);
    EXPECT_EQ (a.states[4].enteredOn, indexOf (g, 10));
}

TEST (LalrAutomaton, HandlesEmptyBodies)
{
    const auto g = grammarOf (R"(
start [start]
nonterminal 0 [start]
terminal 1 a
terminal 2 b
nonterminal 3 [s]
nonterminal 4 [opt]
rule 0 [start] ::= [s]
rule 1 [s] ::= [opt] b
rule 2 [opt] ::= a
rule 3 [opt] ::=
)");
    const LalrAutomaton a (g);
    // In state 0 "b" reduces the empty rule, "a" shifts.
    EXPECT_EQ (a.actions[0][(size_t) indexOf (g, 2)].kind, Action::reduce);
    EXPECT_EQ (a.actions[0][(size_t) indexOf (g, 2)].number, 3);
    EXPECT_EQ (a.actions[0][(size_t) indexOf (g, 1)].kind, Action::shift);
    EXPECT_EQ (a.actions[0][0].kind, Action::error);
}

TEST (LalrAutomaton, ResolvesShiftReduceAsShiftAndRecordsReduceReduce)
{
    const auto dangling = grammarOf (R"(
start [start]
nonterminal 0 [start]
terminal 1 if
terminal 2 else
terminal 3 x
nonterminal 4 [s]
rule 0 [start] ::= [s]
rule 1 [s] ::= if [s]
rule 2 [s] ::= if [s] else [s]
rule 3 [s] ::= x
)");
    const LalrAutomaton a (dangling);
    ASSERT_EQ (a.shiftReduceConflicts.size(), 1u);
    const auto& c = a.shiftReduceConflicts[0];
    EXPECT_EQ (c.terminal, indexOf (dangling, 2));
    EXPECT_EQ (c.kept.kind, Action::shift);
    EXPECT_EQ (c.dropped.number, 1);
    EXPECT_EQ (a.actions[(size_t) c.state][(size_t) c.terminal].kind, Action::shift);

    const auto ambiguous = grammarOf (R"(
start [start]
nonterminal 0 [start]
terminal 1 x
nonterminal 2 [s]
nonterminal 3 [a]
nonterminal 4 [b]
rule 0 [start] ::= [s]
rule 1 [s] ::= [a]
rule 2 [s] ::= [b]
rule 3 [a] ::= x
rule 4 [b] ::= x
)");
    const LalrAutomaton b (ambiguous);
    ASSERT_EQ (b.reduceReduceConflicts.size(), 1u);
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
             Case { "start [s]\nnonterminal 0 [s]\nrule 0 [s] ::= y\n", "test.txt:3: unknown symbol 'y'" },
             Case { "start [s]\nnonterminal 0 [s]\nterminal 1 x\nrule 1 [s] ::= x\n", "test.txt:4: rule numbers must run from 0 without gaps or repeats" },
             Case { "start [s]\nnonterminal 0 [s]\nterminal x y\n", "test.txt:3: bad number 'x'" },
             Case { "start [s]\nnonterminal 0 [s]\nterminal 1 x\nterminal 1 z\n", "test.txt: symbol number 1 declared twice" },
             Case { "frobnicate\n", "test.txt:1: cannot read 'frobnicate'" },
             Case { "nonterminal 0 [s]\nterminal 1 x\nrule 0 [s] ::= x\n", "test.txt: no start symbol" },
         })
        EXPECT_EQ (errorOf (c.text), c.error) << c.text;
}

TEST (LalrAutomaton, AWildcardFillsTheStatesThatUseIt)
{
    // A directive line: "#define" name, then any tokens up to "newline".
    const auto g = grammarOf (R"(
start [start]
nonterminal 0 [start]
terminal 1 #define
terminal 2 name
terminal 3 token
terminal 4 newline
terminal 5 (
nonterminal 6 [line]
nonterminal 7 [tokens]
wildcard token
rule 0 [start] ::= [line]
rule 1 [line] ::= #define name newline
rule 2 [line] ::= #define name [tokens] newline
rule 3 [tokens] ::= token
rule 4 [tokens] ::= [tokens] token
)");
    const LalrAutomaton a (g);
    EXPECT_EQ (a.wildcardShiftStates, 2);  // after the name, after a token list
    EXPECT_EQ (a.wildcardReduceStates, 2); // after the first token, after a further one

    // After "#define name": "newline" keeps its meaning, anything else is a token.
    const int afterName = a.states[(size_t) a.states[0].transitions[0].second].transitions[0].second;
    const auto& row = a.actions[(size_t) afterName];
    const auto tokenShift = row[(size_t) indexOf (g, 3)];
    ASSERT_EQ (tokenShift.kind, Action::shift);
    EXPECT_EQ (row[0].kind, Action::error); // the end of input is never shifted
    for (int number : { 1, 2, 5 })
    {
        EXPECT_EQ (row[(size_t) indexOf (g, number)].kind, Action::shift) << number;
        EXPECT_EQ (row[(size_t) indexOf (g, number)].number, tokenShift.number) << number;
    }
    EXPECT_NE (row[(size_t) indexOf (g, 4)].number, tokenShift.number);

    // After the first token: reduce by rule 3 on every lookahead.
    for (auto& cell : a.actions[(size_t) tokenShift.number])
    {
        EXPECT_EQ (cell.kind, Action::reduce);
        EXPECT_EQ (cell.number, 3);
    }
}
