// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Library/InstantiationKey.h"
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLFunctionDefinition;
class ShaderSignature;
class SignatureNode;
class SourceLibrary;
struct FlatUniformHandOver;
class StructInstance;
class StructModel;

/**
    Writes the GLSL 3.30 core text of one stage of the program a signature describes:

    @code
    #version 330 core

    /// Layouts ///            (the root struct's file-level layout declarations, when any)
    /// Dependent structs ///  (plain structs the code uses, each after those it uses, when any)
    /// Structs ///            (the instances' structs)
    /// Variables ///          (the instances' global declarations, then the globals uniform)

    /// Functions ///          (every function main reaches, callees first)
    @endcode

    A geometry stage's `max_vertices` is the signature's maximumOutputVertices when that is
    above 0, else the layout's own; code can read it through `int getMaximumOutputVertices()`
    and compare it with `getEmittedVertexCount()` (StageEntryGeneration.h). Code that must differ
    by stage (implicit derivatives exist in the fragment stage only) asks `bool isFragmentStage()`,
    a literal in each program; `vec2 pixelDerivativeX (vec2)` and `pixelDerivativeY` give a
    value's `dFdx` and `dFdy` in the fragment stage and zero in the others, valid text in each.

    @code
    std::ostringstream text;
    if (writeProgram (library, signature, vertexStage, text))
        compileWithTheDriver (text.str());
    @endcode

    With a hand-over, a fragment stage takes the plain uniform values it reads as flat inputs and
    fills it, and a vertex stage written afterwards with it declares those uniforms and feeds the
    inputs (FlatUniformHandOver.h). The fragment stage also names there the inputs its code never
    reads; the vertex stage (unless a geometry stage follows it) leaves their outputs unwritten,
    with every store that only they read (DeadStoreRemoval.h), so that the uniforms only those
    stores read drop out of the text and of the linked program.

    Problems are reported on the library's context; false means the text is partial.
*/
bool writeProgram (SourceLibrary& library, const ShaderSignature& signature, ShaderStage stage, std::ostream& output,
                   FlatUniformHandOver* handOver = nullptr);

/** The work of one writeProgram call: the instances of the signature and the program text. */
class ProgramAssembler
{
public:
    /** An assembler writing the stage's program to the stream. */
    ProgramAssembler (SourceLibrary& library, ShaderStage stage, std::ostream& output) noexcept
        : library (library), stage (stage), output (output)
    {
    }

    /** Writes the whole program; false (after "#version 330 core") when the root cannot be instantiated. */
    bool assemble (const ShaderSignature& signature);

    /**
        The instance of a signature node, its bound nodes instantiated first (children, then
        default instances of struct-typed members the node does not set); null when the node
        or one of its children cannot be instantiated ("Cannot instantiate interface X in
        signature ..." for an interface). Every instance is listed once, after those it uses.
    */
    StructInstance* instantiate (SignatureNode& node, bool generateMain, const ShaderSignature& signature);

    /**
        The plain structs that the instances' structs, declarations and the given functions
        use, the globals struct (when given) first, each after the structs its members use.
        Reports "Could not find struct X" and "Struct X is an interface" and goes on.
    */
    std::vector<StructModel*> enumerateDependentStructs (StructModel* globals, const std::vector<GLSLFunctionDefinition*>& functions);

    /** The library the structs come from; its context receives the reports. */
    SourceLibrary& library;
    /** The stage being written. */
    ShaderStage stage;
    /** Where the text goes. */
    std::ostream& output;
    /** The program's instances, each once, in instantiation order; the struct models own them. */
    std::vector<StructInstance*> instances;
    /** Filled by a fragment stage, followed by a vertex stage; none when null. */
    FlatUniformHandOver* handOver = nullptr;

private:
    std::vector<StructModel*> defaultsInProgress;
};

/**
    Orders functions so that each comes after the functions it calls, starting from "main":
    overloads of one name come out together, and a function that main does not reach,
    directly or through others, is left out. Recursion is left for the GL driver to reject.
*/
class ReorderFunctionsVisitor : public DefaultVisitor
{
public:
    /** The input's functions in emission order. */
    void reorder (const std::vector<GLSLFunctionDefinition*>& input, std::vector<GLSLFunctionDefinition*>& ordered);

    /** Emits the called function first when it is pending, then visits the arguments. */
    void visitFunctionCall (GLSLFunctionCall& node) override;

private:
    void emit (const std::string& name);

    std::map<std::string, std::vector<GLSLFunctionDefinition*>> pending;
    std::set<std::string> inProgress;
    std::vector<GLSLFunctionDefinition*>* out = nullptr;
};

/**
    Collects the structs of the library that the code it visits names by type name, each
    after the structs its own members use; interfaces and unknown names are reported.
*/
class EnumerateDependentStructsVisitor : public DefaultVisitor
{
public:
    /** A visitor on the library, which adds to the list. */
    EnumerateDependentStructsVisitor (SourceLibrary& library, std::vector<StructModel*>& list) noexcept : library (library), list (list) {}

    /** Adds the struct with the structs its members use first; nothing when it was seen already. */
    void addStruct (StructModel& model);

    /** A type name not yet seen: its struct is added, then the default traversal. */
    void visitTypeSpecifier (GLSLTypeSpecifier& node) override;

    /** The library structs are looked up in. */
    SourceLibrary& library;
    /** The structs found, in dependency order. */
    std::vector<StructModel*>& list;
    /** Struct names already handled, the instances' own among them. */
    std::set<std::string> seen;
};
} // namespace kglsl
