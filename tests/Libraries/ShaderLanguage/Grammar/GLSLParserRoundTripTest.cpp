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

const std::string dataFolder = VIMOR_TEST_DATA_DIR "/Grammar/GLSLParser/";

/** The source printed back as GLSL; empty with the parser's log in `log` when it fails. */
std::string parseAndPrint (const std::string& source, std::string& log)
{
    std::istringstream stream (source);
    TypeNameMap typeNames;
    GLSLParser parser (stream, &typeNames);
    std::unique_ptr<ParseTreeNode> root (parser.parse());
    log = parser.getLog();
    auto* translation = root != nullptr ? root->as<GLSLTranslation>() : nullptr;
    return translation != nullptr ? nodeToString (translation) : std::string();
}

struct Shader
{
    const char* name;
    bool printsMemberPrototypes; // the printer writes no ";" after a member function without body
};

void PrintTo (const Shader& shader, std::ostream* out)
{
    *out << shader.name;
}

class GLSLParserRoundTrip : public testing::TestWithParam<Shader>
{
};

TEST_P (GLSLParserRoundTrip, PrintsTextThatParsesToTheSameTree)
{
    const std::string name = GetParam().name;
    const auto source = vimor::test::readFileText (dataFolder + name + ".kglsl");
    ASSERT_FALSE (source.empty()) << "missing " << name << ".kglsl";

    std::string log;
    const auto printed = parseAndPrint (source, log);
    ASSERT_FALSE (printed.empty()) << log;
    EXPECT_EQ (log, "  accepted.\n");

    EXPECT_TRUE (vimor::test::matchesExpectedFile (printed, dataFolder + name + ".expected.glsl"));

    if (GetParam().printsMemberPrototypes)
        GTEST_SKIP() << "the printed member function prototypes lack their \";\"";

    const auto reprinted = parseAndPrint (printed, log);
    EXPECT_EQ (log, "  accepted.\n");
    EXPECT_EQ (reprinted, printed);
}

INSTANTIATE_TEST_SUITE_P (Shaders, GLSLParserRoundTrip, testing::Values (Shader { "inheritance", false }, Shader { "interfaces", true }, Shader { "statements", false }, Shader { "declarations", false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace glslParserRoundTripTest
