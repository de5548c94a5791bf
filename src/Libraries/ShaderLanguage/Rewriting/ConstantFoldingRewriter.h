// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"

namespace kglsl
{
/**
    Folds constants in a copy of a tree, from the leaves up: arithmetic and comparisons on
    literals are computed, `x * 1`, `x + 0` and their kin become `x`, conditions on a bool
    literal keep only their chosen branch (an `if (false)` without else disappears), and
    parentheses around a single name or literal are dropped.

    Integer arithmetic wraps in 32 bits; a division by a zero literal, the quotient of the
    most negative int by -1, and float results that are not finite or that the literal text
    cannot hold exactly stay unfolded. Reports nothing.

    @code
    ConstantFoldingRewriter folder;
    std::unique_ptr<GLSLNode> folded (folder.rewrite (function));
    @endcode
*/
class ConstantFoldingRewriter : public Rewriter
{
public:
    void visitSelectionStatement (GLSLSelectionStatement& node) override;
    void visitConditionalExpression (GLSLConditionalExpression& node) override;
    void visitBinaryExpression (GLSLBinaryExpression& node) override;
    void visitUnaryExpression (GLSLUnaryExpression& node) override;
    void visitPrimaryExpression (GLSLPrimaryExpression& node) override;
};
} // namespace kglsl
