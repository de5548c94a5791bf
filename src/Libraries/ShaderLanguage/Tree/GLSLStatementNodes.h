// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLNode.h"

#include <string>
#include <vector>

namespace kglsl
{
class GLSLDeclaration;
class GLSLExpression;
class GLSLTypeSpecifier;

/** Base of all statements. */
class GLSLStatement : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslStatement)

public:
    /** @see GLSLNode::getNodeType */
    int getNodeType() const override { return glslStatement; }

    /** True only for a braces block written as a statement of its own (it opens a scope). */
    bool newScope = false;

protected:
    explicit GLSLStatement (int symbolToUse) noexcept : GLSLNode (symbolToUse) {}
};

/** Base of every statement but the compound statement. */
class GLSLSimpleStatement : public GLSLStatement
{
    KGLSL_NODE_CLASS (GLSLStatement, glslSimpleStatement)

public:
    /** @see GLSLNode::getNodeType */
    int getNodeType() const override { return glslSimpleStatement; }

protected:
    explicit GLSLSimpleStatement (int symbolToUse) noexcept : GLSLStatement (symbolToUse) {}
};

/** The statements of a block or a switch body. */
class GLSLStatementList : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslStatementList)
    KGLSL_CONCRETE_NODE (glslStatementList)

public:
    /** An empty list; symbol 152. */
    GLSLStatementList();
    /** A list with its first statement, as the parser builds it; symbol 31. */
    explicit GLSLStatementList (GLSLStatement* firstStatement);
    ~GLSLStatementList() override;

    /** Appends a statement, taking ownership; null is ignored. */
    void addStatement (GLSLStatement* statement);

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    std::vector<GLSLStatement*> statements;
};

/** A braces block. */
class GLSLCompoundStatement : public GLSLStatement
{
    KGLSL_NODE_CLASS (GLSLStatement, glslCompoundStatement)
    KGLSL_CONCRETE_NODE (glslCompoundStatement)

public:
    /** Takes the statements (null for an empty block); symbol 24. */
    explicit GLSLCompoundStatement (GLSLStatementList* statementsToUse, bool opensNewScope = false);
    ~GLSLCompoundStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLStatementList* statements = nullptr;
};

/** A declaration inside a function body. */
class GLSLDeclarationStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslDeclarationStatement)
    KGLSL_CONCRETE_NODE (glslDeclarationStatement)

public:
    /** Takes the declaration; symbol 152. */
    explicit GLSLDeclarationStatement (GLSLDeclaration* declarationToUse);
    ~GLSLDeclarationStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLDeclaration* declaration = nullptr;
};

/** An expression followed by ';', or the empty statement. */
class GLSLExpressionStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslExpressionStatement)
    KGLSL_CONCRETE_NODE (glslExpressionStatement)

public:
    /** Takes the expression (null for `;`); symbol 33. */
    explicit GLSLExpressionStatement (GLSLExpression* expressionToUse);
    ~GLSLExpressionStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* expression = nullptr;
};

/** `if`, with an optional `else`. */
class GLSLSelectionStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslSelectionStatement)
    KGLSL_CONCRETE_NODE (glslSelectionStatement)

public:
    /** Takes the nodes (the else branch may be null); symbol 66. */
    GLSLSelectionStatement (GLSLExpression* conditionToUse, GLSLStatement* thenToUse, GLSLStatement* elseToUse);
    ~GLSLSelectionStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* condition = nullptr;
    GLSLStatement* thenStatement = nullptr;
    GLSLStatement* elseStatement = nullptr;
};

/** `switch (e) { ... }`. */
class GLSLSwitchStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslSwitchStatement)
    KGLSL_CONCRETE_NODE (glslSwitchStatement)

public:
    /** Takes the switched expression and the body (null for empty braces); symbol 70. */
    GLSLSwitchStatement (GLSLExpression* expressionToUse, GLSLStatementList* bodyToUse);
    ~GLSLSwitchStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* expression = nullptr;
    GLSLStatementList* body = nullptr;
};

/** `case value:` or `default:` inside a switch body. */
class GLSLCaseLabel : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslCaseLabel)
    KGLSL_CONCRETE_NODE (glslCaseLabel)

public:
    /** Takes the value; null makes a `default` label (symbol 69), else symbol 68. */
    explicit GLSLCaseLabel (GLSLExpression* valueToUse);
    ~GLSLCaseLabel() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLExpression* value = nullptr;
};

/** The condition of a while or for loop: an expression, or a declaration with initializer. */
class GLSLCondition : public GLSLNode
{
    KGLSL_NODE_CLASS (GLSLNode, glslCondition)
    KGLSL_CONCRETE_NODE (glslCondition)

public:
    /** A plain condition; symbol 152. */
    explicit GLSLCondition (GLSLExpression* expressionToUse);
    /** A declared condition (`bool b = f()`): takes the type and initializer, clones the name token. */
    GLSLCondition (GLSLTypeSpecifier* typeToUse, const Token* nameToken, GLSLExpression* initializer);
    ~GLSLCondition() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** The tested expression, or the declared variable's initializer. */
    GLSLExpression* expression = nullptr;
    GLSLTypeSpecifier* type = nullptr;
    StringGenericToken* name = nullptr;
};

/** `while (condition) body`. */
class GLSLWhileStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslWhileStatement)
    KGLSL_CONCRETE_NODE (glslWhileStatement)

public:
    /** Takes the nodes; symbol 67. */
    GLSLWhileStatement (GLSLCondition* conditionToUse, GLSLStatement* bodyToUse);
    ~GLSLWhileStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLCondition* condition = nullptr;
    GLSLStatement* body = nullptr;
};

/** `do body while (condition);`. */
class GLSLDoWhileStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslDoWhileStatement)
    KGLSL_CONCRETE_NODE (glslDoWhileStatement)

public:
    /** Takes the nodes; symbol 63. */
    GLSLDoWhileStatement (GLSLStatement* bodyToUse, GLSLExpression* conditionToUse);
    ~GLSLDoWhileStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    GLSLStatement* body = nullptr;
    GLSLExpression* condition = nullptr;
};

/** `for (init condition; increment) body`. */
class GLSLForStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslForStatement)
    KGLSL_CONCRETE_NODE (glslForStatement)

public:
    /** Takes the condition and increment (both may be null); `init` and `body` are set afterwards. Symbol 65. */
    GLSLForStatement (GLSLCondition* conditionToUse, GLSLExpression* incrementToUse);
    ~GLSLForStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    /** An expression statement (possibly empty) or a declaration statement. */
    GLSLSimpleStatement* init = nullptr;
    GLSLCondition* condition = nullptr;
    GLSLExpression* increment = nullptr;
    GLSLStatement* body = nullptr;
};

/** `break`, `continue`, `discard` or `return`; the keyword is told by the node's symbol. */
class GLSLJumpStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslJumpStatement)
    KGLSL_CONCRETE_NODE (glslJumpStatement)

public:
    /**
        Clones the keyword token (null for a `return` with a value) and takes the value;
        the symbol is the keyword's, or 74 (`return`) without keyword.
    */
    GLSLJumpStatement (const Token* keywordToken, GLSLExpression* valueToUse);
    ~GLSLJumpStatement() override;

    /** @see ParseTreeNode::detachChildren */
    void detachChildren (std::vector<ParseTreeNode*>& out) noexcept override;

    Token* keyword = nullptr;
    GLSLExpression* value = nullptr;
};

/** GLSL text that the printers copy unchanged; made only by code. */
class GLSLRawCodeStatement : public GLSLSimpleStatement
{
    KGLSL_NODE_CLASS (GLSLSimpleStatement, glslRawCodeStatementClassBit)

public:
    /** A statement of the given text; symbol 152. */
    explicit GLSLRawCodeStatement (std::string text);

    /** 35, the code of GLSLSimpleStatement. */
    int getNodeType() const override { return glslSimpleStatement; }
    /** @see GLSLNode::accept */
    void accept (GLSLNodeVisitor& visitor) override;

    std::string code;
};
} // namespace kglsl
