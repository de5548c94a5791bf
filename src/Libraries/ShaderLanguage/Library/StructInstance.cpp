// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/StructInstance.h"

#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <ostream>

namespace kglsl
{
StructInstance::StructInstance (StructModel* modelToUse, GLSLStructSpecifier* structSpecifierToUse) noexcept
    : model (modelToUse), structSpecifier (structSpecifierToUse)
{
}

StructInstance::~StructInstance()
{
    // Deleting null does nothing, so an absent specifier or an empty list entry needs no test
    // here, unlike in the print methods. Since each pointer is deleted once per place it occurs, a
    // node may sit in only one of these places.
    delete structSpecifier;

    for (auto* function : functions)
        delete function;

    for (auto* declaration : declarations)
        delete declaration;
}

std::string StructInstance::getStructName() const
{
    // A specifier may exist without a name, so both pointers are tested before the name token is
    // read.
    if (structSpecifier == nullptr || structSpecifier->name == nullptr)
        return {};

    return structSpecifier->name->value;
}

void StructInstance::printStructSpecifier (std::ostream& out) const
{
    if (structSpecifier == nullptr)
        return;

    // GLSL ends a struct definition with a semicolon, which is added here after the node's own
    // text.
    structSpecifier->printGLSL (out);
    out << ";" << std::endl;
}

void StructInstance::printFunctions (std::ostream& out) const
{
    for (auto* function : functions)
    {
        if (function == nullptr)
            continue;

        function->printGLSL (out);
        out << std::endl;
    }
}

void StructInstance::printDeclarations (std::ostream& out) const
{
    for (auto* declaration : declarations)
    {
        if (declaration == nullptr)
            continue;

        declaration->printGLSL (out);
        out << std::endl;
    }
}

void StructInstance::print (std::ostream& out) const
{
    // The struct comes first because GLSL needs a type to be declared before a function signature
    // can name it.
    printStructSpecifier (out);
    printFunctions (out);
    printDeclarations (out);
}
} // namespace kglsl
