// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The per-frame update of a tree of about 10 000 active elements of mixed kinds (groups holding
// elements in a vector, a dependent part behind an owned pointer and a tool; leaves with values),
// against a plain recursive walk over a tree of the same shape making one virtual call per node.
#include "../Support/BenchClassSystem.h"
#include "../Support/ElementBenchSupport.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Preset/PresetClasses.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Runtime/ServiceClasses.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/VimorSDKElementLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/VimorSDKEngineLibrary.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using elementBench::BenchLibrary;
using elementBench::BenchProgram;
using elementBench::BenchService;
using elementBench::make;

// Times one frame update of an element tree and, as the reference, one recursive walk over a tree
// of plain nodes. ElementWorld registers the class libraries, builds the engine and then the tree,
// and initialises it for rendering; ElementTreeUpdate then calls update on the root once per
// iteration with a new frame number. PlainWorld builds its nodes from the same two constants, so
// both sides report the same count. Both trees are made on first use, before the timed loops, and
// are kept between runs.
constexpr int numGroups = 99;
constexpr int leavesPerGroup = 97;

class BenchLeaf : public vimor::Element
{
    QEL_OBJECT (BenchLeaf, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&BenchLeaf::value, "Real", "value"); }
    BenchLeaf() { value.setParent (this); }
    qel::Real value;
};

// Has the three ways a child can hang below an element here: the owned pointer, the owned vector
// and the tools list inherited from its base. The constructor gives each variable this object as
// its parent.
class BenchGroup : public vimor::AnnotatedElement
{
    QEL_OBJECT (BenchGroup, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchGroup::opacity, "Percentage", "opacity");
        c.variable (&BenchGroup::part, "OwnedPointer(BenchLeaf)", "part");
        c.variable (&BenchGroup::children, "OwnedVector(Element)", "children");
    }
    BenchGroup()
    {
        opacity.setParent (this);
        part.setParent (this);
        children.setParent (this);
    }
    qel::Percentage opacity;
    qel::OwnedPointer<BenchLeaf> part;
    qel::OwnedVector<vimor::Element> children;
};

class BenchClasses : public qel::Library
{
public:
    BenchClasses()
    {
        qel::declareClass<BenchLeaf> (*this, "BenchLeaf", "Element");
        qel::declareClass<BenchGroup> (*this, "BenchGroup", "AnnotatedElement");
        qel::declareClass<BenchService> (*this, "BenchService", "Service");
    }
    juce::String getName() const override { return "ElementBench"; }
};

/** The element tree in the rendering service's data space, initialised for rendering. */
struct ElementWorld
{
    BenchProgram program;
    BenchService* service = nullptr;
    vimor::Engine* engine = nullptr;
    BenchGroup* root = nullptr;
    // Starts at 1 for the root, which gets children but neither a part nor a tool. Each group then
    // adds itself, its part, its tool and 97 leaves, so the total is 1 + 99 * 100 = 9901.
    int numElements = 1;

    ElementWorld()
    {
        auto& top = benchSupport::initializeClassSystemWithAtomicLibrary();
        top.addChildLibrary (new BenchLibrary());
        top.addChildLibrary (new vimor::VimorSDKEngineLibrary());
        top.addChildLibrary (new vimor::VimorSDKElementLibrary());
        // Added last, because its classes name Element, AnnotatedElement and Service as parents
        // and it declares none of these itself.
        top.addChildLibrary (new BenchClasses());

        service = new BenchService();
        program.service = service;
        service->recordThreadId();
        // The engine must exist before the tree is initialised, since initializeForRendering takes
        // it.
        engine = make<vimor::Engine>();
        service->engineSpace.setRootObject (*engine, false);

        root = make<BenchGroup>();
        for (int g = 0; g < numGroups; ++g)
        {
            auto* group = make<BenchGroup>();
            group->part.set (make<BenchLeaf>(), false);
            group->tools.append (make<vimor::DescriptionTool>(), false);
            for (int l = 0; l < leavesPerGroup; ++l)
                group->children.append (make<BenchLeaf>(), false);
            root->children.append (group, false);
            numElements += 3 + leavesPerGroup;
        }
        // The tree is complete before it becomes the root of the data space, so the single
        // initializeForRendering call on the root comes after every append.
        service->dataSpace.setRootObject (*root, false);
        root->initializeForRendering (engine, false);
    }
};

ElementWorld& elementWorld()
{
    static ElementWorld* instance = new ElementWorld(); // lives to the end of the process
    return *instance;
}

void ElementTreeUpdate (benchmark::State& run)
{
    auto& world = elementWorld();
    auto& frame = world.engine->renderingContext.frameInformation;
    // Local to the call, while the tree is not: when the library calls this function again to
    // settle the iteration count, the numbers start at 1 again on a tree that has already seen
    // higher ones.
    int number = 0;
    for (auto _ : run)
    {
        frame.setFrame (++number, 60.0);
        world.root->update (frame);
    }
    // Makes the reported rate one per element rather than one per frame, so it can be set beside
    // the rate of the plain walk.
    run.SetItemsProcessed (run.iterations() * world.numElements);
    run.counters["elements"] = world.numElements;
    run.counters["leafBytes"] = sizeof (BenchLeaf);
}

//==============================================================================
/** The reference: a tree of plain nodes with one virtual call each. */
struct PlainNode
{
    virtual ~PlainNode() = default;
    virtual void update (int frame) { lastFrame = frame; }
    std::vector<std::unique_ptr<PlainNode>> children;
    int lastFrame = -1;
};

struct PlainLeaf : PlainNode
{
    // Stores another value than the base does, so leaves and inner nodes have different bodies
    // behind the same virtual call.
    void update (int frame) override { lastFrame = frame + 1; }
};

// Visits a node before its children. The recursion is three calls deep for PlainWorld: root,
// group, then leaf or tool.
void walk (PlainNode& node, int frame)
{
    node.update (frame);
    for (auto& child : node.children)
        walk (*child, frame);
}

struct PlainWorld
{
    PlainNode root;
    // Counted as in ElementWorld: 1 for the root and 100 for each of the 99 groups, 9901 in all.
    int numNodes = 1;

    PlainWorld()
    {
        for (int g = 0; g < numGroups; ++g)
        {
            auto group = std::make_unique<PlainNode>();
            group->children.push_back (std::make_unique<PlainLeaf>()); // the part
            group->children.push_back (std::make_unique<PlainNode>()); // the tool
            for (int l = 0; l < leavesPerGroup; ++l)
                group->children.push_back (std::make_unique<PlainLeaf>());
            root.children.push_back (std::move (group));
            numNodes += 3 + leavesPerGroup;
        }
    }
};

void PlainRecursiveWalk (benchmark::State& run)
{
    static PlainWorld world;
    int number = 0;
    for (auto _ : run)
    {
        walk (world.root, ++number);
        // The walk returns nothing and lastFrame is not read here, so the compiler is told that
        // memory may be observed and has to keep the stores.
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed (run.iterations() * world.numNodes);
    run.counters["elements"] = world.numNodes;
    run.counters["leafBytes"] = sizeof (PlainLeaf);
}

} // namespace

BENCHMARK (ElementTreeUpdate);
BENCHMARK (PlainRecursiveWalk);
BENCHMARK_MAIN();
