// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLNodeVisitor.h"

#include <vector>

namespace kglsl
{
class GLSLNode;
class Token;
class StringGenericToken;

/**
    The base of every tree transformation: a visit of a node produces a new node, by default
    a deep copy whose children are rewritten by the same rewriter and whose tokens are
    clones. A transformation overrides the visits of the node classes it changes and
    inherits the copy for the others. The visited tree is never changed; the product belongs
    to the caller of rewrite.

    @code
    Rewriter copier;
    std::unique_ptr<GLSLNode> copy (copier.rewrite (translation));   // prints as the source
    @endcode

    A visit that produces nothing makes the node disappear: its parent gets a null child, or
    a null element in a list, which printers and later rewriters treat as absent.
*/
class Rewriter : public GLSLNodeVisitor
{
public:
    Rewriter() = default;
    ~Rewriter() override;

    Rewriter (const Rewriter&) = delete;
    Rewriter& operator= (const Rewriter&) = delete;

    /** The rewritten node, owned by the caller; null for null and for a node that disappears. */
    GLSLNode* rewrite (GLSLNode* node);

    /**
        The rewritten node as a NodeClass, owned by the caller. A product of another class
        cannot stand in the parent's field: it is destroyed and null is returned.
    */
    template <typename NodeClass>
    NodeClass* rewriteAs (NodeClass* node)
    {
        auto* product = rewrite (node);

        if (product == nullptr)
            return nullptr;

        if (auto* typed = product->template as<NodeClass>())
            return typed;

        destroy (product);
        return nullptr;
    }

    /** Sets target to the rewrites of the source's elements, in order; null results stay as null elements. */
    template <typename NodeClass>
    void rewriteAll (std::vector<NodeClass*>& target, const std::vector<NodeClass*>& source)
    {
        target.resize (source.size());

        for (size_t i = 0; i < source.size(); ++i)
            target[i] = rewriteAs (source[i]);
    }

    void visitCompoundStatement (GLSLCompoundStatement& node) override;
    void visitRawCodeStatement (GLSLRawCodeStatement& node) override;
    void visitWhileStatement (GLSLWhileStatement& node) override;
    void visitSwitchStatement (GLSLSwitchStatement& node) override;
    void visitSelectionStatement (GLSLSelectionStatement& node) override;
    void visitJumpStatement (GLSLJumpStatement& node) override;
    /** Rewrites init, then increment, condition and body. */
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
    /** Rewrites body, then prototype. */
    void visitFunctionDefinition (GLSLFunctionDefinition& node) override;
    void visitTranslation (GLSLTranslation& node) override;

    /** A clone of the token, or null. */
    static Token* cloneToken (const Token* token);
    /** A clone of a name token; null when there is none or it is no StringGenericToken. */
    static StringGenericToken* cloneName (const Token* token);

protected:
    /** Deletes a node (with its subtree); null is ignored. */
    static void destroy (GLSLNode* node) noexcept;

    /** The node produced by the visit that just ran, or null; rewrite takes it out. */
    GLSLNode* result = nullptr;
};
} // namespace kglsl
