// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Generation/StructRewriter.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Rebuilds the struct under a new name token. The model's own struct, recognised by its name,
// takes its members from buildInstanceMembers, which calls back into this rewriter for types and
// variables.
void StructRewriter::visitStructSpecifier (GLSLStructSpecifier& node)
{
    auto* instantiated = model.declaration != nullptr ? model.declaration->name : nullptr;
    const bool isInstantiated = node.name != nullptr && instantiated != nullptr && node.name->toString() == instantiated->toString();

    GLSLStructDeclarationList* members = nullptr;
    std::string name = node.name != nullptr ? node.name->value : std::string();

    if (isInstantiated)
    {
        // Instance 3 of `Light` becomes `Light_3`.
        name += "_" + std::to_string (instanceNumber);
        members = model.buildInstanceMembers (*this, key);
    }
    else
    {
        members = rewriteAs (node.declarations);
    }

    const Token structKeyword (glslSymbols::structKeyword);
    // An unnamed struct has no token to take the symbol from, so it falls back to the identifier
    // symbol with an empty name.
    const StringGenericToken nameToken (node.name != nullptr ? node.name->symbol : glslSymbols::identifier, name);
    auto* copy = new GLSLStructSpecifier (&structKeyword, &nameToken, members, nullptr);
    copy->qualifier = rewriteAs (node.qualifier);
    copy->arraySize = rewriteAs (node.arraySize);
    copy->precision = rewriteAs (node.precision);
    copy->isArray = copy->arraySize != nullptr;
    result = copy;
}

void StructRewriter::visitDeclarationList (GLSLDeclarationList&)
{
    // Members of the instance don't pass through here, since buildInstanceMembers creates their
    // declaration lists itself.
    result = nullptr;
}
} // namespace kglsl
