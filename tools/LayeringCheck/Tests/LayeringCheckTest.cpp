// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LayeringCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace layeringCheckTest
{
namespace fs = std::filesystem;

// A small source tree: component Lib/Core (folders Base < Top) and Lib/User, which links Core.
class LayeringCheckTest : public ::testing::Test
{
protected:
    // Initialised while the fixture is constructed, when the current test is already known. The
    // test's name in the path keeps tests that run at the same time in separate folders.
    fs::path root = fs::temp_directory_path() / ("vimor-layering-" + std::to_string (::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    layering::Manifest manifest;

    void SetUp() override
    {
        // A run that ended before TearDown may have left files here, and the check would count
        // them as part of the tree.
        fs::remove_all (root);
        std::vector<std::string> errors;
        manifest = layering::Manifest::parse ("component Lib/Core core\n"
                                              "component Lib/User user core  # links core\n"
                                              "external juce_ juce\n",
                                              errors);
        // A fatal failure here also keeps the test body from running, so no test works with a
        // half-read manifest.
        ASSERT_TRUE (errors.empty());
        // The "." line stands for files directly in Lib/Core. It comes first, so Base.h in Base
        // may include Forward.h, which lies below it.
        write ("Lib/Core/Layers.txt", "# bottom first\n.\nBase\nTop\n");
        write ("Lib/Core/Forward.h", "#pragma once\n");
        // <string> matches no external prefix of the manifest, so it needs no dependency.
        write ("Lib/Core/Base/Base.h", "#pragma once\n#include \"Lib/Core/Forward.h\"\n#include <string>\n");
        write ("Lib/Core/Top/Top.h", "#pragma once\n#include \"Lib/Core/Base/Base.h\"\n");
        // The second include names its header relative to the including file, and the clean tree
        // must pass with it too.
        write ("Lib/Core/Top/Top.cpp", "#include \"Lib/Core/Top/Top.h\"\n#include \"Top.h\"\n");
        write ("Lib/User/User.cpp", "#include \"Lib/Core/Top/Top.h\"\n");
    }

    void TearDown() override { fs::remove_all (root); }

    // Creates the folders on the way and replaces a file that already exists, which lets a test
    // swap the Layers.txt from SetUp for its own. The temporary stream closes at the end of its
    // statement, so the text is on disk before the check reads it.
    void write (const std::string& relative, const std::string& text)
    {
        fs::create_directories ((root / relative).parent_path());
        std::ofstream (root / relative) << text;
    }

    // Reads the tree and the manifest as they are at the call, so a test makes its changes first.
    std::vector<std::string> check() { return layering::check (root, manifest); }
};

TEST_F (LayeringCheckTest, ACleanTreePasses)
{
    EXPECT_EQ (check(), std::vector<std::string>());
}

TEST_F (LayeringCheckTest, AnIncludeThatPointsUpTheOrderFails)
{
    write ("Lib/Core/Base/Base.cpp", "#include \"Lib/Core/Base/Base.h\"\n\n  #  include \"Lib/Core/Top/Top.h\"\n");
    EXPECT_EQ (check(), std::vector<std::string> ({ "Lib/Core/Base/Base.cpp:3: includes Lib/Core/Top/Top.h, which is above it: Base is below Top in Lib/Core/Layers.txt" }));
}

TEST_F (LayeringCheckTest, AnAllowedUpwardIncludePassesAndAStaleAllowanceFails)
{
    write ("Lib/Core/Base/Base.cpp", "#include \"Lib/Core/Top/Top.h\"\n");
    write ("Lib/Core/Layers.txt", ".\nBase\nTop\nallow Base/*.cpp -> Top/Top.h  # why\nallow Base/Base.h -> Top/*.h\n");
    EXPECT_EQ (check(), std::vector<std::string> ({ "Lib/Core/Layers.txt:5: no include needs \"allow Base/Base.h -> Top/*.h\" any more: remove it" }));
}

TEST_F (LayeringCheckTest, IncludesOutsideTheDependenciesFail)
{
    write ("Lib/Core/Base/Base.cpp", "#include \"Lib/User/User.h\"\n#include <juce_core/juce_core.h>\n");
    // Index 1 is Lib/User, the second component line in SetUp. With juce added there, the same
    // juce include passes in User.h and fails in Base.cpp, because core still lacks it.
    manifest.components[1].dependencies.push_back ("juce");
    write ("Lib/User/User.h", "#include <juce_core/juce_core.h>\n");
    EXPECT_EQ (check(), std::vector<std::string> ({ "Lib/Core/Base/Base.cpp:1: includes Lib/User/User.h but core does not depend on user",
                                                    "Lib/Core/Base/Base.cpp:2: includes <juce_core/juce_core.h> but core does not link juce" }));
}

TEST_F (LayeringCheckTest, FoldersMustBeListed)
{
    // Lib/Core has a Layers.txt that lacks Extra, while Lib/User has no Layers.txt at all until
    // Part makes one necessary, so the two components give different messages.
    write ("Lib/Core/Extra/Extra.h", "#pragma once\n");
    write ("Lib/User/Part/Part.h", "#pragma once\n");
    EXPECT_EQ (check(), std::vector<std::string> ({ "Lib/Core/Extra is not listed in Lib/Core/Layers.txt: add it at its place in the order",
                                                    "Lib/User has sub-folders but no Layers.txt listing them from the bottom up" }));
}

TEST_F (LayeringCheckTest, MalformedListsAreReported)
{
    write ("Lib/Core/Layers.txt", ".\nBase\nBase\nTop Extra\nallow Base/X.cpp Top/Y.h\nTop\n");
    EXPECT_EQ (check(), std::vector<std::string> ({ "Lib/Core/Layers.txt:3: folder Base is listed twice",
                                                    "Lib/Core/Layers.txt:4: expected one folder name per line",
                                                    "Lib/Core/Layers.txt:5: expected \"allow <file> -> <header>\"" }));
}
// Nested folders listed in Layers.txt are layers of their own, and every line must name something
// in the tree. Core gains Base/Deep (listed or not) and each case gives its Layers.txt, an extra
// file and what the check reports.
TEST_F (LayeringCheckTest, NestedFoldersAndStrayLines)
{
    // Stays in place for all cases; only Layers.txt and the extra file change between them.
    write ("Lib/Core/Base/Deep/Deep.h", "#pragma once\n");
    struct Case
    {
        const char* name;
        const char* layers;
        // Null, together with extraText, when the case needs only its Layers.txt.
        const char* extraFile;
        const char* extraText;
        std::vector<std::string> expected;
    };
    // In the first case the order is ".", Base/Deep, Base, Top, so Use.h in Base includes a lower
    // layer and passes. The second swaps the two and the same include points up. Without a line
    // for Base/Deep, Deep.h counts as part of Base and the include stays within one layer.
    const Case cases[] = {
        { "a nested folder below its parent may be included by it", ".\nBase/Deep\nBase\nTop\n", "Lib/Core/Base/Use.h", "#include \"Lib/Core/Base/Deep/Deep.h\"\n", {} },
        { "a nested folder above its parent may not be included by it", ".\nBase\nBase/Deep\nTop\n", "Lib/Core/Base/Use.h", "#include \"Lib/Core/Base/Deep/Deep.h\"\n", { "Lib/Core/Base/Use.h:1: includes Lib/Core/Base/Deep/Deep.h, which is above it: Base is below Base/Deep in Lib/Core/Layers.txt" } },
        { "a nested folder is placed by its own line, not its parent's", ".\nBase/Deep\nBase\nTop\n", "Lib/Core/Base/Deep/Up.h", "#include \"Lib/Core/Base/Base.h\"\n", { "Lib/Core/Base/Deep/Up.h:1: includes Lib/Core/Base/Base.h, which is above it: Base/Deep is below Base in Lib/Core/Layers.txt" } },
        { "an unlisted nested folder belongs to its parent", ".\nBase\nTop\n", "Lib/Core/Base/Use.h", "#include \"Lib/Core/Base/Deep/Deep.h\"\n", {} },
        { "a listed nested folder that does not exist", ".\nBase\nBase/Gone\nTop\n", nullptr, nullptr, { "Lib/Core/Layers.txt:3: Base/Gone matches no folder of Lib/Core" } },
        { "a listed folder that does not exist", ".\nBase\nTop\nTpo\n", nullptr, nullptr, { "Lib/Core/Layers.txt:4: Tpo matches no folder of Lib/Core" } },
        { "an allowance from no file", ".\nBase\nTop\nallow Base/Gone.cpp -> Top/*.h\n", nullptr, nullptr, { "Lib/Core/Layers.txt:4: \"allow Base/Gone.cpp -> Top/*.h\" names no file or folder of Lib/Core: Base/Gone.cpp" } },
        { "an allowance to no file", ".\nBase\nTop\nallow Base/*.h -> Top/Gone.h\n", nullptr, nullptr, { "Lib/Core/Layers.txt:4: \"allow Base/*.h -> Top/Gone.h\" names no file or folder of Lib/Core: Top/Gone.h" } },
    };
    for (auto& c : cases)
    {
        // All cases fail at the same EXPECT_EQ, so the trace tells which one it was.
        SCOPED_TRACE (c.name);
        write ("Lib/Core/Layers.txt", c.layers);
        if (c.extraFile != nullptr)
            write (c.extraFile, c.extraText);
        auto errors = check();
        // The cases are const, so sorting needs a copy.
        auto expected = c.expected;
        // Sorting both sides makes the comparison independent of the order in which the check
        // reports.
        std::sort (errors.begin(), errors.end());
        std::sort (expected.begin(), expected.end());
        EXPECT_EQ (errors, expected);
        // Removes the extra file so that the next case starts from the same tree. EXPECT_EQ does
        // not leave the loop on a mismatch, so this runs for failed cases too.
        if (c.extraFile != nullptr)
            fs::remove (root / c.extraFile);
    }
}
} // namespace layeringCheckTest
