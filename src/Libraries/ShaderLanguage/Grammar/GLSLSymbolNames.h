// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/GLSLSymbols.h" // generated from Grammar/GLSLGrammar.txt

#include <string>

namespace kglsl
{
/**
    The display name of a symbol of the shader dialect's grammar, as Grammar/GLSLGrammar.txt
    gives it and the GLSL parser's traces and error reports print it: the written form of an
    operator, punctuation mark or keyword, the token class ("IDENTIFIER"), the bracketed
    nonterminal name ("[program]") or "$END$". Symbols without a display name (the built-in
    type keywords, the unnamed terminal) and unknown numbers, the end of input included, give
    the empty string. Never fails.
*/
std::string getGLSLSymbolName (int symbol);

/** True for the built-in type keywords ("bool" ... "usampler2DMSArray"). */
constexpr bool isGLSLNativeTypeKeyword (int symbol) noexcept
{
    return symbol >= glslSymbols::firstBuiltinType && symbol <= glslSymbols::lastBuiltinType;
}

/**
    Whether a parse-stack entry of stackSymbol may stand for bodySymbol in a production of
    the shader grammar: exactly when the body says "NATIVE-TYPE" and the stack holds a
    built-in type keyword, which keeps its own number on the stack.
*/
constexpr bool isGLSLSymbolAlias (int bodySymbol, int stackSymbol) noexcept
{
    return bodySymbol == glslSymbols::nativeType && isGLSLNativeTypeKeyword (stackSymbol);
}
} // namespace kglsl
