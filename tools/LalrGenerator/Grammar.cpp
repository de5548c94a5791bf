// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Grammar.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace lalr
{

std::string Grammar::sortKey (int index) const
{
    const auto& name = symbols[(size_t) index].name;
    if (! isTerminal (index) && name.size() >= 2 && name.front() == '[' && name.back() == ']')
        return name.substr (1, name.size() - 2);
    return name;
}

namespace
{
struct Declarations
{
    std::vector<Grammar::Symbol> terminals, nonterminals;
    std::string startName, wildcardName;
    int wildcardLine = 0;
    struct RawRule
    {
        int number;
        std::string lhs;
        std::vector<std::string> body;
        int line;
    };
    std::vector<RawRule> rules;
    struct RawAlias
    {
        int first, last;
        std::string target;
        int line;
    };
    std::vector<RawAlias> aliases;
};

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
        used = 0;
    }
    if (used != text.size() || value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        throw std::runtime_error (where + "bad number '" + text + "'");
    return (int) value;
}
} // namespace

Grammar Grammar::read (const std::string& path)
{
    std::ifstream in (path);
    if (! in)
        throw std::runtime_error (path + ": cannot open the grammar file");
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
        for (std::string w; fields >> w;)
            f.push_back (w);

        if (f.empty() || f[0][0] == '#')
            continue;

        const auto& keyword = f[0];
        if ((keyword == "terminal" || keyword == "nonterminal") && (f.size() == 2 || f.size() == 3))
        {
            Symbol s { parseNumber (f[1], where), f.size() == 3 ? f[2] : std::string(), keyword == "terminal" };
            if (s.number == -1)
                throw std::runtime_error (where + "-1 is the end of input");
            (s.isTerminal ? d.terminals : d.nonterminals).push_back (s);
        }
        else if (keyword == "name" && f.size() == 3)
            g.extraNames[parseNumber (f[1], where)] = f[2];
        else if (keyword == "start" && f.size() == 2)
            d.startName = f[1];
        else if (keyword == "alias" && f.size() == 4)
            d.aliases.push_back ({ parseNumber (f[1], where), parseNumber (f[2], where), f[3], lineNumber });
        else if (keyword == "wildcard" && f.size() == 2)
        {
            d.wildcardName = f[1];
            d.wildcardLine = lineNumber;
        }
        else if (keyword == "expect" && f.size() == 2)
            g.expectedConflicts = parseNumber (f[1], where);
        else if (keyword == "rule" && f.size() >= 4 && f[3] == "::=")
            d.rules.push_back ({ parseNumber (f[1], where), f[2], { f.begin() + 4, f.end() }, lineNumber });
        else
            throw std::runtime_error (where + "cannot read '" + line + "'");
    }

    // Dense indices: end of input, declared terminals, then nonterminals.
    g.symbols.push_back ({ -1, "", true });
    for (auto& t : d.terminals)
        g.symbols.push_back (t);
    g.numTerminals = (int) g.symbols.size();
    for (auto& n : d.nonterminals)
        g.symbols.push_back (n);

    std::map<std::string, int> byName;
    std::set<int> numbers;
    for (int i = 0; i < g.numSymbols(); ++i)
    {
        const auto& s = g.symbols[(size_t) i];
        if (! numbers.insert (s.number).second)
            throw std::runtime_error (path + ": symbol number " + std::to_string (s.number) + " declared twice");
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
        const int target = lookUp (a.target, a.line);
        if (! g.isTerminal (target) || a.first > a.last)
            throw std::runtime_error (path + ":" + std::to_string (a.line) + ": bad alias");
        g.aliases.push_back ({ a.first, a.last, target });
    }

    g.rules.resize (d.rules.size());
    std::vector<bool> seen (d.rules.size(), false);
    for (auto& r : d.rules)
    {
        const auto where = path + ":" + std::to_string (r.line) + ": ";
        if (r.number < 0 || r.number >= (int) d.rules.size() || seen[(size_t) r.number])
            throw std::runtime_error (where + "rule numbers must run from 0 without gaps or repeats");
        seen[(size_t) r.number] = true;
        auto& rule = g.rules[(size_t) r.number];
        rule.lhs = lookUp (r.lhs, r.line);
        if (g.isTerminal (rule.lhs))
            throw std::runtime_error (where + "the left side must be a nonterminal");
        for (auto& b : r.body)
            rule.body.push_back (lookUp (b, r.line));
    }

    if (g.rules.empty() || g.rules[0].lhs != g.startSymbol || g.rules[0].body.size() != 1)
        throw std::runtime_error (path + ": rule 0 must be the start symbol with a body of one symbol");
    for (size_t i = 1; i < g.rules.size(); ++i)
        if (g.rules[i].lhs == g.startSymbol)
            throw std::runtime_error (path + ": only rule 0 may have the start symbol on its left side");

    std::vector<bool> hasRule ((size_t) g.numSymbols(), false);
    for (auto& r : g.rules)
        hasRule[(size_t) r.lhs] = true;
    for (int i = g.numTerminals; i < g.numSymbols(); ++i)
        if (! hasRule[(size_t) i])
            throw std::runtime_error (path + ": nonterminal '" + g.symbols[(size_t) i].name + "' has no rule");

    return g;
}

} // namespace lalr
