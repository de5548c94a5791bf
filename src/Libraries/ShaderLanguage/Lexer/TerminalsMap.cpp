// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"

namespace kglsl
{
// Ties names to symbols in both directions and keeps a keyword prototype beside them; in each map
// the first registration wins.
TerminalsMap::~TerminalsMap() = default;

bool TerminalsMap::addTerminal (const std::string& name, int symbol, bool isKeyword)
{
    const bool nameAdded = symbolsByName.emplace (name, symbol).second;

    if (isKeyword)
        keywordTokens.try_emplace (name, symbol, name);

    // A second name for a known symbol, such as "partition" after "common", is still entered by
    // name, but the call returns false.
    const bool symbolAdded = namesBySymbol.emplace (symbol, name).second;
    return nameAdded && symbolAdded;
}

std::string TerminalsMap::getTerminalName (int symbol) const
{
    auto found = namesBySymbol.find (symbol);
    return found != namesBySymbol.end() ? found->second : std::string();
}

int TerminalsMap::getSymbol (const std::string& name) const
{
    auto found = symbolsByName.find (name);
    return found != symbolsByName.end() ? found->second : -1;
}
} // namespace kglsl
