// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace objectSharedPointerTest
{
using namespace graphtest;

using SharedPointerTest = GraphTest;

// A shared pointer counts a reference on its target, and it becomes the parent just when the
// target has none. Copying hands over the same object: after copyTo both pointers hold the node,
// and its count is 2.
TEST_F (SharedPointerTest, CopiesShareTheTargetAndOnlyAParentlessTargetIsClaimed)
{
    qel::SharedPointer<GraphNode> a, b;
    EXPECT_EQ (a.getClass(), qel::findClassByName ("SharedPointer(GraphNode)"));
    EXPECT_EQ (a.getClass()->getFriendlyName(), "Shared " + GraphNode::staticMetaClass->getFriendlyName());

    auto* node = makeNode ("n");
    a.set (node, true);
    EXPECT_EQ (node->getParent(), &a);
    a.copyTo (b);
    EXPECT_EQ (b.get(), node);
    EXPECT_EQ (node->getReferenceCounter(), 2);
    EXPECT_TRUE (a.equals (b));

    qel::OwnedPointer<GraphNode> owner (makeNode ("owned"));
    {
        // The owned pointer is already the parent, so the sharer adds a reference and leaves the
        // parent as it is. When the sharer dies at the end of the block, it must not clear a
        // parent that isn't itself: the count falls from 2 to 1 and the parent stays.
        qel::SharedPointer<GraphNode> sharer (owner.get());
        EXPECT_EQ (owner->getParent(), &owner);
    }
    EXPECT_EQ (owner->getParent(), &owner);
    EXPECT_EQ (owner->getReferenceCounter(), 1);
}

// Within one export the first pointer met writes the whole object, and the second writes a weak
// pointer with the object's UID. The order of the variables therefore decides which of them
// carries the contents.
TEST_F (SharedPointerTest, OneExportWritesASharedObjectOnceAndLoadsOneObject)
{
    qel::ObjectSpace space ("data");
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    space.setRootObject (*root, true);
    auto* node = makeNode ("shared");
    root->shared.set (node, true);
    root->sharedAgain.set (node, true);
    // The second mention refers to the object by UID, so the node must have received one on
    // joining the space through the root.
    ASSERT_NE (node->getUid(), 0u);

    auto state = qel::saveObjectToState (*root, false);
    EXPECT_EQ (state->findVariable ("shared")->getType(), qel::State::Type::ownedPointerType);
    ASSERT_EQ (state->findVariable ("sharedAgain")->getType(), qel::State::Type::weakPointerType);
    EXPECT_EQ ((std::uint64_t) state->findVariable ("sharedAgain")->getWeakPointer(), node->getUid());

    auto* copy = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    // The new root belongs to no space or pointer, so the test holds a reference during the load
    // and gives it back at the end, after the last use of its targets.
    copy->addReference();
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    ASSERT_TRUE (qel::loadObjectFromState (*copy, context, state, qel::importEveryState)) << output;
    ASSERT_NE (copy->shared.get(), nullptr);
    // The UID in the second variable must lead to the object just loaded for the first. Two equal
    // but separate copies would fail here.
    EXPECT_EQ (copy->shared.get(), copy->sharedAgain.get());
    EXPECT_EQ (copy->shared->name.getValue(), "shared");
    copy->releaseReference();
}

TEST_F (SharedPointerTest, ASharedObjectAskingForTheRootsUidStaysShared)
{
    // A document may give a shared object UID 1: it joins the space under another UID and the
    // root keeps its place (taking the root released the root while its tree was initialised).
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    auto* node = makeNode ("shared");
    // The UID is asked for before the tree enters the space, so the clash comes up inside
    // setRootObject, while the root is being initialised. The root keeps 1 and the node moves on
    // to 2.
    node->setUid (1);
    root->shared.set (node, true);
    qel::ObjectSpace space ("data");
    space.setRootObject (*root, true);
    EXPECT_EQ (space.getRootObject(), root);
    EXPECT_EQ (root->shared.get(), node);
    EXPECT_EQ (node->getUid(), 2u);
}

TEST_F (SharedPointerTest, SetWithTheCurrentTargetSendsNothing)
{
    auto* node = makeNode ("n");
    // The node is given before the counter is attached, so the count starts at 0 with a target
    // already in place.
    qel::SharedPointer<GraphNode> pointer (node);
    CountingView counter;
    counter.attachTo (&pointer, false);
    pointer.set (node, true);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (pointer.toString(), "<" + node->toString() + ">");
    // Unlike the repeated set above, this one does change the target, from the node to none, and
    // is the one change counted.
    pointer.set (nullptr, true);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (pointer.toString(), "nil");
}

TEST_F (SharedPointerTest, ObjectReferenceKeepsAnObjectAlive)
{
    const int destroyed = GraphNode::destroyed;
    qel::ObjectReference first (makeNode ("n"));
    // The copy takes a reference of its own. Resetting the first leaves the node alive, and it is
    // destroyed when the second, now the last holder, is set to null.
    qel::ObjectReference second (first);
    first.reset();
    EXPECT_EQ (GraphNode::destroyed, destroyed);
    second = nullptr;
    EXPECT_EQ (GraphNode::destroyed, destroyed + 1);
}
} // namespace objectSharedPointerTest
