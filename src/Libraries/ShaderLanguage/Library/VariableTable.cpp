// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/VariableTable.h"

#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

namespace kglsl
{
// Keeps a list of (type, variable) node pairs and answers questions about them by reading the
// syntax tree on each call. addDeclarationList feeds addVariable, which is where missing names and
// duplicates are stopped; the methods that describe a variable then take an index into that list.
// Messages go through reportError to the library, so a table without one carries on in silence and
// finds no struct types.
VariableTable::~VariableTable() = default;

qel::ExecutionContext* VariableTable::getExecutionContext() const
{
    return library != nullptr ? &library->getExecutionContext() : nullptr;
}

void VariableTable::reportError (const std::string& text) const
{
    if (library != nullptr)
        library->reportError (text);
}

void VariableTable::reportWarning (const std::string& text) const
{
    if (library != nullptr)
        library->reportWarning (text);
}

std::string VariableTable::getVariableName (int i) const
{
    auto* variable = variables[(size_t) i].second;
    return variable != nullptr && variable->name != nullptr ? variable->name->value : std::string();
}

int VariableTable::findVariable (const std::string& name) const
{
    // The null tests matter because variables is public and can hold pairs that never went through
    // addVariable.
    for (size_t i = 0; i < variables.size(); ++i)
        if (auto* variable = variables[i].second; variable != nullptr && variable->name != nullptr && variable->name->value == name)
            return (int) i;

    return -1;
}

bool VariableTable::addVariable (GLSLTypeSpecifier* type, GLSLVariable* variable)
{
    // Must come before the duplicate test, which reads the name.
    if (variable == nullptr || variable->name == nullptr)
    {
        reportError ("Missing identifier in variable declaration");
        return false;
    }

    if (findVariable (variable->name->value) >= 0)
    {
        reportError ("Variable '" + variable->name->value + "' already exists");
        return false;
    }

    variables.emplace_back (type, variable);
    return true;
}

bool VariableTable::addDeclarationList (GLSLDeclarationList* list)
{
    if (list == nullptr || list->type == nullptr)
    {
        reportError ("Invalid variable type specifier");
        return false;
    }

    bool added = true;

    for (auto* variable : list->variables)
    {
        if (variable == nullptr)
        {
            reportError ("Invalid variable declaration");
            added = false;
            continue;
        }

        // addVariable stands on the left of && so that it still runs after a variable was refused:
        // with a, a, b the second a is reported and b is added.
        added = addVariable (list->type, variable) && added;
    }

    return added;
}

VariableTypeKind VariableTable::getVariableTypeKind (int i) const
{
    const auto& [type, variable] = variables[(size_t) i];

    if (type == nullptr || type->token == nullptr)
    {
        reportError ("Missing type specifier");
        return invalid;
    }

    const int symbol = type->token->symbol;

    // A type name says nothing by its symbol number, so the struct has to be looked up in the
    // library by its text; without a library this ends in the same error as an unknown name.
    if (symbol == glslSymbols::typeName)
    {
        const auto typeText = tokenText (type->token);
        auto* model = library != nullptr ? library->findStruct (typeText) : nullptr;

        if (model == nullptr)
        {
            reportError ("Could not find struct " + typeText);
            return invalid;
        }

        // The variable's own array flag decides for ordinary structs: S s gives structure, S s[2]
        // gives structArrayOrInterface. An interface gives the latter either way.
        return model->isInterface() || (variable != nullptr && variable->isArray) ? structArrayOrInterface : structure;
    }

    // bool to mat4x4; void (78) is no variable type.
    if (symbol >= glslSymbols::boolKeyword && symbol <= 106)
        return basic;

    // Both range tests lean on the order of the symbol numbers; renumbering the terminals means
    // adapting 106 and 107 here.
    if (symbol >= 107 && symbol <= glslSymbols::lastBuiltinType)
        return opaque;

    reportError ("Unknown type token " + tokenText (type->token));
    return invalid;
}

std::string VariableTable::getVariableTypeName (int i) const
{
    auto* type = variables[(size_t) i].first;
    return type != nullptr ? tokenText (type->token) : std::string();
}

std::string VariableTable::getVariableDefaultValue (int i) const
{
    auto* variable = variables[(size_t) i].second;

    if (variable == nullptr)
    {
        reportError ("Missing variable");
        return {};
    }

    return nodeToString (variable->initializer);
}

bool VariableTable::isUniformVariable (int i) const
{
    auto* type = variables[(size_t) i].first;
    return type != nullptr && type->qualifier != nullptr && type->qualifier->storage != nullptr && type->qualifier->storage->token != nullptr && type->qualifier->storage->token->symbol == glslSymbols::uniformKeyword;
}

bool VariableTable::isArrayVariable (int i) const
{
    auto* variable = variables[(size_t) i].second;
    return variable != nullptr && variable->isArray;
}
} // namespace kglsl
