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
#include <filesystem>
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
} // namespace shaderCompileTest
