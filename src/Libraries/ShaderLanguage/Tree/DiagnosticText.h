// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>

namespace kglsl
{
class Lexer;
class TerminalsMap;

/**
    Writes a compilation's diagnostic text to a file of the given name in the given folder
    (the program's diagnostic folder, under its data folder), created or truncated. Returns
    false, writing nothing, when the folder is empty or missing, when the name is not a plain
    file name (separators, "." and ".." are refused), or when the file cannot be written.
*/
bool writeDiagnosticFile (const std::string& text, const std::string& fileName, const std::string& folder);

/**
    The token listing of a lexer, which it consumes: each token's terminal name in the map
    (empty for an unknown symbol), with "[text]" appended when the token's text differs from
    that name, followed by one blank; the listing ends with a line break.
    @code
    dumpTokens (lexer, GLSLTerminals());   // "float IDENTIFIER[x] = FLOATCONSTANT[1.5] ; \n"
    @endcode
*/
std::string dumpTokens (Lexer& lexer, const TerminalsMap& terminals);
} // namespace kglsl
