// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLNode.h"

#include <vector>

namespace kglsl
{
class GLSLTypeSpecifier;

/** Base of the expressions; `token` is the expression's own token (its meaning depends on the class). */
class GLSLExpression : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslExpression)

public:
    ~GLSLExpression() override;

    /** @see GLSLNode::getNodeType */
    int getNodeType() const override { return glslExpression; }

    /** The expression's own token (owned), or null. */
    Token* token = nullptr;

protected:
    /** An expression around a clone of the token, taking its symbol (152 for none). */
    explicit GLSLExpression (const Token* tokenToClone);
    /** An expression of the given symbol that owns the given token already. */
    GLSLExpression (int symbolToUse, Token* ownedToken) noexcept;
};

/** An identifier, a constant, `true` / `false`, or a parenthesised expression. */
class GLSLPrimaryExpression : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslPrimaryExpression)
    KGLSL_CONCRETE_NODE (glslPrimaryExpression)

public:
    /** A primary expression of the token (cloned). */
    explicit GLSLPrimaryExpression (const Token* tokenToClone);
    /** A parenthesised expression: the "(" token (cloned) and the inner expression (taken over). */
    GLSLPrimaryExpression (const Token* tokenToClone, GLSLExpression* inner);
    ~GLSLPrimaryExpression() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The inner expression; set exactly when the expression is parenthesised. */
    GLSLExpression* expression = nullptr;
};

/** Indexing (`[`), field selection (`.`), or postfix `++` / `--`. */
class GLSLPostfixExpression : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslPostfixExpression)
    KGLSL_CONCRETE_NODE (glslPostfixExpression)

public:
    /** operand[index], with a bare "[" token. */
    GLSLPostfixExpression (GLSLExpression* operandToUse, GLSLExpression* indexToUse);
    /** operand.field, with a bare "." token; the field is kept only when it is a name token. */
    GLSLPostfixExpression (GLSLExpression* operandToUse, const Token* fieldToken);
    /** operand++ or operand--: the operator token is cloned. */
    GLSLPostfixExpression (const Token* operatorToken, GLSLExpression* operandToUse);
    ~GLSLPostfixExpression() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* operand = nullptr;
    /** The selected field (FIELD-SELECTION or identifier), or null. */
    StringGenericToken* field = nullptr;
    /** The index, or null. */
    GLSLExpression* index = nullptr;
};

/** A prefix operator: `++`, `--`, `+`, `-`, `!` or `~`. */
class GLSLUnaryExpression : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslUnaryExpression)
    KGLSL_CONCRETE_NODE (glslUnaryExpression)

public:
    /** Clones the operator token and takes the operand. */
    GLSLUnaryExpression (const Token* operatorToken, GLSLExpression* operandToUse);
    ~GLSLUnaryExpression() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* operand = nullptr;
};

/** A binary operator between two expressions. */
class GLSLBinaryExpression : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslBinaryExpression)
    KGLSL_CONCRETE_NODE (glslBinaryExpression)

public:
    /** Clones the operator token and takes both operands. */
    GLSLBinaryExpression (const Token* operatorToken, GLSLExpression* leftToUse, GLSLExpression* rightToUse);
    ~GLSLBinaryExpression() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* left = nullptr;
    GLSLExpression* right = nullptr;
};

/** `=` or a compound assignment. */
class GLSLAssignmentExpression : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslAssignmentExpression)
    KGLSL_CONCRETE_NODE (glslAssignmentExpression)

public:
    /** Clones the operator token and takes both sides. */
    GLSLAssignmentExpression (const Token* operatorToken, GLSLExpression* leftToUse, GLSLExpression* rightToUse);
    ~GLSLAssignmentExpression() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* left = nullptr;
    GLSLExpression* right = nullptr;
};

/** `c ? a : b`; no token, symbol 152. */
class GLSLConditionalExpression : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslConditionalExpression)
    KGLSL_CONCRETE_NODE (glslConditionalExpression)

public:
    /** Takes the three expressions. */
    GLSLConditionalExpression (GLSLExpression* conditionToUse, GLSLExpression* ifTrueToUse, GLSLExpression* ifFalseToUse);
    ~GLSLConditionalExpression() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* condition = nullptr;
    GLSLExpression* ifTrue = nullptr;
    GLSLExpression* ifFalse = nullptr;
};

/** The comma operator `a, b, c`. */
class GLSLExpressionList : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslExpressionList)
    KGLSL_CONCRETE_NODE (glslExpressionList)

public:
    /** An empty list without token; symbol 152 (the form of copies). */
    GLSLExpressionList();
    /** An empty list with a clone of the "," token, as parsed; symbol 31. */
    explicit GLSLExpressionList (const Token* commaToken);
    ~GLSLExpressionList() override;

    /** Appends an expression, taking ownership; null is ignored. */
    void addExpression (GLSLExpression* expression);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    std::vector<GLSLExpression*> expressions;
};

/** A call of a function, of a member function with an object, or of a type constructor. */
class GLSLFunctionCall : public GLSLExpression
{
    KGLSL_NODE_CLASS (GLSLExpression, glslFunctionCall)
    KGLSL_CONCRETE_NODE (glslFunctionCall)

public:
    /** A call of the named function: `token` and `name` are clones of the name token. */
    explicit GLSLFunctionCall (const Token* nameToken);
    /** A constructor call of the type (taken over); no token, symbol 152. */
    explicit GLSLFunctionCall (GLSLTypeSpecifier* constructedType);
    ~GLSLFunctionCall() override;

    /** Appends an argument, taking ownership; null is ignored. */
    void addArgument (GLSLExpression* argument);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The called function's name; null for a constructor call. */
    StringGenericToken* name = nullptr;
    /** The constructed type of a constructor call (`vec4(...)`), else null. */
    GLSLTypeSpecifier* typeSpecifier = nullptr;
    /** The object of a call written `s.f(1)`, else null. */
    GLSLExpression* object = nullptr;
    /** The arguments in order; empty for f() and f(void). */
    std::vector<GLSLExpression*> arguments;
};
} // namespace kglsl
