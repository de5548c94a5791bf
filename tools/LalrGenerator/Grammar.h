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
    with '#' is a comment. Every symbol and rule has an identifier, from which the generator
    writes named constants; display names are what traces and error reports print, and rule
    bodies name their symbols by display name:
    @code
    start [$START$]                       the augmented start symbol (left side of rule 0)
    terminal 22 leftParen (               a terminal: number, identifier, display name; the
                                          lexer's terminal map spells it by its display name
    keyword 46 attributeKeyword attribute a terminal that the lexer reads as a keyword
    token 151 reservedWord RESERVED-KEYWORD   a terminal the terminal map leaves out
    token 152 unnamed                     a terminal without a display name
    nonterminal 154 program [program]     a nonterminal
    name 226 endName $END$                a display name that no rule uses
    name 49 expressionList                a symbol number only code uses
    alias 79 141 builtinType NATIVE-TYPE  terminals 79 to 141 are looked up as NATIVE-TYPE
                                          (firstBuiltinType, lastBuiltinType); keyword and
                                          terminal lines in that range only name and spell them
    expect 1                              shift/reduce conflicts expected (resolved as shift)
    wildcard token                        a terminal that stands for any lookahead a state has
                                          no action for: a state that shifts or reduces on it
                                          does so on every such lookahead (it reduces, never
                                          shifts, on the end of input)
    rule 3 nextItem [a] ::= [a] x         a rule: number, identifier, left side, body (may be
                                          empty)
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
        std::string identifier;
    };

    /** A named constant: a symbol number, an alias bound or a number only code uses. */
    struct Constant
    {
        std::string identifier;
        int number = 0;
    };

    /** A text the lexer's terminal map gives a terminal number. */
    struct Spelling
    {
        std::string text;
        int number = 0;
        bool isKeyword = false;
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
    int wildcard = -1;               // dense index of the wildcard terminal, -1 for none
    std::vector<Constant> constants; // in file order; the end of input first
    std::vector<Spelling> spellings; // in file order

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
