// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kglsl
{
class GLSLFunctionDefinition;
class StructInstance;
class StructModel;

/**
    The plain uniform values (scalars and vectors, no samplers, no arrays, no matrices) a fragment
    stage reads, handed to it by the vertex stage as `flat` outputs: a software rasteriser reads a
    uniform per pixel as a gather, a flat input as one value a triangle. The value is the uniform's
    own number, or what the fragment stage would compute from uniforms alone, computed by the
    vertex stage with the same operations, so the picture does not change.

    The fragment stage fills it (writeProgram with maximumInputs above 0); the vertex stage of the
    same program, written after it, declares the same uniforms with the same struct types (so that
    the linked program holds one uniform each) and copies each value to its output. The fragment
    stage also names the inputs it never reads, which the vertex stage does not write. A vertex
    shader is keyed by toString: two hand-overs give one text only if they give one vertex stage.

    @code
    FlatUniformHandOver handOver;
    handOver.maximumInputs = fragmentInputSlots;
    writeProgram (library, fragmentSignature, fragmentStage, fragmentText, &handOver);
    writeProgram (library, vertexSignature, vertexStage, vertexText, &handOver);
    @endcode
*/
struct FlatUniformHandOver
{
    /** One value: its GLSL type, the name of the flat variable, and the uniform it copies (or the
        column of a uniform matrix's inverse, `inverse(m)[i]`, or the text of a value computed
        from uniforms alone, which may read the temporaries). */
    struct Value
    {
        std::string type, name, source;
    };

    /** The fragment stage's room for inputs in four-component slots: the values (one slot each)
        take what its own inputs leave; none at 0. */
    int maximumInputs = 0;
    /** The values, in the order the fragment stage first reads them. */
    std::vector<Value> values;
    /** Values the sources share (type, name and the text that computes them), computed in this
        order before the values. */
    std::vector<Value> temporaries;
    /** The structs the uniforms' types need (name, GLSL text with ";"), each after those it uses. */
    std::vector<std::pair<std::string, std::string>> structs;
    /** The uniforms the values come from (variable name, declaration text). */
    std::vector<std::pair<std::string, std::string>> uniforms;
    /** The members of the fragment stage's input struct that its code never reads, in declaration
        order (filled whatever the room): the vertex stage leaves their outputs unwritten, and with
        them the code and the uniforms only they need (DeadStoreRemoval.h). */
    std::vector<std::string> unreadInputs;

    /** Whether the vertex stage is written as without a hand-over: no value and no unread input. */
    bool isEmpty() const noexcept { return values.empty() && unreadInputs.empty(); }
    /** Everything the vertex stage is written from, as one text (empty when isEmpty). */
    std::string toString() const;
};

/**
    Replaces, in the fragment stage's functions, the expressions computed from uniforms alone
    (findUniformExpressions, `_this_` being the place of the uniform its call passes or its
    struct's one place; a bool one through an int, one flat input for one text), then the
    remaining reads of plain members of the stage uniform (through `_this_` in the functions of an
    instance that sits at one place of the uniform's tree and is only ever called with that place's
    value) and of the globals uniform by flat inputs, then the inverses of plain square matrix
    members of the same by matrices of flat columns, as many as handOver.maximumInputs leaves room
    for. A member the code may write, and every member of an instance whose raw code names
    `_this_`, stays a uniform read. Fills handOver's values and the temporaries they read, and
    sets replaced to the rewritten copies of the functions that changed (owned through owned).
    Needs the program's instances, root being the stage uniform's.
*/
void handOverUniformReads (const std::vector<StructInstance*>& instances, StructModel* globals, const std::vector<GLSLFunctionDefinition*>& functions,
                           FlatUniformHandOver& handOver, std::map<GLSLFunctionDefinition*, GLSLFunctionDefinition*>& replaced,
                           std::vector<std::unique_ptr<GLSLFunctionDefinition>>& owned, StructInstance& root);
} // namespace kglsl
