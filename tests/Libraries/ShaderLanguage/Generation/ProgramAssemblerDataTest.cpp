// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Generated programs are data: Programs/NN-name.kglsl holds a library and a signature, and the
// program they generate must equal Programs/NN-name.glsl byte for byte (with the outcome and
// the reports as trailing comments when there are any).
// Run with VIMOR_UPDATE_EXPECTED=1 to rewrite the expected files for review.

#include "GenerationTestSupport.h"

#include <cstdlib>

using namespace generationTestSupport;

namespace programAssemblerDataTest
{
TEST (ProgramAssemblerDataTest, CasesGenerateTheExpectedPrograms)
{
    const bool update = std::getenv ("VIMOR_UPDATE_EXPECTED") != nullptr;
    const auto cases = programCases (programCaseFolder());
    ASSERT_FALSE (cases.empty()) << programCaseFolder();

    for (const auto& input : cases)
    {
        const auto generated = generateProgram (parseProgramCase (readText (input))).expectedForm();
        auto expectedFile = input;
        expectedFile.replace_extension (".glsl");

        if (update)
            std::ofstream (expectedFile, std::ios::binary) << generated;

        EXPECT_EQ (generated, readText (expectedFile)) << input.filename();
    }
}

TEST (ProgramAssemblerDataTest, GlslangValidatorAcceptsTheGeneratedPrograms)
{
    for (const auto& input : programCases (programCaseFolder()))
    {
        const auto programCase = parseProgramCase (readText (input));

        if (! programCase.forGL)
            continue;

        const auto generated = generateProgram (programCase);
        ASSERT_TRUE (generated.written) << input.filename() << "\n"
                                        << generated.messages;
        EXPECT_EQ (validatorComplaints (generated.text, programCase.stage), "") << input.filename() << "\n"
                                                                                << generated.text;
    }
}
} // namespace programAssemblerDataTest
