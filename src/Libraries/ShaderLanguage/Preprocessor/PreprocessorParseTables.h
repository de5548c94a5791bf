// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Grammar/ParseTables.h"

namespace kglsl
{
/** The LALR(1) tables of the preprocessor, generated at build time from
    Preprocessor/PreprocessorGrammar.txt; its symbols are named in preprocessorSymbols, its
    rules in preprocessorRules. The wildcard "token" is applied by PreprocessorParser, not by
    the tables. @see PreprocessorParser
*/
extern const ParseTables preprocessorParseTables;
} // namespace kglsl
