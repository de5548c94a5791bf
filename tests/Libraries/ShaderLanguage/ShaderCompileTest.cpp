// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// End-to-end cases: each Compile/NN-name.kglsl goes through one entry point (preprocess, parse,
// print as GLSL) and the text must equal Compile/NN-name.glsl byte for byte. The preprocessor's
// messages come first, as comment lines; where a stage fails, its log ends the text. Included
// files live in Compile/Include/.
// Run with VIMOR_UPDATE_EXPECTED=1 to rewrite the expected files for review.

#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorSymbolTable.h"
#include "Libraries/ShaderLanguage/Preprocessor/PreprocessorVisitor.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace shaderCompileTest
{
const std::filesystem::path caseFolder = std::filesystem::path (VIMOR_TEST_DATA_DIR) / "Compile";

/** The one way the cases compile a shader: preprocess it (includes resolved below the case
    folder), parse the result and print the tree as GLSL, after the preprocessor's messages as
    "// " lines. A stage that fails ends the compilation with a line naming it and its log. */
std::string compileShader (const std::string& source)
{
    kglsl::PreprocessorSymbolTable macros;
    kglsl::PreprocessorVisitor preprocessor (&macros);
    std::istringstream input (source);
    const std::string preprocessed = preprocessor.translate (input, caseFolder.string()).str();
    const std::string accepted = "  accepted.\n\n";
    const auto log = preprocessor.log.str();
    if (log.rfind (accepted, 0) != 0)
        return "preprocessing failed:\n" + log;

    std::string messages;
    std::istringstream lines (log.substr (accepted.size()));
    for (std::string line; std::getline (lines, line);)
        messages += "// " + line + "\n";

    std::istringstream text (preprocessed);
    kglsl::TypeNameMap typeNames;
    kglsl::GLSLParser parser (text, &typeNames);
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());
    auto* translation = root != nullptr ? root->as<kglsl::GLSLTranslation>() : nullptr;
    if (translation == nullptr)
        return messages + "parsing failed:\n" + parser.getLog();

    return messages + kglsl::nodeToString (translation);
}

/** The case names (NN-name), in number order. */
std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator (caseFolder))
        if (entry.path().extension() == ".kglsl")
            names.push_back (entry.path().stem().string());
    std::sort (names.begin(), names.end());
    return names;
}

class ShaderCompile : public testing::TestWithParam<std::string>
{
};

TEST_P (ShaderCompile, GivesTheExpectedGLSL)
{
    const auto source = vimor::test::readFileText (caseFolder / (GetParam() + ".kglsl"));
    ASSERT_FALSE (source.empty()) << GetParam();
    EXPECT_TRUE (vimor::test::matchesExpectedFile (compileShader (source), caseFolder / (GetParam() + ".glsl")));
}

INSTANTIATE_TEST_SUITE_P (Cases, ShaderCompile, testing::ValuesIn (caseNames()),
                          [] (const auto& info) {
                              auto name = info.param;
                              std::replace (name.begin(), name.end(), '-', '_');
                              return "Case" + name;
                          });
/** What glslangValidator prints for the constants of a fragment shader (its -i tree after
    "Linker Objects"), or its complaints when it rejects the text. */
std::string glslangConstants (const std::string& text)
{
    const auto base = vimor::test::uniqueTemporaryPath ("vimor-literal");
    const auto source = base.string() + ".frag", report = base.string() + ".txt";
    std::ofstream (source, std::ios::binary) << text;
    const int status = std::system (("glslangValidator -i \"" + source + "\" > \"" + report + "\" 2>&1").c_str());
    auto output = vimor::test::readFileText (report);
    std::error_code ignored;
    std::filesystem::remove (source, ignored);
    std::filesystem::remove (report, ignored);
    if (status != 0)
        return "rejected:\n" + output;
    const auto objects = output.find ("Linker Objects");
    return objects == std::string::npos ? output : output.substr (objects);
}

TEST (ShaderCompileLiterals, EveryLiteralFormKeepsItsTextAndValueDirectAndThroughAMacro)
{
    // Doubles ("1.0lf") are not part of the dialect: its grammar has no double type.
    const struct
    {
        const char* literal;
        const char* type;
    } cases[] = {
        { "1e5", "float" },
        { "1E-3", "float" },
        { "1.e-6", "float" },
        { ".5e+2", "float" },
        { "2.", "float" },
        { "0x1Fu", "uint" },
        { "1.5e+3f", "float" },
        { "017", "int" },
        { "0x1F", "int" },
        { "7u", "uint" },
        { "07.5", "float" },
        { "3E2F", "float" },
    };

    for (const auto& c : cases)
    {
        const std::string tail = std::string ("out vec4 color;\nvoid main()\n{\n  color = vec4(v);\n}\n");
        const std::string direct = std::string ("const ") + c.type + " v = " + c.literal + ";\n" + tail;
        const std::string viaMacro = std::string ("#define V ") + c.literal + "\nconst " + c.type + " v = V;\n" + tail;
        const auto expected = glslangConstants ("#version 330\n" + direct);
        ASSERT_EQ (expected.rfind ("rejected", 0), std::string::npos) << c.literal << "\n"
                                                                      << expected;

        for (const auto& [route, source] : { std::pair { "direct", direct }, std::pair { "through a macro", viaMacro } })
        {
            const auto printed = compileShader (source);
            EXPECT_EQ (printed, direct + "\n") << c.literal << " " << route;
            EXPECT_EQ (glslangConstants ("#version 330\n" + printed), expected) << c.literal << " " << route;
        }
    }
}
} // namespace shaderCompileTest
