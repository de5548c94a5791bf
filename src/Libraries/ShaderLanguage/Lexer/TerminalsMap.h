// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/Token.h"

#include <map>
#include <string>

namespace kglsl
{
/** Keyword text -> prototype token whose symbol is the keyword's terminal number. */
using KeywordTable = std::map<std::string, StringGenericToken>;

/**
    The table that ties terminal names to symbol numbers for one grammar: which texts are
    keywords, and how a symbol number is written back as text. The concrete maps
    (GLSLTerminals, PreprocessorTerminals) fill it in their constructors and never change it
    afterwards, so any thread may read a map once it is built.

    @code
    GLSLTerminals terminals;
    terminals.getSymbol ("flat");                               // glslSymbols::flatKeyword
    terminals.getTerminalName (glslSymbols::reservedWord);      // "common"
    @endcode
*/
class TerminalsMap
{
public:
    virtual ~TerminalsMap() = 0;

    /**
        Registers a terminal: name -> symbol unless the name is known, a keyword prototype
        when isKeyword (unless the name already has one), symbol -> name unless the symbol
        is known. Returns true when both the name and the symbol were new.
    */
    bool addTerminal (const std::string& name, int symbol, bool isKeyword);

    /** The first name registered for the symbol, or "" for an unknown symbol. */
    std::string getTerminalName (int symbol) const;

    /** The symbol registered for the name, or -1. */
    int getSymbol (const std::string& name) const;

    /** The keyword prototypes, which lexers copy when they are built. */
    const KeywordTable& getKeywordTokens() const noexcept { return keywordTokens; }

    /** Name -> symbol. */
    const std::map<std::string, int>& getSymbolsByName() const noexcept { return symbolsByName; }

    /** Symbol -> first name registered for it. */
    const std::map<int, std::string>& getNamesBySymbol() const noexcept { return namesBySymbol; }

protected:
    TerminalsMap() = default;
    TerminalsMap (const TerminalsMap&) = default;
    TerminalsMap& operator= (const TerminalsMap&) = default;

private:
    std::map<std::string, int> symbolsByName;
    std::map<int, std::string> namesBySymbol;
    KeywordTable keywordTokens;
};
} // namespace kglsl
