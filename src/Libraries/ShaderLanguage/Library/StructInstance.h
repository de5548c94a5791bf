// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLExternalDeclaration;
class GLSLFunctionDefinition;
class GLSLStructSpecifier;
class StructModel;

/**
    What one instantiation of a struct produced: the rewritten struct under its instance
    name, its member functions as free functions (then, for a stage struct, `emitVertex` and
    `main`), and its global declarations. Owned by the struct model's instance cache; it owns
    its nodes.
*/
class StructInstance
{
public:
    /** An instance of the model with the rewritten struct (taken over, may be null); empty lists. */
    StructInstance (StructModel* model, GLSLStructSpecifier* structSpecifier) noexcept;
    /** Destroys the struct specifier, the functions and the declarations. */
    ~StructInstance();

    StructInstance (const StructInstance&) = delete;
    StructInstance& operator= (const StructInstance&) = delete;

    /** The struct specifier's name; empty without specifier or name. */
    std::string getStructName() const;

    /** The struct specifier as GLSL followed by ";" and a line break; nothing without one. */
    void printStructSpecifier (std::ostream& out) const;
    /** Each function as GLSL, each followed by a line break. */
    void printFunctions (std::ostream& out) const;
    /** Each declaration as GLSL, each followed by a line break. */
    void printDeclarations (std::ostream& out) const;
    /** The struct, the functions, then the declarations. */
    void print (std::ostream& out) const;

    /** The instantiated model (never a model merged with custom code); not owned. */
    StructModel* model;
    /** The rewritten struct; owned. */
    GLSLStructSpecifier* structSpecifier;
    /** The extracted member functions, then emitVertex and main; owned. */
    std::vector<GLSLFunctionDefinition*> functions;
    /** Global declarations: custom variables, then the stage's uniform, in and out declarations; owned. */
    std::vector<GLSLExternalDeclaration*> declarations;
};
} // namespace kglsl
