// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Grammar/ParseTables.h"

namespace kglsl
{

/** The LALR(1) tables of the shader dialect, generated at build time from
    Grammar/GLSLGrammar.txt (the built-in type keywords are looked up as "NATIVE-TYPE"; the
    dangling "else" is resolved as shift). Its symbols are named in glslSymbols, its rules in
    glslRules. @see GLSLParser
*/
extern const ParseTables glslParseTables;

} // namespace kglsl
