// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/GLSLSymbols.h" // generated from Grammar/GLSLGrammar.txt
#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"

#include <set>
#include <string>

namespace kglsl
{
/**
    The terminal map of the GLSL grammar: the operators, punctuation, keywords, built-in types
    and token kinds the grammar file spells, and GLSL's reserved words, which all stand for
    glslSymbols::reservedWord and print as "common".

    Built once per process (getGLSLTerminals) for printing, and temporarily by each GLSL
    parser for its lexer's keyword table.
*/
class GLSLTerminals : public TerminalsMap
{
public:
    /** Enters every terminal of the GLSL grammar. */
    GLSLTerminals();
    ~GLSLTerminals() override;
};

/**
    The process-wide GLSL terminal map, built on first use (thread-safe) and read-only
    afterwards. Printers use it to write tokens without text.
*/
const GLSLTerminals& getGLSLTerminals();

/**
    The names of GLSL's built-in uniform struct types ("gl_LightSourceParameters", ...), which
    the GLSL lexer registers as type names. One process-wide set, filled on first use.
*/
const std::set<std::string>& builtinStructTypeNames();
} // namespace kglsl
