// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Object/ClassRegistry.h"

namespace objectValuesTest
{
using namespace graphtest;

using ObjectValuesTest = GraphTest;

/** A root with nodes a and b; b owns a child of that name when one is given. */
GraphRoot* makeDocument (const juce::String& childName = "c")
{
    // The caller gets the root with one reference and must release it.
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    root->addReference();
    root->nodes.append (GraphTest::makeNode ("a"), false);
    root->nodes.append (GraphTest::makeNode ("b", "SpecialNode"), false);
    // Index 1 is b, the second node appended. An empty name leaves its child unset.
    if (childName.isNotEmpty())
        root->nodes.get (1)->child.set (GraphTest::makeNode (childName), false);
    return root;
}

// Accepts objects of class String and refuses null, so it can be asked about an unset variable.
struct AcceptStrings : qel::ObjectPredicate
{
    bool evaluate (const qel::Object* object) override { return object != nullptr && object->getClassName() == "String"; }
};

TEST_F (ObjectValuesTest, EqualValuesHashAlikeAndChangesShow)
{
    auto* plain = makeDocument ({});
    auto* plainToo = makeDocument ({});
    EXPECT_TRUE (qel::areEqual (plain, plainToo));
    EXPECT_EQ (qel::computeHash (*plain), qel::computeHash (*plainToo));

    // Children owned by different pointers: not equal, but the same content hashes alike.
    auto* a = makeDocument();
    auto* b = makeDocument();
    auto* other = makeDocument ("d");
    EXPECT_EQ (qel::computeHash (*a), qel::computeHash (*b));
    // The two documents differ only in the name of b's child, so the hash must reach nested
    // objects.
    EXPECT_NE (qel::computeHash (*a), qel::computeHash (*other));
    EXPECT_NE (qel::computeHash (*a), qel::computeHash (*plain));

    // The same nodes in another order have to give another hash.
    b->nodes.move (0, 1, false);
    EXPECT_NE (qel::computeHash (*a), qel::computeHash (*b));
    for (auto* root : { plain, plainToo, a, b, other })
        root->releaseReference();
}

TEST_F (ObjectValuesTest, HashIsStableAcrossRuns)
{
    // The same value must hash to the same number in every run: nothing process-specific enters.
    auto* root = makeDocument();
    // A fixed number catches what comparing two hashes in one run cannot, such as an address
    // entering the hash. A change to the hashing, or to what makeDocument() builds, changes it
    // too.
    EXPECT_EQ (qel::computeHash (*root), 0x0c7a5082f9389e58ull) << std::hex << qel::computeHash (*root);
    root->releaseReference();
}

TEST_F (ObjectValuesTest, HashPrimitivesFollowTheirDefinitions)
{
    using H = qel::ComputeHashObjectExporter;
    EXPECT_EQ (H::hashBytes ("", 0), 0xCBF29CE484222325ull);
    EXPECT_EQ (H::hashBytes ("a", 1), 0xAF63DC4C8601EC8Cull);
    // Each step multiplies by 101 and adds the next character: 97 * 101 + 98 = 9895.
    EXPECT_EQ (H::hashName ("ab"), 97u * 101u + 98u);

    H positive, negative;
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would part
    // equal values.
    positive.writeReal (0.0);
    negative.writeReal (-0.0);
    EXPECT_EQ (positive.seed, negative.seed);
}

TEST_F (ObjectValuesTest, EqualityHelpers)
{
    auto* node = makeNode ("n");
    auto* special = makeNode ("n", "SpecialNode");
    // These references keep the nodes alive through the checks and free them at the end.
    qel::ObjectReference keepNode (node), keepSpecial (special);
    EXPECT_TRUE (qel::areEqual (nullptr, nullptr));
    EXPECT_FALSE (qel::areEqual (node, nullptr));
    // Same name but different class, which is enough to be unequal.
    EXPECT_FALSE (qel::isEqualTo (*node, *special));

    auto* renamed = makeNode ("m");
    qel::ObjectReference keepRenamed (renamed);
    EXPECT_FALSE (qel::equalsIgnoringReadOnly (*node, *renamed, false));
    AcceptStrings strings;
    // The nodes differ in their names, "n" and "m". Variables the predicate accepts are left out
    // of the comparison, so nothing different remains.
    EXPECT_TRUE (node->equalsFiltered (*renamed, strings));
    EXPECT_FALSE (qel::allVariablesMatch (*node, strings));
}
} // namespace objectValuesTest
