// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace kglsl
{

/** The LALR(1) tables of one grammar, as tools/LalrGenerator writes them at build time.

    The generator turns a grammar file (for instance Grammar/GLSLGrammar.txt) into one
    constant instance of this struct; a parser class answers the driver's table questions
    from it. Every look-up is a few array reads.

    @code
    const auto entry = glslParseTables.getAction (state, terminal);
    if (entry.kind == ParseTables::Entry::shift)
        ...
    @endcode
*/
struct ParseTables
{
    /** One cell of the action table. `number` is the state to shift to or the rule to
        reduce by; it is 0 for errors and accepts. */
    struct Entry
    {
        enum Kind : std::int32_t
        {
            error,
            shift,
            reduce,
            accept
        };
        Kind kind;
        std::int32_t number;
    };

    /** A shift/reduce conflict that the generator resolved as shift. */
    struct Conflict
    {
        std::int16_t state, terminal, shiftState, reduceRule;
    };

    /** Encoding of an action cell: 0 error, a positive state to shift to, a negative rule
        number to reduce by, or this value for accept. */
    static constexpr std::int16_t acceptCode = INT16_MIN;

    std::int32_t numStates;
    std::int32_t numRules;
    std::int32_t firstSymbol;               // lowest symbol number the column maps cover
    std::int32_t lastSymbol;                // highest symbol number they cover
    const std::int16_t* terminalColumns;    // [symbol - firstSymbol]: action column, -1 none
    const std::int16_t* nonterminalColumns; // [symbol - firstSymbol]: goto column, -1 none
    std::int32_t numActionColumns;
    const std::int16_t* actionRows; // [state]: the state's row in actions
    const std::int16_t* actions;
    std::int32_t numGotoColumns;
    const std::int32_t* gotoRows;      // [state]: first cell of the row in gotos, -1 none
    const std::int16_t* gotos;         // -1 where there is no entry
    const std::int16_t* ruleLhs;       // [rule]
    const std::int32_t* ruleBodyStart; // [rule], numRules + 1 entries
    const std::int32_t* ruleBodies;
    std::int32_t numSymbolNames;
    const char* const* symbolNames; // [symbol number]
    std::int32_t numConflicts;
    const Conflict* conflicts;

    /** The action for a state and a terminal (-1 is the end of input). Terminals the grammar
        aliases are looked up as their target. Unknown states and terminals give an error. */
    Entry getAction (std::int32_t state, std::int32_t terminal) const noexcept
    {
        if (state < 0 || state >= numStates || terminal < firstSymbol || terminal > lastSymbol)
            return { Entry::error, 0 };
        const auto column = terminalColumns[terminal - firstSymbol];
        if (column < 0)
            return { Entry::error, 0 };
        const std::int32_t cell = actions[actionRows[state] * numActionColumns + column];
        if (cell == 0)
            return { Entry::error, 0 };
        if (cell == acceptCode)
            return { Entry::accept, 0 };
        return cell > 0 ? Entry { Entry::shift, cell } : Entry { Entry::reduce, -cell };
    }

    /** The state entered after reducing to a nonterminal in a state, or -1 where the pair has
        no entry (states and symbols outside the tables included). */
    std::int32_t getGoto (std::int32_t state, std::int32_t nonterminal) const noexcept
    {
        if (state < 0 || state >= numStates || nonterminal < firstSymbol || nonterminal > lastSymbol)
            return -1;
        const auto column = nonterminalColumns[nonterminal - firstSymbol];
        const auto row = gotoRows[state];
        return column < 0 || row < 0 ? -1 : gotos[row + column];
    }

    /** True for a rule number the grammar has. */
    bool hasRule (std::int32_t rule) const noexcept { return rule >= 0 && rule < numRules; }

    /** The left side of a rule; the rule must exist. */
    std::int32_t getRuleLhs (std::int32_t rule) const noexcept { return ruleLhs[rule]; }

    /** The number of body symbols of a rule; the rule must exist. */
    std::int32_t getRuleLength (std::int32_t rule) const noexcept { return ruleBodyStart[rule + 1] - ruleBodyStart[rule]; }

    /** The body symbols of a rule, leftmost first; the rule must exist. */
    const std::int32_t* getRuleBody (std::int32_t rule) const noexcept { return ruleBodies + ruleBodyStart[rule]; }

    /** The display name of a symbol number; the empty string for numbers without a name. */
    const char* getSymbolName (std::int32_t symbol) const noexcept
    {
        return symbol >= 0 && symbol < numSymbolNames ? symbolNames[symbol] : "";
    }
};

} // namespace kglsl
