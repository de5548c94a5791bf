// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Rewriting/VariableInfo.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Fills name records from declarations, one at a time or for a struct's member variables.
bool VariableInfo::setFromDeclaration (const GLSLTypeSpecifier* type, const GLSLVariable* variable)
{
    typeName = type != nullptr ? tokenText (type->token) : std::string();
    // Either spelling counts: `float[2] a` sets the flag through the type, `float a[2]` through
    // the variable.
    isArray = (type != nullptr && type->isArray) || (variable != nullptr && variable->isArray);
    return isArray;
}

void declareMembers (const GLSLStructSpecifier& structSpecifier, Scope& scope)
{
    if (structSpecifier.declarations == nullptr)
        return;

    for (auto* member : structSpecifier.declarations->declarations)
    {
        auto* list = member != nullptr ? member->as<GLSLDeclarationList>() : nullptr;

        if (list == nullptr)
            continue;

        for (auto* variable : list->variables)
        {
            if (variable == nullptr || variable->name == nullptr)
                continue;

            auto& entry = scope[variable->name->value];
            // The cast is needed because the field is a non-const pointer; nothing is modified
            // here.
            entry.declaration = const_cast<GLSLStructSpecifier*> (&structSpecifier);
            // Evaluated per variable: `float weights[4], gain;` marks weights as an array and gain
            // not, both with typeName "float".
            entry.setFromDeclaration (list->type, variable);
        }
    }
}
} // namespace kglsl
