// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Grammar/ParseTables.h"

namespace kglsl
{
/** The LALR(1) tables of the preprocessor, generated at build time from
    Preprocessor/PreprocessorGrammar.txt: 184 states, rules 0 to 102, terminals -1 to 50,
    nonterminals 0 and 48 to 92. The wildcard "token" (42) is applied by PreprocessorParser,
    not by the tables. @see PreprocessorParser
*/
extern const ParseTables preprocessorParseTables;
} // namespace kglsl
