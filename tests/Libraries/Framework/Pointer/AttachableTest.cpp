// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/State/State.h"

namespace attachableTest
{
using namespace graphtest;

using AttachableTest = GraphTest;

// Tests what happens around a followed target: change and editability callbacks, descriptions,
// declared dependencies, parent deletion and attachment rules. The recorder turns callbacks into
// counters, and keeps the editability values in order because their sequence matters as well as
// their number. Tests attach with setTarget, change the target, then compare the totals.
// ObjectReference locals keep the heap objects alive meanwhile.
struct RecordingAttachable : qel::Attachable
{
    void targetChanged() override { ++changes; }
    void targetEditabilityChanged (bool editable) override { editability.push_back (editable); }
    void referencingPointerChanged (qel::ObjectWeakPointerBase*) override { ++pointerChanges; }
    int changes = 0, pointerChanges = 0;
    std::vector<bool> editability;
};

struct Declarator : qel::ViewVariableDependenciesDeclarator
{
    // Counts only notifications in which the viewed object itself changed, leaving out those that
    // concern another object, such as a member.
    void objectChanged (qel::Object* viewed, qel::Object* changed) override
    {
        if (viewed == changed)
            ++ownChanges;
    }
    int ownChanges = 0;
};

TEST_F (AttachableTest, FollowsOneTargetAtATime)
{
    auto* first = makeNode ("first");
    auto* second = makeNode ("second");
    // Declared before the attachable and so destroyed after it, which means that neither target
    // can vanish while it is still followed.
    qel::ObjectReference keepFirst (first), keepSecond (second);
    RecordingAttachable attachable;
    EXPECT_EQ (attachable.describeTarget (false), "<detached>");

    attachable.setTarget (first, false);
    attachable.updateTarget();
    EXPECT_TRUE (attachable.isAttached());
    // Attaching with false and then calling updateTarget reports one change and one editability
    // value.
    EXPECT_EQ (attachable.changes, 1);
    EXPECT_EQ (attachable.editability, std::vector<bool> ({ true }));
    first->name.setValue ("renamed", true);
    EXPECT_EQ (attachable.changes, 2);

    attachable.setTarget (second, true);
    first->name.setValue ("again", true);
    second->name.setValue ("moved", true);
    // Only one of the three steps counts, taking the total from 2 to 3: the change on second.
    // Switching with true adds nothing, nor does a change on the target that was dropped.
    EXPECT_EQ (attachable.changes, 3);
    EXPECT_EQ (attachable.describeChange(), "Change moved");

    attachable.clearTarget (false);
    attachable.updateTarget();
    EXPECT_FALSE (attachable.isAttached());
    second->name.setValue ("gone", true);
    EXPECT_EQ (attachable.changes, 3);
    // Without a target the class falls back to that of Object.
    EXPECT_EQ (attachable.getTargetClass(), qel::Object::staticMetaClass);
}

TEST_F (AttachableTest, DescriptionsNameTheOwnerPastVectors)
{
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    qel::ObjectReference keep (root);
    root->nodes.append (makeNode ("Intro"), false);
    RecordingAttachable attachable;
    attachable.setTarget (root->nodes.get (0), true);
    // The node sits inside the nodes vector, but the text names the root directly and skips the
    // vector between them.
    EXPECT_EQ (attachable.describeAssignment ("3"), "Set " + root->getFriendlyName() + " Intro to 3");
}

TEST_F (AttachableTest, DeclaratorsObserveOnlyWhatWasDeclared)
{
    auto* a = makeNode ("a");
    auto* b = makeNode ("b");
    qel::ObjectReference keepA (a), keepB (b);
    a->child.set (makeNode ("child"), false);
    Declarator declarator;
    declarator.declareDependency (a);
    declarator.declareDependency (b);
    declarator.declareDependency (a);
    a->changed();
    b->changed();
    a->child->name.setValue ("x", true);
    // One from a and one from b. Declaring a twice does not double its notifications, and the
    // change inside its child does not count.
    EXPECT_EQ (declarator.ownChanges, 2);
}

TEST_F (AttachableTest, ParentDeletionWatcherClearsTheParent)
{
    auto* parent = makeNode ("parent");
    parent->addReference();
    GraphNode orphan;
    orphan.setParent (parent);
    // Built while the parent is alive and already set. The release below gives up the only
    // reference taken here and so deletes the parent; without the watcher the orphan would keep a
    // dangling pointer.
    qel::ParentDeletionWatcher watcher (&orphan);
    parent->releaseReference();
    EXPECT_EQ (orphan.getParent(), nullptr);
}

TEST_F (AttachableTest, AttachmentRulesReadTheAttachingClass)
{
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    qel::ObjectReference keep (root);
    root->nodes.append (makeNode ("inside"), false);
    auto* inside = root->nodes.get (0);
    auto* loose = makeNode ("loose");
    qel::ObjectReference keepLoose (loose);

    auto* cls = qel::findClassByName ("WeakPointer(GraphNode)");
    EXPECT_TRUE (qel::canAttachTo (*cls, *inside));
    EXPECT_FALSE (qel::canAttachTo (*cls, *root));

    // One matching ancestor from the list is enough: inside has a GraphRoot above it and passes
    // without a String, while loose has neither.
    cls->declareAttributeQuietly ("requiresAncestorOfClass", qel::State::parse (*qel::getExecutionContext(), "{String, GraphRoot}", "test"));
    EXPECT_TRUE (qel::canAttachTo (*cls, *inside));
    EXPECT_FALSE (qel::canAttachTo (*cls, *loose));
    cls->declareAttributeQuietly ("requiresAncestorOfClass", qel::State::parse (*qel::getExecutionContext(), "\"text\"", "test"));
    // A value that names no class refuses even the node that was accepted just before.
    EXPECT_FALSE (qel::canAttachTo (*cls, *inside));
    // The class is shared through the registry, so an attribute left behind would affect later
    // users of the same pointer class.
    cls->remove ("requiresAncestorOfClass");
}

TEST_F (AttachableTest, TargetOfFindsTheNearestTargetVariable)
{
    // Null is a valid argument and gives null, as does a node with no target variable to find.
    EXPECT_EQ (qel::findTargetOf (nullptr), nullptr);
    auto* node = makeNode ("n");
    qel::ObjectReference keep (node);
    EXPECT_EQ (qel::findTargetOf (node), nullptr);
}

TEST_F (AttachableTest, EditabilityInvalidatorFollowsWhatDecidesEditability)
{
    auto* node = static_cast<LockableNode*> (makeNode ("n", "LockableNode"));
    qel::ObjectReference keep (node);
    RecordingAttachable attachable;
    // The target is the name, but the lock that decides its editability is another member of the
    // node, so following the target's own changes would not be enough.
    attachable.setTarget (&node->name, false);
    attachable.updateTarget();
    EXPECT_EQ (attachable.editability, std::vector<bool> ({ true }));

    node->lock.setValue ("locked", true);
    EXPECT_EQ (attachable.editability, std::vector<bool> ({ true, false }));
    EXPECT_FALSE (attachable.isTargetEditable());
    node->lock.setValue ({}, true);
    // Each flip is reported once, in order: editable, locked, editable again.
    EXPECT_EQ (attachable.editability, std::vector<bool> ({ true, false, true }));

    attachable.clearTarget (true);
    node->lock.setValue ("again", true);
    // After clearing, the lock is no longer followed, so the count stays at 3.
    EXPECT_EQ (attachable.editability.size(), 3u);
}

TEST_F (AttachableTest, RetypedAttachableGivesItsTargetTyped)
{
    auto* node = makeNode ("n");
    qel::ObjectReference keep (node);
    qel::RetypeAttachable<GraphNode, qel::StringObject> attachable;
    attachable.setTarget (node, true);
    EXPECT_EQ (attachable.getTypedTarget(), node);
    // Here the class is GraphNode's, whereas a plain attachable without a target reports Object.
    EXPECT_EQ (attachable.getTargetClass(), GraphNode::staticMetaClass);
}
} // namespace attachableTest
