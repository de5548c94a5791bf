// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A media directory of 10 000 files started by a new directory object: from its cache file (the
// children come back with their recorded state and times, so that the checks that follow find
// nothing to do) against the reference, listing and examining it from the disk.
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
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Directory.h"
#include "Libraries/VimorSDK/File/VimorSDKFileLibrary.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int numFiles = 10000;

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
    juce::String getName() const override { return "CacheBenchFramework"; }
};

/** The folder on disk, its cache file and the classes, made once per process. */
struct CacheWorld
{
    juce::File root, cacheFile;

    CacheWorld()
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

        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-cache-bench", "", false);
        root.createDirectory();
        for (int i = 0; i < numFiles; ++i)
            root.getChildFile ("text" + juce::String (i) + ".txt").replaceWithText ("x");
        cacheFile = root.getSiblingFile (root.getFileName() + ".dat");

        HeldDirectory held (root);
        startFromDisk (*held.directory);
        held.directory->cache.save (*qel::getExecutionContext(), cacheFile);
    }
    ~CacheWorld()
    {
        root.deleteRecursively();
        cacheFile.deleteFile();
    }

    /** A counted directory object, released at the end of the scope. */
    struct HeldDirectory
    {
        explicit HeldDirectory (const juce::File& path) : directory (new vimor::Directory (path)) { directory->addReference(); }
        ~HeldDirectory() { directory->releaseReference(); }
        vimor::Directory* directory;
    };

    /** The directory's check, then each child's. */
    static void startFromDisk (vimor::Directory& directory)
    {
        vimor::forEachFileDepthFirst (directory, [] (vimor::File& file) { file.checkModificationTime(); });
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
        CacheWorld::HeldDirectory held (w.root);
        held.directory->cache.populate (context, w.cacheFile);
        CacheWorld::startFromDisk (*held.directory); // nothing changed: no listing, no examination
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
        CacheWorld::HeldDirectory held (w.root);
        CacheWorld::startFromDisk (*held.directory);
        count = held.directory->getNumChildren();
    }
    run.counters["files"] = count;
}
} // namespace

BENCHMARK (StartFromCache)->Unit (benchmark::kMillisecond);
BENCHMARK (StartFromDisk)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
