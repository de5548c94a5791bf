// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLLexer.h"
#include "Libraries/ShaderLanguage/Lexer/GLSLTerminals.h"
#include "Libraries/ShaderLanguage/Lexer/TypeNameMap.h"
#include "Libraries/ShaderLanguage/Tree/DiagnosticText.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Libraries/ShaderLanguage/Tree/TreePrettyPrinterVisitor.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace treePrettyPrinterVisitorTest
{
// Parses source as GLSL and returns the printed listing. When parse() gives no tree, or a root
// that is not a GLSLTranslation, the result is "no tree: " plus the parser's log; the expectations
// stream the listing, so a failed parse explains itself in the test output.
std::string treeOf (const std::string& source)
{
    // typeNames and in are declared before the parser that is given both, so they are destroyed
    // after it.
    kglsl::TypeNameMap typeNames;
    std::istringstream in (source);
    kglsl::GLSLParser parser (in, &typeNames);
    // root owns the tree until the function returns; translation only points into it, so the
    // listing has to be copied out as a string.
    std::unique_ptr<kglsl::ParseTreeNode> root (parser.parse());
    auto* translation = root != nullptr ? root->as<kglsl::GLSLTranslation>() : nullptr;
    if (translation == nullptr)
        return "no tree: " + parser.getLog();

    std::ostringstream listing;
    kglsl::TreePrettyPrinterVisitor printer (&listing);
    translation->accept (printer);
    return listing.str();
}

TEST (TreePrettyPrinterVisitor, ShowsEveryNodeOnItsOwnLine)
{
    const auto listing = treeOf ("void f() { x = 1; }\n");
    // rfind with position 0 can match only at the very start, which makes this a starts-with
    // check. The listing opens with a line break.
    EXPECT_EQ (listing.rfind ("\ntranslation ", 0), 0u) << listing;
    EXPECT_NE (listing.find ("function-definition "), std::string::npos) << listing;
    EXPECT_NE (listing.find ("compound-statement {"), std::string::npos) << listing;
    EXPECT_NE (listing.find ("expression-statement \n"), std::string::npos) << listing;

    // The statement's lines, one level deeper per node.
    const auto at = listing.find ("expression-statement ");
    // Goes back to the last line break before the node. Without one, npos + 1 wraps to 0, which is
    // still the start of the line.
    const auto lineStart = listing.rfind ('\n', at) + 1;
    // The indent is measured, not fixed, so the nesting above the statement may vary. A name at
    // column 4 gives 4 spaces here, then 6 and 8 for the two deeper levels.
    const std::string indent (at - lineStart, ' ');
    // The operator is printed on the line of its left operand, "x =", and the semicolon directly
    // after the last operand.
    EXPECT_NE (listing.find (indent + "expression-statement \n" + indent + "  assignment-expression \n" + indent + "    primary-expression x = \n" + indent + "    primary-expression 1;"),
               std::string::npos)
        << listing;
}

TEST (TreePrettyPrinterVisitor, DeclarationsAndDefinitionsShareTheirName)
{
    const auto listing = treeOf ("float g(float a);\nfloat g(float a) { return a; }\n");
    size_t count = 0;
    // Resuming at at + 1 steps past the match just counted. The prototype and the definition give
    // one match each.
    for (auto at = listing.find ("function-definition "); at != std::string::npos; at = listing.find ("function-definition ", at + 1))
        ++count;
    EXPECT_EQ (count, 2u) << listing;
}

TEST (DiagnosticText, DumpsTokensByName)
{
    std::istringstream in ("float x = 1.5;");
    kglsl::TypeNameMap typeNames;
    kglsl::GLSLLexer lexer (&in, kglsl::getGLSLTerminals().getKeywordTokens(), &typeNames);
    // Tokens that carry text show it in brackets. A space follows each token, the last one too,
    // before the closing line break; empty input therefore gives the line break alone.
    EXPECT_EQ (kglsl::dumpTokens (lexer, kglsl::getGLSLTerminals()), "float IDENTIFIER[x] = FLOATCONSTANT[1.5] ; \n");

    std::istringstream empty ("");
    kglsl::GLSLLexer none (&empty, kglsl::getGLSLTerminals().getKeywordTokens(), &typeNames);
    EXPECT_EQ (kglsl::dumpTokens (none, kglsl::getGLSLTerminals()), "\n");
}

TEST (DiagnosticText, WritesPlainFileNamesIntoTheGivenFolder)
{
    const auto folder = vimor::test::uniqueTemporaryPath ("vimor-diagnostic");
    std::filesystem::create_directories (folder);

    EXPECT_TRUE (kglsl::writeDiagnosticFile ("abc", "input.txt", folder.string()));
    std::ifstream in (folder / "input.txt", std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::string text ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    EXPECT_EQ (text, "abc");

    // Names with a path part are refused, whether they lead out of the folder or below it. A
    // folder that does not exist and an empty folder name fail as well.
    EXPECT_FALSE (kglsl::writeDiagnosticFile ("x", "../escape.txt", folder.string()));
    EXPECT_FALSE (kglsl::writeDiagnosticFile ("x", "a/b.txt", folder.string()));
    EXPECT_FALSE (kglsl::writeDiagnosticFile ("x", "input.txt", (folder / "missing").string()));
    EXPECT_FALSE (kglsl::writeDiagnosticFile ("x", "input.txt", ""));
    // This is where "../escape.txt" would land: beside the folder, not in it.
    EXPECT_FALSE (std::filesystem::exists (folder.parent_path() / "escape.txt"));

    std::filesystem::remove_all (folder);
}
} // namespace treePrettyPrinterVisitorTest
