// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/InlineRewriter.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <algorithm>

namespace kglsl
{
// Substitutes names during the copy: a mapped name yields a rewrite of its expression, and other
// primary expressions go to the base class.
void InlineRewriter::visitPrimaryExpression (GLSLPrimaryExpression& node)
{
    auto* name = node.token != nullptr ? node.token->as<StringGenericToken>() : nullptr;
    auto found = name != nullptr ? substitutions.find (name->value) : substitutions.end();

    if (found == substitutions.end() || found->second == nullptr || std::find (expanding.begin(), expanding.end(), name->value) != expanding.end())
    {
        Rewriter::visitPrimaryExpression (node);
        return;
    }

    // While a name is listed here its uses are copied unchanged, so mapping i to i + 1 yields i +
    // 1 and stops.
    expanding.push_back (name->value);
    result = rewrite (found->second.get());
    expanding.pop_back();
}
} // namespace kglsl
