// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qel
{
class ExecutionContext;
}

namespace kglsl
{
class GLSLDeclarationList;
class GLSLTypeSpecifier;
class GLSLVariable;
class SourceLibrary;

/** The classification of a variable's type (VariableTable::getVariableTypeKind). */
enum VariableTypeKind : int
{
    /** bool, int, uint, float, their vectors and the matrices. */
    basic = 0,
    /** Every sampler type. */
    opaque = 1,
    /** An interface, or any struct type when the variable is an array. */
    structArrayOrInterface = 2,
    /** Any other struct type. */
    structure = 3,
    /** No classification; a message has been reported. */
    invalid = 4
};

/**
    An ordered table of variable declarations: the member variables of a struct, the global
    variables of a source file, or the custom variables merged into a struct. Entries are
    (type specifier, variable) pairs of syntax-tree nodes that the tree owns; names are
    unique. Messages go to the library's execution context. Index arguments are positions
    in `variables`; callers keep them in range.
*/
class VariableTable
{
public:
    /** A table reporting to the library's context (none until a library is set). */
    explicit VariableTable (SourceLibrary* library = nullptr) noexcept : library (library) {}
    virtual ~VariableTable();

    /** The library's execution context, or null without a library. */
    qel::ExecutionContext* getExecutionContext() const;

    /** Number of entries. */
    int getNumVariables() const noexcept { return (int) variables.size(); }
    /** The name of variable i; empty when it has none. */
    std::string getVariableName (int i) const;
    /** Index of the first entry of exactly that name, or -1. */
    int findVariable (const std::string& name) const;

    /**
        Appends the pair. A variable without name reports "Missing identifier in variable
        declaration", a name already in the table "Variable 'x' already exists"; both false.
    */
    bool addVariable (GLSLTypeSpecifier* type, GLSLVariable* variable);

    /**
        Appends every variable of the list with its type; true when all were appended. A list
        without type reports "Invalid variable type specifier"; a missing variable "Invalid
        variable declaration" (the walk goes on).
    */
    bool addDeclarationList (GLSLDeclarationList* list);

    /** The kind of variable i's type; reports why for invalid. */
    VariableTypeKind getVariableTypeKind (int i) const;
    /** The text of variable i's type token; empty without one. */
    std::string getVariableTypeName (int i) const;
    /** Variable i's initializer as GLSL; empty without one ("Missing variable" without a variable). */
    std::string getVariableDefaultValue (int i) const;
    /** Whether variable i's type carries the storage qualifier `uniform`. */
    bool isUniformVariable (int i) const;
    /** Whether variable i's declarator is an array. */
    bool isArrayVariable (int i) const;

    /** Reports an error on the library's context (nothing without a library). */
    void reportError (const std::string& text) const;
    /** Reports a warning on the library's context (nothing without a library). */
    void reportWarning (const std::string& text) const;

    /** The library whose context receives the messages; not owned. */
    SourceLibrary* library;
    /** The entries in declaration order; the nodes belong to their tree. */
    std::vector<std::pair<GLSLTypeSpecifier*, GLSLVariable*>> variables;
};
} // namespace kglsl
