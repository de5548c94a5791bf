// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Grammar.h"

#include <string>
#include <vector>

namespace lalr
{

/** The LALR(1) automaton of a grammar, with its action and goto tables.

    States are the LR(0) item sets, identified by their kernels and numbered breadth-first
    from state 0 (the kernel of rule 0 with the dot in front); the successors of each state
    are numbered in the byte order of their symbols' sort keys (Grammar::sortKey).
    Lookaheads are exact LALR(1) sets, computed by propagation between kernel items.
    A shift/reduce conflict is resolved as shift and recorded; a reduce/reduce conflict is
    recorded and resolved for the lower rule number (callers treat it as an error).
    With a wildcard terminal, a state's shift or reduce on the wildcard then fills every
    cell of the state that is still an error.
*/
struct LalrAutomaton
{
    struct Action
    {
        enum Kind
        {
            error,
            shift,
            reduce,
            accept
        };
        Kind kind = error;
        int number = 0; // the state to shift to, or the rule to reduce by
    };

    struct State
    {
        std::vector<int> kernel;                      // item ids, sorted
        std::vector<std::pair<int, int>> transitions; // (symbol index, target) in numbering order
        int enteredFrom = -1;
        int enteredOn = -1; // symbol index
    };

    struct Conflict
    {
        int state = 0;
        int terminal = 0; // dense terminal index
        Action kept, dropped;
    };

    const Grammar& grammar;
    std::vector<State> states;
    std::vector<std::vector<Action>> actions; // [state][terminal index]
    int wildcardShiftStates = 0, wildcardReduceStates = 0;
    int shiftEntriesBeforeWildcard = 0, reduceEntriesBeforeWildcard = 0;
    std::vector<std::vector<int>> gotos; // [state][nonterminal index - numTerminals], -1 none
    std::vector<Conflict> shiftReduceConflicts, reduceReduceConflicts;

    explicit LalrAutomaton (const Grammar&);

    int itemRule (int item) const noexcept { return itemRules[(size_t) item]; }
    int itemDot (int item) const noexcept { return itemDots[(size_t) item]; }

    /** A readable listing of every state: kernel, how it was entered, actions and gotos. */
    std::string describe() const;

    /** One line per figure: states, shift, reduce, accept and goto counts, then conflictLines. */
    std::string summary() const;

    /** One line per conflict: "shift/reduce conflict in state 384 on 6: shift 412 over reduce 97". */
    std::string conflictLines() const;

private:
    std::vector<int> ruleItemBase, itemRules, itemDots;

    void buildStates();
    void buildActions();
};

} // namespace lalr
