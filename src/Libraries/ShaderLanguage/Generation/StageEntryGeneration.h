// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

// What makes the instance of a stage struct a complete GLSL stage: the stage's `in`, `out`
// and `uniform` variables, its `main`, and for a geometry stage `emitVertex`.
//
// Stage wiring: vertex inputs are named after the input struct's members, vertex outputs
// "var_" + member ("vargs_" + member when a geometry stage follows), geometry inputs are the
// unsized arrays "vargs_" + member, geometry outputs and fragment inputs "var_" + member,
// fragment outputs the output struct's members; the stage struct is the uniform
// `vertexShader`, `geometryShader` or `fragmentShader`.

#include "Libraries/ShaderLanguage/Library/InstantiationKey.h"

#include <string>

namespace kglsl
{
class GLSLFunctionDefinition;
class SourceLibrary;
class StructInstance;
class StructModel;

/**
    Appends an `in` or `out` declaration to the instance for each member of the struct: the
    member's type and name, the name after the prefix, an unsized array when asArray, and
    `flat` for integer types where the stage interpolates. Returns the struct's model, or null
    with the error "Could not find struct <name>".
*/
StructModel* declareStageVariables (StructInstance& instance, SourceLibrary& library, const std::string& structName, ShaderStage stage,
                                    bool isInput, const std::string& prefix, bool asArray);

/** The global that counts the vertices emitVertex wrote in the current invocation. */
extern const char* const emittedVerticesCounter;

/**
    Appends `void emitVertex(const T res)`, which copies each member of res to the "var_"
    outputs, sets gl_Position, calls EmitVertex() and counts the vertex; T is the entry point's
    return type. Also appends the counter (a global int starting at 0) and `int
    getEmittedVertexCount()`, so that code emitting from several places can share the stage's
    room (see getMaximumOutputVertices in ProgramAssembler.h). Nothing is generated, with an
    error, when T or its position member is missing.
*/
void generateEmitVertex (StructInstance& instance, SourceLibrary& library, GLSLFunctionDefinition& entryPoint);

/**
    Appends the stage's uniform, input and output declarations and its `main`, which builds
    the input value, calls the extracted entry point with the uniform and writes the result
    to the outputs (and gl_Position in the vertex stage). Stops, with an error, where a
    struct or the position member is missing.
*/
void generateStageMain (StructInstance& instance, SourceLibrary& library, GLSLFunctionDefinition& entryPoint, ShaderStage stage, bool vargs);

/** "vec4(v.position.xyz, 1.0)" for a vec3 position, else "v.position". */
std::string positionExpression (const std::string& typeName, const std::string& variable);
} // namespace kglsl
