// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A media directory of 10 000 files started by a new directory object: from its cache file (the
// children come back with their recorded state and times, so that the checks that follow find
// nothing to do) against the reference, listing and examining it from the disk; and, from
// outside the engine, std::filesystem listing the folder and reading each file's size and time.
#include "../Support/FileBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
using fileBench::HeldDirectory;

constexpr int numFiles = 10000;

/** The folder on disk, its cache file and the classes, made once per process. */
struct CacheWorld
{
    juce::File root, cacheFile;

    CacheWorld()
    {
        fileBench::loadFileLibraries();
        // Reports go nowhere: printing ten thousand sections would be most of what is measured.
        qel::getExecutionContext()->removeAllViews();

        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-cache-bench", "", false);
        root.createDirectory();
        for (int i = 0; i < numFiles; ++i)
            root.getChildFile ("text" + juce::String (i) + ".txt").replaceWithText ("x");
        cacheFile = root.getSiblingFile (root.getFileName() + ".dat");

        HeldDirectory held (root);
        fileBench::checkTree (*held.directory);
        held.directory->cache.save (*qel::getExecutionContext(), cacheFile);
    }
    ~CacheWorld()
    {
        root.deleteRecursively();
        cacheFile.deleteFile();
    }
};

CacheWorld& world()
{
    static CacheWorld instance;
    return instance;
}

void StartFromCache (benchmark::State& run)
{
    auto& w = world();
    auto& context = *qel::getExecutionContext();
    int count = 0;
    for (auto _ : run)
    {
        HeldDirectory held (w.root);
        held.directory->cache.populate (context, w.cacheFile);
        fileBench::checkTree (*held.directory); // nothing changed: no listing, no examination
        count = held.directory->getNumChildren();
    }
    run.counters["files"] = count;
}

void StartFromDisk (benchmark::State& run)
{
    auto& w = world();
    int count = 0;
    for (auto _ : run)
    {
        HeldDirectory held (w.root);
        fileBench::checkTree (*held.directory);
        count = held.directory->getNumChildren();
    }
    run.counters["files"] = count;
}
void StandardLibraryListing (benchmark::State& run)
{
    namespace fs = std::filesystem;
    const fs::path root (world().root.getFullPathName().toStdString());
    int count = 0;
    for (auto _ : run)
    {
        count = 0;
        std::uintmax_t bytes = 0;
        for (auto& entry : fs::directory_iterator (root))
        {
            bytes += entry.file_size();
            benchmark::DoNotOptimize (entry.last_write_time());
            ++count;
        }
        benchmark::DoNotOptimize (bytes);
    }
    run.counters["files"] = count;
}
} // namespace

BENCHMARK (StartFromCache)->Unit (benchmark::kMillisecond);
BENCHMARK (StartFromDisk)->Unit (benchmark::kMillisecond);
BENCHMARK (StandardLibraryListing)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
