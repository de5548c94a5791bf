// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The plain rewriter is a faithful copier: every parsed case of the front end's data and every
// GLSL file of glmark2's shader collection copies to a tree that prints byte for byte as the
// source, and the two trees share nothing (ASan builds check both destruction orders).

#include "Libraries/ShaderLanguage/Rewriting/Rewriter.h"

#include "../Library/LibraryTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace kglsl;
using namespace libraryTestSupport;

namespace rewriterTest
{
namespace fs = std::filesystem;

const fs::path glmarkShaders = "/usr/share/glmark2/shaders";

std::string readText (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> filesIn (const fs::path& folder, std::initializer_list<const char*> extensions)
{
    std::vector<fs::path> files;

    if (fs::is_directory (folder))
        for (const auto& entry : fs::directory_iterator (folder))
            if (std::find (extensions.begin(), extensions.end(), entry.path().extension().string()) != extensions.end())
                files.push_back (entry.path());

    std::sort (files.begin(), files.end());
    return files;
}

void replaceAll (std::string& text, const std::string& from, const std::string& to)
{
    for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
        text.replace (at, from.size(), to);
}

// glmark2 builds its shaders from templates: the placeholders get benchmark steps, and the
// preamble defines the precision macros.
std::string filledGlmarkShader (const fs::path& file)
{
    auto text = readText (file);
    replaceAll (text, "$MAIN$", readText (glmarkShaders / "conditionals-step-conditional.all"));
    replaceAll (text, "$PROCESS$", readText (glmarkShaders / "function-step-medium.all"));
    replaceAll (text, "$CONVOLUTION$", readText (glmarkShaders / "loop-step-loop.all"));
    replaceAll (text, "$DO_LIGHTS$", readText (glmarkShaders / "loop-step-simple.all"));
    replaceAll (text, "$NLOOPS$", "4");
    return text;
}

// Copies the tree, checks that the copy prints as the source, and destroys the two in the given order.
void expectFaithfulCopy (std::unique_ptr<GLSLNode> source, bool sourceFirst, const std::string& name)
{
    Rewriter copier;
    std::unique_ptr<GLSLNode> copy (copier.rewrite (source.get()));
    ASSERT_NE (copy, nullptr) << name;
    EXPECT_NE (copy.get(), source.get());
    EXPECT_EQ (nodeToString (copy.get()), nodeToString (source.get())) << name;

    if (sourceFirst)
        source.reset();

    copy.reset();
}

TEST (Rewriter, CopiesEveryParsedCaseFaithfully)
{
    const fs::path data (VIMOR_TEST_DATA_DIR);
    auto cases = filesIn (data / "Grammar" / "GLSLParser", { ".kglsl" });
    const auto printerCases = filesIn (data / "Tree" / "PrettyPrinter", { ".kglsl" });
    cases.insert (cases.end(), printerCases.begin(), printerCases.end());
    ASSERT_GE (cases.size(), 12u);

    bool sourceFirst = false;

    for (const auto& file : cases)
        if (auto tree = parseTranslation (readText (file)))
            expectFaithfulCopy (std::move (tree), sourceFirst = ! sourceFirst, file.filename().string());
}

TEST (Rewriter, CopiesEveryGlmarkShaderFaithfully)
{
    const auto shaders = filesIn (glmarkShaders, { ".vert", ".frag" });
    ASSERT_GE (shaders.size(), 60u) << "glmark2's shaders are missing from " << glmarkShaders << ": run scripts/setup";

    bool sourceFirst = false;

    for (const auto& file : shaders)
    {
        // A library per shader: a struct name, once known, is a type name in every later file.
        const auto name = file.filename().string();
        const auto text = filledGlmarkShader (file);

        for (bool checkPipeline : { false, true })
        {
            TestLibrary test ({ { "Preamble.kglsl", "#define HIGHP_OR_DEFAULT highp\n#define MEDIUMP_OR_DEFAULT mediump\n" } });
            ASSERT_TRUE (test.library.setCommonFile ("Preamble.kglsl"));
            SourceFile shader (name, text);

            if (checkPipeline)
            {
                // The compile pipeline's own check agrees.
                shader.checkRewriter = true;
                EXPECT_TRUE (shader.compile (test.library, true)) << name;
                EXPECT_EQ (test.takeMessages(), "") << name;
                continue;
            }

            std::unique_ptr<GLSLNode> tree (shader.parse (test.library, shader.preprocess (test.library, text, true)));
            ASSERT_NE (tree, nullptr) << name << "\n"
                                      << test.takeMessages();
            expectFaithfulCopy (std::move (tree), sourceFirst = ! sourceFirst, name);
        }
    }
}

//==============================================================================
TEST (Rewriter, CopiesDetailsThatPrintingHides)
{
    auto tree = parseTranslation ("layout (location = 0, index = 1) out vec4 color;\n"
                                  "struct S { float a; } s[2];\n"
                                  "float f() { return 1.0; }\n");
    ASSERT_NE (tree, nullptr);
    Rewriter copier;
    std::unique_ptr<GLSLNode> copy (copier.rewrite (tree.get()));
    auto* translation = copy->as<GLSLTranslation>();
    ASSERT_NE (translation, nullptr);

    auto* layout = static_cast<GLSLDeclarationList*> (translation->declarations[0])->type->qualifier->layout;
    ASSERT_EQ (layout->ids.size(), 2u);
    EXPECT_EQ (layout->name->value, "location");
    EXPECT_EQ (layout->ids[1].first->value, "index");
    EXPECT_EQ (layout->ids[1].second->value, "1");
    EXPECT_NE (layout->ids[0].first, static_cast<GLSLDeclarationList*> (tree->declarations[0])->type->qualifier->layout->ids[0].first);

    // A return with a value has no keyword token; its copy keeps the symbol of `return`.
    auto* body = static_cast<GLSLFunctionDefinition*> (translation->declarations[2])->body;
    auto* jump = body->statements->statements[0]->as<GLSLJumpStatement>();
    ASSERT_NE (jump, nullptr);
    EXPECT_EQ (jump->keyword, nullptr);
    EXPECT_EQ (jump->symbol, 74);
    EXPECT_EQ (tokenText (jump->value->as<GLSLPrimaryExpression>()->token), "1.0");
}

TEST (Rewriter, KeepsAbsentPartsAbsent)
{
    Rewriter copier;
    EXPECT_EQ (copier.rewrite (nullptr), nullptr);

    GLSLStatementList list;
    list.statements = { nullptr, new GLSLExpressionStatement (nullptr), nullptr };
    std::unique_ptr<GLSLNode> copy (copier.rewrite (&list));
    auto* copiedList = copy->as<GLSLStatementList>();
    ASSERT_NE (copiedList, nullptr);
    ASSERT_EQ (copiedList->statements.size(), 3u);
    EXPECT_EQ (copiedList->statements[0], nullptr);
    EXPECT_NE (copiedList->statements[1], nullptr);
    EXPECT_EQ (copiedList->statements[2], nullptr);

    // A struct marked as an array without a size is copied as no array; a type keeps its mark.
    const Token structKeyword (75), floatKeyword (80);
    const StringGenericToken name (142, "S");
    GLSLStructSpecifier structSpecifier (&structKeyword, &name, nullptr, nullptr);
    structSpecifier.isArray = true;
    std::unique_ptr<GLSLNode> structCopy (copier.rewrite (&structSpecifier));
    EXPECT_FALSE (structCopy->as<GLSLStructSpecifier>()->isArray);

    GLSLTypeSpecifier type (&floatKeyword, nullptr, true, nullptr);
    std::unique_ptr<GLSLNode> typeCopy (copier.rewrite (&type));
    EXPECT_TRUE (typeCopy->as<GLSLTypeSpecifier>()->isArray);

    // A jump written with its keyword keeps it.
    const Token discardKeyword (73);
    GLSLJumpStatement discard (&discardKeyword, nullptr);
    std::unique_ptr<GLSLNode> discardCopy (copier.rewrite (&discard));
    EXPECT_EQ (discardCopy->symbol, 73);
    EXPECT_EQ (nodeToString (discardCopy.get()), "discard;\n");
}
} // namespace rewriterTest
