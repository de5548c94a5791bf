// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/PreprocessorSymbols.h" // generated from Preprocessor/PreprocessorGrammar.txt
#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"

namespace kglsl
{
/**
    The terminal map of the preprocessor grammar: the directives ("#define" ... "#include",
    keywords with their '#'), "defined", operators and punctuation and the token kinds, as
    the grammar file spells them, and "macro-evaluation".
*/
class PreprocessorTerminals : public TerminalsMap
{
public:
    /** Enters every terminal of the preprocessor grammar. */
    PreprocessorTerminals();
    ~PreprocessorTerminals() override;
};
} // namespace kglsl
