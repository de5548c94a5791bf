// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Tree/ParseTreeVisitor.h"

#include "Libraries/ShaderLanguage/Tree/ParseTreeNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace parseTreeVisitorTest
{
using namespace kglsl;

// Smallest concrete node: the number given as its symbol is what identifies it in the recorded
// walk.
struct GenericNode : ParseTreeNode
{
    explicit GenericNode (int number) : ParseTreeNode (number) {}
    int getNodeType() const override { return 0; }
};

// Keeps the symbols in the order of the visits, so a test can compare the whole walk at once.
struct SymbolRecorder : ParseTreeVisitor
{
    bool visitNode (ParseTreeNode& node) override
    {
        symbols.push_back (node.symbol);
        return false; // ignored: the walk goes on into the children
    }

    std::vector<int> symbols;
};

TEST (ParseTreeVisitorTest, WalksPreOrderInChildOrder)
{
    GenericNode root (0);
    auto* a = new GenericNode (1);
    a->addChild (new GenericNode (11));
    root.addChild (a);
    // A null child is dropped, so the root ends up with 2 children, not 3.
    root.addChild (nullptr);
    root.addChild (new GenericNode (2));
    EXPECT_EQ (root.children.size(), 2u);

    SymbolRecorder recorder;
    recorder.visitTree (&root);
    // 11 comes before 2 because a subtree is finished before the next sibling starts.
    EXPECT_EQ (recorder.symbols, (std::vector<int> { 0, 1, 11, 2 }));

    SymbolRecorder none;
    none.visitTree (nullptr);
    EXPECT_TRUE (none.symbols.empty());
}

// The chain is 300000 links below the root, deep enough that one stack frame per level could
// exhaust the stack.
TEST (ParseTreeVisitorTest, DeepChainsNeitherOverflowTheWalkNorTheDestructor)
{
    auto* root = new GenericNode (0);
    ParseTreeNode* last = root;

    for (int i = 1; i <= 300000; ++i)
    {
        auto* next = new GenericNode (i);
        last->addChild (next);
        last = next;
    }

    SymbolRecorder recorder;
    recorder.visitTree (root);
    EXPECT_EQ (recorder.symbols.size(), 300001u);
    EXPECT_EQ (recorder.symbols.back(), 300000);
    // Part of the test: destruction has to cope with the same depth.
    delete root;
}
} // namespace parseTreeVisitorTest
