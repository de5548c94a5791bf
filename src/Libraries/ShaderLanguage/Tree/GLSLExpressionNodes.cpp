// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/GLSLExpressionNodes.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLNodeVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTypeNodes.h"

namespace kglsl
{
// Builds and tears down the expression nodes of a GLSL syntax tree. Operands are taken over by the
// node that receives them, while tokens passed in by a caller are cloned, so the caller keeps its
// own. The base class owns the expression's token; derived classes add operand pointers, list them
// in detachChildren and call destroyChildren in their destructors, before the base destructor
// deletes the token. Visitors reach a node through accept, which picks the callback for its class.
GLSLExpression::GLSLExpression (const Token* tokenToClone)
    : GLSLNode (symbolOf (tokenToClone, glslSymbols::unnamed)), token (cloneToken (tokenToClone))
{
}

// Stores the token without cloning it, for callers that have just created one or have none. A
// token someone else still owns must not be passed here, as the destructor would delete it a
// second time.
GLSLExpression::GLSLExpression (int symbolToUse, Token* ownedToken) noexcept
    : GLSLNode (symbolToUse), token (ownedToken)
{
}

GLSLExpression::~GLSLExpression()
{
    // Derived destructors must leave `token` alone, because this runs after them and deletes it.
    delete token;
}

GLSLPrimaryExpression::GLSLPrimaryExpression (const Token* tokenToClone)
    : GLSLExpression (tokenToClone)
{
}

// The node takes the symbol of the "(" token, not that of the inner expression, so `(a)` stays
// distinct from `a`.
GLSLPrimaryExpression::GLSLPrimaryExpression (const Token* tokenToClone, GLSLExpression* inner)
    : GLSLExpression (tokenToClone), expression (inner)
{
}

GLSLPrimaryExpression::~GLSLPrimaryExpression()
{
    destroyChildren();
}

void GLSLPrimaryExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, expression);
    GLSLExpression::detachChildren (out);
}

void GLSLPrimaryExpression::accept (GLSLNodeVisitor& visitor) { visitor.visitPrimaryExpression (*this); }

// The new token goes to the owning base constructor; the cloning one would copy it and leak the
// original.
GLSLPostfixExpression::GLSLPostfixExpression (GLSLExpression* operandToUse, GLSLExpression* indexToUse)
    : GLSLExpression (glslSymbols::leftBracket, new Token (glslSymbols::leftBracket)), operand (operandToUse), index (indexToUse)
{
}

// The symbol tells the postfix forms apart: `v[0]` has leftBracket and an index, `v.x` has dot and
// a field, and `i++` has its operator's symbol and neither of the two.
GLSLPostfixExpression::GLSLPostfixExpression (GLSLExpression* operandToUse, const Token* fieldToken)
    : GLSLExpression (glslSymbols::dot, new Token (glslSymbols::dot)), operand (operandToUse), field (cloneName (fieldToken))
{
}

// The parameter order is the reverse of the field form, and it alone separates the two overloads:
// token first means an operator, token last a field.
GLSLPostfixExpression::GLSLPostfixExpression (const Token* operatorToken, GLSLExpression* operandToUse)
    : GLSLExpression (operatorToken), operand (operandToUse)
{
}

GLSLPostfixExpression::~GLSLPostfixExpression()
{
    destroyChildren();
    // The field is a separate token clone, null for indexing and for `++` / `--`.
    delete field;
}

void GLSLPostfixExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // The index is null unless the node is an indexing expression; the field is a token and so is
    // not listed.
    detachNode (out, operand);
    detachNode (out, index);
    GLSLExpression::detachChildren (out);
}

void GLSLPostfixExpression::accept (GLSLNodeVisitor& visitor) { visitor.visitPostfixExpression (*this); }

// Has the same parameters as the postfix operator form, so the class, not the token, tells `++i`
// from `i++`.
GLSLUnaryExpression::GLSLUnaryExpression (const Token* operatorToken, GLSLExpression* operandToUse)
    : GLSLExpression (operatorToken), operand (operandToUse)
{
}

GLSLUnaryExpression::~GLSLUnaryExpression()
{
    destroyChildren();
}

void GLSLUnaryExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, operand);
    GLSLExpression::detachChildren (out);
}

void GLSLUnaryExpression::accept (GLSLNodeVisitor& visitor) { visitor.visitUnaryExpression (*this); }

GLSLBinaryExpression::GLSLBinaryExpression (const Token* operatorToken, GLSLExpression* leftToUse, GLSLExpression* rightToUse)
    : GLSLExpression (operatorToken), left (leftToUse), right (rightToUse)
{
}

GLSLBinaryExpression::~GLSLBinaryExpression()
{
    destroyChildren();
}

void GLSLBinaryExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    // Left goes before right, in source order: `a - b` hands over `a`, then `b`.
    detachNode (out, left);
    detachNode (out, right);
    GLSLExpression::detachChildren (out);
}

void GLSLBinaryExpression::accept (GLSLNodeVisitor& visitor) { visitor.visitBinaryExpression (*this); }

// Holds the same data as a binary expression but is its own class, so visitors receive assignments
// through a separate callback.
GLSLAssignmentExpression::GLSLAssignmentExpression (const Token* operatorToken, GLSLExpression* leftToUse, GLSLExpression* rightToUse)
    : GLSLExpression (operatorToken), left (leftToUse), right (rightToUse)
{
}

GLSLAssignmentExpression::~GLSLAssignmentExpression()
{
    destroyChildren();
}

void GLSLAssignmentExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, left);
    detachNode (out, right);
    GLSLExpression::detachChildren (out);
}

void GLSLAssignmentExpression::accept (GLSLNodeVisitor& visitor) { visitor.visitAssignmentExpression (*this); }

// The operator is spelled with two tokens, `?` and `:`, and neither is kept; code reading `token`
// must expect null here.
GLSLConditionalExpression::GLSLConditionalExpression (GLSLExpression* conditionToUse, GLSLExpression* ifTrueToUse, GLSLExpression* ifFalseToUse)
    : GLSLExpression (glslSymbols::unnamed, nullptr), condition (conditionToUse), ifTrue (ifTrueToUse), ifFalse (ifFalseToUse)
{
}

GLSLConditionalExpression::~GLSLConditionalExpression()
{
    destroyChildren();
}

void GLSLConditionalExpression::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, condition);
    detachNode (out, ifTrue);
    detachNode (out, ifFalse);
    GLSLExpression::detachChildren (out);
}

void GLSLConditionalExpression::accept (GLSLNodeVisitor& visitor) { visitor.visitConditionalExpression (*this); }

GLSLExpressionList::GLSLExpressionList()
    : GLSLExpression (glslSymbols::unnamed, nullptr)
{
}

GLSLExpressionList::GLSLExpressionList (const Token* commaToken)
    : GLSLExpression (commaToken)
{
}

GLSLExpressionList::~GLSLExpressionList()
{
    destroyChildren();
}

void GLSLExpressionList::addExpression (GLSLExpression* expression)
{
    // Ignoring null keeps the list free of null entries, but it can end up shorter than the number
    // of calls.
    if (expression != nullptr)
        expressions.push_back (expression);
}

void GLSLExpressionList::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNodes (out, expressions);
    GLSLExpression::detachChildren (out);
}

void GLSLExpressionList::accept (GLSLNodeVisitor& visitor) { visitor.visitExpressionList (*this); }

// The name token is cloned twice on purpose: the base destructor deletes `token` and this class
// deletes `name`, so sharing one clone would free it twice.
GLSLFunctionCall::GLSLFunctionCall (const Token* nameToken)
    : GLSLExpression (nameToken), name (cloneName (nameToken))
{
}

// Leaves `name` null, so a constructor call such as `vec4(1.0)` is recognised by its
// typeSpecifier.
GLSLFunctionCall::GLSLFunctionCall (GLSLTypeSpecifier* constructedType)
    : GLSLExpression (glslSymbols::unnamed, nullptr), typeSpecifier (constructedType)
{
}

GLSLFunctionCall::~GLSLFunctionCall()
{
    destroyChildren();
    delete name;
}

void GLSLFunctionCall::addArgument (GLSLExpression* argument)
{
    if (argument != nullptr)
        arguments.push_back (argument);
}

void GLSLFunctionCall::detachChildren (std::vector<ParseTreeNode*>& out) noexcept
{
    detachNode (out, typeSpecifier);
    // Neither constructor sets the object; once assigned, for a call like `s.f(1)`, it is owned by
    // this node like the arguments.
    detachNode (out, object);
    detachNodes (out, arguments);
    GLSLExpression::detachChildren (out);
}

void GLSLFunctionCall::accept (GLSLNodeVisitor& visitor) { visitor.visitFunctionCall (*this); }
} // namespace kglsl
