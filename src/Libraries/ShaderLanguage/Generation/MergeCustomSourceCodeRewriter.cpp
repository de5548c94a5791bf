// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/MergeCustomSourceCodeRewriter.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Rewriting/ConstantValue.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Copies a struct's tree and adds the declarations of customUnit to the copy. The struct's nodes
// and the unit's nodes pass through this same rewriter, so the iChannelResolution renaming applies
// to both. Copied members belong to the new struct, while the nodes behind customVariables are
// held by keep, which has to live as long as that table is read.
void MergeCustomSourceCodeRewriter::visitPostfixExpression (GLSLPostfixExpression& node)
{
    auto* index = node.index != nullptr ? node.index->as<GLSLPrimaryExpression>() : nullptr;

    // Just a bare integer literal matches: iChannelResolution[2] becomes iChannelResolution2,
    // while iChannelResolution[i] falls through to the ordinary copy below.
    if (index != nullptr && index->expression == nullptr && index->symbol == glslSymbols::intConstant && nodeToString (node.operand) == "iChannelResolution")
    {
        result = makeIdentifierExpression ("iChannelResolution" + nodeToString (index));
        return;
    }

    Rewriter::visitPostfixExpression (node);
}

void MergeCustomSourceCodeRewriter::visitStructSpecifier (GLSLStructSpecifier& node)
{
    auto* declarations = rewriteAs (node.declarations);

    // A struct without members still needs a list, because the custom members are appended to it
    // below.
    if (declarations == nullptr)
        declarations = new GLSLStructDeclarationList (nullptr);

    auto* merged = new GLSLStructSpecifier (node.token, node.name, declarations, node.baseName);
    merged->qualifier = rewriteAs (node.qualifier);
    merged->arraySize = rewriteAs (node.arraySize);
    merged->isArray = merged->arraySize != nullptr;
    merged->precision = rewriteAs (node.precision);

    for (const auto& [type, variable] : customUnit.variables)
    {
        if (type == nullptr || variable == nullptr)
            continue;

        const bool isUniform = type->qualifier != nullptr && type->qualifier->storage != nullptr && type->qualifier->storage->token != nullptr && type->qualifier->storage->token->symbol == glslSymbols::uniformKeyword;

        if (isUniform)
        {
            // `uniform` is not repeated inside the struct.
            auto* memberType = new GLSLTypeSpecifier (type->token, rewriteAs (type->precision), type->isArray, rewriteAs (type->arraySize));
            auto* member = new GLSLVariable (variable->name, variable->isArray, rewriteAs (variable->arraySize), nullptr, variable->semantic);
            declarations->addDeclaration (new GLSLDeclarationList (memberType, member));
            continue;
        }

        // The copies stay in unique_ptrs until the table accepts them. When addVariable returns
        // false they are freed at the end of this pass, and keep is left as it was.
        std::unique_ptr<GLSLTypeSpecifier> globalType (rewriteAs (type));
        std::unique_ptr<GLSLVariable> global (rewriteAs (variable));

        if (customVariables.addVariable (globalType.get(), global.get()))
        {
            keep.emplace_back (globalType.release());
            keep.emplace_back (global.release());
        }
    }

    // A function whose rewrite yields null adds no member.
    for (auto* function : customUnit.getFunctionDefinitions())
        if (auto* member = rewriteAs (function))
            declarations->addDeclaration (member);

    result = merged;
}
} // namespace kglsl
