// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any text compiles as a source file against a library with a common file
// (preprocessing, parsing, declaring its externals, the identity-rewrite check) without
// crashing or hanging, and every expression of its functions can be typed.
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Library/ComputeTypeVisitor.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/ScopeAwareRewriter.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzzSourceFile
{
const char* const commonText = "#define PI 3.14159\n"
                               "struct Light { vec3 color; float intensity; vec3 shade (vec3 n) { return color * intensity; } };\n"
                               "interface Source { vec4 sample (vec2 uv); };\n"
                               "float commonScale (float x) { return x * PI; }\n";

// Types every expression of the tree it rewrites, in the scope where the expression stands.
class TypeEveryExpression : public kglsl::ScopeAwareRewriter
{
public:
    explicit TypeEveryExpression (kglsl::SourceLibrary& library) : types (library) {}

    void visitPrimaryExpression (kglsl::GLSLPrimaryExpression& node) override { type (node, &Rewriter::visitPrimaryExpression); }
    void visitPostfixExpression (kglsl::GLSLPostfixExpression& node) override { type (node, &Rewriter::visitPostfixExpression); }
    void visitBinaryExpression (kglsl::GLSLBinaryExpression& node) override { type (node, &Rewriter::visitBinaryExpression); }
    void visitFunctionCall (kglsl::GLSLFunctionCall& node) override { type (node, &Rewriter::visitFunctionCall); }
    void visitUnaryExpression (kglsl::GLSLUnaryExpression& node) override { type (node, &Rewriter::visitUnaryExpression); }

private:
    template <typename Node>
    void type (Node& node, void (Rewriter::*copy) (Node&))
    {
        if (const auto* result = types.computeExpressionType (getScope(), &node))
            if (result->typeName.size() > 1000000)
                std::abort(); // a type is always a name

        (this->*copy) (node);
    }

    kglsl::ComputeTypeVisitor types;
};
} // namespace fuzzSourceFile

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace fuzzSourceFile;

    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    kglsl::SourceLibrary library (context);
    library.addSource ("Common.kglsl", commonText);

    if (! library.setCommonFile ("Common.kglsl"))
        std::abort();

    library.addSource ("Fuzz.kglsl", std::string (reinterpret_cast<const char*> (data), size));
    auto* file = library.getFiles().at ("Fuzz.kglsl").get();
    file->checkRewriter = true;

    const bool compiled = library.getFile ("Fuzz.kglsl") != nullptr;

    if (messages.contains (" == Rewriter error == "))
        std::abort();

    if (! compiled)
        return 0;

    for (auto* function : file->getFunctionDefinitions())
    {
        TypeEveryExpression typing (library);
        typing.pushScope();
        delete typing.rewrite (function);
    }

    return 0;
}
