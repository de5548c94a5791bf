// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class TokenList;

/** A named entry of a symbol table. */
class Symbol
{
public:
    /** A symbol of the given name. */
    explicit Symbol (std::string nameToUse) : name (std::move (nameToUse)) {}
    virtual ~Symbol();

    /** The symbol's name. */
    std::string name;
};

/** A macro of the preprocessor. */
class PreprocessorSymbol : public Symbol
{
public:
    /** A defined macro; takes over the replacement (an empty list when null). No formals. */
    PreprocessorSymbol (std::string name, bool isFunctionLike, std::unique_ptr<TokenList> replacement);
    ~PreprocessorSymbol() override;

    /** True from creation; #undef clears it. A cleared symbol stays in its table: defined
        tests and text substitution ignore it, a macro reference in a condition still finds it. */
    bool defined = true;
    /** True for a macro defined with a parameter list, also an empty one. */
    bool isFunctionLike;
    /** The replacement tokens in order; never null. */
    std::unique_ptr<TokenList> replacement;
    /** The formal parameter names in order; empty for object-like macros and for "()". */
    std::vector<std::string> formals;
};

/** Name -> symbol, byte-wise ordered; does not own the symbols. */
using PreprocessorSymbolView = std::map<std::string, PreprocessorSymbol*>;

/**
    The macros visible to one source: its own, and through links those of the sources it
    includes, which are seen without being copied.

    @code
    PreprocessorSymbolTable common, shader;
    shader.link (&common);                 // common's macros become visible
    if (auto* m = shader.find ("PI"))      // own macros first, then links in link order
        ...
    @endcode

    Links form an acyclic graph: a link that would close a cycle is refused.
*/
class PreprocessorSymbolTable
{
public:
    PreprocessorSymbolTable();
    /** Destroys the own symbols; linked tables are untouched. */
    ~PreprocessorSymbolTable();

    PreprocessorSymbolTable (const PreprocessorSymbolTable&) = delete;
    PreprocessorSymbolTable& operator= (const PreprocessorSymbolTable&) = delete;

    /** The symbol of the name: the own one, else the first found depth first through the
        links in link order; null when no table has it. The defined flag plays no part. */
    PreprocessorSymbol* find (const std::string& name) const;

    /** Enters the symbol under its name and takes it over, unless the own map already has the
        name (whatever its defined flag): then the table is unchanged, the symbol is destroyed
        and the result is false. Linked tables are not consulted. */
    bool add (std::unique_ptr<PreprocessorSymbol> symbol);

    /** Appends a link to the table (the same table may be linked more than once). A null
        table, this table, or a table that already reaches this one through its links is
        refused (returns false), so that find and mergeInto always end. */
    bool link (PreprocessorSymbolTable* table);

    /** Writes every visible symbol into the target: the links' symbols in link order first,
        then the own ones, a later writer replacing an earlier one of the same name. */
    void mergeInto (PreprocessorSymbolView& target) const;

    /** Destroys the own symbols and drops the links. */
    void clear();

    /** The own symbols by name. */
    const std::map<std::string, std::unique_ptr<PreprocessorSymbol>>& getSymbols() const noexcept { return symbols; }
    /** The linked tables in link order. */
    const std::vector<PreprocessorSymbolTable*>& getLinked() const noexcept { return linked; }

    /** Whether this table is the given one or reaches it through its links. */
    bool reaches (const PreprocessorSymbolTable* table) const;

private:
    std::map<std::string, std::unique_ptr<PreprocessorSymbol>> symbols;
    std::vector<PreprocessorSymbolTable*> linked;
};
} // namespace kglsl
