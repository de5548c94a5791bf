// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Lexer/PreprocessorTerminals.h"

namespace kglsl
{
PreprocessorTerminals::PreprocessorTerminals()
{
    for (const auto& spelling : preprocessorSymbols::spellings)
        addTerminal (spelling.text, spelling.symbol, spelling.isKeyword);

    // The map also names the macro evaluation, a nonterminal of the grammar.
    addTerminal ("macro-evaluation", preprocessorSymbols::macroEvaluation, false);
}

PreprocessorTerminals::~PreprocessorTerminals() = default;
} // namespace kglsl
