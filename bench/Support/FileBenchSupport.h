// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the file benchmarks share: the class libraries the file tree needs, and a counted directory.
#pragma once

#include "BenchClassSystem.h"
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Network/QelNetworkLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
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

namespace fileBench
{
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

/** Loads the atomic, framework, network, graphics-type, graphics-buffer and File libraries. */
inline void loadFileLibraries()
{
    auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
    top.addChildLibrary (new BenchFrameworkClasses());
    if (qel::findClassByName ("NetworkPort") == nullptr)
        top.addChildLibrary (qel::createQelNetworkLibrary());
    top.addChildLibrary (new graphics::GraphicsTypeLibrary());
    top.addChildLibrary (new graphics::GraphicsBufferLibrary());
    top.addChildLibrary (new vimor::VimorSDKFileLibrary());
}

/** A counted directory object, released at the end of the scope. */
struct HeldDirectory
{
    explicit HeldDirectory (const juce::File& path) : directory (new vimor::Directory (path)) { directory->addReference(); }
    ~HeldDirectory() { directory->releaseReference(); }
    vimor::Directory* directory;
};

/** Checks a tree the way the data service does: the file's modification time, then each child's. */
inline void checkTree (vimor::File& root)
{
    vimor::forEachFileDepthFirst (root, [] (vimor::File& file) { file.checkModificationTime(); });
}

} // namespace fileBench
