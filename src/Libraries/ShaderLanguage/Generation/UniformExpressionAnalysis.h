// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kglsl
{
class GLSLExpression;
class GLSLFunctionDefinition;
class GLSLParameter;

/** What the passes over a stage's functions ask of its code. */
namespace glslCodeQueries
{
/** The identifier an expression names when it is a bare one, else "". */
std::string identifierOf (const GLSLExpression* expression);
/** Whether the callee writes the parameter (out or inout). */
bool isOutParameter (const GLSLParameter& parameter);
/** The instance struct whose functions take it as `_this_` (their first parameter), or "". */
std::string thisTypeOf (const GLSLFunctionDefinition& function);
} // namespace glslCodeQueries

/** An expression of the fragment stage whose value is the same for the whole draw. */
struct UniformExpression
{
    /** The expression in the stage's functions. */
    GLSLExpression* expression = nullptr;
    /** Its GLSL type: a flat input's type, or "bool". */
    std::string type;
    /** The text that computes it from the uniforms alone, as the vertex stage declares them. */
    std::string source;
};

/** A value the sources of uniform expressions share, computed once before them. */
struct UniformTemporary
{
    /** Its name, its GLSL type, and the text that computes it (reading earlier temporaries only). */
    std::string name, type, source;
};

/** What findUniformExpressions finds. */
struct UniformExpressions
{
    std::vector<UniformExpression> expressions;
    /** In the order they are computed. */
    std::vector<UniformTemporary> temporaries;
};

/**
    Answers whether `base.member` (base `_this_` or `globals`) read in a function whose `_this_`
    is of struct thisType ("" for none) is a uniform value nothing writes; if so sets source to the
    text that reads it in the vertex stage and type to its GLSL type. place is the text that reads
    that `_this_` in the vertex stage when its call passed a place of the uniform, else "". A
    member of an instance struct type answers with that place (source) and the struct's name.
*/
using UniformReadResolver = std::function<bool (const std::string& thisType, const std::string& place, const std::string& base, const std::string& member, std::string& source,
                                                std::string& type)>;

/**
    Finds the expressions of the fragment stage's functions that compute a value uniform over the
    draw (from uniform reads, literals, operators, constructors, pure built-in functions and
    calls of the stage's own functions, through locals and parameters), at the places where a
    value that varies consumes them: the largest such expressions, each once, in the order the
    code reaches them. Values carried into a loop or out of a branch whose condition varies are
    taken at their assignment. A function called from one place sees its arguments' values; one
    called from several places, or whose code writes outside its locals, discards or holds raw
    code, gives varying values. Uniform matrices enter values through their columns, elements
    and products with vectors; a member of the uniform that is an instance is the place its
    functions' `_this_` reads; arrays, samplers and other struct values are varying.
    A long value held by a variable is named by a temporary (kglslUniformN), which the sources
    read. Needs the functions in declaration order (callees before callers); changes nothing.
*/
UniformExpressions findUniformExpressions (const std::vector<GLSLFunctionDefinition*>& functions, const UniformReadResolver& resolveRead);
} // namespace kglsl
