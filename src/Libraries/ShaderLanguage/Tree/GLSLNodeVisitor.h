// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace kglsl
{
// Forward-declares the node classes and defines the abstract interface through which passes reach
// them. A pass calls accept on a node, the node calls back the operation for its class with itself
// as the argument, and the pass decides there whether to go on into the children. The operations
// take references, so these declarations are enough and the header needs no node definitions; code
// that reads a node's fields must include them itself. Because the operations are pure virtual, a
// new one has to be implemented or inherited by each visitor that is to be instantiated.
class GLSLCompoundStatement;
class GLSLRawCodeStatement;
class GLSLWhileStatement;
class GLSLSwitchStatement;
class GLSLSelectionStatement;
class GLSLJumpStatement;
class GLSLForStatement;
class GLSLExpressionStatement;
class GLSLDoWhileStatement;
class GLSLDeclarationStatement;
class GLSLCaseLabel;
class GLSLStatementList;
class GLSLFunctionCall;
class GLSLExpressionList;
class GLSLConditionalExpression;
class GLSLAssignmentExpression;
class GLSLBinaryExpression;
class GLSLUnaryExpression;
class GLSLPostfixExpression;
class GLSLPrimaryExpression;
class GLSLStructSpecifier;
class GLSLTypeSpecifier;
class GLSLTypeQualifier;
class GLSLStorageQualifier;
class GLSLPrecisionQualifier;
class GLSLParameterQualifier;
class GLSLLayoutQualifier;
class GLSLInterpolationQualifier;
class GLSLFunctionPrototype;
class GLSLParameter;
class GLSLVariable;
class GLSLCondition;
class GLSLFunctionDeclaration;
class GLSLFieldDeclaration;
class GLSLStructDeclarationList;
class GLSLDeclarationList;
class GLSLFunctionDefinition;
class GLSLTranslation;

/**
    The double-dispatch interface of every pass over a GLSL syntax tree: one operation per
    concrete node class. GLSLNode::accept calls the operation of the node's own class.
    Read-only passes derive from DefaultVisitor, which walks every child.
*/
class GLSLNodeVisitor
{
public:
    // Virtual, so that a visitor can be deleted through a pointer to this interface.
    virtual ~GLSLNodeVisitor() = default;

    virtual void visitCompoundStatement (GLSLCompoundStatement& node) = 0;
    // A raw code statement shares its type code with its base class, so getNodeType cannot tell it
    // apart; this separate operation can.
    virtual void visitRawCodeStatement (GLSLRawCodeStatement& node) = 0;
    virtual void visitWhileStatement (GLSLWhileStatement& node) = 0;
    virtual void visitSwitchStatement (GLSLSwitchStatement& node) = 0;
    virtual void visitSelectionStatement (GLSLSelectionStatement& node) = 0;
    virtual void visitJumpStatement (GLSLJumpStatement& node) = 0;
    virtual void visitForStatement (GLSLForStatement& node) = 0;
    virtual void visitExpressionStatement (GLSLExpressionStatement& node) = 0;
    virtual void visitDoWhileStatement (GLSLDoWhileStatement& node) = 0;
    virtual void visitDeclarationStatement (GLSLDeclarationStatement& node) = 0;
    // Serves `default` as well as `case`: the value is null for `default`.
    virtual void visitCaseLabel (GLSLCaseLabel& node) = 0;
    // GLSLPrettyPrinterVisitor does not override this one and relies on the inherited walk over
    // the statements.
    virtual void visitStatementList (GLSLStatementList& node) = 0;
    virtual void visitFunctionCall (GLSLFunctionCall& node) = 0;
    virtual void visitExpressionList (GLSLExpressionList& node) = 0;
    virtual void visitConditionalExpression (GLSLConditionalExpression& node) = 0;
    virtual void visitAssignmentExpression (GLSLAssignmentExpression& node) = 0;
    virtual void visitBinaryExpression (GLSLBinaryExpression& node) = 0;
    virtual void visitUnaryExpression (GLSLUnaryExpression& node) = 0;
    virtual void visitPostfixExpression (GLSLPostfixExpression& node) = 0;
    virtual void visitPrimaryExpression (GLSLPrimaryExpression& node) = 0;
    // The type of a declaration list may be a struct specifier; its accept then arrives here and
    // not at visitTypeSpecifier.
    virtual void visitStructSpecifier (GLSLStructSpecifier& node) = 0;
    virtual void visitTypeSpecifier (GLSLTypeSpecifier& node) = 0;
    virtual void visitTypeQualifier (GLSLTypeQualifier& node) = 0;
    virtual void visitStorageQualifier (GLSLStorageQualifier& node) = 0;
    virtual void visitPrecisionQualifier (GLSLPrecisionQualifier& node) = 0;
    virtual void visitParameterQualifier (GLSLParameterQualifier& node) = 0;
    virtual void visitLayoutQualifier (GLSLLayoutQualifier& node) = 0;
    virtual void visitInterpolationQualifier (GLSLInterpolationQualifier& node) = 0;
    virtual void visitFunctionPrototype (GLSLFunctionPrototype& node) = 0;
    virtual void visitParameter (GLSLParameter& node) = 0;
    virtual void visitVariable (GLSLVariable& node) = 0;
    // Covers both a plain expression and the declaring form, such as `bool b = f()`.
    virtual void visitCondition (GLSLCondition& node) = 0;
    virtual void visitFunctionDeclaration (GLSLFunctionDeclaration& node) = 0;
    virtual void visitFieldDeclaration (GLSLFieldDeclaration& node) = 0;
    virtual void visitStructDeclarationList (GLSLStructDeclarationList& node) = 0;
    virtual void visitDeclarationList (GLSLDeclarationList& node) = 0;
    virtual void visitFunctionDefinition (GLSLFunctionDefinition& node) = 0;
    virtual void visitTranslation (GLSLTranslation& node) = 0;
};
} // namespace kglsl
