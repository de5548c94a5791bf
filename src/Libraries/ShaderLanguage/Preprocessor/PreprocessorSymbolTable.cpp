// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"

#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorTree.h"

#include <set>

namespace kglsl
{
// Keeps macros by name and makes those of linked tables visible without copying them. find and
// mergeInto recurse through the links, and they end because link first asks reaches whether the
// new link would close a cycle. The links are plain pointers, so a linked table has to outlive
// every lookup or merge that passes through it.
Symbol::~Symbol() = default;

PreprocessorSymbol::PreprocessorSymbol (std::string nameToUse, bool functionLike, std::unique_ptr<TokenList> replacementToUse)
    : Symbol (std::move (nameToUse)),
      isFunctionLike (functionLike),
      replacement (replacementToUse != nullptr ? std::move (replacementToUse) : std::make_unique<TokenList>())
{
}

PreprocessorSymbol::~PreprocessorSymbol() = default;

//==============================================================================
PreprocessorSymbolTable::PreprocessorSymbolTable() = default;

PreprocessorSymbolTable::~PreprocessorSymbolTable()
{
    clear();
}

PreprocessorSymbol* PreprocessorSymbolTable::find (const std::string& name) const
{
    if (auto it = symbols.find (name); it != symbols.end())
        return it->second.get();

    for (auto* table : linked)
        if (auto* found = table->find (name))
            return found;

    return nullptr;
}

bool PreprocessorSymbolTable::add (std::unique_ptr<PreprocessorSymbol> symbol)
{
    if (symbol == nullptr || symbols.count (symbol->name) != 0)
        return false;

    // The key is a copy, so the stored symbol keeps its own name intact.
    auto name = symbol->name;
    symbols.emplace (std::move (name), std::move (symbol));
    return true;
}

bool PreprocessorSymbolTable::reaches (const PreprocessorSymbolTable* table) const
{
    // Iterative search with a visited set: tables linked many times are walked once.
    std::vector<const PreprocessorSymbolTable*> pending { this };
    std::set<const PreprocessorSymbolTable*> seen;

    while (! pending.empty())
    {
        auto* t = pending.back();
        pending.pop_back();

        if (t == table)
            return true;

        if (! seen.insert (t).second)
            continue;

        for (auto* l : t->linked)
            pending.push_back (l);
    }

    return false;
}

bool PreprocessorSymbolTable::link (PreprocessorSymbolTable* table)
{
    // The question is put to the other table: after a.link (&b), b.link (&a) finds that a reaches
    // b and is refused. Linking a table to itself fails too, since reaches starts with its own
    // table.
    if (table == nullptr || table->reaches (this))
        return false;

    linked.push_back (table);
    return true;
}

void PreprocessorSymbolTable::mergeInto (PreprocessorSymbolView& target) const
{
    // The links go first so that an own macro overwrites a linked one of the same name.
    for (auto* table : linked)
        table->mergeInto (target);

    for (auto& [name, symbol] : symbols)
        target[name] = symbol.get();
}

void PreprocessorSymbolTable::clear()
{
    // Pointers handed out by find or mergeInto for these symbols dangle from here on.
    symbols.clear();
    linked.clear();
}
} // namespace kglsl
