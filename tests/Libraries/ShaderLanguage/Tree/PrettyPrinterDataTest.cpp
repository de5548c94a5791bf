// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Parsed shader sources print as the expected GLSL beside them: PrettyPrinter/NN-name.kglsl
// is parsed and printed, and the text must equal PrettyPrinter/NN-name.glsl byte for byte.
// Run with VIMOR_UPDATE_EXPECTED=1 to rewrite the expected files for review.

#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace prettyPrinterDataTest
{
using namespace kglsl;

const std::filesystem::path printerCases = std::filesystem::path (VIMOR_TEST_DATA_DIR) / "Tree" / "PrettyPrinter";

std::vector<std::filesystem::path> caseInputs()
{
    std::vector<std::filesystem::path> inputs;

    for (const auto& entry : std::filesystem::directory_iterator (printerCases))
        if (entry.path().extension() == ".kglsl")
            inputs.push_back (entry.path());

    std::sort (inputs.begin(), inputs.end());
    return inputs;
}

TEST (PrettyPrinterDataTest, ParsedSourcesPrintAsExpected)
{
    const auto inputs = caseInputs();
    ASSERT_FALSE (inputs.empty()) << printerCases;

    for (const auto& input : inputs)
    {
        std::istringstream source (vimor::test::readFileText (input));
        TypeNameMap typeNames;
        GLSLParser parser (source, &typeNames);
        std::unique_ptr<ParseTreeNode> root (parser.parse());
        auto* tree = root != nullptr ? root->as<GLSLTranslation>() : nullptr;
        ASSERT_NE (tree, nullptr) << input.filename() << "\n"
                                  << parser.getLog();

        const std::string printed = nodeToString (tree);
        auto expectedFile = input;
        expectedFile.replace_extension (".glsl");

        EXPECT_TRUE (vimor::test::matchesExpectedFile (printed, expectedFile)) << input.filename();
    }
}
} // namespace prettyPrinterDataTest
