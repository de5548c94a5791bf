// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The default demo tree (12 generations, seed 0) grown and meshed by its generator's build, the
// whole of what a property change costs. Prints the mesh's vertex, triangle and branch counts.
// Exits non-zero when the mesh is empty or an index points past the vertices.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/TreeNodeGenerator.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{
// The libraries have to be registered before the generator is created through its class. The
// reference taken here keeps the object alive for the caller.
vimor::TreeNodeGenerator* makeTree()
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    top.addChildLibrary (new vimor::AudioLibrary());
    for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::create3dLayersLibrary(), vimor::createToolPluginLibrary(),
                          static_cast<vimor::PluginLibrary*> (new vimor::DemosceneLibrary()) })
    {
        // Each plugin library is initialised before it joins the class system.
        plugin->initialize();
        top.addChildLibrary (plugin);
    }
    auto* tree = static_cast<vimor::TreeNodeGenerator*> (qel::classOf<vimor::TreeNodeGenerator>()->createObject (nullptr));
    tree->addReference();
    return tree;
}

vimor::TreeNodeGenerator& tree()
{
    // Runs on the first call only, so the mesh is built, checked and printed once.
    static vimor::TreeNodeGenerator* instance = [] {
        auto* made = makeTree();
        made->buildTree();
        auto& geometry = made->getPlantGeometry();
        juce::String message;
        // The message stays empty for a mesh without vertices, since checkIndices is then not
        // called.
        if (geometry.getNumVertices() == 0 || ! geometry.checkIndices (message))
        {
            std::fprintf (stderr, "The default tree's mesh is empty or broken: %s\n", message.toRawUTF8());
            std::exit (1);
        }
        // Grown a second time, apart from the generator, just to count the branches. The arguments
        // 0 and 12 are the seed and the depth that the printed line names.
        vimor::Plant plant;
        vimor::PlantGrower grower (plant, 0, 12, 1.0f);
        grower.grow();
        int branches = 0;
        // Counts a branch, then follows firstChild and the chain of olderSibling, calling itself
        // for each: a root with two childless children gives 3. It is a std::function because a
        // lambda held by auto could not name itself.
        std::function<void (const vimor::PlantBranch&)> count = [&] (const vimor::PlantBranch& branch) {
            ++branches;
            for (auto* child = branch.firstChild; child != nullptr; child = child->olderSibling)
                count (*child);
        };
        count (*plant.getRoot());
        std::printf ("default tree (maxDepth 12, seed 0): %d branches, %u vertices, %llu triangles\n", branches, geometry.getNumVertices(),
                     (unsigned long long) geometry.getNumTriangles());
        std::fflush (stdout);
        return made;
    }();
    return *instance;
}

void BM_DefaultTreeBuild (benchmark::State& state)
{
    // Fetched before the loop, so that the set-up and the checks stay out of the measured time.
    auto& generator = tree();
    for (auto _ : state)
    {
        generator.buildTree();
        // Uses a result of the build, so that the compiler cannot treat it as unneeded.
        benchmark::DoNotOptimize (generator.getPlantGeometry().getNumVertices());
    }
    // Read after the loop, from the mesh of the last build.
    state.counters["vertices"] = (double) generator.getPlantGeometry().getNumVertices();
}

BENCHMARK (BM_DefaultTreeBuild)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
