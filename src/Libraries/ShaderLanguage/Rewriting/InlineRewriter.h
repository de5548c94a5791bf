// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLExpression;

/**
    Replaces uses of names by expressions in a copy of a tree: a primary expression whose
    name token is a key of `substitutions` becomes a fresh rewrite of the mapped expression.
    Names in declarations, field selections and function calls are other tokens and stay.

    @code
    InlineRewriter inliner;
    inliner.substitutions["i"].reset (literalFromText ("2"));
    std::unique_ptr<GLSLNode> body (inliner.rewrite (loopBody));   // a[i] + i  ->  a[2] + 2
    @endcode

    A mapped expression that uses its own name again is copied once, not expanded without end.
*/
class InlineRewriter : public Rewriter
{
public:
    void visitPrimaryExpression (GLSLPrimaryExpression& node) override;

    /** Name -> the expression that replaces its uses; the map owns the expressions. */
    std::map<std::string, std::unique_ptr<GLSLExpression>> substitutions;

private:
    std::vector<std::string> expanding;
};
} // namespace kglsl
