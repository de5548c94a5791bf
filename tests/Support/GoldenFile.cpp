// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GoldenFile.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace vimor::test
{
// Compares test output with a stored expected file and can rewrite that file on request.
// matchesExpectedFile() first rewrites it if the environment asks for that, then reads it back and
// compares. Files are read and written in binary, so line endings count as part of the text.
std::string readFileText (const std::filesystem::path& file)
{
    std::ifstream in (file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path uniqueTemporaryPath (const std::string& prefix)
{
    // The random number is drawn once per process and the counter is atomic, which keeps names
    // from parallel processes and threads apart. The path is only named, not created.
    static const auto process = std::random_device()();
    static std::atomic<unsigned> count { 0 };
    return std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string (process) + "-" + std::to_string (++count));
}

bool isUpdatingExpectedFiles()
{
    const char* update = std::getenv ("VIMOR_UPDATE_EXPECTED");
    // Only the exact value "1" turns rewriting on; "true" or "yes" leave it off.
    return update != nullptr && std::string (update) == "1";
}

testing::AssertionResult matchesExpectedFile (const std::string& output, const std::filesystem::path& expectedFile)
{
    if (isUpdatingExpectedFiles())
    {
        std::ofstream out (expectedFile, std::ios::binary | std::ios::trunc);
        out << output;
        // Flushing here brings out write errors before the file is read again below.
        if (! out.flush())
            return testing::AssertionFailure() << "cannot rewrite " << expectedFile.string();
    }

    if (! std::filesystem::is_regular_file (expectedFile))
        return testing::AssertionFailure() << "missing expected file " << expectedFile.string()
                                           << " (VIMOR_UPDATE_EXPECTED=1 writes it)";

    const auto expected = readFileText (expectedFile);
    if (expected == output)
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << expectedFile.filename().string() << " differs from the output"
                                       << " (VIMOR_UPDATE_EXPECTED=1 rewrites it):\n--- expected\n"
                                       << expected << "\n--- output\n"
                                       << output;
}
} // namespace vimor::test
