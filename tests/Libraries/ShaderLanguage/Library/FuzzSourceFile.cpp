// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: any text compiles as a source file against a library with a common file
// (preprocessing, parsing, declaring its externals, the identity-rewrite check) without
// crashing or hanging; every expression of its functions can be typed; and every stage
// struct it declares instantiates under a default signature and writes its programs.
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/ShaderLanguage/Generation/ProgramAssembler.h"
#include "Libraries/ShaderLanguage/Generation/ShaderSignature.h"
#include "Libraries/ShaderLanguage/Library/ComputeTypeVisitor.h"
#include "Libraries/ShaderLanguage/Library/SourceFile.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"
#include "Libraries/ShaderLanguage/Library/StructModel.h"
#include "Libraries/ShaderLanguage/Rewriting/ScopeAwareRewriter.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace fuzzSourceFile
{
const char* const commonText = "#define PI 3.14159\n"
                               "struct VertexAttributes { vec3 position; vec2 uv; };\n"
                               "struct VertexToFragment { vec4 position; vec2 uv; int id; };\n"
                               "struct FragmentOutput { vec4 color; };\n"
                               "struct Light { vec3 color; float intensity; vec3 shade (vec3 n) { return color * intensity; } };\n"
                               "interface Source { vec4 sample (vec2 uv); };\n"
                               "float commonScale (float x) { return x * PI; }\n";

// Types every expression of the tree it rewrites, in the scope where the expression stands.
class TypeEveryExpression : public kglsl::ScopeAwareRewriter
{
public:
    explicit TypeEveryExpression (kglsl::SourceLibrary& library) : types (library) {}

    void visitPrimaryExpression (kglsl::GLSLPrimaryExpression& node) override
    {
        type (node);
        Rewriter::visitPrimaryExpression (node);
    }

    void visitPostfixExpression (kglsl::GLSLPostfixExpression& node) override
    {
        type (node);
        Rewriter::visitPostfixExpression (node);
    }

    void visitBinaryExpression (kglsl::GLSLBinaryExpression& node) override
    {
        type (node);
        Rewriter::visitBinaryExpression (node);
    }

    void visitFunctionCall (kglsl::GLSLFunctionCall& node) override
    {
        type (node);
        Rewriter::visitFunctionCall (node);
    }

private:
    void type (kglsl::GLSLNode& node)
    {
        if (const auto* result = types.computeExpressionType (getScope(), &node))
            if (result->arraySize < 0)
                std::abort(); // sizes are counts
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

    // Every struct of the file with an entry point, as the root of each stage's program.
    for (auto* declaration : file->getSyntaxTree()->declarations)
    {
        auto* list = declaration != nullptr ? declaration->as<kglsl::GLSLDeclarationList>() : nullptr;
        auto* specifier = list != nullptr && list->type != nullptr ? list->type->as<kglsl::GLSLStructSpecifier>() : nullptr;
        auto* model = specifier != nullptr && specifier->name != nullptr ? library.findStruct (specifier->name->value) : nullptr;

        if (model == nullptr || model->declaration != specifier || model->findFunction ("kglslMain") < 0)
            continue;

        for (auto stage : { kglsl::vertexStage, kglsl::geometryStage, kglsl::fragmentStage })
        {
            kglsl::ShaderSignature signature (std::make_unique<kglsl::SignatureNode> (model), stage == kglsl::vertexStage, nullptr, stage != kglsl::geometryStage);
            std::ostringstream program;
            kglsl::writeProgram (library, signature, stage, program);
        }
    }

    return 0;
}
