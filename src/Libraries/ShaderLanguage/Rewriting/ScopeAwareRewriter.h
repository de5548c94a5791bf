// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"
#include "Libraries/ShaderLanguage/Rewriting/VariableInfo.h"

#include <vector>

namespace kglsl
{
/**
    A rewriter that keeps a stack of name scopes following the block structure of the tree
    it rewrites, so that an override can ask what a name refers to where it occurs. Blocks,
    for statements and function definitions open a scope; declaration statements and
    parameters enter their names into the innermost one.

    The owner pushes the outermost scope before rewriting; a nested scope starts as a copy
    of the one around it, so it sees every outer name and may shadow it.
*/
class ScopeAwareRewriter : public Rewriter
{
public:
    /** Pushes, rewrites the default copy, pops. */
    void visitCompoundStatement (GLSLCompoundStatement& node) override;
    /** Pushes, rewrites the default copy, pops. */
    void visitForStatement (GLSLForStatement& node) override;
    /** The default copy; then each declared variable is entered into the innermost scope. */
    void visitDeclarationStatement (GLSLDeclarationStatement& node) override;
    /**
        Rewrites the prototype, pushes a scope holding the parameters, rewrites the body and
        pops. A parameter without declarator writes a debug trace line and is skipped.
    */
    void visitFunctionDefinition (GLSLFunctionDefinition& node) override;

    /** Appends a copy of the innermost scope (an empty scope when there is none). */
    void pushScope();
    /** Discards the innermost scope. */
    void popScope();
    /** The innermost scope; one is pushed when the stack is empty. */
    Scope& getScope();

    /** The scopes, outermost first. */
    std::vector<Scope> scopes;
};
} // namespace kglsl
