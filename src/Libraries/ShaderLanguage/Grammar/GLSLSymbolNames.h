// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>

namespace kglsl
{
/**
    The display name of a symbol of the shader dialect's grammar, as the GLSL parser's
    traces and error reports print it:

    | Numbers    | Name                                                              |
    |------------|-------------------------------------------------------------------|
    | 0          | "[$START$]"                                                       |
    | 1 to 78    | the written form of the operator, punctuation mark or keyword     |
    | 79 to 141  | "" (built-in type keywords; the grammar knows them as NATIVE-TYPE)|
    | 142 to 151 | "IDENTIFIER" ... "RESERVED-KEYWORD"                               |
    | 152        | "" (a character that starts no other token)                       |
    | 153        | "interface"                                                       |
    | 154 to 225 | the bracketed nonterminal name, "[program]" ...                   |
    | 226        | "$END$"                                                           |

    Any other number, the end of input -1 included, gives the empty string. Never fails.
*/
std::string getGLSLSymbolName (int symbol);

/** True for the built-in type keywords, 79 ("bool") to 141 ("usampler2DMSArray"). */
constexpr bool isGLSLNativeTypeKeyword (int symbol) noexcept
{
    return symbol >= 79 && symbol <= 141;
}

/**
    Whether a parse-stack entry of stackSymbol may stand for bodySymbol in a production of
    the shader grammar: exactly when the body says "NATIVE-TYPE" (148) and the stack holds a
    built-in type keyword, which keeps its own number on the stack.
*/
constexpr bool isGLSLSymbolAlias (int bodySymbol, int stackSymbol) noexcept
{
    return bodySymbol == 148 && isGLSLNativeTypeKeyword (stackSymbol);
}
} // namespace kglsl
