// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLNodeVisitor.h"

namespace kglsl
{
class GLSLNode;

/**
    A visitor that walks every child of every node in a fixed order and does nothing else;
    passes override the node classes they care about and call the default to keep walking.

    @code
    struct NameCollector : DefaultVisitor
    {
        void visitPrimaryExpression (GLSLPrimaryExpression& node) override
        {
            names.push_back (tokenText (node.token));
            DefaultVisitor::visitPrimaryExpression (node);
        }
        std::vector<std::string> names;
    };
    @endcode
*/
class DefaultVisitor : public GLSLNodeVisitor
{
public:
    /** Lets the node accept this visitor; does nothing for null. */
    void visitChild (GLSLNode* node);

    void visitCompoundStatement (GLSLCompoundStatement& node) override;
    void visitRawCodeStatement (GLSLRawCodeStatement& node) override;
    void visitWhileStatement (GLSLWhileStatement& node) override;
    void visitSwitchStatement (GLSLSwitchStatement& node) override;
    void visitSelectionStatement (GLSLSelectionStatement& node) override;
    void visitJumpStatement (GLSLJumpStatement& node) override;
    void visitForStatement (GLSLForStatement& node) override;
    void visitExpressionStatement (GLSLExpressionStatement& node) override;
    void visitDoWhileStatement (GLSLDoWhileStatement& node) override;
    void visitDeclarationStatement (GLSLDeclarationStatement& node) override;
    void visitCaseLabel (GLSLCaseLabel& node) override;
    void visitStatementList (GLSLStatementList& node) override;
    void visitFunctionCall (GLSLFunctionCall& node) override;
    void visitExpressionList (GLSLExpressionList& node) override;
    void visitConditionalExpression (GLSLConditionalExpression& node) override;
    void visitAssignmentExpression (GLSLAssignmentExpression& node) override;
    void visitBinaryExpression (GLSLBinaryExpression& node) override;
    void visitUnaryExpression (GLSLUnaryExpression& node) override;
    void visitPostfixExpression (GLSLPostfixExpression& node) override;
    void visitPrimaryExpression (GLSLPrimaryExpression& node) override;
    void visitStructSpecifier (GLSLStructSpecifier& node) override;
    void visitTypeSpecifier (GLSLTypeSpecifier& node) override;
    void visitTypeQualifier (GLSLTypeQualifier& node) override;
    void visitStorageQualifier (GLSLStorageQualifier& node) override;
    void visitPrecisionQualifier (GLSLPrecisionQualifier& node) override;
    void visitParameterQualifier (GLSLParameterQualifier& node) override;
    void visitLayoutQualifier (GLSLLayoutQualifier& node) override;
    void visitInterpolationQualifier (GLSLInterpolationQualifier& node) override;
    void visitFunctionPrototype (GLSLFunctionPrototype& node) override;
    void visitParameter (GLSLParameter& node) override;
    void visitVariable (GLSLVariable& node) override;
    void visitCondition (GLSLCondition& node) override;
    void visitFunctionDeclaration (GLSLFunctionDeclaration& node) override;
    void visitFieldDeclaration (GLSLFieldDeclaration& node) override;
    void visitStructDeclarationList (GLSLStructDeclarationList& node) override;
    void visitDeclarationList (GLSLDeclarationList& node) override;
    void visitFunctionDefinition (GLSLFunctionDefinition& node) override;
    void visitTranslation (GLSLTranslation& node) override;

protected:
    DefaultVisitor() = default;
};
} // namespace kglsl
