// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/State/State.h"

namespace objectOwnedPointerTest
{
using namespace graphtest;

using OwnedPointerTest = GraphTest;

// Rejects every object it is shown. With it the test tells the content comparison of
// equalsFiltered from the identity comparison of equals: equal names still match, and different
// names still differ.
struct AcceptNothing : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override { return false; }
};

// A typed pointer's class is a generated one named after its target class. A generic pointer
// reaches that same class object at run time when setTargetClass is called, so the two can be
// compared by class pointer.
TEST_F (OwnedPointerTest, TypedPointerHasTheGeneratedClass)
{
    qel::OwnedPointer<GraphNode> pointer;
    EXPECT_EQ (pointer.getClass(), qel::findClassByName ("OwnedPointer(GraphNode)"));
    EXPECT_EQ (pointer.getClassName(), "OwnedPointer(GraphNode)");
    EXPECT_EQ (pointer.getTargetClass(), GraphNode::staticMetaClass);
    EXPECT_TRUE (qel::isKindOf<qel::ObjectOwnedPointer> (&pointer));

    qel::ObjectOwnedPointer generic;
    EXPECT_EQ (generic.getTargetClass(), qel::Object::staticMetaClass);
    generic.setTargetClass (GraphNode::staticMetaClass);
    EXPECT_EQ (generic.getClass(), pointer.getClass());
    // A null target class takes the generic pointer back to its initial state: its own plain
    // class, with Object as the target class.
    generic.setTargetClass (nullptr);
    EXPECT_EQ (generic.getClass(), qel::ObjectOwnedPointer::staticMetaClass);
    EXPECT_EQ (generic.getTargetClass(), qel::Object::staticMetaClass);
}

// The counter sees one change for each set that really alters the target, however many internal
// steps the set takes.
TEST_F (OwnedPointerTest, SetReleasesTheOldTargetBeforeAttachingTheNewOne)
{
    qel::OwnedPointer<GraphNode> pointer;
    CountingView counter;
    counter.attachTo (&pointer, false);

    // Null on an empty pointer alters nothing, so no change is sent even though notification is
    // asked for.
    pointer.set (nullptr, true);
    EXPECT_EQ (counter.changes, 0);

    auto* first = makeNode ("first");
    pointer.set (first, true);
    EXPECT_EQ (first->getParent(), &pointer);
    // The pointer's own reference is the sole one on the node. That is why replacing the target
    // further down destroys it.
    EXPECT_EQ (first->getReferenceCounter(), 1);
    // Setting the current target again must be caught before the old one is released. Dropping the
    // last reference first would destroy the very object that is being set.
    pointer.set (first, true);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (pointer.toString(), "<" + first->toString() + ">");

    // The destroyed count is static and shared by all tests of the process, so it is compared with
    // a value taken just before the replacement. The variable first must not be followed after the
    // next line, because its node is gone by then.
    const int destroyed = GraphNode::destroyed;
    pointer.set (makeNode ("second"), true);
    EXPECT_EQ (GraphNode::destroyed, destroyed + 1);
    EXPECT_EQ (pointer->name.getValue(), "second");
    // Replacing one node by another is a single change, not one for the release and one for the
    // attach: the count goes from 1 to 2.
    EXPECT_EQ (counter.changes, 2);
}

TEST_F (OwnedPointerTest, ReleaseHandsTheTargetOver)
{
    qel::OwnedPointer<GraphNode> pointer;
    CountingView counter;
    counter.attachTo (&pointer, false);
    // Releasing an empty pointer gives null and sends nothing.
    EXPECT_EQ (pointer.release(), nullptr);
    EXPECT_EQ (counter.changes, 0);

    auto* node = makeNode ("n");
    // This set is silent, so the one change counted below comes from release, which takes no
    // notify argument and still tells the views.
    pointer.set (node, false);
    EXPECT_EQ (pointer.release(), node);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (pointer.toString(), "nil");
    EXPECT_EQ (node->getParent(), nullptr);
    EXPECT_EQ (node->getReferenceCounter(), 0);
    // After release the node has no parent and a count of 0. No later release of a reference will
    // destroy it, so whoever took it over has to do so.
    node->destroy();
}

// Plain equality asks whether both pointers hold the same object, so two nodes of the same name
// are unequal. The filtered form compares the contents of the targets instead.
TEST_F (OwnedPointerTest, EqualityIsIdentityUnlessFiltered)
{
    qel::OwnedPointer<GraphNode> a (makeNode ("same")), b (makeNode ("same")), c (makeNode ("other")), empty;
    EXPECT_FALSE (a.equals (b));
    EXPECT_TRUE (empty.equals (qel::OwnedPointer<GraphNode>()));
    AcceptNothing filter;
    EXPECT_TRUE (a.equalsFiltered (b, filter));
    EXPECT_FALSE (a.equalsFiltered (c, filter));
    // An empty pointer differs from a filled one from both sides, so neither order may follow the
    // missing target.
    EXPECT_FALSE (empty.equalsFiltered (a, filter));
    EXPECT_FALSE (a.equalsFiltered (empty, filter));
}

TEST_F (OwnedPointerTest, CopyKeepsATargetOfTheSameClassAndClonesAnother)
{
    // The third pointer is typed for GraphNode but holds a SpecialNode, so its target's class
    // differs from the source's although the pointer types agree.
    qel::OwnedPointer<GraphNode> source (makeNode ("source")), same (makeNode ("kept")), other (makeNode ("replaced", "SpecialNode"));
    auto* kept = same.get();
    source.copyTo (same);
    // With equal target classes the object stays and just its contents change, so raw pointers to
    // it, such as kept, remain valid after the copy.
    EXPECT_EQ (same.get(), kept);
    EXPECT_EQ (kept->name.getValue(), "source");

    source.copyTo (other);
    // With different classes the old target is replaced by a clone of the source's target. The
    // clone has the source's class and takes the destination pointer as its parent, not the source
    // pointer.
    EXPECT_EQ (other->getClass(), GraphNode::staticMetaClass);
    EXPECT_EQ (other->name.getValue(), "source");
    EXPECT_EQ (other->getParent(), &other);
}

TEST_F (OwnedPointerTest, LoadUpdatesInPlaceOnlyForTheExactClassWithoutUid)
{
    qel::OwnedPointer<GraphNode> source (makeNode ("loaded"));
    // This state is taken before the source gets its new target, and it must keep describing the
    // GraphNode named "loaded" afterwards.
    auto sameClass = qel::saveObjectToState (source, false);
    source.set (makeNode ("special", "SpecialNode"), false);
    auto subclass = qel::saveObjectToState (source, false);

    qel::OwnedPointer<GraphNode> pointer (makeNode ("old"));
    auto* original = pointer.get();
    qel::ExecutionContext context;
    ASSERT_TRUE (qel::loadObjectFromState (pointer, context, sameClass, qel::importEveryState));
    // The saved class is exactly that of the current target, so the load writes into the existing
    // object.
    EXPECT_EQ (pointer.get(), original);
    EXPECT_EQ (pointer->name.getValue(), "loaded");

    ASSERT_TRUE (qel::loadObjectFromState (pointer, context, subclass, qel::importEveryState));
    // A subclass is not an exact match, so a new SpecialNode takes the old node's place and gets
    // the pointer as parent.
    EXPECT_NE (pointer.get(), original);
    EXPECT_EQ (pointer->getClass(), SpecialNode::staticMetaClass);
    EXPECT_EQ (pointer->getParent(), &pointer);
}

// Both states stand for "no target". Loading either one succeeds and clears the pointer without
// reporting an error.
TEST_F (OwnedPointerTest, AVoidOrSavedEmptyPointerLoadsEmpty)
{
    qel::OwnedPointer<GraphNode> empty;
    for (const auto& [what, state] : { std::pair { "void", std::make_shared<qel::State>() }, std::pair { "saved empty", qel::saveObjectToState (empty, false) } })
    {
        // The pointer starts with a target, so an empty result shows that the load removed it and
        // did not merely leave the pointer alone.
        qel::OwnedPointer<GraphNode> pointer (makeNode ("default"));
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        EXPECT_TRUE (qel::loadObjectFromState (pointer, context, state, qel::importEveryState)) << what;
        EXPECT_EQ (pointer.get(), nullptr) << what;
        EXPECT_TRUE (errors.isEmpty()) << what << errors;
    }
}

TEST_F (OwnedPointerTest, TypedPointersRefuseALoadedObjectOfAnotherClass)
{
    // Typed pointers hand their target out by static cast: a String must never land in one.
    auto stray = std::make_shared<qel::State>();
    // The state is built by hand: an owned pointer whose content is a text state marked with the
    // class String. It is well formed, so what makes the loads fail is the class check.
    stray->setOwnedPointer (std::make_shared<qel::State> ("text"));
    stray->getOwnedPointer()->setClassExpression (qel::findClassByName ("String")->getExpression());

    qel::OwnedPointer<GraphNode> owned (makeNode ("kept"));
    qel::SharedPointer<GraphNode> shared;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_FALSE (qel::loadObjectFromState (owned, context, stray, qel::importEveryState));
    EXPECT_FALSE (qel::loadObjectFromState (shared, context, stray, qel::importEveryState));
    // Both loads write to the same string, so the messages stand in the order of the calls, each
    // naming the load that refused.
    EXPECT_EQ (errors, "Error: String does not inherit from GraphNode (in ObjectOwnedPointer::load)\n"
                       "Error: String does not inherit from GraphNode (in ObjectSharedPointer::load)\n");
    // The class is checked before the old target is given up: the owned pointer still has its
    // node, and the shared pointer is still empty.
    ASSERT_NE (owned.get(), nullptr);
    EXPECT_EQ (owned->name.getValue(), "kept");
    EXPECT_EQ (shared.get(), nullptr);
}

TEST_F (OwnedPointerTest, DisplayAttributesHaveTheirDefaults)
{
    qel::OwnedPointer<GraphNode> pointer;
    EXPECT_FALSE (pointer.displayInElementTree());
    EXPECT_TRUE (pointer.displayTypeSelector());
    // The fallback passed here is true, so the false must come from an attribute on the class
    // itself.
    EXPECT_FALSE (pointer.getClass()->getBoolean ("animatable", true));
}

TEST_F (OwnedPointerTest, AssignObjectCopiesTheValueAndTheClass)
{
    auto* source = makeNode ("value", "SpecialNode");
    // This reference keeps the source alive until the end of the test; the target lives on the
    // stack and needs none.
    qel::ObjectReference keepSource (source);
    SpecialNode target;
    EXPECT_EQ (qel::assignObject (&target, source), &target);
    EXPECT_EQ (target.name.getValue(), "value");
    // With no object to ask about, the answer is false rather than a failure.
    EXPECT_FALSE (qel::isHeldOnlyBy (nullptr, nullptr));
}
} // namespace objectOwnedPointerTest
