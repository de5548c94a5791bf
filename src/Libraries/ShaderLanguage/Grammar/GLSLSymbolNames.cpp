// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLSymbolNames.h"

#include <iterator>

namespace kglsl
{
namespace
{
// 0 to 78: the start symbol, then the written forms of the operators, punctuation and keywords.
constexpr const char* glslStartOperatorAndKeywordNames[] = {
    "[$START$]",
    "<<", ">>", "++", "--", "<=", ">=", "==", "!=", "&&", "||", "^^", "<<=",
    ">>=", "+=", "/=", "*=", "-=", "%=", "&=", "|=", "^=", "(", ")", "[",
    "]", "{", "}", "<", ">", ".", ",", ":", ";", "=", "!", "-",
    "~", "+", "*", "/", "%", "|", "^", "&", "?",
    "attribute", "const", "in", "inout", "out", "uniform", "varying", "centroid", "invariant", "layout",
    "flat", "smooth", "noperspective", "lowp", "highp", "mediump", "precision", "do", "else", "for",
    "if", "while", "case", "default", "switch", "break", "continue", "discard", "return", "struct",
    "false", "true", "void"
};

// 142 to 153; the unnamed terminal 152 prints as nothing.
constexpr const char* glslTokenClassNames[] = {
    "IDENTIFIER", "TYPE-NAME", "FLOATCONSTANT", "INTCONSTANT", "UINTCONSTANT", "FIELD-SELECTION",
    "NATIVE-TYPE", "LEADING-ANNOTATION", "TRAILING-ANNOTATION", "RESERVED-KEYWORD", "", "interface"
};

// 154 to 225, numbered in the order of their first occurrence in the productions.
constexpr const char* glslNonterminalNames[] = {
    "[program]", "[translation-unit]", "[external-declaration]", "[function-definition]", "[declaration]", "[enhanced-declaration]",
    "[function-prototype]", "[compound-statement-no-new-scope]", "[compound-statement]", "[statement]", "[simple-statement]", "[declaration-statement]",
    "[expression-statement]", "[selection-statement]", "[switch-statement]", "[case-label]", "[iteration-statement]", "[jump-statement]",
    "[statement-list]", "[statement-no-new-scope]", "[expression]", "[condition]", "[fully-specified-type]", "[initializer]",
    "[for-init-statement]", "[for-rest-statement]", "[primary-expression]", "[postfix-expression]", "[integer-expression]", "[function-call-or-method]",
    "[function-call-generic]", "[function-call-header]", "[function-call-header-with-parameters]", "[assignment-expression]", "[type-specifier]", "[unary-expression]",
    "[multiplicative-expression]", "[additive-expression]", "[shift-expression]", "[relational-expression]", "[equality-expression]", "[and-expression]",
    "[exclusive-or-expression]", "[inclusive-or-expression]", "[logical-and-expression]", "[logical-xor-expression]", "[logical-or-expression]", "[conditional-expression]",
    "[constant-expression]", "[init-declarator-list]", "[precision-qualifier]", "[type-specifier-no-prec]", "[type-qualifier]", "[struct-declaration-list]",
    "[function-header]", "[function-header-with-parameters]", "[parameter-declaration]", "[parameter-declarator]", "[parameter-qualifier]", "[parameter-type-specifier]",
    "[single-declaration]", "[interpolation-qualifier]", "[layout-qualifier-id-list]", "[layout-qualifier]", "[storage-qualifier]", "[type-specifier-nonarray]",
    "[struct-specifier]", "[struct-declaration]", "[struct-declarator-list]", "[struct-declarator]", "[struct-function-header]", "[struct-function-header-with-parameters]"
};

constexpr int glslLastKeyword = 78, glslFirstTokenClass = 142, glslLastTerminal = 153;
constexpr int glslFirstNonterminal = 154, glslLastNonterminal = 225, glslEndName = 226;

static_assert (std::size (glslStartOperatorAndKeywordNames) == glslLastKeyword + 1);
static_assert (std::size (glslTokenClassNames) == glslLastTerminal - glslFirstTokenClass + 1);
static_assert (std::size (glslNonterminalNames) == glslLastNonterminal - glslFirstNonterminal + 1);
} // namespace

std::string getGLSLSymbolName (int symbol)
{
    if (symbol >= 0 && symbol <= glslLastKeyword)
        return glslStartOperatorAndKeywordNames[symbol];

    if (symbol >= glslFirstTokenClass && symbol <= glslLastTerminal)
        return glslTokenClassNames[symbol - glslFirstTokenClass];

    if (symbol >= glslFirstNonterminal && symbol <= glslLastNonterminal)
        return glslNonterminalNames[symbol - glslFirstNonterminal];

    if (symbol == glslEndName)
        return "$END$";

    return {};
}
} // namespace kglsl
