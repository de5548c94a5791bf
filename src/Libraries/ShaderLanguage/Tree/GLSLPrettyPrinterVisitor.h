// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/PrettyPrinterVisitor.h"

namespace kglsl
{
class GLSLNode;
class GLSLStatement;
class GLSLTypeSpecifier;

/**
    Writes a GLSL syntax tree as GLSL text: two blanks per level, braces at the level of the
    statement that owns the block, every statement and declaration ending its line, and one
    empty line after every function definition. Printing never changes the tree.

    @code
    std::ostringstream text;
    GLSLPrettyPrinterVisitor printer (&text);
    translation->accept (printer);
    @endcode
    @see nodeToString
*/
class GLSLPrettyPrinterVisitor : public PrettyPrinterVisitor
{
public:
    /** A printer on the caller's stream at level 0. */
    explicit GLSLPrettyPrinterVisitor (std::ostream* output) noexcept : PrettyPrinterVisitor (output) {}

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

    /** Prints a statement one level deeper unless it is a compound statement; nothing for null. */
    void printSubStatement (GLSLStatement* statement);

protected:
    /** "{", a line break, the contents one level deeper, then "}" (no line break). */
    void printBlock (GLSLNode* contents);

    /** The nodes separated by ", ". */
    template <typename NodeList>
    void printCommaSeparated (const NodeList& nodes)
    {
        bool first = true;

        for (auto* node : nodes)
        {
            if (node == nullptr)
                continue;

            if (! first)
                write (", ");

            first = false;
            visitChild (node);
        }
    }

private:
    // The type of the precision declaration being printed, which takes the "precision " keyword.
    GLSLTypeSpecifier* precisionDeclarationType = nullptr;
};
} // namespace kglsl
