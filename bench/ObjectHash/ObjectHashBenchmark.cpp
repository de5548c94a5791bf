// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The content hash walks an object tree without building anything. Two references: the export of
// the same tree into a State, the other way of telling whether content changed, and a hand-written
// walk hashing the same names and strings held in plain structs, with the same FNV-1a and combine
// (the floor any content hash of this tree pays).
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Its two strings and owned children are mirrored by PlainNode, copyTree and hashPlain. A variable
// added here has to be added to all three, or the hand-written hash covers less content than the
// engine's and is no longer a floor for it.
class BenchNode : public qel::Object
{
    QEL_OBJECT (BenchNode, qel::Object)

public:
    qel::StringObject name;
    qel::StringObject comment;
    qel::OwnedVector<BenchNode> children;
    // hashPlain repeats this order by hand: name, comment, children.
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
    // makeTree finds the class by this string, so the library has to be in the class system before
    // a tree is made.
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
    // This reference belongs to the caller; ~Tree gives it back. The other nodes are held by their
    // parents' children vectors.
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
        // The lookup by the name that getName returns keeps BenchNode from being declared a second
        // time.
        if (qel::getTopLevelLibrary().findChildLibrary ("ObjectHashBenchmark") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new BenchLibrary());
        // A width of 30 gives 1 + 30 + 900 = 931 nodes.
        root = makeTree (30);
    }
    ~Tree() { root->releaseReference(); }
    BenchNode* root;
};

Tree& tree()
{
    // Built on the first call, from inside a benchmark, then shared by all three, so they can run
    // in any order or alone under a filter.
    static Tree instance;
    return instance;
}

/** The same tree as plain structs, for the hand-written hash. */
struct PlainNode
{
    std::string name, comment;
    std::vector<std::unique_ptr<PlainNode>> children;
};

std::unique_ptr<PlainNode> copyTree (BenchNode& node)
{
    auto plain = std::make_unique<PlainNode>();
    plain->name = node.name.getValue().toStdString();
    plain->comment = node.comment.getValue().toStdString();
    // The cast holds because makeTree appends nothing but BenchNodes.
    for (int i = 0; i < node.children.size(); ++i)
        plain->children.push_back (copyTree (static_cast<BenchNode&> (*node.children.getElement (i))));
    return plain;
}

// 64-bit FNV-1a: the xor comes before the multiply, which wraps modulo 2^64. Empty input returns
// the starting value, not 0.
std::uint64_t fnv1a (const void* data, size_t size) noexcept
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ static_cast<const unsigned char*> (data)[i]) * 0x100000001b3ull;
    return h;
}

// Mixes v into the running seed. The shifts of the seed make the result depend on order, and the
// constant keeps zeros from vanishing: seed 0 with v 0 gives 0x9E3779B9.
void combine (std::uint64_t& seed, std::uint64_t v) noexcept
{
    seed ^= v + 0x9E3779B9ull + (seed << 6) + (seed >> 2);
}

/** Each node's class name, and each variable's name and value, as the content hash takes them. */
void hashPlain (const PlainNode& node, std::uint64_t& seed) noexcept
{
    // Static, so that no strings are built per node during the timed walk.
    static const std::string className ("BenchNode"), nameName ("name"), commentName ("comment"), childrenName ("children");
    combine (seed, fnv1a (className.data(), className.size()));
    combine (seed, fnv1a (nameName.data(), nameName.size()));
    combine (seed, fnv1a (node.name.data(), node.name.size()));
    combine (seed, fnv1a (commentName.data(), commentName.size()));
    combine (seed, fnv1a (node.comment.data(), node.comment.size()));
    combine (seed, fnv1a (childrenName.data(), childrenName.size()));
    // The count makes the tree's shape part of the hash. Without it, a root with children A and B
    // would feed the same sequence as a root whose child A holds B.
    combine (seed, node.children.size());
    for (auto& child : node.children)
        hashPlain (*child, seed);
}

void handWrittenHash (benchmark::State& state)
{
    // Copied before the loop, so only the walk is timed.
    const auto plain = copyTree (*tree().root);
    for (auto _ : state)
    {
        // Starts again from 0, so each iteration computes the same hash.
        std::uint64_t seed = 0;
        hashPlain (*plain, seed);
        benchmark::DoNotOptimize (seed);
    }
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
    // The returned State is a temporary, so its destruction is timed along with the export.
    for (auto _ : state)
        benchmark::DoNotOptimize (qel::exportToState (root, qel::ObjectExporter::includeReadOnly));
}
} // namespace

// All three report in the same unit, so their times compare directly.
BENCHMARK (computeHash)->Unit (benchmark::kMicrosecond);
BENCHMARK (exportToState)->Unit (benchmark::kMicrosecond);
BENCHMARK (handWrittenHash)->Unit (benchmark::kMicrosecond);
BENCHMARK_MAIN();
