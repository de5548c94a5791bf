// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"

#include <memory>
#include <vector>

namespace kglsl
{
class SourceFile;
class VariableTable;

/**
    Merges compiled custom source code into a copy of a struct: the code's `uniform`
    variables become members (without `uniform`), its functions become member functions, and
    its other global variables go to the merged model's custom variables. In the code,
    `iChannelResolution[k]` with an integer literal k becomes the name iChannelResolutionk,
    so that the array can be given as separate members.
*/
class MergeCustomSourceCodeRewriter : public Rewriter
{
public:
    /**
        A rewriter merging the compiled unit (not owned) into the struct it rewrites; custom
        variables are added to the table, and the nodes they consist of to `keep`, which owns them.
    */
    MergeCustomSourceCodeRewriter (SourceFile& customUnit, VariableTable& customVariables, std::vector<std::unique_ptr<GLSLNode>>& keep) noexcept
        : customUnit (customUnit), customVariables (customVariables), keep (keep)
    {
    }

    void visitPostfixExpression (GLSLPostfixExpression& node) override;
    void visitStructSpecifier (GLSLStructSpecifier& node) override;

    /** The compiled custom code. */
    SourceFile& customUnit;
    /** The merged model's custom variables. */
    VariableTable& customVariables;
    /** Owner of the custom variables' nodes. */
    std::vector<std::unique_ptr<GLSLNode>>& keep;
};
} // namespace kglsl
