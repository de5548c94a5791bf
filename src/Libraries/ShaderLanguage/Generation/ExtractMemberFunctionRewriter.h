// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Library/ComputeTypeVisitor.h"
#include "Libraries/ShaderLanguage/Library/InstantiationKey.h"
#include "Libraries/ShaderLanguage/Rewriting/ScopeAwareRewriter.h"

#include <string>
#include <utility>
#include <vector>

namespace kglsl
{
class GLSLExpression;
class StructInstance;
class StructModel;

/**
    Turns the member functions of a struct being instantiated into free GLSL functions: each
    is named after the instance ("Light_3_f") and takes the struct value as a first parameter
    `_this_`. Inside the bodies, members become member accesses on `_this_`, calls of sibling
    functions and method calls on struct-typed values become calls of the prefixed functions,
    values fixed by the key become literals, `mul (a, b)` becomes `((b) * (a))`, loops over
    bound interface arrays are unrolled, and the geometry entry point's input array is mapped
    onto the per-member "vargs_" inputs. Construction turns the merged custom variables into
    global declarations of the instance.

    @code
    ExtractMemberFunctionRewriter extractor (model, instance, key, stage, signature.globalsStruct);
    for (auto* function : model.functions)
        instance.functions.push_back (extractor.rewriteAs (function));
    if (extractor.failed)
        ...   // reported already
    @endcode

    Names it cannot resolve are copied unchanged; the type computation reports them.
*/
class ExtractMemberFunctionRewriter : public ScopeAwareRewriter
{
public:
    /** A rewriter for one instantiation; it declares the custom variables into the instance. */
    ExtractMemberFunctionRewriter (StructModel& model, StructInstance& instance, const InstantiationKey& key, ShaderStage stage,
                                   StructModel* globalsStruct);

    /** Unrolls loops over bound interface arrays; other loops are copied without a scope of their own. */
    void visitForStatement (GLSLForStatement& node) override;
    /** In the entry point's body, starts with the assignments of the custom variables' initialisers. */
    void visitStatementList (GLSLStatementList& node) override;
    /** Method calls, sibling calls and `mul`. */
    void visitFunctionCall (GLSLFunctionCall& node) override;
    /** `.length` of bound arrays, their elements, and the geometry input array. */
    void visitPostfixExpression (GLSLPostfixExpression& node) override;
    /** Members, custom variables and valued members. */
    void visitPrimaryExpression (GLSLPrimaryExpression& node) override;
    /** The prefixed name and the `_this_` parameter. */
    void visitFunctionPrototype (GLSLFunctionPrototype& node) override;
    /** Notes the geometry entry point's input array, then rewrites as a scope-aware rewriter does. */
    void visitFunctionDefinition (GLSLFunctionDefinition& node) override;

    /** The model being instantiated (the merged one when there is custom code). */
    StructModel& model;
    /** The instance being built. */
    StructInstance& instance;
    /** What the instance is made for. */
    const InstantiationKey& key;
    /** The stage the program is made for. */
    ShaderStage stage;
    /** The name of the geometry entry point's parameter while that function is rewritten. */
    std::string vertexArrayName;
    /** The struct type of that parameter. */
    std::string vertexArrayType;
    /** Custom variables whose initialisers are assigned at the start of the entry point (name, source initialiser). */
    std::vector<std::pair<std::string, GLSLExpression*>> pendingInitializers;
    /** The prototype rewritten last was the entry point's. */
    bool insideEntryPoint = false;
    /** Set when a function could not be extracted (reported); the instantiation fails. */
    bool failed = false;

private:
    const VariableInfo* typeOf (GLSLNode* expression);
    bool isBoundArray (GLSLNode* expression);
    GLSLExpression* vertexArrayElement (const std::string& memberName, GLSLExpression* index);
    GLSLNode* unrolledLoop (GLSLForStatement& node);

    ComputeTypeVisitor types;
    std::string structName;
};
} // namespace kglsl
