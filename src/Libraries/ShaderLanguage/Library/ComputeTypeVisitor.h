// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Rewriting/VariableInfo.h"
#include "Libraries/ShaderLanguage/Tree/DefaultVisitor.h"

namespace kglsl
{
class GLSLNode;
class SourceLibrary;

/**
    The dialect's type computation for member-function extraction: walks an expression
    against a scope of names and yields a VariableInfo describing its type. It covers
    identifiers, the built-in inputs gl_VertexID, gl_InstanceID, gl_PrimitiveIDIn,
    gl_FragDepth and gl_FrontFacing, literals, parentheses, member selection (swizzles of up
    to three letters included) and indexing; every other expression ends with the type of
    its last typed part.

    @code
    ComputeTypeVisitor types (library);
    if (auto* type = types.computeExpressionType (scope, call->object))
        calledName = type->typeName + "_" + method;
    @endcode

    A result is a scope entry (valid as long as the scope), a shared built-in record (valid
    for the whole run), or a record of this visitor (valid until its next computation).
    Problems are reported on the library's context; the computation always completes.
*/
class ComputeTypeVisitor : public DefaultVisitor
{
public:
    /** A visitor looking structs up in the library. */
    explicit ComputeTypeVisitor (SourceLibrary& library) noexcept : library (library) {}

    /** The type of the expression in the scope, or null. */
    const VariableInfo* computeExpressionType (const Scope& scope, GLSLNode* expression);

    void visitPrimaryExpression (GLSLPrimaryExpression& node) override;
    void visitPostfixExpression (GLSLPostfixExpression& node) override;
    /** The default traversal: object, then arguments. */
    void visitFunctionCall (GLSLFunctionCall& node) override;

    /** The shared record of a built-in type ("float", "int", "uint", "bool", "vec2", "vec3", "vec4" or "<unknown>"). */
    static const VariableInfo& builtinRecord (const char* typeName);

    /** Where struct names are looked up; its context receives the messages. */
    SourceLibrary& library;
    /** The names identifiers are looked up in; set by computeExpressionType. */
    const Scope* scope = nullptr;
    /** The type computed so far, or null. */
    const VariableInfo* result = nullptr;

private:
    VariableInfo memberRecord, elementRecord;
};
} // namespace kglsl
