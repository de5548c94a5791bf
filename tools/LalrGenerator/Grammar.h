// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace lalr
{

/** A context-free grammar as a grammar description file gives it.

    Symbols keep the numbers the file gives them; the builder works on dense indices:
    terminals 0 .. numTerminals - 1 (index 0 is the end of input, number -1), then the
    nonterminals numTerminals .. numSymbols - 1.

    File syntax, one declaration per line, fields separated by blanks; a line beginning
    with '#' is a comment:
    @code
    start [$START$]                 the augmented start symbol (left side of rule 0)
    terminal 22 (                   a terminal, its number and its display name
    terminal 152                    a terminal without a name
    nonterminal 154 [program]       a nonterminal
    name 226 $END$                  a display name that no rule uses
    alias 79 141 NATIVE-TYPE        terminals 79 to 141 are looked up as NATIVE-TYPE
    expect 1                        shift/reduce conflicts expected (resolved as shift)
    wildcard token                  a terminal that stands for any lookahead a state has no
                                    action for: a state that shifts or reduces on it does so
                                    on every such lookahead (it reduces, never shifts, on the
                                    end of input)
    rule 3 [a] ::= [a] x            a rule by number; body symbols by name (none: empty)
    @endcode
*/
struct Grammar
{
    struct Symbol
    {
        int number = 0;
        std::string name;
        bool isTerminal = true;
    };

    struct Rule
    {
        int lhs = 0;           // dense index of the left side
        std::vector<int> body; // dense indices
    };

    struct Alias
    {
        int first = 0, last = 0; // symbol numbers
        int target = 0;          // dense index of the terminal they are looked up as
    };

    std::vector<Symbol> symbols; // by dense index
    int numTerminals = 0;
    int startSymbol = -1;    // dense index
    std::vector<Rule> rules; // by rule number
    std::vector<Alias> aliases;
    std::map<int, std::string> extraNames; // number -> display name only
    int expectedConflicts = 0;
    int wildcard = -1; // dense index of the wildcard terminal, -1 for none

    int numSymbols() const noexcept { return (int) symbols.size(); }
    bool isTerminal (int index) const noexcept { return index < numTerminals; }

    /** The name symbols are ordered by when states are numbered: a nonterminal's name
        without its enclosing square brackets. */
    std::string sortKey (int index) const;

    /** Reads a grammar file. Throws std::runtime_error with "file:line: message". */
    static Grammar read (const std::string& path);

    /** Reads a grammar description from a stream; `path` names it in error messages. */
    static Grammar parse (std::istream& in, const std::string& path);
};

} // namespace lalr
