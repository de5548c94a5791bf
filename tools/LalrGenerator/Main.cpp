// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Writes the LALR(1) tables of a grammar file as a C++ source that defines one
// kglsl::ParseTables instance and, when asked, headers naming its symbols and rules.
//
//   LalrGenerator --grammar GLSLGrammar.txt --output GLSLParseTables.cpp
//                 --include Libraries/ShaderLanguage/Grammar/ParseTables.h
//                 --namespace kglsl --name glslParseTables [--report states.txt]
//                 [--symbols GLSLSymbols.h --symbols-namespace glslSymbols]
//                 [--rules GLSLRules.h --rules-namespace glslRules]

#include "Grammar.h"
#include "LalrAutomaton.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

namespace
{

struct Options
{
    std::string grammar, output, include, nameSpace, name, report;
    std::string symbols, symbolsNamespace, rules, rulesNamespace;
};

Options readOptions (int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--grammar")
            o.grammar = value;
        else if (key == "--output")
            o.output = value;
        else if (key == "--include")
            o.include = value;
        else if (key == "--namespace")
            o.nameSpace = value;
        else if (key == "--name")
            o.name = value;
        else if (key == "--report")
            o.report = value;
        else if (key == "--symbols")
            o.symbols = value;
        else if (key == "--symbols-namespace")
            o.symbolsNamespace = value;
        else if (key == "--rules")
            o.rules = value;
        else if (key == "--rules-namespace")
            o.rulesNamespace = value;
        else
            throw std::runtime_error ("unknown option " + key);
    }
    if (o.grammar.empty() || o.output.empty() || o.include.empty() || o.name.empty() || o.symbols.empty() != o.symbolsNamespace.empty() || o.rules.empty() != o.rulesNamespace.empty())
        throw std::runtime_error ("usage: LalrGenerator --grammar FILE --output FILE --include HEADER "
                                  "[--namespace NS] --name VARIABLE [--report FILE] "
                                  "[--symbols HEADER --symbols-namespace NS] [--rules HEADER --rules-namespace NS]");
    return o;
}

std::string cString (const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string grammarFileName (const Options& o)
{
    // Only the file name, so that the output does not depend on where the tree lies.
    return o.grammar.substr (o.grammar.find_last_of ("/\\") + 1);
}

template <typename Value>
void writeArray (std::ostream& out, const char* type, const std::string& name, const std::vector<Value>& values)
{
    out << "const " << type << " " << name << "[] = {";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i % 20 == 0 ? "\n    " : " ") << values[i] << ",";
    if (values.empty())
        out << " 0";
    out << "\n};\n\n";
}

std::int16_t checked16 (long value)
{
    if (value < std::numeric_limits<std::int16_t>::min() + 1 || value > std::numeric_limits<std::int16_t>::max())
        throw std::runtime_error ("table value " + std::to_string (value) + " does not fit 16 bits");
    return (std::int16_t) value;
}

std::string writeTables (const lalr::Grammar& g, const lalr::LalrAutomaton& a, const Options& o)
{
    using Action = lalr::LalrAutomaton::Action;

    // Symbol number range covered by the column maps.
    int lastSymbol = -1;
    for (auto& s : g.symbols)
        lastSymbol = std::max (lastSymbol, s.number);
    for (auto& al : g.aliases)
        lastSymbol = std::max (lastSymbol, al.last);
    const int firstSymbol = -1;
    const auto span = (size_t) (lastSymbol - firstSymbol + 1);

    std::vector<int> terminalColumns (span, -1), nonterminalColumns (span, -1);
    for (int i = 0; i < g.numSymbols(); ++i)
    {
        const auto slot = (size_t) (g.symbols[(size_t) i].number - firstSymbol);
        if (g.isTerminal (i))
            terminalColumns[slot] = i;
        else
            nonterminalColumns[slot] = i - g.numTerminals;
    }
    for (auto& al : g.aliases)
        for (int n = al.first; n <= al.last; ++n)
            if (terminalColumns[(size_t) (n - firstSymbol)] < 0 && nonterminalColumns[(size_t) (n - firstSymbol)] < 0)
                terminalColumns[(size_t) (n - firstSymbol)] = al.target;

    // Action rows, identical rows shared.
    std::map<std::vector<std::int16_t>, int> actionRowOf;
    std::vector<int> actionRows;
    std::vector<std::int16_t> actions;
    for (auto& row : a.actions)
    {
        std::vector<std::int16_t> cells;
        for (auto& cell : row)
        {
            switch (cell.kind)
            {
                case Action::error:
                    cells.push_back (0);
                    break;
                case Action::shift:
                    cells.push_back (checked16 (cell.number));
                    break;
                case Action::reduce:
                    cells.push_back (checked16 (-cell.number));
                    break;
                case Action::accept:
                    cells.push_back (std::numeric_limits<std::int16_t>::min());
                    break;
            }
        }
        auto [it, isNew] = actionRowOf.emplace (cells, (int) actionRowOf.size());
        if (isNew)
            actions.insert (actions.end(), cells.begin(), cells.end());
        actionRows.push_back (it->second);
    }

    // Goto rows: states without gotos get none, identical rows shared.
    std::map<std::vector<int>, int> gotoRowOf;
    std::vector<int> gotoRows, gotos;
    for (auto& row : a.gotos)
    {
        if (std::all_of (row.begin(), row.end(), [] (int x) { return x < 0; }))
        {
            gotoRows.push_back (-1);
            continue;
        }
        auto [it, isNew] = gotoRowOf.emplace (row, (int) gotos.size());
        if (isNew)
            gotos.insert (gotos.end(), row.begin(), row.end());
        gotoRows.push_back (it->second);
    }

    std::vector<int> ruleLhs, ruleBodyStart, ruleBodies;
    for (auto& r : g.rules)
    {
        ruleLhs.push_back (g.symbols[(size_t) r.lhs].number);
        ruleBodyStart.push_back ((int) ruleBodies.size());
        for (int x : r.body)
            ruleBodies.push_back (g.symbols[(size_t) x].number);
    }
    ruleBodyStart.push_back ((int) ruleBodies.size());

    std::map<int, std::string> names = g.extraNames;
    for (auto& s : g.symbols)
        if (s.number >= 0)
            names[s.number] = s.name;
    const int numNames = names.empty() ? 0 : names.rbegin()->first + 1;
    std::vector<std::string> nameCells;
    for (int n = 0; n < numNames; ++n)
        nameCells.push_back (cString (names.count (n) ? names[n] : std::string()));

    std::vector<std::string> conflictCells;
    for (auto& c : a.shiftReduceConflicts)
        conflictCells.push_back ("{ " + std::to_string (c.state) + ", " + std::to_string (g.symbols[(size_t) c.terminal].number) + ", " + std::to_string (c.kept.number) + ", " + std::to_string (c.dropped.number) + " }");

    for (auto v : { (int) a.states.size(), (int) actionRowOf.size(), g.numTerminals, (int) gotos.size() })
        checked16 (v);

    std::ostringstream out;
    out << "// Generated by LalrGenerator from " << grammarFileName (o) << ". Do not edit.\n"
        << "// clang-format off\n"
        << "#include \"" << o.include << "\"\n\n";
    if (! o.nameSpace.empty())
        out << "namespace " << o.nameSpace << "\n{\n\n";
    out << "namespace\n{\n\n";

    writeArray (out, "std::int16_t", "terminalColumns", terminalColumns);
    writeArray (out, "std::int16_t", "nonterminalColumns", nonterminalColumns);
    writeArray (out, "std::int16_t", "actionRows", actionRows);
    writeArray (out, "std::int16_t", "actions", actions);
    writeArray (out, "std::int32_t", "gotoRows", gotoRows);
    writeArray (out, "std::int16_t", "gotos", gotos);
    writeArray (out, "std::int16_t", "ruleLhs", ruleLhs);
    writeArray (out, "std::int32_t", "ruleBodyStart", ruleBodyStart);
    writeArray (out, "std::int32_t", "ruleBodies", ruleBodies);
    writeArray (out, "char* const", "symbolNames", nameCells);
    writeArray (out, "ParseTables::Conflict", "conflicts", conflictCells);

    out << "} // namespace\n\n"
        << "extern const ParseTables " << o.name << ";\n\n"
        << "const ParseTables " << o.name << " {\n"
        << "    " << a.states.size() << ", " << g.rules.size() << ",\n"
        << "    " << firstSymbol << ", " << lastSymbol << ",\n"
        << "    terminalColumns, nonterminalColumns,\n"
        << "    " << g.numTerminals << ", actionRows, actions,\n"
        << "    " << (g.numSymbols() - g.numTerminals) << ", gotoRows, gotos,\n"
        << "    ruleLhs, ruleBodyStart, ruleBodies,\n"
        << "    " << numNames << ", symbolNames,\n"
        << "    " << conflictCells.size() << ", conflicts\n"
        << "};\n";
    if (! o.nameSpace.empty())
        out << "\n} // namespace " << o.nameSpace << "\n";
    return out.str();
}

/** A header of named constants inside o.nameSpace::inner, with extra declarations after them. */
std::string writeConstantsHeader (const Options& o, const std::string& inner, const std::string& what,
                                  const std::vector<std::pair<std::string, int>>& constants, const std::string& extra)
{
    std::ostringstream out;
    out << "// Generated by LalrGenerator from " << grammarFileName (o) << ". Do not edit.\n"
        << "// clang-format off\n"
        << "#pragma once\n\n";
    if (! o.nameSpace.empty())
        out << "namespace " << o.nameSpace << "\n{\n";
    out << "/** The " << what << " of " << grammarFileName (o) << " by name. */\n"
        << "namespace " << inner << "\n{\n"
        << "enum : int\n{\n";
    for (auto& [identifier, number] : constants)
        out << "    " << identifier << " = " << number << ",\n";
    out << "};\n"
        << extra << "} // namespace " << inner << "\n";
    if (! o.nameSpace.empty())
        out << "} // namespace " << o.nameSpace << "\n";
    return out.str();
}

std::string writeSymbols (const lalr::Grammar& g, const Options& o)
{
    std::vector<std::pair<std::string, int>> constants;
    for (auto& c : g.constants)
        constants.emplace_back (c.identifier, c.number);

    std::ostringstream extra;
    extra << "\n/** How the lexer's terminal map spells a terminal. */\n"
          << "struct Spelling\n{\n"
          << "    const char* text;\n"
          << "    int symbol;\n"
          << "    bool isKeyword;\n"
          << "};\n\n"
          << "/** The terminals the grammar spells, in its order. */\n"
          << "inline constexpr Spelling spellings[] = {\n";
    for (auto& sp : g.spellings)
        extra << "    { " << cString (sp.text) << ", " << sp.number << ", " << (sp.isKeyword ? "true" : "false") << " },\n";
    extra << "};\n";
    return writeConstantsHeader (o, o.symbolsNamespace, "symbols", constants, extra.str());
}

std::string writeRules (const lalr::Grammar& g, const Options& o)
{
    std::vector<std::pair<std::string, int>> constants;
    for (size_t i = 0; i < g.rules.size(); ++i)
        constants.emplace_back (g.rules[i].identifier, (int) i);
    return writeConstantsHeader (o, o.rulesNamespace, "rules", constants, {});
}

void writeFileIfChanged (const std::string& path, const std::string& text)
{
    {
        std::ifstream in (path, std::ios::binary);
        std::ostringstream existing;
        existing << in.rdbuf();
        if (in && existing.str() == text)
            return;
    }
    const auto temporary = path + ".tmp";
    {
        std::ofstream out (temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (! out.flush())
            throw std::runtime_error ("cannot write " + temporary);
    }
    if (std::rename (temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error ("cannot replace " + path);
}

} // namespace

int main (int argc, char** argv)
{
    try
    {
        const auto options = readOptions (argc, argv);
        const auto grammar = lalr::Grammar::read (options.grammar);
        const lalr::LalrAutomaton automaton (grammar);

        // The figures go to the report only: a build that succeeds prints nothing.
        if (! options.report.empty())
            writeFileIfChanged (options.report, automaton.summary() + "\n" + automaton.describe());

        const auto conflicts = [&] {
            return "\n" + automaton.conflictLines() + (options.report.empty() ? std::string() : "(every state: " + options.report + ")");
        };
        if (! automaton.reduceReduceConflicts.empty())
            throw std::runtime_error (options.grammar + ": the grammar has reduce/reduce conflicts" + conflicts());
        if ((int) automaton.shiftReduceConflicts.size() != grammar.expectedConflicts)
            throw std::runtime_error (options.grammar + ": expected " + std::to_string (grammar.expectedConflicts) + " shift/reduce conflicts, found " + std::to_string (automaton.shiftReduceConflicts.size()) + conflicts());

        writeFileIfChanged (options.output, writeTables (grammar, automaton, options));
        if (! options.symbols.empty())
            writeFileIfChanged (options.symbols, writeSymbols (grammar, options));
        if (! options.rules.empty())
            writeFileIfChanged (options.rules, writeRules (grammar, options));
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "LalrGenerator: " << e.what() << "\n";
        return 1;
    }
}
