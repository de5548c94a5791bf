// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Lexer/TerminalsMap.h"

#include <set>
#include <string>

namespace kglsl
{
/**
    Terminal numbers of the GLSL grammar that code refers to by name. The built-in type
    keywords (79 to 141) are looked up with TerminalsMap::getSymbol.
*/
namespace glslSymbols
{
constexpr int endOfInput = -1;
constexpr int start = 0;

constexpr int leftOp = 1, rightOp = 2, incOp = 3, decOp = 4, leOp = 5, geOp = 6, eqOp = 7, neOp = 8;
constexpr int andOp = 9, orOp = 10, xorOp = 11, leftAssign = 12, rightAssign = 13, addAssign = 14;
constexpr int divAssign = 15, mulAssign = 16, subAssign = 17, modAssign = 18, andAssign = 19;
constexpr int orAssign = 20, xorAssign = 21;

constexpr int leftParen = 22, rightParen = 23, leftBracket = 24, rightBracket = 25, leftBrace = 26;
constexpr int rightBrace = 27, leftAngle = 28, rightAngle = 29, dot = 30, comma = 31, colon = 32;
constexpr int semicolon = 33, equal = 34, bang = 35, dash = 36, tilde = 37, plus = 38, star = 39;
constexpr int slash = 40, percent = 41, verticalBar = 42, caret = 43, ampersand = 44, question = 45;

constexpr int attributeKeyword = 46, constKeyword = 47, inKeyword = 48, inoutKeyword = 49;
constexpr int outKeyword = 50, uniformKeyword = 51, varyingKeyword = 52, centroidKeyword = 53;
constexpr int invariantKeyword = 54, layoutKeyword = 55, flatKeyword = 56, smoothKeyword = 57;
constexpr int noperspectiveKeyword = 58, lowpKeyword = 59, highpKeyword = 60, mediumpKeyword = 61;
constexpr int precisionKeyword = 62;

constexpr int doKeyword = 63, elseKeyword = 64, forKeyword = 65, ifKeyword = 66, whileKeyword = 67;
constexpr int caseKeyword = 68, defaultKeyword = 69, switchKeyword = 70, breakKeyword = 71;
constexpr int continueKeyword = 72, discardKeyword = 73, returnKeyword = 74, structKeyword = 75;
constexpr int falseKeyword = 76, trueKeyword = 77, voidKeyword = 78;

constexpr int boolKeyword = 79, floatKeyword = 80, intKeyword = 81, uintKeyword = 82;
constexpr int firstBuiltinType = 79, lastBuiltinType = 141;

constexpr int identifier = 142, typeName = 143, floatConstant = 144, intConstant = 145;
constexpr int uintConstant = 146, fieldSelection = 147, nativeType = 148;
constexpr int leadingAnnotation = 149, trailingAnnotation = 150;

constexpr int reservedWord = 151;
/** The unnamed terminal: tokens and nodes that stand for no particular grammar symbol. */
constexpr int unnamed = 152;
constexpr int interfaceKeyword = 153;
} // namespace glslSymbols

/**
    The terminal map of the GLSL grammar: operators and punctuation (1-45), keywords
    (46-78), built-in types (79-141), token kinds (142-150), the reserved words (151, all
    printed as "common") and "interface" (153).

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
