// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/ShaderLanguage/Tree/GLSLPrettyPrinterVisitor.h"

namespace kglsl
{
/**
    Prints the signature of a function prototype without parameter names, so that two
    prototypes that differ only in those names give the same text:
    `vec4 shade(in vec3 , float [2])`, or `shade(in vec3 , float [2])` without return type.
    @see GLSLFunctionPrototype::toString
*/
class FunctionPrototypePrettyPrinterVisitor : public GLSLPrettyPrinterVisitor
{
public:
    /** A printer on the caller's stream; withReturnType says whether the return type is written. */
    FunctionPrototypePrettyPrinterVisitor (std::ostream* output, bool withReturnTypeToUse) noexcept
        : GLSLPrettyPrinterVisitor (output), withReturnType (withReturnTypeToUse)
    {
    }

    /** [return type " "] name "(" parameters ")". */
    void visitFunctionPrototype (GLSLFunctionPrototype& node) override;
    /** Only the array part of a parameter's declarator. */
    void visitVariable (GLSLVariable& node) override;

    /** Whether the return type is written. */
    bool withReturnType;
};
} // namespace kglsl
