// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The content hash walks an object tree without building anything; the reference is the export
// of the same tree into a State, the other way of telling whether content changed.
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchNode : public qel::Object
{
    QEL_OBJECT (BenchNode, qel::Object)

public:
    qel::StringObject name;
    qel::StringObject comment;
    qel::OwnedVector<BenchNode> children;
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&BenchNode::name, "String", "name");
        c.variable (&BenchNode::comment, "String", "comment");
        c.variable (&BenchNode::children, "OwnedVector(BenchNode)", "children");
    }
};

class BenchLibrary : public qel::Library
{
public:
    BenchLibrary() { qel::declareClass<BenchNode> (*this, "BenchNode", "Object"); }
    juce::String getName() const override { return "ObjectHashBenchmark"; }
};

/** A tree of 1 + width + width * width nodes. */
BenchNode* makeTree (int width)
{
    auto* cls = qel::findClassByName ("BenchNode");
    auto make = [cls] (const juce::String& name) {
        auto* node = static_cast<BenchNode*> (cls->createObject (nullptr));
        node->name.setValue (name, false);
        node->comment.setValue ("A node of the benchmark tree, with a comment of some length", false);
        return node;
    };
    auto* root = make ("root");
    root->addReference();
    for (int i = 0; i < width; ++i)
    {
        auto* child = make ("child " + juce::String (i));
        for (int j = 0; j < width; ++j)
            child->children.append (make ("leaf " + juce::String (j)), false);
        root->children.append (child, false);
    }
    return root;
}

struct Tree
{
    Tree()
    {
        qel::initializeClassSystem();
        if (qel::getTopLevelLibrary().findChildLibrary ("ObjectHashBenchmark") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new BenchLibrary());
        root = makeTree (30);
    }
    ~Tree() { root->releaseReference(); }
    BenchNode* root;
};

Tree& tree()
{
    static Tree instance;
    return instance;
}

void computeHash (benchmark::State& state)
{
    auto& root = *tree().root;
    for (auto _ : state)
        benchmark::DoNotOptimize (qel::computeHash (root));
}

void exportToState (benchmark::State& state)
{
    auto& root = *tree().root;
    for (auto _ : state)
        benchmark::DoNotOptimize (qel::exportToState (root, qel::ObjectExporter::includeReadOnly));
}
} // namespace

BENCHMARK (computeHash)->Unit (benchmark::kMicrosecond);
BENCHMARK (exportToState)->Unit (benchmark::kMicrosecond);
BENCHMARK_MAIN();
