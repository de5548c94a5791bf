// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A media directory of 100 folders of 100 files: its first listing (every folder listed, a file
// object made for every entry), an unchanged re-check of the listed tree, and the idle
// automatic-reload pass; the reference walks the same tree with
// std::filesystem::recursive_directory_iterator.
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Network/QelNetworkLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Startup/RuntimeClasses.h"
#include "Libraries/Framework/Value/MemorySize.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/Graphics/Buffer/GraphicsBufferLibrary.h"
#include "Libraries/Graphics/Type/GraphicsTypeLibrary.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Directory.h"
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
constexpr int numFolders = 100;
constexpr int filesPerFolder = 100;

/** The framework classes that the standard library does not declare yet. */
class BenchFrameworkClasses : public qel::Library
{
public:
    BenchFrameworkClasses()
    {
        if (qel::findClassByName ("MemorySize") == nullptr)
            qel::declareMemorySizeClasses (*this);
        if (qel::findClassByName ("Buffer") == nullptr)
            qel::declareBufferClasses (*this);
        if (qel::findClassByName ("MemoryBlockDescription") == nullptr)
            qel::declareMemoryBlockClasses (*this);
        if (qel::findClassByName ("Service") == nullptr)
            qel::declareServiceClass (*this);
        if (qel::findClassByName ("TaskState") == nullptr)
            qel::declareTaskStateEnumeration (*this);
        if (qel::findClassByName ("Task") == nullptr)
            qel::declareTaskClasses (*this);
        if (qel::findClassByName ("DynamicVariable") == nullptr)
            qel::declareDynamicVariableClasses (*this);
        if (qel::findClassByName ("GroupIssue") == nullptr)
            qel::declareExecutionContextClasses (*this);
    }
    juce::String getName() const override { return "FileBenchFramework"; }
};

/** The tree on disk and the classes, made once per process. */
struct ListingWorld
{
    juce::File root;

    ListingWorld()
    {
        auto& top = qel::initializeClassSystem();
        auto* qelLibrary = top.findChildLibrary ("Qel");
        if (qelLibrary->findChildLibrary ("Atomic") == nullptr)
        {
            auto* atomic = qel::createQelAtomicLibrary();
            qelLibrary->addChildLibrary (atomic);
            atomic->initialize();
        }
        top.addChildLibrary (new BenchFrameworkClasses());
        if (qel::findClassByName ("NetworkPort") == nullptr)
            top.addChildLibrary (qel::createQelNetworkLibrary());
        top.addChildLibrary (new graphics::GraphicsTypeLibrary());
        top.addChildLibrary (new graphics::GraphicsBufferLibrary());
        top.addChildLibrary (new vimor::VimorSDKFileLibrary());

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

/** A counted directory object, released at the end of the scope. */
struct HeldDirectory
{
    explicit HeldDirectory (const juce::File& path) : directory (new vimor::Directory (path)) { directory->addReference(); }
    ~HeldDirectory() { directory->releaseReference(); }
    vimor::Directory* directory;
};

void listTree (vimor::File& root)
{
    vimor::forEachFileDepthFirst (root, [] (vimor::File& file) { file.checkModificationTime(); });
}

void FirstListing (benchmark::State& run)
{
    auto& w = world();
    int numFiles = 0;
    for (auto _ : run)
    {
        HeldDirectory held (w.root);
        listTree (*held.directory);
        numFiles = 0;
        vimor::forEachFileDepthFirst (*held.directory, [&] (vimor::File&) { ++numFiles; });
    }
    run.counters["files"] = numFiles;
}

void UnchangedRecheck (benchmark::State& run)
{
    auto& w = world();
    HeldDirectory held (w.root);
    listTree (*held.directory);
    for (auto _ : run)
        listTree (*held.directory);
}

void IdleAutoReloadPass (benchmark::State& run)
{
    auto& w = world();
    HeldDirectory held (w.root);
    listTree (*held.directory);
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
