// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/ScopeAwareRewriter.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <juce_core/juce_core.h>

namespace kglsl
{
// Tracks which names are visible while the tree is being copied. Visits that open a block push a
// copy of the innermost scope, let the children be rewritten and pop it again, so names entered
// inside vanish afterwards and outer entries are untouched. Declarations and parameters write to
// the scope on top, so each push needs its matching pop.
void ScopeAwareRewriter::pushScope()
{
    if (scopes.empty())
        scopes.emplace_back();
    else
        scopes.push_back (scopes.back());
}

void ScopeAwareRewriter::popScope()
{
    if (! scopes.empty())
        scopes.pop_back();
}

Scope& ScopeAwareRewriter::getScope()
{
    // The returned reference points into the vector, so a later push or pop can invalidate it;
    // fetch it again after rewriting children.
    if (scopes.empty())
        scopes.emplace_back();

    return scopes.back();
}

void ScopeAwareRewriter::visitCompoundStatement (GLSLCompoundStatement& node)
{
    pushScope();
    Rewriter::visitCompoundStatement (node);
    popScope();
}

void ScopeAwareRewriter::visitForStatement (GLSLForStatement& node)
{
    pushScope();
    Rewriter::visitForStatement (node);
    popScope();
}

void ScopeAwareRewriter::visitDeclarationStatement (GLSLDeclarationStatement& node)
{
    // Rewritten before its names are entered, so in `float x = x * 2.0;` the initializer still
    // sees the outer x.
    auto* copy = new GLSLDeclarationStatement (rewriteAs (node.declaration));

    if (auto* list = copy->declaration != nullptr ? copy->declaration->as<GLSLDeclarationList>() : nullptr)
    {
        auto& scope = getScope();

        for (auto* variable : list->variables)
        {
            if (variable == nullptr || variable->name == nullptr)
                continue;

            auto& entry = scope[variable->name->value];
            // The entry points at the visited statement, while its type text comes from the
            // rewritten copy.
            entry.declaration = &node;
            entry.setFromDeclaration (list->type, variable);
        }
    }

    result = copy;
}

void ScopeAwareRewriter::visitFunctionDefinition (GLSLFunctionDefinition& node)
{
    auto* prototype = rewriteAs (node.prototype);
    pushScope();

    if (prototype != nullptr)
    {
        auto& scope = getScope();

        for (auto* parameter : prototype->parameters)
        {
            if (parameter == nullptr)
                continue;

            if (parameter->variable == nullptr)
            {
                const auto where = node.prototype != nullptr && node.prototype->name != nullptr ? node.prototype->name->toString()
                                                                                                : std::string ("unnamed prototype");
                juce::Logger::outputDebugString ("Warning: unnamed parameter in " + juce::String (where));
                continue;
            }

            if (parameter->variable->name == nullptr)
                continue;

            auto& entry = scope[parameter->variable->name->value];
            entry.declaration = prototype;
            entry.setFromDeclaration (parameter->type, parameter->variable);
        }
    }

    // Runs while the parameter scope is on top; a compound body then pushes its own copy, in which
    // a local may shadow a parameter.
    auto* body = rewriteAs (node.body);
    popScope();
    result = new GLSLFunctionDefinition (prototype, body);
}
} // namespace kglsl
