// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A media directory of 100 folders of 100 files: its first listing (every folder listed, a file
// object made for every entry), an unchanged re-check of the listed tree, and the idle
// automatic-reload pass; the reference walks the same tree with
// std::filesystem::recursive_directory_iterator.
#include "../Support/FileBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
using fileBench::HeldDirectory;

constexpr int numFolders = 100;
constexpr int filesPerFolder = 100;

/** The tree on disk and the classes, made once per process. */
struct ListingWorld
{
    juce::File root;

    ListingWorld()
    {
        fileBench::loadFileLibraries();

        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-file-bench", "", false);
        for (int f = 0; f < numFolders; ++f)
        {
            auto folder = root.getChildFile ("folder " + juce::String (f));
            folder.createDirectory();
            for (int i = 0; i < filesPerFolder; ++i)
                folder.getChildFile ("image" + juce::String (i) + ".png").replaceWithText ("x");
        }
    }
    ~ListingWorld() { root.deleteRecursively(); }
};

ListingWorld& world()
{
    static ListingWorld instance;
    return instance;
}

void FirstListing (benchmark::State& run)
{
    auto& w = world();
    int numFiles = 0;
    for (auto _ : run)
    {
        HeldDirectory held (w.root);
        fileBench::checkTree (*held.directory);
        numFiles = 0;
        vimor::forEachFileDepthFirst (*held.directory, [&] (vimor::File&) { ++numFiles; });
    }
    run.counters["files"] = numFiles;
}

void UnchangedRecheck (benchmark::State& run)
{
    auto& w = world();
    HeldDirectory held (w.root);
    fileBench::checkTree (*held.directory);
    for (auto _ : run)
        fileBench::checkTree (*held.directory);
}

void IdleAutoReloadPass (benchmark::State& run)
{
    auto& w = world();
    HeldDirectory held (w.root);
    fileBench::checkTree (*held.directory);
    for (auto _ : run)
        vimor::forEachFileDepthFirst (*held.directory, [] (vimor::File& file) { file.checkAutoReload(); });
}

void PlainRecursiveWalk (benchmark::State& run)
{
    const auto path = world().root.getFullPathName().toStdString();
    for (auto _ : run)
    {
        int count = 0;
        for (auto& entry : std::filesystem::recursive_directory_iterator (path))
        {
            benchmark::DoNotOptimize (entry.path());
            ++count;
        }
        benchmark::DoNotOptimize (count);
    }
}
} // namespace

BENCHMARK (FirstListing)->Unit (benchmark::kMillisecond);
BENCHMARK (UnchangedRecheck)->Unit (benchmark::kMillisecond);
BENCHMARK (IdleAutoReloadPass)->Unit (benchmark::kMicrosecond);
BENCHMARK (PlainRecursiveWalk)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
