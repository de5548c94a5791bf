// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Grammar.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace lalr
{

// Reads a line-based grammar description into checked tables and throws std::runtime_error at the
// first problem. Grammar::read opens the file and hands it to Grammar::parse, which first collects
// the raw lines and then resolves names, so a rule may use a symbol declared further down. Symbols
// get dense indices on the way: end of input is 0, then come the terminals, then the nonterminals,
// and rules and aliases refer to these indices instead of the numbers in the file.
// Grammar::sortKey works on the finished table and drops the brackets of a nonterminal, so
// "[Block]" sorts as "Block" while a terminal "[" or "[x]" keeps its name.
std::string Grammar::sortKey (int index) const
{
    const auto& name = symbols[(size_t) index].name;
    if (! isTerminal (index) && name.size() >= 2 && name.front() == '[' && name.back() == ']')
        return name.substr (1, name.size() - 2);
    return name;
}

namespace
{
// The lines as read, with symbols still referred to by name. Each entry keeps its line number
// because most checks run after the whole file is read and must still point at the right line.
struct Declarations
{
    struct RawSymbol
    {
        Grammar::Symbol symbol;
        std::string identifier;
        // Decides whether the symbol enters the spellings table and whether it is flagged there as
        // a keyword. Tokens, nonterminals and terminals without a name are notSpelled.
        enum Spelling
        {
            notSpelled,
            spelled,
            spelledAsKeyword
        } spelling;
        int line;
    };
    std::vector<RawSymbol> symbols; // terminals and nonterminals in file order
    // Empty means that the file had no such line, as a word split from a line is never empty. A
    // repeated line replaces the earlier one.
    std::string startName, wildcardName;
    int wildcardLine = 0;
    // A number that gets a constant and perhaps a name, but no entry among the symbols, so rules
    // cannot use it.
    struct RawName
    {
        int number;
        std::string identifier, name;
        int line;
    };
    std::vector<RawName> names;
    struct RawRule
    {
        int number;
        std::string identifier;
        std::string lhs;
        // Empty when nothing follows "::=". For "rule 3 sum E ::= E + T" it holds E, + and T, the
        // words from the sixth on.
        std::vector<std::string> body;
        int line;
    };
    std::vector<RawRule> rules;
    // Both ends of the range belong to it.
    struct RawAlias
    {
        int first, last;
        std::string identifier, target;
        int line;
    };
    std::vector<RawAlias> aliases;
};

// Accepts just numbers that fill the whole word and fit a short. In "12x" std::stol uses 2 of 3
// characters, so it is rejected. The text must not be empty; the callers pass words split at white
// space.
int parseNumber (const std::string& text, const std::string& where)
{
    size_t used = 0;
    long value = 0;
    try
    {
        value = std::stol (text, &used);
    }
    catch (const std::exception&)
    {
        // No digits or a value too large for long: 0 used characters never equal the size of a
        // non-empty word, so the check below reports it like any other bad number.
        used = 0;
    }
    if (used != text.size() || value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        throw std::runtime_error (where + "bad number '" + text + "'");
    return (int) value;
}

const std::set<std::string>& cppKeywords()
{
    static const std::set<std::string> words {
        "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
        "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export",
        "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
        "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public",
        "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
        "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void",
        "volatile", "while", "xor"
    };
    return words;
}

// Returns the text unchanged so that a check fits inside an initialiser. "2nd", "a-b" and "while"
// all throw.
std::string checkedIdentifier (const std::string& text, const std::string& where)
{
    // The casts are needed because std::isalpha and its relatives are undefined for negative char
    // values.
    bool valid = ! text.empty() && (std::isalpha ((unsigned char) text[0]) || text[0] == '_');
    for (char c : text)
        valid = valid && (std::isalnum ((unsigned char) c) || c == '_');
    if (! valid || cppKeywords().count (text) != 0)
        throw std::runtime_error (where + "'" + text + "' is not a usable C++ identifier");
    return text;
}

// The text must not be empty; identifiers that came through checkedIdentifier never are.
std::string capitalized (std::string text)
{
    text[0] = (char) std::toupper ((unsigned char) text[0]);
    return text;
}
} // namespace

Grammar Grammar::read (const std::string& path)
{
    std::ifstream in (path);
    if (! in)
        throw std::runtime_error (path + ": cannot open the grammar file");
    // From here on the path only serves as the prefix of error messages.
    return parse (in, path);
}

Grammar Grammar::parse (std::istream& in, const std::string& path)
{
    Declarations d;
    Grammar g;
    std::string line;
    int lineNumber = 0;

    while (std::getline (in, line))
    {
        ++lineNumber;
        const auto where = path + ":" + std::to_string (lineNumber) + ": ";
        std::istringstream fields (line);
        std::vector<std::string> f;
        // Splitting at white space means that no name can contain a blank. A # opens a comment
        // only at the start of a line's first word; further along it is an ordinary symbol name.
        for (std::string w; fields >> w;)
            f.push_back (w);

        if (f.empty() || f[0][0] == '#')
            continue;

        const auto& keyword = f[0];
        const bool isSymbolLine = keyword == "terminal" || keyword == "keyword" || keyword == "token" || keyword == "nonterminal";
        if (isSymbolLine && f.size() >= 3 && f.size() <= 4)
        {
            const bool isTerminal = keyword != "nonterminal";
            // Terminal and token lines may leave the name out. Such a symbol still gets its
            // constant and index, but no rule can mention it.
            if ((keyword == "keyword" || keyword == "nonterminal") && f.size() != 4)
                throw std::runtime_error (where + keyword + " lines need a number, an identifier and a name");
            Declarations::RawSymbol r { { parseNumber (f[1], where), f.size() == 4 ? f[3] : std::string(), isTerminal },
                                        checkedIdentifier (f[2], where),
                                        keyword == "keyword"                     ? Declarations::RawSymbol::spelledAsKeyword
                                        : keyword == "terminal" && f.size() == 4 ? Declarations::RawSymbol::spelled
                                                                                 : Declarations::RawSymbol::notSpelled,
                                        lineNumber };
            // The entry for end of input is added by the code below with this number, so no symbol
            // line may claim it.
            if (r.symbol.number == -1)
                throw std::runtime_error (where + "-1 is the end of input");
            d.symbols.push_back (r);
        }
        else if (keyword == "name" && (f.size() == 3 || f.size() == 4))
            d.names.push_back ({ parseNumber (f[1], where), checkedIdentifier (f[2], where), f.size() == 4 ? f[3] : std::string(), lineNumber });
        else if (keyword == "start" && f.size() == 2)
            d.startName = f[1];
        else if (keyword == "alias" && f.size() == 5)
            d.aliases.push_back ({ parseNumber (f[1], where), parseNumber (f[2], where), checkedIdentifier (f[3], where), f[4], lineNumber });
        else if (keyword == "wildcard" && f.size() == 2)
        {
            d.wildcardName = f[1];
            d.wildcardLine = lineNumber;
        }
        else if (keyword == "expect" && f.size() == 2)
            g.expectedConflicts = parseNumber (f[1], where);
        else if (keyword == "rule" && f.size() >= 5 && f[4] == "::=")
            d.rules.push_back ({ parseNumber (f[1], where), checkedIdentifier (f[2], where), f[3], { f.begin() + 5, f.end() }, lineNumber });
        else
            throw std::runtime_error (where + "cannot read '" + line + "'");
    }

    // Keyword and terminal lines inside an alias range only name and spell a number that the
    // grammar looks up as the alias's target.
    auto isAliased = [&d] (int number) {
        // Linear over the ranges; all alias lines have been read by now, so their place in the
        // file does not matter.
        for (auto& a : d.aliases)
            if (number >= a.first && number <= a.last)
                return true;
        return false;
    };

    // Identifiers must be unique among all constants. Numbers must be unique only among symbol and
    // name lines: the bounds of an alias range may repeat the number of a line inside it.
    std::set<std::string> identifiers;
    std::set<int> constantNumbers;
    auto addConstant = [&] (const std::string& identifier, int number, int lineNo) {
        if (! identifiers.insert (identifier).second)
            throw std::runtime_error (path + ":" + std::to_string (lineNo) + ": identifier '" + identifier + "' declared twice");
        g.constants.push_back ({ identifier, number });
    };
    // Added first, so a file that declares endOfInput itself fails at its own line.
    addConstant ("endOfInput", -1, 0);
    for (auto& r : d.symbols)
    {
        if (! constantNumbers.insert (r.symbol.number).second)
            throw std::runtime_error (path + ":" + std::to_string (r.line) + ": symbol number " + std::to_string (r.symbol.number) + " declared twice");
        addConstant (r.identifier, r.symbol.number, r.line);
        // Aliased terminals are recorded here too, although they get no index below: their text
        // still maps to their own number.
        if (r.spelling != Declarations::RawSymbol::notSpelled)
            g.spellings.push_back ({ r.symbol.name, r.symbol.number, r.spelling == Declarations::RawSymbol::spelledAsKeyword });
    }
    for (auto& n : d.names)
    {
        if (! constantNumbers.insert (n.number).second)
            throw std::runtime_error (path + ":" + std::to_string (n.line) + ": symbol number " + std::to_string (n.number) + " declared twice");
        addConstant (n.identifier, n.number, n.line);
        if (! n.name.empty())
            g.extraNames[n.number] = n.name;
    }
    for (auto& a : d.aliases)
    {
        // An alias "digit" from 40 to 49 gives the constants firstDigit = 40 and lastDigit = 49.
        addConstant ("first" + capitalized (a.identifier), a.first, a.line);
        addConstant ("last" + capitalized (a.identifier), a.last, a.line);
    }

    // Dense indices: end of input, declared terminals, then nonterminals.
    g.symbols.push_back ({ -1, "", true });
    for (auto& r : d.symbols)
        if (r.symbol.isTerminal && ! isAliased (r.symbol.number))
            g.symbols.push_back (r.symbol);
    // The border between terminals and nonterminals, taken after the last terminal and before the
    // first nonterminal is added. With two terminals it is 3, as end of input holds index 0.
    g.numTerminals = (int) g.symbols.size();
    for (auto& r : d.symbols)
        if (! r.symbol.isTerminal)
        {
            if (isAliased (r.symbol.number))
                throw std::runtime_error (path + ":" + std::to_string (r.line) + ": a nonterminal cannot be aliased");
            g.symbols.push_back (r.symbol);
        }

    std::map<std::string, int> byName;
    for (int i = 0; i < g.numSymbols(); ++i)
    {
        const auto& s = g.symbols[(size_t) i];
        // Unnamed symbols, end of input among them, stay out of the map and so cannot be looked
        // up. Aliased terminals are missing as well, because they never entered the table.
        if (! s.name.empty() && ! byName.emplace (s.name, i).second)
            throw std::runtime_error (path + ": symbol name '" + s.name + "' declared twice");
    }

    auto lookUp = [&] (const std::string& name, int lineNo) {
        auto it = byName.find (name);
        if (it == byName.end())
            throw std::runtime_error (path + ":" + std::to_string (lineNo) + ": unknown symbol '" + name + "'");
        return it->second;
    };

    if (d.startName.empty())
        throw std::runtime_error (path + ": no start symbol");
    // Names resolve only from here on, when the table is complete and its indices no longer move.
    g.startSymbol = lookUp (d.startName, 0);
    if (g.isTerminal (g.startSymbol))
        throw std::runtime_error (path + ": the start symbol must be a nonterminal");

    if (! d.wildcardName.empty())
    {
        g.wildcard = lookUp (d.wildcardName, d.wildcardLine);
        if (! g.isTerminal (g.wildcard) || g.wildcard == 0)
            throw std::runtime_error (path + ":" + std::to_string (d.wildcardLine) + ": the wildcard must be a terminal");
    }

    for (auto& a : d.aliases)
    {
        // A terminal that lies inside an alias range has no entry of its own to find, so aliases
        // cannot be chained: the target has to be a terminal with an index.
        const int target = lookUp (a.target, a.line);
        if (! g.isTerminal (target) || a.first > a.last)
            throw std::runtime_error (path + ":" + std::to_string (a.line) + ": bad alias");
        g.aliases.push_back ({ a.first, a.last, target });
    }

    // Sized in advance because each rule is stored at its declared number, whatever its place in
    // the file.
    g.rules.resize (d.rules.size());
    std::vector<bool> seen (d.rules.size(), false);
    std::set<std::string> ruleIdentifiers;
    for (auto& r : d.rules)
    {
        const auto where = path + ":" + std::to_string (r.line) + ": ";
        if (! ruleIdentifiers.insert (r.identifier).second)
            throw std::runtime_error (where + "rule identifier '" + r.identifier + "' declared twice");
        // With as many slots as rules, numbers that are in range and never repeat must fill every
        // slot. Three rules numbered 0, 1 and 3 fail because 3 is not below 3. The range tests
        // come first, as they guard the index into seen.
        if (r.number < 0 || r.number >= (int) d.rules.size() || seen[(size_t) r.number])
            throw std::runtime_error (where + "rule numbers must run from 0 without gaps or repeats");
        seen[(size_t) r.number] = true;
        auto& rule = g.rules[(size_t) r.number];
        rule.identifier = r.identifier;
        rule.lhs = lookUp (r.lhs, r.line);
        if (g.isTerminal (rule.lhs))
            throw std::runtime_error (where + "the left side must be a nonterminal");
        for (auto& b : r.body)
            rule.body.push_back (lookUp (b, r.line));
    }

    // Rule 0 wraps the real top symbol, which gives an LR parser one rule whose completion means
    // acceptance. The test for an empty list has to come first, since the others read rules[0].
    if (g.rules.empty() || g.rules[0].lhs != g.startSymbol || g.rules[0].body.size() != 1)
        throw std::runtime_error (path + ": rule 0 must be the start symbol with a body of one symbol");
    // A second rule for the start symbol would make completing it ambiguous with accepting the
    // input.
    for (size_t i = 1; i < g.rules.size(); ++i)
        if (g.rules[i].lhs == g.startSymbol)
            throw std::runtime_error (path + ": only rule 0 may have the start symbol on its left side");

    // Indexed by symbol, though just the nonterminal part from numTerminals up is checked. A
    // nonterminal without a rule could never be derived, so any rule using it would be dead; a
    // misspelt declaration shows up here.
    std::vector<bool> hasRule ((size_t) g.numSymbols(), false);
    for (auto& r : g.rules)
        hasRule[(size_t) r.lhs] = true;
    for (int i = g.numTerminals; i < g.numSymbols(); ++i)
        if (! hasRule[(size_t) i])
            throw std::runtime_error (path + ": nonterminal '" + g.symbols[(size_t) i].name + "' has no rule");

    return g;
}

} // namespace lalr
