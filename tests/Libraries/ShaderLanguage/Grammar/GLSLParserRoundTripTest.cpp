// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shaders under GLSLParser/ parse, print as their .expected.glsl file, and the printed text
// parses again and prints the same. VIMOR_UPDATE_EXPECTED=1 rewrites the expected files.

#include "Libraries/ShaderLanguage/Grammar/GLSLParser.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTree.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace glslParserRoundTripTest
{
using namespace kglsl;

// Sends shader text through parser and printer twice: the first print is compared with a stored
// file or a literal, the second with the first. parseAndPrint does each pass with a parser of its
// own, so the passes share nothing but the text.
const std::string dataFolder = VIMOR_TEST_DATA_DIR "/Grammar/GLSLParser/";

/** The source printed back as GLSL; empty with the parser's log in `log` when it fails. */
std::string parseAndPrint (const std::string& source, std::string& log)
{
    std::istringstream stream (source);
    // Starts empty on each call, so the printed text must itself declare the struct and interface
    // types it uses.
    TypeNameMap typeNames;
    GLSLParser parser (stream, &typeNames);
    // Owns the tree; the text is made from it before it is released on return.
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    log = parser.getLog();
    auto* translation = root != nullptr ? root->as<GLSLTranslation>() : nullptr;
    return translation != nullptr ? nodeToString (translation) : std::string();
}

class GLSLParserRoundTrip : public testing::TestWithParam<const char*>
{
};

TEST_P (GLSLParserRoundTrip, PrintsTextThatParsesToTheSameTree)
{
    const std::string name = GetParam();
    const auto source = vimor::test::readFileText (dataFolder + name + ".kglsl");
    ASSERT_FALSE (source.empty()) << "missing " << name << ".kglsl";

    std::string log;
    const auto printed = parseAndPrint (source, log);
    ASSERT_FALSE (printed.empty()) << log;
    // Checked before the second pass, which overwrites log.
    EXPECT_EQ (log, "  accepted.\n");

    EXPECT_TRUE (vimor::test::matchesExpectedFile (printed, dataFolder + name + ".expected.glsl"));

    const auto reprinted = parseAndPrint (printed, log);
    EXPECT_EQ (log, "  accepted.\n");
    EXPECT_EQ (reprinted, printed);
}

// The file names double as test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Shaders, GLSLParserRoundTrip, testing::Values ("inheritance", "interfaces", "statements", "declarations"),
                          [] (const auto& info) { return std::string (info.param); });

TEST (GLSLParserRoundTripLiterals, ADotAfterANumberIsPrintedApartSoTheTextParsesAgain)
{
    // In the first three cases a number stands directly before the dot and a space must stay
    // between them. After a parenthesis or a name, as in "v2.x", none is printed.
    const struct
    {
        const char* source;
        const char* printed;
    } cases[] = {
        { "float a = 2.0 . w;", "float a = 2.0 .w;\n" },
        { "vec2 b = 1.e-6 .xx;", "vec2 b = 1.e-6 .xx;\n" },
        { "int c = 3 .x;", "int c = 3 .x;\n" },
        { "float d = (2.0).w;", "float d = (2.0).w;\n" },
        { "float e = v2.x;", "float e = v2.x;\n" },
    };

    for (const auto& c : cases)
    {
        std::string log;
        const auto printed = parseAndPrint (c.source, log);
        EXPECT_EQ (printed, c.printed) << c.source << "\n"
                                       << log;
        EXPECT_EQ (parseAndPrint (printed, log), printed) << c.source << "\n"
                                                          << log;
    }
}
} // namespace glslParserRoundTripTest
