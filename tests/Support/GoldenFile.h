// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vimor::test
{
/** The whole content of a file, byte for byte; empty when it cannot be read. */
std::string readFileText (const std::filesystem::path& file);

/** A path in the temporary folder that no other test process or call uses: prefix, a number of
    this process's own and a count (tests of one executable run in parallel processes). */
std::filesystem::path uniqueTemporaryPath (const std::string& prefix);

/** True when the run was asked to rewrite expected files: VIMOR_UPDATE_EXPECTED=1. */
bool isUpdatingExpectedFiles();

/**
    Compares a test's output with the expected file that holds it (a golden file). With
    VIMOR_UPDATE_EXPECTED=1 the file is first rewritten with the output, for review in the
    diff. A missing file fails; a difference fails with both texts.

    @code
    EXPECT_TRUE (vimor::test::matchesExpectedFile (printed, dataFolder / "01-function.glsl"));
    @endcode
*/
testing::AssertionResult matchesExpectedFile (const std::string& output, const std::filesystem::path& expectedFile);
} // namespace vimor::test
