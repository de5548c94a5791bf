// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Grammar/ParseTables.h"

namespace kglsl
{

/** The LALR(1) tables of the shader dialect, generated at build time from
    Grammar/GLSLGrammar.txt: 415 states, rules 0 to 235, terminals -1 to 153 (the built-in
    type keywords 79 to 141 are looked up as "NATIVE-TYPE", 148), nonterminals 154 to 225.
    The dangling "else" is resolved as shift. @see GLSLParser
*/
extern const ParseTables glslParseTables;

} // namespace kglsl
