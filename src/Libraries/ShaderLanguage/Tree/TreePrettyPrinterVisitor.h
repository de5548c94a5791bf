// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLPrettyPrinterVisitor.h"

namespace kglsl
{
/**
    Shows the structure of a GLSL syntax tree: every node starts a line, indented by its depth,
    with its kind name and a blank ("expression-statement "), followed by the node's own text
    as the GLSL printer writes it; child nodes start their own lines one level deeper.

    @code
    std::ostringstream listing;
    TreePrettyPrinterVisitor printer (&listing);
    translation->accept (printer);   // "\ntranslation \n  function-definition ..."
    @endcode
*/
class TreePrettyPrinterVisitor : public GLSLPrettyPrinterVisitor
{
public:
    /** A printer writing to the stream, which must outlive it; level 0, no line started. */
    explicit TreePrettyPrinterVisitor (std::ostream* output) noexcept : GLSLPrettyPrinterVisitor (output) {}

    /** Each visit prints its node's line and text as the class description says.
        @see GLSLNodeVisitor */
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
    /** Shown as "function-definition", like a definition. */
    void visitFunctionDeclaration (GLSLFunctionDeclaration& node) override;
    void visitFieldDeclaration (GLSLFieldDeclaration& node) override;
    void visitStructDeclarationList (GLSLStructDeclarationList& node) override;
    void visitDeclarationList (GLSLDeclarationList& node) override;
    void visitFunctionDefinition (GLSLFunctionDefinition& node) override;
    void visitTranslation (GLSLTranslation& node) override;
};
} // namespace kglsl
