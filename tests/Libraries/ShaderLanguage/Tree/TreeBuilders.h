// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

// Terse builders of GLSL syntax trees for tests, making the tokens a lexer would make.

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <initializer_list>
#include <string>

namespace kglsl::treeBuilders
{
/** A bare operator or punctuation token. */
inline Token op (const std::string& text)
{
    // The symbol number comes from the terminals table, so tests can write an operator as text.
    return Token (getGLSLTerminals().getSymbol (text));
}

/** The keyword token the lexer delivers for a keyword. */
inline const StringGenericToken& keyword (const std::string& text)
{
    // at() throws std::out_of_range for a word that is not a keyword, so a misspelt one stops the
    // test instead of building a wrong tree.
    return getGLSLTerminals().getKeywordTokens().at (text);
}

// Returns the token by value. Node constructors take a pointer, so callers first store the result
// in a local variable and pass its address.
inline StringGenericToken name (const std::string& text)
{
    return StringGenericToken (glslSymbols::identifier, text);
}

// A leaf that refers to a variable by name, including built-in ones such as gl_Position.
inline GLSLExpression* id (const std::string& text)
{
    const auto token = name (text);
    return new GLSLPrimaryExpression (&token);
}

/** A literal: floating when it has a '.', else an integer. */
inline GLSLExpression* num (const std::string& text)
{
    // Only the dot decides: "0.5" becomes a floatConstant and "3" an intConstant. The text is kept
    // as given and marked decimal, so a hexadecimal literal needs a token made by hand.
    const bool floating = text.find ('.') != std::string::npos;
    const ConstantToken token (floating ? glslSymbols::floatConstant : glslSymbols::intConstant, text,
                               floating ? ConstantToken::floatingNumber : ConstantToken::integerNumber, ConstantToken::decimal);
    return new GLSLPrimaryExpression (&token);
}

// true and false are keyword tokens here, not constants, so num() cannot make them.
inline GLSLExpression* boolean (bool value)
{
    return new GLSLPrimaryExpression (&keyword (value ? "true" : "false"));
}

// Operands are given as new heap nodes, usually straight from other builders. Callers keep no
// pointer to them and delete only the root of the finished tree.
inline GLSLExpression* binary (const std::string& o, GLSLExpression* left, GLSLExpression* right)
{
    const auto token = op (o);
    return new GLSLBinaryExpression (&token, left, right);
}

// The operator comes last so that plain "=" can be the default; compound forms such as "+=" or
// "<<=" are passed explicitly.
inline GLSLExpression* assign (GLSLExpression* left, GLSLExpression* right, const std::string& o = "=")
{
    const auto token = op (o);
    return new GLSLAssignmentExpression (&token, left, right);
}

// Prefix operators only, as in -x or ++i. The i++ form is made by postfix(), which takes its
// arguments in the reverse order, as they read in the source.
inline GLSLExpression* unary (const std::string& o, GLSLExpression* operand)
{
    const auto token = op (o);
    return new GLSLUnaryExpression (&token, operand);
}

inline GLSLExpression* postfix (GLSLExpression* operand, const std::string& o)
{
    const auto token = op (o);
    return new GLSLPostfixExpression (&token, operand);
}

// Uses the postfix constructor that takes two expressions; the second one prints in brackets, as
// in a[i].
inline GLSLExpression* index (GLSLExpression* operand, GLSLExpression* i)
{
    return new GLSLPostfixExpression (operand, i);
}

// Serves swizzles, struct members and block members alike. The name goes in as a fieldSelection
// token, not as an identifier.
inline GLSLExpression* field (GLSLExpression* operand, const std::string& fieldName)
{
    const StringGenericToken token (glslSymbols::fieldSelection, fieldName);
    return new GLSLPostfixExpression (operand, &token);
}

// The opening parenthesis token alone marks the node as a group; the printer writes both
// parentheses.
inline GLSLExpression* paren (GLSLExpression* inner)
{
    const auto token = op ("(");
    return new GLSLPrimaryExpression (&token, inner);
}

inline GLSLExpression* conditional (GLSLExpression* c, GLSLExpression* a, GLSLExpression* b)
{
    return new GLSLConditionalExpression (c, a, b);
}

// Returns the concrete call type, not GLSLExpression, so a test can go on to set object and turn
// f(1) into s.f(1).
inline GLSLFunctionCall* call (const std::string& functionName, std::initializer_list<GLSLExpression*> arguments = {})
{
    const auto token = name (functionName);
    auto* node = new GLSLFunctionCall (&token);

    for (auto* argument : arguments)
        node->addArgument (argument);

    return node;
}

/** A type: a keyword when the name is one, else a declared type name. */
inline GLSLTypeSpecifier* type (const std::string& typeName, GLSLPrecisionQualifier* precision = nullptr)
{
    const auto& keywords = getGLSLTerminals().getKeywordTokens();

    // Built-in names such as "vec4" are found among the keywords and use that token. Others, such
    // as "Light", fall through and get a typeName token, without a check that the type is declared
    // anywhere.
    if (auto found = keywords.find (typeName); found != keywords.end())
        return new GLSLTypeSpecifier (&found->second, precision, false, nullptr);

    const StringGenericToken token (glslSymbols::typeName, typeName);
    return new GLSLTypeSpecifier (&token, precision, false, nullptr);
}

// Differs from call() in that the callee is a type specifier and not a name, which covers built-in
// types and structs alike: vec3(0.0) or Light(...).
inline GLSLFunctionCall* construct (const std::string& typeName, std::initializer_list<GLSLExpression*> arguments)
{
    auto* node = new GLSLFunctionCall (type (typeName));

    for (auto* argument : arguments)
        node->addArgument (argument);

    return node;
}

// Changes the given node and returns the same pointer, so it can be wrapped around type() inside a
// declare() call.
inline GLSLTypeSpecifier* qualified (GLSLTypeSpecifier* typeNode, GLSLTypeQualifier* qualifier)
{
    typeNode->qualifier = qualifier;
    return typeNode;
}

/** A type qualifier from keywords ("" for an absent part). */
inline GLSLTypeQualifier* qualifiers (const std::string& storage, const std::string& interpolation = {},
                                      GLSLLayoutQualifier* layout = nullptr, bool invariant = false, bool centroid = false)
{
    // centroid is stored in the storage qualifier, so it has an effect only when storage is given.
    // invariant and the layout belong to the type qualifier itself.
    return new GLSLTypeQualifier (storage.empty() ? nullptr : new GLSLStorageQualifier (&keyword (storage), centroid),
                                  interpolation.empty() ? nullptr : new GLSLInterpolationQualifier (&keyword (interpolation)),
                                  layout, invariant);
}

inline GLSLLayoutQualifier* layout (const std::string& identifier, const std::string& value = {})
{
    const auto identifierToken = name (identifier);

    // An empty value means a bare identifier such as std140. The text "0" is not empty, so layout
    // ("location", "0") gives location = 0.
    if (value.empty())
        return new GLSLLayoutQualifier (&identifierToken);

    const ConstantToken valueToken (glslSymbols::intConstant, value, ConstantToken::integerNumber, ConstantToken::decimal);
    return new GLSLLayoutQualifier (&identifierToken, &valueToken);
}

inline GLSLVariable* var (const std::string& variableName, GLSLExpression* initializer = nullptr)
{
    const auto token = name (variableName);
    return new GLSLVariable (&token, false, nullptr, initializer, nullptr);
}

// The array flag is separate from the size, so a null size still makes an array, printed as a[].
inline GLSLVariable* arrayVar (const std::string& variableName, GLSLExpression* size, GLSLExpression* initializer = nullptr)
{
    const auto token = name (variableName);
    return new GLSLVariable (&token, true, size, initializer, nullptr);
}

// Needs at least one variable: the first is read without a check because the constructor of the
// list requires it.
inline GLSLDeclarationList* declare (GLSLTypeSpecifier* typeNode, std::initializer_list<GLSLVariable*> variables)
{
    auto* node = new GLSLDeclarationList (typeNode, *variables.begin());

    // Starts at the second variable, since the first went in through the constructor.
    for (auto v = variables.begin() + 1; v != variables.end(); ++v)
        node->addVariable (*v);

    return node;
}

// Wraps a declaration so that it can stand where a statement is expected, such as in a block or as
// the init part of a for loop.
inline GLSLStatement* declareStatement (GLSLTypeSpecifier* typeNode, std::initializer_list<GLSLVariable*> variables)
{
    return new GLSLDeclarationStatement (declare (typeNode, variables));
}

inline GLSLStatement* statement (GLSLExpression* expression)
{
    return new GLSLExpressionStatement (expression);
}

inline GLSLCompoundStatement* block (std::initializer_list<GLSLStatement*> statements, bool newScope = false)
{
    // An empty block gets a null statement list instead of an empty one, and the printer must turn
    // that into a bare pair of braces.
    if (statements.size() == 0)
        return new GLSLCompoundStatement (nullptr, newScope);

    auto* list = new GLSLStatementList();

    for (auto* s : statements)
        list->addStatement (s);

    return new GLSLCompoundStatement (list, newScope);
}

inline GLSLStatement* jump (const std::string& word, GLSLExpression* value = nullptr)
{
    // A return with a value is marked by a null keyword next to the expression. A bare return and
    // break, continue or discard carry their keyword and no value.
    if (value != nullptr && word == "return")
        return new GLSLJumpStatement (nullptr, value);

    return new GLSLJumpStatement (&keyword (word), value);
}

// const is a flag apart from the in/out qualifier, so a parameter can have both, either or
// neither.
inline GLSLParameter* parameter (GLSLTypeSpecifier* typeNode, GLSLVariable* variable, const std::string& qualifier = {}, bool isConst = false)
{
    return new GLSLParameter (typeNode, qualifier.empty() ? nullptr : new GLSLParameterQualifier (&keyword (qualifier)), isConst, variable);
}

// Used alone for a signature check, or handed to function() or a GLSLFunctionDeclaration to get a
// definition or a declaration.
inline GLSLFunctionPrototype* prototype (GLSLTypeSpecifier* returnType, const std::string& functionName, std::initializer_list<GLSLParameter*> parameters = {})
{
    const auto token = name (functionName);
    auto* node = new GLSLFunctionPrototype (&token, returnType);

    for (auto* p : parameters)
        node->addParameter (p);

    return node;
}

inline GLSLFunctionDefinition* function (GLSLFunctionPrototype* functionPrototype, GLSLCompoundStatement* body)
{
    return new GLSLFunctionDefinition (functionPrototype, body);
}

/** struct name [: base] { members }; as the parser builds it (a declaration list with the "anonym" variable). */
inline GLSLDeclarationList* structDeclaration (const std::string& structName, std::initializer_list<GLSLExternalDeclaration*> members,
                                               const std::string& baseName = {})
{
    // Needs at least one member, because the first is read unchecked to construct the list; the
    // loop below adds the rest.
    auto* body = new GLSLStructDeclarationList (*members.begin());

    for (auto m = members.begin() + 1; m != members.end(); ++m)
        body->addDeclaration (*m);

    const auto nameToken = name (structName);
    // Built even without a base, but its address is passed on only when baseName is not empty, so
    // a plain struct prints no colon.
    const StringGenericToken baseToken (glslSymbols::typeName, baseName);
    auto* specifier = new GLSLStructSpecifier (&keyword ("struct"), &nameToken, body, baseName.empty() ? nullptr : &baseToken);
    // A declaration list cannot be made without a variable, so "anonym" fills the place and the
    // struct prints with no variable after its closing brace.
    return declare (specifier, { var ("anonym") });
}

// Root of a whole shader. Declarations are added, and later printed, in list order, so a name has
// to be listed before its first use if the text is to compile.
inline GLSLTranslation* translation (std::initializer_list<GLSLExternalDeclaration*> declarations)
{
    auto* node = new GLSLTranslation();

    for (auto* d : declarations)
        node->addDeclaration (d);

    return node;
}
} // namespace kglsl::treeBuilders
